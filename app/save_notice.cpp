/*
 * Builds a banner when the preferences first report a failure and takes it down once kSeconds have
 * passed. shown_ is not reset, so later failures in the same run add no second banner.
 */
#include "app/save_notice.hpp"

#include "platform/api.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"

void save_notice::AfterFrame(engine& e) {
  if (!shown_) {
    const std::string& why = e.preferences().failure();
    if (why.empty()) return;
    shown_ = true;
    shownAt_ = e.time().realElapsed;
    scene_object& root = e.scene().Create(kObjectName);
    e.scene().MarkPersistent(root);
    auto& canvas = root.AddBehaviour<ui_canvas>();
    canvas.drawOrder = 1000;  // over every canvas of the game
    scene_object& band = e.scene().Create("notice", &root);
    auto& rect = band.AddBehaviour<ui_rect>();
    rect.anchorFrom = {0, 1};
    rect.anchorTo = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.size = {0, 64};
    band.AddBehaviour<ui_image>().color = {0, 0, 0, 0.75f};
    scene_object& line = e.scene().Create("text", &band);
    auto& textRect = line.AddBehaviour<ui_rect>();
    textRect.anchorFrom = {0, 0};
    textRect.anchorTo = {1, 1};
    textRect.size = {-32, 0};
    auto& text = line.AddBehaviour<ui_text>();
    text.text = "Progress is not being saved: " + why;
    text.fontSize = 24;
    notice_ = object_ref(&root);
    return;
  }
  // The reference is looked up anew on each call, and a null result means there is nothing to
  // remove. A banner shown at 20.0 goes on the first frame at 28.0 or later.
  if (scene_object* o = notice_.get(); o && e.time().realElapsed - shownAt_ >= kSeconds) {
    e.scene().Remove(*o);
    notice_ = {};
  }
}
