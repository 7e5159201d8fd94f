/*
 * Lets one-shot sounds play out over real frames and checks that their object removes itself when
 * the clip ends, or on its first frame without a clip. The object_ref turns false once the object
 * is gone, which is how the tests see the removal.
 */
#include "state/one_shot_sound.hpp"
#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

using one_shot = world;

TEST_F(one_shot, PlaysItsClipOnceThenRemovesItself) {
  Boot(Existing);
  object_ref shot = PlayOneShot(MakeClip("sfx/coin", 0.25), {3, 4, 0}, 0.6f, 1.2f);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->transform().position(), (vec3{3, 4, 0}));
  voice* v = shot->FindBehaviour<voice>();
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->volume, 0.6f);
  EXPECT_FLOAT_EQ(v->pitch, 1.2f);
  Frame();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(v->playing());
  Frames(10);  // 0.25 s at pitch 1.2 lasts about 12.5 frames
  EXPECT_TRUE(shot);
  // Eleven frames have run so far. These four make 15, past the 12.5 that the clip lasts.
  Frames(4);
  EXPECT_FALSE(shot);
}

TEST_F(one_shot, WithoutAClipItRemovesItselfOnItsFirstFrame) {
  Boot(Existing);
  object_ref shot = CopyTemplate(game_fix::audioSourcePrefab, vec3{0, 0, 0});
  ASSERT_TRUE(shot);
  Frame();
  EXPECT_FALSE(shot);
}

TEST_F(one_shot, AMissingTemplatePlaysNothing) {
  Boot(Existing);
  game_fix::audioSourcePrefab = nullptr;
  EXPECT_EQ(PlayOneShot(MakeClip("sfx/coin", 1), {}), nullptr);
}

}  // namespace
}  // namespace state_test
