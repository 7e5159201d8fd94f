/*
 * Builds and removes stacks of crates as the marker enters and leaves the camera's widened view.
 * FrameStep compares InView with wasVisible and acts only on a change, while SetUp handles the
 * first state itself. The crates are children of crateHolder, so removing that one object takes
 * them along, and a holder that is still there keeps Regenerate from stacking twice.
 */
#include "machinery/trailer_regen.hpp"

#include <algorithm>
#include <cmath>

#include "rules/fighter.hpp"
#include "platform/draw/camera.hpp"

void trailer_regen::SetUp() {
  mainCamera = FirstTagged("MainCamera");
  cameraComponent = mainCamera ? mainCamera->FindBehaviour<camera>() : nullptr;
  crateTemplate = Resources().Template("prefabs/crate");
  crateHolder = nullptr;
  const vec3 scale = transform().localScale();
  holderWidth = static_cast<int>(std::floor(scale.x));
  maxHeight = static_cast<int>(std::floor(scale.y));
  wasVisible = InView();
  if (wasVisible) Regenerate();
}

void trailer_regen::FrameStep() {
  const bool visible = InView();
  if (visible && !wasVisible) Regenerate();
  if (!visible && wasVisible) RemoveCrates();
  wasVisible = visible;
}

bool trailer_regen::InView() const {
  const camera* cam = cameraComponent.get();
  if (!mainCamera || !cam) return false;
  const screen_info& screen = Engine().screen();
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
  const float cx = mainCamera->transform().position().x;
  const float reach = cam->halfHeight * aspect + kMargin;
  const float x = transform().position().x;
  // Columns are 3 wide, so half the bed is 1.5 per column.
  const float half = 1.5f * static_cast<float>(holderWidth);
  return !(x + half < cx - reach || x - half > cx + reach);
}

void trailer_regen::ClearThugsOnBed() {
  const vec3 p = transform().position();
  for (scene_object* t : EveryFighter()) {
    const vec3 q = t->transform().position();
    if (q.y >= p.y && std::fabs(q.x - p.x) <= 0.5f * static_cast<float>(holderWidth)) Remove(*t);
  }
}

void trailer_regen::Stack(float x, int count) {
  const vec3 h = crateHolder->transform().position();
  // The 1.5 is half a crate: the crates of a column sit 1.5, 4.5, 7.5 and so on above the holder.
  for (int k = 0; k < count; ++k) CopyTemplate(crateTemplate, {x, h.y + 1.5f + 3.0f * k, 1}, crateHolder.get());
}

void trailer_regen::Regenerate() {
  if (crateHolder) return;
  ClearThugsOnBed();
  // Made at the root and then parented, so it keeps a world scale of 1 under the scaled marker.
  scene_object& holder = CreateObject("holder");
  holder.transform().SetPosition(transform().position());
  holder.transform().SetParent(&transform());
  crateHolder = holder;
  if (holderWidth <= 0) return;
  // The middle of the first column: width 4 around x 0 gives -6 + 1.5 = -4.5, and the columns
  // stand at -4.5, -1.5, 1.5 and 4.5.
  const float left = holder.transform().position().x - 1.5f * static_cast<float>(holderWidth) + 1.5f;
  int height = Random().IntBelow(1, maxHeight + 1);
  Stack(left, height);
  // Neighbouring columns differ by at most one crate.
  for (int j = 1; j < holderWidth; ++j) {
    // The step is -1, 0 or 1. The upper bound is held at 1 or more because std::clamp needs a low
    // bound that is not above the high one.
    height = std::clamp(height + Random().IntBelow(-1, 2), 1, std::max(1, maxHeight));
    Stack(left + 3.0f * j, height);
  }
}

void trailer_regen::RemoveCrates() {
  if (!crateHolder) return;
  ClearThugsOnBed();
  Remove(*crateHolder);
  crateHolder = nullptr;
}
