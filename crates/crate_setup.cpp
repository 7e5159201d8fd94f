/*
 * Gives a new crate its picture, material, strength and sounds, and the lane it drops in. The
 * picture id comes first, drawn according to the object's name, and the kind table turns it into
 * the rest. SetUp must therefore draw the id before it calls SetParameters, and rename the object
 * and show the picture only after that.
 */
#include "crates/crate.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"

namespace {
struct kind_row {
  int lastId;
  const char* kind;
  float hitpoints;
  // Held by address, so the sounds are read when a crate is set up, not when this table is built.
  const sound_ptr* hit;
  const sound_ptr* breaking;
};
// Pictures 0-5 weak wood, 6-11 wood, 12-17 steel, 18 glass.
const kind_row kKinds[] = {
    {5, "wood", 20, &game_fix::sound_hitWood, &game_fix::sound_breakWood},
    {11, "wood", 50, &game_fix::sound_hitWood, &game_fix::sound_breakWood},
    {17, "steel", 100, &game_fix::sound_hitSteel, &game_fix::sound_breakSteel},
    {18, "glass", 10, &game_fix::sound_hitWood, &game_fix::sound_breakGlass},
};
}  // namespace

// Takes the first row whose lastId is not below crateId, so the rows must stay in rising order: id
// 14 passes 5 and 11 and stops at 17, steel with 100 hitpoints. An id above 18 changes nothing.
void crate::SetParameters(bool setHitpoints) {
  for (const kind_row& k : kKinds) {
    if (crateId > k.lastId) continue;
    crateType = k.kind;
    sound_hit = *k.hit;
    sound_break = *k.breaking;
    if (setHitpoints) hitpoints = k.hitpoints;
    return;
  }
}

// The upper bound is exclusive: plain wood draws 0-11, so it can also come out weak.
int crate::DrawCrateId(const std::string& name) {
  if (name == "crate-wood-weak") return Random().IntBelow(0, 6);
  if (name == "crate-wood") return Random().IntBelow(0, 12);
  if (name == "crate-steel") return Random().IntBelow(12, 18);
  if (name == "crate-glass") return 18;
  return Random().IntBelow(0, 19);
}

void crate::ShowPicture() {
  sprite_view* view = child ? child->FindBehaviour<sprite_view>() : nullptr;
  if (!view) return;
  if (crateOpened) view->sprite = game_fix::sprite_openWoodCrate;
  else if (crateId >= 0 && crateId < static_cast<int>(game_fix::sprite_commonCrates.size()))
    view->sprite = game_fix::sprite_commonCrates[static_cast<size_t>(crateId)];
}

void crate::SetUp() {
  const lane_rig lanes = CurrentLevelKind().lanes;
  if (lanes == lane_rig::forklifts) boundaryX = forklift_record::lane0 + 3.0f * forklift_record::laneCount + 3;
  if (round_record::isBonus) boundaryX = 33;

  breakingCrateParticle = game_fix::breakingCrateParticle;
  breakingCrateMaterial = game_fix::breakingCrateMaterial;
  breakingCrateMeshList = game_fix::breakingCrateMeshList;
  boxCollider = object().FindBehaviour<box_shape>();

  assigned = lanes != lane_rig::claws || claw_record::droppingCrates;
  ::transform* first = transform().GetChild(0);
  child = first ? &first->object() : nullptr;

  crateId = DrawCrateId(object().name());
  SetParameters(true);
  // This drops the "-weak" from the name, so the id has to be drawn before it.
  object().SetName("crate-" + crateType);
  ShowPicture();

  if (lanes == lane_rig::claws) {
    // Lanes count from 1: b = 1 gives lane 2 at lane0 + 6.
    const int b = Random().IntBelow(0, claw_record::laneCount);
    dropLane = b + 1;
    dropPos = claw_record::lane0 + 3.0f * b + 3;
  } else if (lanes == lane_rig::forklifts) {
    dropLane = 1;
    dropPos = forklift_record::lane0 + 3;
  }

  // A chance of 31 passes on rolls up to 30.
  if (round_record::enemyChance > 0 && Random().FloatBetween(0.0f, 100.0f) <= round_record::enemyChance - 1)
    StartResumable("SpawnEnemy", SpawnEnemy());
}
