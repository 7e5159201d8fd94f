// The thug's set-up and its frame step, in the one order every concern relies on.
#include "enemies/thug.hpp"

#include <cmath>

#include "enemies/boss_look.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/surfaces.hpp"

namespace {
// Searches depth first and starts with the root itself, so the first match in child order wins;
// null when nothing carries the name.
scene_object* FindBelow(scene_object& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (transform* c : root.transform().children())
    if (scene_object* found = FindBelow(c->object(), name)) return found;
  return nullptr;
}
frame_list Entry(const std::vector<frame_list>& looks, int i) {
  return i >= 0 && static_cast<size_t>(i) < looks.size() ? looks[static_cast<size_t>(i)] : frame_list{};
}
}  // namespace

void thug::SetUp() {
  health = 80;
  if (NameHas(object(), "boss")) healthMax = 160;
  health = static_cast<float>(healthMax);
  healthSmooth = health;
  // Newer thugs stand nearer the camera: spacing yields by this order.
  for (scene_object* t : EveryFighter()) t->transform().MoveBy({0, 0, 0.05f});
  delayCooldown = 1;

  // The renderer is looked up before the crate leap below, because FlipX does nothing without it.
  if (scene_object* s = FindBelow(object(), "sprite")) thugRenderer = s->FindBehaviour<sprite_view>();
  ShowBossLook(object(), FindBelow(object(), "sprite"), FindBelow(object(), "CanvasHealth"));
  if (scene_object* c = FindBelow(object(), "CanvasHealth")) healthCanvas = c->FindBehaviour<ui_canvas>();
  if (scene_object* b = FindBelow(object(), "healthBar")) {
    healthBar = b;
    healthBarRect = b->FindBehaviour<ui_rect>();
    healthBarRenderer = b->FindBehaviour<ui_image>();
  }
  if (scene_object* b = FindBelow(object(), "healthBorder")) healthBorderRenderer = b->FindBehaviour<ui_image>();

  player = FirstTagged("Player");
  thugCollider = object().FindBehaviour<box_shape>();

  if (NameHas(object(), "crate")) {
    // Leaps up out of the crate towards the hero.
    jumpingFromCrate = true;
    thugState = "falling";
    // The turn comes before the velocity, which takes its sign from flip: a hero on the left gives
    // {-2, 12}, one on the right {2, 12}.
    if (scene_object* p = player.get(); p && p->transform().position().x < pos().x) FlipX();
    velocity = {2.0f * static_cast<float>(flip), 12, 0};
    jumpingFrame = 0;
    jumpInitialForce = velocity;
    jumpAirTime = 0;
  }

  // One index serves all nine lists, so that the frames of one look are not mixed with another's.
  thugVariation = Random().IntBelow(0, 2);
  animation_idle = Entry(game_fix::animation_thugIdle, thugVariation);
  animation_running = Entry(game_fix::animation_thugRunning, thugVariation);
  animation_slash = Entry(game_fix::animation_thugSlash, thugVariation);
  animation_jumping = Entry(game_fix::animation_thugJumping, thugVariation);
  animation_falling = Entry(game_fix::animation_thugFalling, thugVariation);
  animation_fallingSlash = Entry(game_fix::animation_thugFallingSlash, thugVariation);
  animation_rolling = Entry(game_fix::animation_thugRolling, thugVariation);
  animation_hurt = Entry(game_fix::animation_thugHurt, thugVariation);
  animation_dead = Entry(game_fix::animation_thugDead, thugVariation);
  // The template shows no kind of its own: the copy's first frame is already this thug's.
  if (sprite_view* v = thugRenderer.get(); v && !v->sprite) Show(animation_idle, 0);

  personalSpace = Random().FloatBetween(0.8f, 1.2f);
}

// The state is tested afresh before each group of steps because an earlier step may have changed
// it: a thug hurt by CrateOnHead is no longer idle, so StandOnCrate and Squeeze pass it by. Moving
// or adding a step therefore changes which later ones run in the same frame.
void thug::FrameStep() {
  cooldown -= dt();
  const bool threat = ChooseTarget();

  // Outside play only the steering and the air slash stop; surfaces, movement, damage and death
  // below still run.
  if (!round_record::gameStarted || round_record::roundOver) {
    Brake();
  } else {
    if (Is("idle") && slashFrame == -1) Steer(threat);
    // A slash on the ground keeps braking: at full speed it would carry the thug through the hero.
    else if (Is("idle") && slashFrame >= 0) Brake();
    // The restarted cooldown spaces air slashes by delayCooldown, which SetUp leaves at one
    // second.
    if (Is("falling") && cooldown <= 0 && std::fabs(targetDistance.x) <= 3 && std::fabs(targetDistance.y) < 2) {
      slashFrame = 0;  // a slash in the air
      cooldown = delayCooldown;
    }
  }
  if (!Is("idle")) {
    dontRunNextFrame = false;
    runSpeed = 0;
  }
  KeepSpacing();
  if (Is("idle")) CrateOnHead();
  if (Is("idle")) StandOnCrate();
  if (Is("idle") || Is("falling")) Squeeze();
  CollisionProbes();
  if (scene_object* p = parentObject(); p && NameHas(*p, "burning")) {
    if (Is("idle")) BurnOnSurface();
    else if (Is("dead")) KeepOnBurning();
  }
  AdvanceClocks();

  if (Is("idle")) {
    if (dontRunNextFrame) runSpeed = 0;
    DrawIdle();
    SetX(pos().x + runSpeed * dt());
  }
  if (Is("falling")) {
    DrawFalling();
    MoveFalling();
  }
  if (Is("hurt")) {
    // When DrawHurt ends the hurt, the falling block above has already been passed, so the thug
    // first falls in the next frame.
    if (DrawHurt()) MoveHurt();
  }
  if (Is("dead")) DrawDead();
  if (Is("dead-rolling")) MoveRolling();
  if (Is("dead-drowning")) MoveDrowning();

  AfterStates();
  if (Is("idle") || Is("dead")) {
    WallProbes();
    EdgeProbes(threat);
  }
  LaneLimits();

  // Damage comes before CheckDeath so that a killing blow is counted in this same frame, and the
  // health bar then follows the final value.
  TakeExplosions();
  TakeHitSignal();
  CheckDeath();

  UpdateHealthBar();
  UpdateTint();
}

// mirrorX and flip must change together: mirrored goes with -1, and the slash ray and the body's
// centre line both read flip.
void thug::FlipX() {
  sprite_view* v = thugRenderer.get();
  if (!v) return;
  if (v->mirrorX) {
    v->mirrorX = false;
    flip = 1;
  } else {
    v->mirrorX = true;
    flip = -1;
  }
}

// ---- Shared steps ----

float thug::dt() const { return game_fix::myDeltaTime; }

void thug::SetX(float x) {
  vec3 p = pos();
  p.x = x;
  SetPos(p);
}

void thug::SetY(float y) {
  vec3 p = pos();
  p.y = y;
  SetPos(p);
}

void thug::Detach() {
  if (parentObject()) transform().SetParent(nullptr, true);
}

void thug::AttachTo(scene_object& surface) {
  if (parentObject() != &surface) transform().SetParent(&surface.transform(), true);
}

void thug::PlayClip(const sound_ptr& clip) { PlayOneShot(clip, pos()); }

void thug::ShowIndicator(const std::string& name, vec3 at) { ::ShowIndicator(name, at); }

// A jumpingFrame of 0 starts the leap pictures, which AdvanceClocks later ends at -1.
// jumpInitialForce and jumpAirTime feed Lean, so they are reset along with the velocity; otherwise
// the thug would tilt by its last flight.
void thug::Jump(vec3 j) {
  animationFrame = 0;
  thugState = "falling";
  jumpingFrame = 0;
  velocity = j;
  jumpInitialForce = j;
  jumpAirTime = 0;
  PlayClip(game_fix::sound_playerJump);
}

// Speed drops by 9 a second whichever way the thug runs: 4.5 takes about half a second to lose.
void thug::Brake() {
  if (std::fabs(runSpeed) > 0.25f * dt()) runSpeed -= (runSpeed > 0 ? 1.0f : -1.0f) * 9 * dt();
  else runSpeed = 0;
}

// Replaces the whole name, so tests for "crate" in it no longer match.
void thug::Rename() {
  jumpingFromCrate = false;
  object().SetName(isDead ? "thug-dead" : "thug");
}
