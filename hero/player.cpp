/*
 * Collects the scene objects and frame lists the hero is drawn with, gives the other steps small
 * helpers for moving, turning and re-parenting him, and runs his frame. In that frame the probes
 * and the surface sweep that can change his state or parent come first, then the timers and the
 * sprite reset, and then StateStep moves and shows him for the state he is in by now. Position
 * corrections follow, then damage, the health bar and the tint. The steps hand results on through
 * playerState, the parent, velocity and the timers, so moving one changes what later ones see.
 */
#include "hero/player.hpp"

#include "rules/round_record.hpp"
#include "state/one_shot_sound.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/fighter.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

// ---- Set-up ----

void player::SetUp() {
  delayCooldown = 0;
  // Views on the hero's own object are tried first; a match further down the tree replaces them.
  for (sprite_view* v : object().FindBehaviours<sprite_view>())
    if (v->object().name() == "sprite") playerRenderer = v;
  // Depth first over the descendants; the last view on an object named "sprite" wins.
  std::vector<::transform*> pending(transform().children().rbegin(), transform().children().rend());
  while (!pending.empty()) {
    ::transform* t = pending.back();
    pending.pop_back();
    if (t->object().name() == "sprite")
      for (sprite_view* v : t->object().FindBehaviours<sprite_view>()) playerRenderer = v;
    // Children go on the stack in reverse so that the first one is popped next: A, B is pushed as
    // B, A and leaves as A, B.
    pending.insert(pending.end(), t->children().rbegin(), t->children().rend());
  }

  animation_idle = game_fix::animation_playerIdle;
  animation_throw = game_fix::animation_playerThrow;
  animation_aClimb = game_fix::animation_playerAClimb;
  animation_hang = game_fix::animation_playerHang;
  animation_jumping = game_fix::animation_playerJumping;
  animation_falling = game_fix::animation_playerFalling;
  animation_fallingThrow = game_fix::animation_playerFallingThrow;
  animation_flipping = game_fix::animation_playerFlipping;
  animation_slashDive = game_fix::animation_playerSlashDive;
  animation_idleSlashDive = game_fix::animation_playerIdleSlashDive;
  animation_wallRun = game_fix::animation_playerWallRun;
  animation_idleSlashAcross = game_fix::animation_playerIdleSlashAcross;
  animation_idleSlashUp = game_fix::animation_playerIdleSlashUp;
  animation_idleSlashDown = game_fix::animation_playerIdleSlashDown;
  animation_hurt = game_fix::animation_playerHurt;
  animation_dead = game_fix::animation_playerDead;

  flippingFrames.clear();
  mainCamera = Find("Main Camera");
  playerCollider = object().FindBehaviour<box_shape>();

  healthBar = Find("healthBar");
  // Without a bar in the scene these references stay empty, and UpdateHealthBar tests the ones it
  // uses.
  if (healthBar) {
    healthBarRect = healthBar->FindBehaviour<ui_rect>();
    healthBarRenderer = healthBar->FindBehaviour<ui_image>();
  }
  if (scene_object* text = Find("healthText")) healthBarText = text->FindBehaviour<ui_text>();

  parentPreviousPosition = position();
  // All three are set together so the bar opens full; with healthMax at 120, UpdateHealthBar
  // prints "+20%".
  if (game_fix::activePowerups.find("<health_increase>") != std::string::npos) healthMax = health = healthSmooth = 120;
}

// ---- Facing and shared steps ----

void player::FlipX() {
  // The sprite's mirror decides which way he faces now, and flip stands in for it when there is no
  // view. Both are written together, because the probes work from flip while the picture follows
  // the mirror.
  sprite_view* view = playerRenderer.get();
  const bool mirrored = view ? view->mirrorX : flip == -1;
  if (mirrored) {
    if (view) view->mirrorX = false;
    flip = 1;
  } else {
    if (view) view->mirrorX = true;
    flip = -1;
  }
}

void player::Launch(vec3 v) {
  // Any z is dropped, so a launch cannot move him out of his plane. jumpCount is left alone;
  // callers that give the jumps back reset it themselves.
  velocity = {v.x, v.y, 0};
  jumpInitialForce = velocity;
  jumpAirTime = 0;
}

bool player::Attach(scene_object& surface) {
  // Both positions are read before the parent changes. The record is shifted by the distance
  // between the two surfaces, so its gap to the parent stays the same: with the old surface at x
  // 10 and the record at 9.8, moving to one at x 14 makes the record 13.8, still 0.2 behind.
  // Attaching again to the same surface shifts it by nothing.
  const vec3 s = surface.transform().position();
  scene_object* before = parentObject();
  const vec3 was = before ? before->transform().position() : vec3{};
  if (!AttachPlainly(surface)) return false;
  if (before) parentPreviousPosition += s - was;
  else parentPreviousPosition = s;
  return true;
}

bool player::AttachPlainly(scene_object& surface) {
  // A surface broken this frame refuses the hero; every caller keeps to the old parent then.
  return transform().SetParent(&surface.transform(), true, ::transform::refusal::quiet);
}

void player::Detach() {
  if (parentObject()) transform().SetParent(nullptr);
}

void player::PlayClip(const sound_ptr& clip) { PlayOneShot(clip, position()); }

void player::ShowIndicator(const std::string& name, vec3 at) { ::ShowIndicator(name, at); }

// ---- Readers ----

float player::dt() const { return game_fix::myDeltaTime; }
vec3 player::position() const { return transform().position(); }
void player::SetPosition(vec3 p) { transform().SetPosition(p); }
void player::SetX(float x) {
  vec3 p = position();
  SetPosition({x, p.y, p.z});
}
void player::SetY(float y) {
  vec3 p = position();
  SetPosition({p.x, y, p.z});
}
scene_object* player::parentObject() const { return object().parent(); }
// At x 10 the centre is 9.5 facing right and 10.5 facing left, so FlipX alone moves it by one
// unit.
float player::CentreX() const { return position().x - 0.5f * static_cast<float>(flip); }

// ---- The frame ----

void player::FrameStep() {
  const float t = dt();
  // 1
  game_fix::targetGameSpeed = 1.0f;
  cooldown -= t;
  // 2
  if (!round_record::gameStarted) RunIntro();
  // 3
  if (parentObject()) flippingFrames.clear();
  // 4
  if (landedFromStartA) ReadTouch();
  // 5
  if (Is("idle")) CheckCrateAbove();
  // 6
  if (Is("wall-run")) CheckWallRunTopAndWall();
  // 7
  if (Is("idle")) DriftAndReattach();
  // 8
  if (Is("idle") || Is("falling")) CheckSqueeze();
  // 9
  if (isDiving) DiveInFlight();
  // 10
  SurfaceSweep();
  // 11, 12
  scene_object* p = parentObject();
  // The parent is read after the sweep, so a crate he landed on in this frame already counts.
  const bool onBurning = p && NameHas(*p, "burning");
  if (onBurning && (Is("idle") || Is("wall-run"))) BurnUnderfoot();
  // Parent and state are read afresh here, so a change made inside BurnUnderfoot is seen.
  if (parentObject() && NameHas(*parentObject(), "burning") && Is("dead")) LieOnBurningCrate();
  // 13
  AdvanceCounters();
  // 14
  hurtTime -= t;
  // The timers are not stopped at 0 here; they run on below it, so tests compare with 0 by sign
  // and not by equality.
  recoveryTime -= t;
  flickerTime -= t;
  burnTime -= t;
  // 15
  ResetSpritePose();
  // 16
  if (round_record::gameStarted) jumpAirTime += t;
  // 17
  StateStep();
  // 18
  if (round_record::gameStarted) LoseFooting();
  // 19
  ClampToCeiling();
  // 20
  if (round_record::gameStarted && !isDead) RecoverFromFall();
  // 21
  if (round_record::isTutorial) AdvanceTutorialStage();
  // 22
  ShapeByState();
  // 23
  if (Is("idle") || Is("dead")) {
    // Sides come before edges: a forklift hit detaches him, and ProbeEdges then finds no parent
    // and leaves him alone.
    ProbeSides();
    ProbeEdges();
  }
  // 24
  if (Is("wall-run")) ProbeWallRun();
  // 25
  p = parentObject();
  // The earlier value of p may be stale by now, since the steps between can detach or re-parent
  // him.
  if (p && (p->HasTag("crate") || p->HasTag("conveyor")) && round_record::gameStarted) KeepInLanes();
  // 26
  if (recoveryTime <= 0) TakeExplosions();
  // 27
  TakeHitSignals();
  // 28
  LimitHealth();
  // 29
  CorrectDeadState();
  // 30
  UpdateHealthBar();
  // 31
  TintAndFlicker();
  // 32
  MeasureSurfaceVelocity();
}

// Step 17: each state's own motion, then what it shows.
void player::StateStep() {
  // One branch runs per frame, chosen by the state on entry; a state set inside a branch gets its
  // own branch in the next frame at the earliest.
  if (Is("idle")) {
    Cycle(10, animation_idle);
    DrawIdle();
    projectileStart = {0.5f, 1.5f};
  } else if (Is("a-climb")) {
    animationFrame += 10 * dt();
    // The counter is tested before Show, so it never indexes past the list; an empty list goes
    // straight to "hang". The shift of 0.7 units forward happens once, as the climb ends.
    if (animationFrame >= static_cast<float>(animation_aClimb.size())) {
      animationFrame = 0;
      playerState = "hang";
      SetX(position().x + 0.7f * static_cast<float>(flip));
    } else {
      Show(animation_aClimb, animationFrame);
    }
  } else if (Is("hang") || Is("c-hang")) {
    Cycle(10, animation_hang);
    Show(animation_hang, animationFrame);
    if (Is("c-hang"))
      if (sprite_view* v = playerRenderer.get()) v->transform().SetLocalRotation(-90);
  } else if (Is("falling")) {
    MoveFalling();
    Cycle(15, animation_falling);
    DrawFalling();
    projectileStart = {0.5f, 2.8f};
    Lean();
    Somersault();
  } else if (Is("hurt")) {
    Cycle(15, animation_hurt);
    MoveHurt();
    // MoveHurt may have ended the hurt state, and its frames must not be drawn over the new one.
    if (Is("hurt")) Show(animation_hurt, animationFrame);
    Lean();
  } else if (Is("wall-run")) {
    MoveWallRun();
    Cycle(10, animation_wallRun);
    Show(animation_wallRun, animationFrame);
    projectileStart = {0.5f, 2.3f};
  } else if (Is("dead")) {
    animationFrame = 0;
    Show(animation_dead, 0);
  } else if (Is("dead-rolling")) {
    MoveDeadRolling();
  } else if (Is("dead-drowning")) {
    MoveDeadDrowning();
  }
}
