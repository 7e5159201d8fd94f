#include "menus/ui_flash.hpp"
#include "platform/ui/ui_components.hpp"
#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

TEST(FlashStepTest, BrighterChannelsEaseDownDarkerOnesSnapBack) {
  using rgb = std::array<float, 3>;
  const struct {
    rgb initial, current;
    float dt;
    rgb expected;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0.1f, {0.9f, 0.9f, 0.9f}},
      {{0.5f, 0.5f, 0.5f}, {0.52f, 0.52f, 0.52f}, 0.1f, {0.5f, 0.5f, 0.5f}},  // stops at the initial colour
      {{0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0.3f}, 0.01f, {0.5f, 0.5f, 0.5f}},    // a darker flash is gone at once
      // Along the straight line: the channel furthest away moves at one unit a second.
      {{0.2f, 0.4f, 0.6f}, {1, 0.8f, 0.6f}, 0.1f, {0.9f, 0.75f, 0.6f}},
      {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0.1f, {0.5f, 0.5f, 0.5f}},
      {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0, {1, 1, 1}},  // a frozen game holds the flash
  };
  for (const auto& c : cases) {
    const rgb got = FlashStep(c.initial, c.current, c.dt);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5) << i;
  }
}

using flash = world;

TEST_F(flash, AWhiteFlashOnAGreyPanelFadesBackInOneMinusGreySeconds) {
  Boot(Existing);
  scene_object& panel = CreateObject("goalPanel");
  ui_image& image = panel.AddBehaviour<ui_image>();
  image.color = {0.6f, 0.6f, 0.6f, 0.7f};
  panel.AddBehaviour<ui_flash>();
  Frame();
  image.color = {1, 1, 1, 1};
  Frames(23);  // 0.383 s of the 0.4 s
  EXPECT_GT(image.color.r, 0.6f);
  Frames(2);
  EXPECT_FLOAT_EQ(image.color.r, 0.6f);
  EXPECT_FLOAT_EQ(image.color.b, 0.6f);
  EXPECT_FLOAT_EQ(image.color.a, 1);  // the opacity is left as it is
}

}  // namespace
}  // namespace state_test
