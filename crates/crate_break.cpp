// Breaking a crate: its sound, the shatter of glass, loot, the count, what it carried, the
// tutorial's and the forklift rows' reactions, and the debris.
#include <cmath>
#include <limits>

#include "crates/crate.hpp"
#include "platform/draw/mesh_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "rules/fighter.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"

namespace {
// Lists the object itself first, then its descendants depth first. The caller gets a snapshot, so
// it can change parents while walking the list.
void CollectTree(scene_object& o, std::vector<scene_object*>& out) {
  out.push_back(&o);
  for (::transform* c : o.transform().children()) CollectTree(c->object(), out);
}
}  // namespace

// Runs once per crate: broken_ is set before anything else, so a second call returns at once. The
// object is removed last because the steps before it still read its position, parent and children.
void crate::Break(bool dropLoot, bool activeAffect) {
  if (broken_) return;
  broken_ = true;
  StopAllResumables();
  const vec3 p = transform().position();

  if (!mute) {
    if (disintegrate) PlayOneShot(game_fix::sound_playerBurn, p, 1, 0.6f);
    else PlayOneShot(sound_break, p);
  }
  // Neighbours are only renamed here. Each one reacts in its own AnswerGlassShatter, so breaking
  // glass does not call Break on another crate from inside this one.
  if (activeAffect && crateType == "glass") ShatterNeighbours();
  // Glass and burning crates give no loot, yet a glass crate broken with dropLoot still counts as
  // smashed below.
  if (dropLoot && (crateType == "wood" || crateType == "steel")) DropLoot();
  if (dropLoot) round_record::cratesSmashed += 1;

  scene_object* parent = object().parent();
  // True so far means that no crate lies under this one. ReleaseCarried clears it when a crate was
  // stacked on top, so afterwards it is true only for a crate that stood alone.
  bool bottomCrate = !parent || !parent->HasTag("crate");
  std::string carrierName;  // the forklift, when the crate sat on its forks
  if (CurrentLevelKind().lanes == lane_rig::forklifts && parent && parent->parent())
    carrierName = parent->parent()->name();
  ReleaseCarried(bottomCrate);

  if (round_record::isTutorial && round_record::tutorialStage >= 4 && round_record::tutorialStage <= 6) {
    object().SetTag("hit");  // no longer found as a crate
    bool anyLeft = false;
    // A crate whose box is missing or disabled does not hold the tutorial back. The stage moves on
    // by one when no other crate remains, for example from 4 to 5.
    for (scene_object* c : AllTagged("crate")) {
      const box_shape* box = c->FindBehaviour<box_shape>();
      if (box && box->enabled()) anyLeft = true;
    }
    if (!anyLeft) round_record::tutorialStage += 1;
  }

  // A new row lost its first crate: the next forklift must start the row instead.
  if (CurrentLevelKind().lanes == lane_rig::forklifts && bottomCrate &&
      carrierName.find("newline") != std::string::npos)
    SwapForkliftRoles();

  if (!disintegrate && !mute) ScatterDebris();
  Remove(object());
}

// Looks left and right from the crate's centre and marks the crates in reach, including those
// behind the first one hit. The new name is the message AnswerGlassShatter waits for. Burning
// crates keep their name.
void crate::ShatterNeighbours() {
  // A level without a shatterReach value lets the shatter travel along the whole row.
  const float reach = CurrentLevelKind().shatterReach.value_or(std::numeric_limits<float>::infinity());
  const vec2 p = transform().position().xy();
  for (vec2 direction : {vec2{-1, 0}, vec2{1, 0}})
    for (const raycast_hit& h : Engine().physicsWorld().RayCastAll(p, direction, reach))
      if (h.object != &object() && h.object->HasTag("crate") && !NameHas(*h.object, "burning"))
        h.object->SetName("hit-by-glass");
}

// A crate whose thug has climbed out gives a coin. One hanging from a claw gives a bomb if the
// level's loot list has one. Any other draws from the loot table.
void crate::DropLoot() {
  const vec3 p = transform().position();
  if (crateOpened) {
    CreateLoot("coin", p);
    return;
  }
  const scene_object* parent = object().parent();
  if (!parent || !parent->HasTag("claw")) {
    const float r = Random().FloatBetween(0.0f, 100.0f);
    float sum = 0;
    // Running sum over the chances: with 50, 30, 20 and r = 65, the sum goes 50, 80 and the second
    // name is taken. The shorter of the two lists ends the loop.
    for (size_t i = 0; i < round_record::lootNames.size() && i < round_record::lootChances.size(); ++i) {
      sum += round_record::lootChances[i];
      if (sum >= r) {
        CreateLoot(round_record::lootNames[i], p);
        return;
      }
    }
    // Reached when the chances add up to less than r, say 90 against 95, so the coin fills
    // whatever the table leaves open.
    CreateLoot("coin", p);
    return;
  }
  // Broken while still hanging from a claw: a bomb, or nothing.
  for (const std::string& name : round_record::lootNames)
    if (name == "bomb") {
      CreateLoot("bomb", p);
      return;
    }
}

// Players, fighters and orphans are set free from any depth of the stack. Only crates directly on
// this one are moved, to this crate's own parent, so the crates above them keep their places in
// the stack.
void crate::ReleaseCarried(bool& bottomCrate) {
  std::vector<scene_object*> tree;
  CollectTree(object(), tree);
  ::transform* parent = transform().parent();
  for (scene_object* o : tree) {
    if (o == &object()) continue;
    if (o->HasTag("Player") || IsFighter(*o) || NameHas(*o, "orphan")) {
      o->transform().SetParent(nullptr);
    } else if (o->HasTag("crate") && o->parent() == &object()) {
      o->transform().SetParent(parent);
      // The stack still has a crate for its row, so Break must not swap the forklift roles.
      bottomCrate = false;
    }
  }
}

// Exchanges the two roles by name. The else-if keeps a forklift that has just become a stacker
// from being turned back in the same pass; forklifts with neither name get no signal.
void crate::SwapForkliftRoles() {
  for (scene_object* f : AllTagged("forklift")) {
    if (NameHas(*f, "newline")) {
      f->SetName("forklift-stacker");
    } else if (NameHas(*f, "stacker")) {
      f->SetName("forklift-newline");
    } else {
      continue;
    }
    SendHit(*f, "re-assign");
  }
  forklift_record::forkliftType = -forklift_record::forkliftType;
}

// Makes one piece for each debris mesh, all starting at the picture's place and wearing the
// crate's face. The open picture wins over the burning one, and a crateId outside the table leaves
// the pieces without a texture.
void crate::ScatterDebris() {
  texture_ptr face;
  if (crateOpened) face = crateType == "steel" ? game_fix::texture_openSteelCrate : game_fix::texture_openWoodCrate;
  else if (crateType == "burning") face = game_fix::texture_burningCrate;
  else if (crateId >= 0 && crateId < static_cast<int>(game_fix::texture_commonCrates.size()))
    face = game_fix::texture_commonCrates[static_cast<size_t>(crateId)];

  const scene_object& picture = child ? *child : object();
  // Burning shrinks the crate towards its bottom, so its centre sinks. At scaleY 0.5 the height is
  // 1.5 and the centre is 0.75 lower, which leaves the bottom at -1.5 as before.
  const vec3 at = picture.transform().position() + vec3{0, -1.5f * (1 - scaleY), 0};
  const float rotation = picture.transform().rotation();
  for (size_t i = 0; i < breakingCrateMeshList.size(); ++i) {
    scene_object* piece = CopyTemplate(breakingCrateParticle);
    if (!piece) return;
    piece->transform().SetPosition(at);
    piece->transform().SetRotation(rotation);
    piece->transform().SetLocalScale({kSize, kSize * scaleY, kSize});
    if (mesh_view* mesh = piece->FindBehaviour<mesh_view>()) {
      // Each piece fades on its own copy of the material.
      mesh->material =
          breakingCrateMaterial ? std::make_shared<material>(*breakingCrateMaterial) : std::make_shared<material>();
      mesh->material->texture = face;
      mesh->vertices = breakingCrateMeshList[i].vertices;
      mesh->uv = breakingCrateMeshList[i].uv;
      mesh->triangles = breakingCrateMeshList[i].triangles;
    }
    // The velocity table is matched to the meshes by index; a piece beyond its end keeps the
    // velocity its template gave it.
    if (physics_body* body = piece->FindBehaviour<physics_body>())
      if (i < game_fix::breakingCrateVelocity.size()) body->velocity = game_fix::breakingCrateVelocity[i] * 5;
  }
}

// Loot names double as template names. Ordinary loot is tossed into the air, while an orphan is
// set down on a support and tied to it.
void crate::CreateLoot(const std::string& requested, vec3 lootPosition) {
  std::string lootName = requested;
  // Orphans already counted and those now in the scene both go towards the goal: with a goal of
  // 10, 7 counted and 3 present, a further orphan becomes a coin.
  if (lootName == "orphan" &&
      round_record::orphans + static_cast<int>(AllTagged("orphan").size()) >= round_record::orphanGoal)
    lootName = "coin";  // the goal is covered already
  if (lootName == "diamond") round_record::diamondsDropped += 1;

  // Bombs and spitters come only where their templates exist.
  scene_object* loot = CopyTemplate(Resources().Template("prefabs/" + lootName), lootPosition + vec3{0, 0, -1});
  if (!loot) return;

  if (lootName != "orphan") {
    // The angle lies between 30 and 150 degrees, where 90 is straight up, so loot always starts
    // upwards, at speed 2.
    const float a = static_cast<float>(Random().IntBelow(30, 150)) * kDegToRad;
    if (physics_body* body = loot->FindBehaviour<physics_body>()) {
      body->velocity = vec2{std::cos(a), std::sin(a)} * 2;
      if (lootName == "bomb" || lootName == "spitter")
        body->angularVelocity = static_cast<float>(Random().IntBelow(-60, 60));
    }
    return;
  }

  // An orphan stands on what lies under the crate: the crate below, or the floor.
  loot->transform().MoveBy({0, -1.5f, 0});
  // Half a crate plus one frame of falling, the same allowance ProbeGround makes for a full crate:
  // 1.5 + 9/60 = 1.65 at sixty frames a second.
  const float reach = kFallSpeed * game_fix::myDeltaTime + 1.5f;
  auto crateBelow = [&](const scene_object& o) {
    // The strict height test also rules out the crate being broken, since its centre is at
    // lootPosition when DropLoot calls.
    return o.HasTag("crate") && !NameHas(o, "burning") && o.transform().position().y < lootPosition.y;
  };
  // A crate broken in the same blast is on its way out: the orphan stands on what stays.
  const auto h = Engine().physicsWorld().RayCastFirst(lootPosition.xy(), {0, -1}, reach, [&](const raycast_hit& hit) {
    const scene_object& o = *hit.object;
    return o.takesChildren() && (crateBelow(o) || NameHas(o, "border"));
  });
  // With nothing in reach the orphan stays where it was created, without a parent.
  if (!h) return;
  scene_object& o = *h->object;
  loot->transform().SetParent(&o.transform());
  if (crateBelow(o)) {
    // In the lower crate's own space 1.5 is its top face; x = 0 centres the orphan on it.
    loot->transform().SetPositionInParent({0, 1.5f, -1});
  } else {
    const vec3 q = loot->transform().position();
    loot->transform().SetPosition({q.x, h->point.y, q.z});
  }
}
