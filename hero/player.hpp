#pragma once
// The hero. All of its state is the record below; each frame runs one long update in a fixed
// order (player.cpp, FrameStep), and the other files of this folder each hold one concern of it:
// gestures and jumps, motion and surfaces, footing probes, attacks, damage and death, pick-ups
// and the display, the level intros, and the look.
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/fighter.hpp"

struct raycast_hit;

class player : public behaviour {
 public:
  // ---- The record, in declaration order ----
  std::string playerState = "idle";
  float animationFrame = 0;
  float jumpingFrame = -1;            // take-off frames; -1 = not playing
  std::vector<float> flippingFrames;  // running somersaults, each from +-1 out to +-7
  float throwFrame = -1;
  float slashFrame = -1;
  int slashVar = 0;                       // which of the four standing-slash variants shows
  std::string slashDirection = "across";  // "across", "up" or "down"
  float slashDiveFrame = -1;
  bool isDiving = false;
  float hurtTime = 0;
  float recoveryTime = 0;  // invulnerable while above 0
  float flickerTime = 0;
  float burnTime = 0;   // darkening after a burn, from 1.2 down
  bool isDead = false;  // never cleared within the scene
  component_ref<sprite_view> playerRenderer;
  frame_list animation_idle, animation_throw, animation_aClimb, animation_hang, animation_jumping, animation_falling,
      animation_fallingThrow, animation_flipping, animation_slashDive, animation_idleSlashDive, animation_wallRun,
      animation_idleSlashAcross, animation_idleSlashUp, animation_idleSlashDown, animation_hurt, animation_dead;
  vec3 velocity{};  // world units per second; the hero moves itself
  object_ref mainCamera;
  vec2 inputStart{};  // screen pixels where the current touch began
  component_ref<box_shape> playerCollider;
  vec3 jumpInitialForce{};  // the velocity of the last launch (drives the lean)
  float jumpAirTime = 0;
  int flip = 1;                   // 1 faces right, -1 left; always agrees with the mirror
  vec2 projectileStart{};         // throw origin offset, x mirrored by flip
  bool landedFromStartA = false;  // first landing after the intro; opens touch input
  object_ref a_crate;             // what the intro leaps to
  float healthMax = 100;
  float health = 100;
  float healthSmooth = 100;
  object_ref healthBar;
  component_ref<ui_rect> healthBarRect;
  component_ref<ui_image> healthBarRenderer;
  component_ref<ui_text> healthBarText;
  int jumpCount = 0;
  int maxJumps = 3;
  float cooldown = 0;
  float delayCooldown = 0;  // 0: taps are never blocked
  float flashTime = 0;
  vec2 parentVelocity{};          // velocity of the surface underfoot, measured each frame
  vec3 parentPreviousPosition{};  // (0, 0, 0) means none is held
  float rollDegree = 0;
  std::string projectileName{blows::projectile};

  // ---- Operations other behaviours and scenes use ----
  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;
  void FlipX();
  void PlayerHurt(float damage, std::string_view type);
  void ShowTask(const std::string& taskString);
  void HideTask();

  // ---- Shared steps ----
  void Launch(vec3 v);
  // Re-parents onto a new surface keeping the measured surface velocity continuous. Both are
  // refused (false, the hero keeps his parent) by a surface on its way out of the scene.
  bool Attach(scene_object& surface);
  // Re-parents without touching the surface velocity record.
  bool AttachPlainly(scene_object& surface);
  void Detach();
  void PlayClip(const sound_ptr& clip);
  void ShowIndicator(const std::string& name, vec3 at);

  ZANTELO_FIELDS(playerState, animationFrame, jumpingFrame, flippingFrames, throwFrame, slashFrame, slashVar,
                 slashDirection, slashDiveFrame, isDiving, hurtTime, recoveryTime, flickerTime, burnTime, isDead,
                 playerRenderer, animation_idle, animation_throw, animation_aClimb, animation_hang, animation_jumping,
                 animation_falling, animation_fallingThrow, animation_flipping, animation_slashDive,
                 animation_idleSlashDive, animation_wallRun, animation_idleSlashAcross, animation_idleSlashUp,
                 animation_idleSlashDown, animation_hurt, animation_dead, velocity, mainCamera, inputStart,
                 playerCollider, jumpInitialForce, jumpAirTime, flip, projectileStart, landedFromStartA, a_crate,
                 healthMax, health, healthSmooth, healthBar, healthBarRect, healthBarRenderer, healthBarText, jumpCount,
                 maxJumps, cooldown, delayCooldown, flashTime, parentVelocity, parentPreviousPosition, rollDegree,
                 projectileName)
  ZANTELO_NOT_FIELDS(hasJumped_, hasAttacked_)

 private:
  // Small readers used by every concern.
  float dt() const;
  vec3 position() const;
  void SetPosition(vec3 p);
  void SetX(float x);
  void SetY(float y);
  scene_object* parentObject() const;
  bool Is(const char* state) const { return playerState == state; }
  // The hero's body centre line: half a unit behind its feet.
  float CentreX() const;

  // Gestures and jumps.
  void ReadTouch();
  void Jump(vec2 delta);
  // Once this hero has both jumped and attacked, the save records that the controls are learned.
  void NoteGesture(bool& done);
  bool hasJumped_ = false, hasAttacked_ = false;

  // Motion, surfaces and landing.
  void SurfaceSweep();
  void TouchSurface(const raycast_hit& hit);
  void LandOnTop(scene_object& surface, float top);
  void TouchWall(scene_object& surface, int angle);
  void TouchUnderside(scene_object& surface);
  void TouchForklift(scene_object& forklift, int angle);
  void MoveFalling();
  void MoveHurt();
  void MoveWallRun();
  void LoseFooting();
  void ShapeByState();
  void MeasureSurfaceVelocity();

  // Footing probes and limits.
  void CheckCrateAbove();
  void CheckWallRunTopAndWall();
  void LeaveWall();
  void DriftAndReattach();
  void CheckSqueeze();
  void ClampToCeiling();
  void RecoverFromFall();
  void AdvanceTutorialStage();
  void ProbeSides();
  void ProbeEdges();
  void ProbeWallRun();
  void KeepInLanes();

  // Attacks.
  void TapAttack(vec2 tapPoint);
  void Strike(scene_object& target, vec2 attackVelocity, vec2 unit);
  void StandingSlash(vec2 attackVelocity, float angle);
  void Throw(vec3 origin, vec2 attackVelocity, float angle);
  void DiveInFlight();
  void DiveLanding(scene_object& surface);
  void DiveIntoWall(scene_object& wall);
  void SlashEffect(vec3 at, float angle);
  vec3 ThrowOrigin() const;

  // Damage and death.
  fighter_vitals Vitals();  // this hero's own health and damage clocks for the shared rules
  void TakeExplosions();
  void TakeHitSignals();
  void LandOnBurningCrate(scene_object& crate);
  void BurnUnderfoot();
  void LieOnBurningCrate();
  void FallOnRoad(const raycast_hit& hit);
  void LimitHealth();
  void Die();
  void CorrectDeadState();
  void MoveDeadRolling();
  void MoveDeadDrowning();
  routine ShowDeathScreen();

  // Pick-ups and display.
  void UpdateHealthBar();
  routine HideTaskAfter3();
  routine ClusterIndicators(std::string indicatorName);

  // Level intros.
  void RunIntro();
  void IntroClaw(bool pressed);
  void IntroForklift(bool pressed);
  void IntroWall(bool pressed);
  void ShowObjective();
  routine CloseDoor(std::string doorName);

  // Animation and look.
  void AdvanceCounters();
  void ResetSpritePose();
  void StateStep();
  void DrawIdle();
  void DrawFalling();
  void Lean();
  void Somersault();
  void RotateSpriteAbout(float degrees, float height);
  void TintAndFlicker();
  void Show(const frame_list& list, float counter);
  void Cycle(float rate, const frame_list& list);
};
