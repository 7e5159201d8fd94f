// A title crate lets go of its claw in the frame the claw passes its lane, then falls away.
#include "machinery/crate_title.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/menus/screens/menu_fixture.hpp"

namespace menu_test {
namespace {

TEST_F(screens, ATitleCrateDropsExactlyOverItsLaneAndIsRemovedBelowTheView) {
  Boot();
  title_script::menuActive = true;
  scene_object& claw = CreateObject("claw");
  claw.AddBehaviour<sprite_view>();
  scene_object& crate = CreateObject("crate", &claw);
  crate_title& c = crate.AddBehaviour<crate_title>();
  claw.transform().SetPosition({20, 4, 5});
  Frame();
  ASSERT_GE(c.dropLane, 0);
  ASSERT_LE(c.dropLane, 7);
  c.dropLane = 2;  // x = 40.5
  int dropFrame = -1;
  for (int i = 0; i < 400 && dropFrame < 0; ++i) {
    claw.transform().MoveBy({6.0f / 60, 0, 0});  // the rail's speed
    Frame();
    if (crate.parent() == nullptr) dropFrame = i;
  }
  ASSERT_GE(dropFrame, 0);
  EXPECT_FLOAT_EQ(crate.transform().position().x, crate_title::LaneX(2));
  EXPECT_EQ(claw.FindBehaviour<sprite_view>()->sprite->path, "levels/factory/claw/claw1");
  const float y = crate.transform().position().y;
  Frames(30);
  EXPECT_NEAR(crate.transform().position().y, y - 3, 0.01);  // 6 units a second
  object_ref kept(&crate);
  Frames(300);
  EXPECT_FALSE(kept);  // gone below y = -19.5
}

TEST_F(screens, ATitleCrateKeepsItsClawBeforeTheMenuAndWhenItsClawIsTooFast) {
  Boot();
  scene_object& claw = CreateObject("claw");
  scene_object& crate = CreateObject("crate", &claw);
  crate_title& c = crate.AddBehaviour<crate_title>();
  Frame();
  c.dropLane = 0;
  claw.transform().SetPosition({34.5f, 4, 5});  // right over the lane, but the menu is not up
  Frame();
  EXPECT_EQ(crate.parent(), &claw);

  title_script::menuActive = true;
  claw.transform().SetPosition({30.2f, 4, 5});  // passes 34.45, then 34.7
  for (int i = 0; i < 60; ++i) {
    claw.transform().MoveBy({0.25f, 0, 0});  // 15 units a second: the window is skipped
    Frame();
  }
  EXPECT_EQ(crate.parent(), &claw);
}

}  // namespace
}  // namespace menu_test
