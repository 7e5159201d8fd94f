/*
 * Drives one forklift through its delivery. SetUp finds its parts by name and builds the crate
 * stack; each frame FrameStep picks speed and fork target from the role and stackPlaced, moves the
 * body and eases currentHeight towards the target. Crates, pushed rows and mast are then placed
 * from the new height and position, so the order of the steps matters. Delivery shows only as an
 * empty crates list, which sets stackPlaced a frame after the last crate has left. Fork heights
 * count in crates, positions in world units.
 */
#include "machinery/forklift.hpp"

#include <algorithm>
#include <cmath>

#include "machinery/forklift_control.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
void CollectTree(scene_object& o, std::vector<scene_object*>& out) {
  out.push_back(&o);
  for (::transform* c : o.transform().children()) CollectTree(c->object(), out);
}
void SetSprite(const object_ref& o, const sprite_ptr& s) {
  if (sprite_view* view = o ? o->FindBehaviour<sprite_view>() : nullptr) view->sprite = s;
}
}  // namespace

void forklift::SetUp() {
  speed = forklift_control::forkliftSpeed;
  targetHeight = 0;
  liftSpeed = forklift_control::forkliftSpeed / 6;

  std::vector<scene_object*> tree;
  CollectTree(object(), tree);
  for (scene_object* o : tree) {
    const std::string& n = o->name();
    if (o->HasTag("crate")) crates.push_back(o);
    if (n == "lift-front") lift[0] = o;
    if (n == "lift-mid") lift[1] = o;
    if (n == "lift-top") lift[2] = o;
    if (n == "wheel-front") wheels[0] = o;
    if (n == "wheel-back") wheels[1] = o;
    if (n == "thug-b") thug = o;
    if (n == "thug-arm") thugArm = o;
  }

  stackHeight = Random().IntBelow(1, 5);
  const template_ptr crateTemplate = Resources().Template("prefabs/crate");
  // The crate found in the tree counts as the first, hence i from 1: a stackHeight of 3 adds two.
  // Each copy starts 3 higher and hangs under the crate below it, so moving the bottom crate
  // carries the rest.
  for (int i = 1; i < stackHeight && !crates.empty(); ++i) {
    scene_object* top = crates.back().get();
    if (!top) break;
    scene_object* more = CopyTemplate(crateTemplate, top->transform().position() + vec3{0, 3, 0}, top);
    if (!more) break;
    crates.push_back(more);
  }

  const std::string driver =
      "characters/thug/thug-" + game_fix::thugType + std::to_string(Random().IntBelow(1, 3)) + "/driving/driving";
  SetSprite(thug, Resources().Sprite(driver));
  SetSprite(thugArm, Resources().Sprite(driver + "-arm"));
}

float forklift::NewestRowHeight() const {
  if (forklift_control::lineList.empty()) return 0;
  scene_object* row = forklift_control::lineList.back().get();
  if (!row) return 0;
  std::vector<scene_object*> tree;
  CollectTree(*row, tree);
  float height = 0;
  for (scene_object* o : tree) {
    if (o == row || !o->HasTag("crate")) continue;
    // World heights divided by 3 give crates: two boxes 3 high at scale 1 make 6 / 3 = 2.
    for (const box_shape* box : o->FindBehaviours<box_shape>())
      height += box->size().y * o->transform().worldScale().y / 3;
  }
  return height;
}

void forklift::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  const float topSpeed = forklift_control::forkliftSpeed;
  liftSpeed = topSpeed / 6;

  if (stackPlaced) {
    speed = -topSpeed;
    targetHeight = 0;
  } else {
    speed = topSpeed;
    // The role is read from the name each frame, so a renamed forklift takes up its new target at
    // once.
    if (NameHas(object(), "newline")) targetHeight = 0;
    else if (NameHas(object(), "stacker")) targetHeight = NewestRowHeight();
  }
  if (round_record::startedBossStage) {
    targetHeight = 0;
    speed = -topSpeed;  // every forklift backs out
  }

  transform().MoveBy({dt * speed, 0, 0});
  const float x = transform().position().x;
  if (x >= kRaiseFromX && currentHeight < targetHeight + liftOffset / 3)
    currentHeight = std::min(currentHeight + dt * liftSpeed, targetHeight + liftOffset / 3);

  if (!stackPlaced && crates.empty()) {
    object().SetName("forklift-reverse");
    // With a raised target the forks sink by 0.55 / 3, about 0.18 of a crate, but not below the
    // floor. Otherwise the drop is kept in liftOffset: the height goes from 0 to about -0.18, and
    // the limits that add liftOffset / 3 hold it there.
    if (targetHeight != 0) currentHeight = std::max(0.0f, currentHeight - kDropForks / 3);
    else liftOffset = -kDropForks;  // a newline forklift slips its forks out under the row
    currentHeight += liftOffset / 3;
    stackPlaced = true;
    targetHeight = 0;
  }

  // Loaded forks track their target; after delivery they stay up until clear of the lanes.
  const bool carrying = !stackPlaced && !crates.empty();
  if ((carrying || (stackPlaced && x < forklift_control::lane0 - 5.45f)) &&
      currentHeight > targetHeight + liftOffset / 3)
    currentHeight = std::max(currentHeight - dt * liftSpeed, targetHeight + liftOffset / 3);

  // A crate counts as delivered once its direct parent is a line or it has no parent. The entries
  // left are live and have a parent, which SettleCrates relies on.
  std::erase_if(crates, [](const object_ref& c) {
    if (!c) return true;
    const scene_object* parent = c->parent();
    return !parent || parent->HasTag("line");
  });
  SettleCrates();
  // Must follow SettleCrates, which needs the last frame's height to work out the change.
  previousHeight = currentHeight;
  PushRows();
  MoveMast();

  const float travel = dt * speed * 180;
  if (wheels[0]) wheels[0]->transform().SetLocalRotation(wheels[0]->transform().localRotation() - travel / 3.14159265f);
  if (wheels[1]) wheels[1]->transform().SetLocalRotation(wheels[1]->transform().localRotation() - travel / 2.607522f);

  // The crates tell the forklifts of a changed role by a hit signal; the name already says it.
  for (::transform* c : transform().children())
    if (c->object().HasTag("hit") && c->object().name() == "re-assign") Remove(c->object());
}

void forklift::SettleCrates() {
  const float fall = (currentHeight - previousHeight) - kSettleSpeed * game_fix::myDeltaTime;
  for (const object_ref& c : crates) {
    const scene_object* parent = c->parent();
    float rest = kOnForks;
    if (parent && parent->HasTag("crate")) {
      rest = 3;
      // A burning crate's box may differ in size, so the upper crate rests at the box's top plus
      // half a crate; offset 0 and size 3 give 0 + 1.5 + 1.5 = 3 again.
      if (NameHas(*parent, "burning"))
        if (const box_shape* box = parent->FindBehaviour<box_shape>())
          rest = box->offset().y + 1.5f + box->size().y / 2;
    }
    const vec3 local = c->transform().positionInParent();
    c->transform().SetLocalY(local.y + fall > rest ? local.y + fall : rest);
  }
}

void forklift::PushRows() {
  if (!NameHas(object(), "newline") || crates.empty() || !crates.front()) return;
  const float bottomX = crates.front()->transform().position().x;
  if (bottomX <= forklift_control::lane0) return;
  const std::vector<scene_object*> lines = AllTagged("line");
  if (lines.empty()) return;
  bool holdsCrate = false;
  for (::transform* c : lines.back()->transform().children())
    if (c->object().HasTag("crate")) holdsCrate = true;
  if (!holdsCrate) return;
  // The incoming stack pushes the rows ahead of it, 3 apart.
  float r = bottomX + 3;
  // Goes from the newest row to the oldest. Removed rows take up no slot, and the first row
  // already past its slot ends the walk, so rows are only moved forwards.
  for (auto it = forklift_control::lineList.rbegin(); it != forklift_control::lineList.rend(); ++it) {
    scene_object* line = it->get();
    if (!line) continue;
    r += 3;
    const vec3 lp = line->transform().position();
    if (lp.x > r) break;
    line->transform().SetPosition({r, lp.y, lp.z});
  }
}

void forklift::MoveMast() {
  const float h = currentHeight;
  // (v + |v|) / 2 is v when positive and 0 otherwise. At h 2.3 e is 1, so the middle section goes
  // to 1.5 and the top to 3; at h 1 both stay at 0.
  const float e = (h - 1.3f + std::fabs(h - 1.3f)) / 2;  // the upper sections extend above 1.3
  if (lift[0]) lift[0]->transform().SetLocalY(h * 3);
  if (lift[1]) lift[1]->transform().SetLocalY(1.5f * e);
  if (lift[2]) lift[2]->transform().SetLocalY(3 * e);
}
