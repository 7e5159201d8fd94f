#pragma once
// A thug. It moves itself (no physics body of its own): along its surface while "idle", by its
// own velocity and gravity in the air, riding whatever it lands on as that object's child. Each
// frame runs one step in a fixed order (thug.cpp, FrameStep); the other thug_*.cpp files each hold
// one concern of it: the look, the steering, the combat, the surfaces and flight.
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/fighter.hpp"

class thug : public behaviour {
 public:
  // ---- The record, in declaration order ----
  std::string thugState = "idle";  // idle, falling, hurt, dead, dead-rolling, dead-drowning
  float animationFrame = 0;
  float jumpingFrame = -1;
  float slashFrame = -1;
  float runSpeed = 0;  // along the surface while idle; + is right
  int lookBack = 1;    // 1 chasing the hero, -1 fleeing a threat
  bool wasRunning = false;
  bool dontRunNextFrame = false;  // held at the edge of its surface
  float personalSpace = 1;
  float hurtTime = 0;
  float recoveryTime = 0;  // damage ignored while above 0
  float flickerTime = 0;
  float burnTime = 0;
  bool isDead = false;
  float deadTime = 0;
  bool jumpingFromCrate = false;
  component_ref<sprite_view> thugRenderer;
  frame_list animation_idle, animation_running, animation_slash, animation_jumping, animation_falling,
      animation_fallingSlash, animation_rolling, animation_hurt, animation_dead;
  vec3 velocity{};  // airborne, units per second
  component_ref<box_shape> thugCollider;
  vec3 jumpInitialForce{};  // drives the lean
  float jumpAirTime = 0;
  int flip = 1;  // direction of running
  int thugVariation = 0;
  float health = 80;
  float healthSmooth = 80;
  int healthMax = 80;
  component_ref<ui_canvas> healthCanvas;
  object_ref healthBar;
  component_ref<ui_rect> healthBarRect;  // the fill's rectangle; its transform's scale shows the fraction
  component_ref<ui_image> healthBarRenderer;
  component_ref<ui_image> healthBorderRenderer;
  float cooldown = 0;
  float delayCooldown = 1;
  float flashTime = 0;
  float rollDegree = 0;
  object_ref player;
  vec2 targetDistance{};
  float damageMultiplyer = 1;

  void SetUp() override;
  void FrameStep() override;
  void FlipX();
  void ThugHurt(float damage, std::string_view type);

  ZANTELO_FIELDS(thugState, animationFrame, jumpingFrame, slashFrame, runSpeed, lookBack, wasRunning, dontRunNextFrame,
                 personalSpace, hurtTime, recoveryTime, flickerTime, burnTime, isDead, deadTime, jumpingFromCrate,
                 thugRenderer, animation_idle, animation_running, animation_slash, animation_jumping, animation_falling,
                 animation_fallingSlash, animation_rolling, animation_hurt, animation_dead, velocity, thugCollider,
                 jumpInitialForce, jumpAirTime, flip, thugVariation, health, healthSmooth, healthMax, healthCanvas,
                 healthBar, healthBarRect, healthBarRenderer, healthBorderRenderer, cooldown, delayCooldown, flashTime,
                 rollDegree, player, targetDistance, damageMultiplyer)

 private:
  // Small readers shared by every concern.
  float dt() const;
  vec3 pos() const { return transform().position(); }
  void SetPos(vec3 p) { transform().SetPosition(p); }
  void SetX(float x);
  void SetY(float y);
  scene_object* parentObject() const { return object().parent(); }
  void Detach();
  void AttachTo(scene_object& surface);
  bool Is(const char* s) const { return thugState == s; }
  // The body's centre line, half a unit behind the position in the way it runs.
  float CentreX() const { return pos().x - 0.5f * static_cast<float>(flip * lookBack); }
  void PlayClip(const sound_ptr& clip);
  void ShowIndicator(const std::string& name, vec3 at);
  void Jump(vec3 j);
  void Brake();
  void Rename();  // "thug" or "thug-dead", once a crate leap ends

  // Steering (thug_steering.cpp).
  bool ChooseTarget();  // true when the target is a threat
  void Steer(bool threat);
  void KeepSpacing();
  void EdgeProbes(bool threat);

  // Look (thug_look.cpp).
  void Show(const frame_list& list, float counter);
  void Cycle(float& counter, float rate, const frame_list& list);
  void AdvanceClocks();
  void ResetSpritePose();
  void DrawIdle();
  void DrawFalling();
  bool DrawHurt();  // false when it turned "falling" and shows nothing this frame
  void DrawDead();
  void Lean();
  void UpdateHealthBar();
  void UpdateTint();

  // Combat (thug_combat.cpp).
  void SlashStrike();
  void CrateOnHead();
  void Squeeze();
  void BurnOnSurface();
  void BurnedInFlight(scene_object& burning, float top);
  void RoadDeath(scene_object& road, vec2 point);
  void MoveRolling();
  void MoveDrowning();
  fighter_vitals Vitals();  // this thug's own health and damage clocks for the shared rules
  void TakeExplosions();
  void TakeHitSignal();
  void CheckDeath();
  void CountDeath();
  void SlashEffectAtHero(float degrees);  // a heavy blow's streak at the hero, turned by `degrees`
  routine ClusterIndicators(std::string indicatorName);

  // Surfaces and flight (thug_surfaces.cpp).
  void StandOnCrate();
  void CollisionProbes();
  bool HandleProbeHit(const raycast_hit& hit);
  void StruckByForklift(scene_object& forklift, int angle);
  void KeepOnBurning();
  void MoveFalling();
  void MoveHurt();
  void AfterStates();
  void WallProbes();
  void LaneLimits();
};
