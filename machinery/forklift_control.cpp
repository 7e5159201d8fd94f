/*
 * Keeps the procession of forklifts and the list of rows running. SetUp resets the shared record,
 * takes in the forklifts already in the scene and makes a first, empty row. FrameStep then removes
 * forklifts that have left, copies a new one behind the newest and tidies lineList. The forklifts
 * read the last entry of that list as the newest row, so its order must be kept.
 */
#include "machinery/forklift_control.hpp"

#include <cmath>

#include "platform/draw/sprite_view.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/surfaces.hpp"

namespace {
void ShowBody(scene_object& forklift, const sprite_ptr& look) {
  if (sprite_view* view = forklift.FindBehaviour<sprite_view>()) view->sprite = look;
}
}  // namespace

std::string forklift_control::NameFor(int type) {
  // Type 1 gives 0 and type -1 gives 1, so the sign flipped by NameNext picks the two names in
  // turn.
  const int index = static_cast<int>(std::nearbyint((1 - type) * 0.5));
  return "forklift-" + forkliftNames[index == 0 ? 0 : 1];
}

void forklift_control::NameNext(scene_object& forklift) {
  forklift.SetName(NameFor(forkliftType));
  forkliftType = -forkliftType;
}

void forklift_control::SetUp() {
  droppingCrates = false;
  forkliftSpeed = 0;
  forkliftType = 1;
  lineList.clear();
  lineRemoved = false;
  forkliftSprite = Resources().Sprite("levels/" + SceneNameOf(game_fix::levelName) + "/forklift/forklift-body");
  forkliftTemplate = Resources().Template("prefabs/forklift");

  forklifts.clear();
  forkliftClosest = nullptr;
  for (scene_object* f : AllTagged("forklift")) {
    forklifts.push_back(f);
    NameNext(*f);
    ShowBody(*f, forkliftSprite);
    if (!forkliftClosest || f->transform().position().x < forkliftClosest->transform().position().x)
      forkliftClosest = f;
  }

  scene_object& line = CreateObject("line");
  line.SetTag("line");
  newline = line;
  lineList.push_back(line);
}

void forklift_control::FrameStep() {
  std::erase_if(forklifts, [](const object_ref& f) {
    if (!f) return true;
    const float x = f->transform().position().x;
    if (x <= kLeaveX && !(x < kGoneX && NameHas(*f, "reverse"))) return false;
    Remove(*f);
    return true;
  });

  if (!round_record::startedBossStage && forkliftClosest && forkliftClosest->transform().position().x > kSpawnAfterX) {
    // With the newest at -14.6 the next starts at 2 * -14.6 - 15 = -44.2, a gap of 29.6. Its z
    // starts 0.5 below the last one's, and the shift of the whole group then brings it to the last
    // one's old z.
    const vec3 last = forkliftClosest->transform().position();
    if (scene_object* f = CopyTemplate(forkliftTemplate)) {
      NameNext(*f);
      // Twice x, not x - 15: forklifts follow about 30 apart.
      f->transform().SetPosition({2 * last.x - 15, last.y, last.z - 0.5f});
      forklifts.push_back(f);
      forkliftClosest = f;
      ShowBody(*f, forkliftSprite);
      // Each newer forklift is drawn in front of the older ones.
      for (scene_object* any : AllTagged("forklift")) any->transform().MoveBy({0, 0, 0.5f});
    }
  }
  UpkeepLines();
}

void forklift_control::UpkeepLines() {
  // Dead entries are marked first and the gaps closed afterwards, so indexes hold during the loop
  // and the rows keep their order. The last row may stay empty, as the one from SetUp is at first.
  std::vector<bool> drop(lineList.size(), false);
  for (size_t i = 0; i < lineList.size(); ++i) {
    const bool last = i + 1 == lineList.size();
    scene_object* line = lineList[i].get();
    if (!line) {
      drop[i] = true;
      if (last) lineRemoved = true;
      continue;
    }
    // A row whose crates are all gone; it leaves the list next frame.
    if (!last && line->transform().childCount() == 0) Remove(*line);
  }
  size_t k = 0;
  for (size_t i = 0; i < lineList.size(); ++i)
    if (!drop[i]) lineList[k++] = lineList[i];
  lineList.resize(k);
}
