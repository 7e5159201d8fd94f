// The real "factory" level after its intro: the claws fill the lanes, a crate broken for an
// orphan sends it to the goal counter (ten finish the level), and the debris of a broken crate
// fades out in a second and leaves nothing behind.
#include <algorithm>
#include <map>
#include <set>

#include "crates/breaking_crate.hpp"
#include "crates/orphan.hpp"
#include "platform/draw/mesh_view.hpp"
#include "state/save_keys.hpp"
#include "state/signals.hpp"
#include "tests/crates/real_level.hpp"

namespace crate_test {
namespace {

class factory : public real_level {
 protected:
  // Delivered crates that have come to rest (still since the last frame, on a whole row).
  std::vector<crate*> Resting() {
    std::vector<crate*> out;
    for (crate* k : Delivered()) {
      const vec3 p = At(*k);
      auto it = last_.find(k->serial());
      if (it != last_.end() && it->second == p && OnTheGrid(p.y)) out.push_back(k);
    }
    return out;
  }
  void Frame() {
    last_.clear();
    for (crate* k : Delivered()) last_[k->serial()] = At(*k);
    real_level::Frame();
    successSignals_ += WaitingSignals(signal_names::successScene);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A resting wooden crate (slashes break it), or null.
  crate* RestingWood() {
    for (crate* k : Resting())
      if (k->crateType == "wood") return k;
    return nullptr;
  }
  // Heavy slashes, one a frame as the hero's blows come, until the crate breaks.
  void BreakBySlashes(crate& k) {
    object_ref o = k.object();
    for (int i = 0; i < 10 && o && !o->removing(); ++i) {
      SendHit(*o, "slash-heavy");
      Frame();
    }
  }
  std::map<uint64_t, vec3> last_;
  int successSignals_ = 0;  // the level's requests for the success scene, frame by frame
};

TEST_F(factory, ClawsDropAtLeastSixCratesThatRestWithinThirtySeconds) {
  ASSERT_GE(EnterAndStart("factory"), 0);  // thugs and all, as the level plays
  size_t most = 0;
  for (int f = 0; f < 30 * 60; ++f) {
    Frame();
    most = std::max(most, Resting().size());
  }
  EXPECT_GE(most, 6u);
  // Each rests on the floor or squarely on another crate of its lane.
  const std::vector<crate*> resting = Resting();
  EXPECT_GE(resting.size(), 6u);
  for (crate* k : resting) {
    const vec3 p = At(*k);
    if (p.y < kLevelFloorTop + 1.5f + 1e-3f) continue;
    bool supported = false;
    for (crate* other : resting)
      supported |= std::fabs(At(*other).x - p.x) < 1e-3f && std::fabs(At(*other).y - (p.y - 3)) < 1e-3f;
    EXPECT_TRUE(supported) << "floating at " << p.x << ", " << p.y;
  }
}

TEST_F(factory, OrphansFlyToTheGoalCounterAndTenFinishTheLevel) {
  ASSERT_GE(EnterAndStart("factory", /*thugs=*/false), 0);
  // Every draw of the level's own table lands on "orphan".
  const auto& names = game_control::lootNames;
  const auto orphanAt = std::find(names.begin(), names.end(), "orphan");
  ASSERT_NE(orphanAt, names.end());
  for (size_t i = 0; i < game_control::lootChances.size(); ++i)
    game_control::lootChances[i] = i == static_cast<size_t>(orphanAt - names.begin()) ? 100 : 0;
  ASSERT_EQ(game_control::orphanGoal, 10);

  int starsSeen = 0;
  for (int freed = 0; freed < 10; ++freed) {
    SCOPED_TRACE(freed);
    crate* k = nullptr;
    for (int f = 0; f < 60 * 60 && !(k = RestingWood()); ++f) Frame();
    ASSERT_NE(k, nullptr) << "no wooden crate came to rest";
    const int before = game_control::orphans;
    const int smashed = game_control::cratesSmashed;
    BreakBySlashes(*k);
    EXPECT_EQ(game_control::cratesSmashed, smashed + 1);
    const std::vector<scene_object*> found = AllTagged("orphan");
    ASSERT_EQ(found.size(), 1u) << "the crate gave no orphan";
    object_ref kid = found[0];
    orphan& o = *kid->FindBehaviour<orphan>();
    std::set<std::string> states;
    float nearest = 1e9f;
    for (int f = 0; f < 10 * 60 && kid && !kid->removing(); ++f) {
      states.insert(o.orphanState);
      if (o.orphanState == "star") {
        EXPECT_EQ(kid->parent(), Find("Main Camera")) << "a star rides with the camera";
        nearest = Distance(At(*kid).xy(), o.uiPosition.xy());
      }
      Frame();
      if (freed < 9) {
        EXPECT_FALSE(game_control::reachedGoal);
      }
    }
    ASSERT_TRUE(!kid || kid->removing()) << "the orphan was never counted";
    EXPECT_EQ(game_control::orphans, before + 1);
    EXPECT_TRUE(states.count("yipee") && states.count("yipee-air"));
    if (states.count("star")) {
      ++starsSeen;
      EXPECT_LE(nearest, 1.5f + 20 * kLevelDt) << "counted away from the counter";
    }
  }
  // The crates in the hero's view are seen flying to the counter (the others count at once).
  EXPECT_GE(starsSeen, 5);
  EXPECT_EQ(game_control::orphans, 10);
  Frames(2);
  EXPECT_TRUE(game_control::reachedGoal);
  EXPECT_TRUE(game_control::levelFinished);
  EXPECT_FALSE(claw_control::droppingCrates);
  for (int f = 0; f < 120 && e->sceneName() == "factory"; ++f) {
    Frame();
  }
  EXPECT_EQ(successSignals_, 1) << "the success flow starts once";
  EXPECT_EQ(e->sceneName(), "success-scene");
}

TEST_F(factory, DebrisFadesOutWithinOneSecondAndLeavesNothingBehind) {
  ASSERT_GE(EnterAndStart("factory", /*thugs=*/false), 0);
  game_control::lootNames = {"coin"};  // a pick-up that stays put, not a bomb that goes off
  game_control::lootChances = {100};
  crate* k = nullptr;
  for (int f = 0; f < 30 * 60 && !(k = RestingWood()); ++f) Frame();
  ASSERT_NE(k, nullptr);
  uint64_t newest = 0;
  std::set<uint64_t> before;
  for (const auto& o : e->scene().objects()) {
    newest = std::max(newest, o->creationIndex());
    before.insert(o->creationIndex());
  }
  const object_ref crateObject = k->object();
  BreakBySlashes(*k);
  ASSERT_FALSE(crateObject && !crateObject->removing());

  // What the break made, the pick-up aside (it stays until the hero takes it).
  std::vector<object_ref> made;
  std::vector<component_ref<breaking_crate>> pieces;
  for (const auto& o : e->scene().objects()) {
    if (o->creationIndex() <= newest || o->removing()) continue;
    bool loot = false;
    for (const scene_object* p = o.get(); p; p = p->parent()) loot |= p->HasTag("loot") || p->HasTag("claw");
    if (loot) continue;
    made.push_back(o.get());
    if (breaking_crate* b = o->FindBehaviour<breaking_crate>()) pieces.push_back(b);
  }
  ASSERT_EQ(pieces.size(), game_fix::breakingCrateMeshList.size());
  ASSERT_FALSE(pieces.empty());

  float lastAlpha = 1;
  int frames = 0;
  auto piecesLeft = [&] {
    return std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p && !p->object().removing(); });
  };
  while (piecesLeft() > 0 && frames < 120) {
    Frame();
    ++frames;
    for (const auto& p : pieces) {
      if (!p || p->object().removing()) continue;
      const float alpha = p->meshRenderer->material->tint.a;
      EXPECT_LE(alpha, lastAlpha + 1e-6f) << "the pieces only fade";
      lastAlpha = alpha;
    }
  }
  EXPECT_LE(frames, 60) << "gone within one second of game time";
  EXPECT_LT(lastAlpha, 0.05f) << "faded out, not popped";
  // The break's sound goes when it has played; then nothing the break made is left.
  Frames(3 * 60);
  for (const object_ref& o : made) EXPECT_TRUE(!o || o->removing()) << o->name();
  for (const auto& o : e->scene().objects())
    if (o->HasTag("orphan") || o->FindBehaviour<breaking_crate>()) ADD_FAILURE() << o->name();
}

TEST_F(factory, ACoinFromABrokenCrateLandsAndTheHeroStandingByPicksItUp) {
  ASSERT_GE(EnterAndStart("factory", /*thugs=*/false), 0);
  game_control::lootNames = {"coin"};
  game_control::lootChances = {100};
  const scene_object* hero = Find("player");
  ASSERT_NE(hero, nullptr);
  // The first wooden crate to come to rest within the hero's pull.
  crate* k = nullptr;
  for (int f = 0; f < 60 * 60 && !k; ++f) {
    Frame();
    for (crate* c : Resting())
      if (c->crateType == "wood" && Distance(At(*c).xy(), At(*hero).xy() + vec2{0, 1.5f}) < 4) k = c;
  }
  ASSERT_NE(k, nullptr);
  const int coins = game_control::coinsCollected;
  BreakBySlashes(*k);
  const std::vector<scene_object*> found = AllTagged("loot");
  ASSERT_EQ(found.size(), 1u);
  object_ref coin = found[0];
  for (int f = 0; f < 6 * 60 && coin && !coin->removing(); ++f) {
    EXPECT_GE(At(*coin).y, kLevelFloorTop) << "through the floor at frame " << f;
    Frame();
  }
  EXPECT_TRUE(!coin || coin->removing()) << "never picked up";
  EXPECT_EQ(game_control::coinsCollected, coins + 1);
}

}  // namespace
}  // namespace crate_test
