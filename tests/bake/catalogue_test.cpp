// The catalogue holds every resource path the game names, with the right kind, and frame
// lists long enough for the counters that step through them.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "catalogue.hpp"

using bake::asset_kind;

namespace {

// Each name here asks the catalogue for three entries: its music, its splash picture and its HD
// splash picture. The title's "main-track" is not in the list because GameNamedPaths adds its
// music by hand.
const std::vector<std::string> kScenes = {"tutorial-level", "factory",       "loading-dock", "road-train",
                                          "freight-yard",   "freight-train", "whaves",       "cargo-ship",
                                          "shipyard",       "semi-trucks",   "warehouse",    "bonus-level"};

// One expectation: a path and the kind the catalogue must give it.
struct wanted {
  std::string path;
  asset_kind kind;
};

// Builds the expected list from literals and name patterns alone and reads nothing from the
// catalogue. An entry that is dropped, renamed or changed in kind there therefore shows up as a
// failure instead of vanishing from both sides.
std::vector<wanted> GameNamedPaths() {
  std::vector<wanted> w;
  auto add = [&](const std::string& p, asset_kind k) { w.push_back({p, k}); };
  // The upper bound is included, so this asks for nineteen crates, 0 to 18, each as a sprite and
  // again as a texture under its own root.
  for (int n = 0; n <= 18; ++n) {
    add("crates/crate" + std::to_string(n), asset_kind::sprite);
    add("crates-texture/crate" + std::to_string(n), asset_kind::texture);
  }
  for (const char* p :
       {"crates/opened/wood", "crates/opened/steel", "crates/burning/burning", "crates/burning/burning-base",
        "objects/heart/heart-red", "objects/heart/heart-blue", "objects/heart/heart-empty",
        "levels/tutorial-level/borders/floor-platform", "levels/tutorial-level/borders/floor-platform-blue",
        "levels/tutorial-level/borders/floor-platform-red"})
    add(p, asset_kind::sprite);
  // "burning-base" is asked for as a sprite only, so it has no line here.
  for (const char* p : {"crates-texture/opened/wood", "crates-texture/opened/steel", "crates-texture/burning/burning"})
    add(p, asset_kind::texture);
  // Twenty-eight names. The effects test in sounds_test.cpp expects exactly that many sfx/
  // entries, so adding an effect means changing both places.
  for (const char* s :
       {"add-extra-life", "add-life",   "applause",    "bomb-beep",   "break-glass",  "break-steel",   "break-wood",
        "coin",           "diamond",    "door-close",  "explosion",   "fireball",     "goal",          "health",
        "heartbeat-dead", "hit-border", "hit-steel",   "hit-wood",    "open-crate",   "orphan-yipee",  "player-burn",
        "player-drown",   "player-hit", "player-jump", "player-land", "player-throw", "spitter-flame", "star"})
    add(std::string("sfx/") + s, asset_kind::sound);
  add("soundtrack/main-track", asset_kind::sound);
  for (auto& s : kScenes) {
    add("soundtrack/" + s, asset_kind::sound);
    add("splash/levels/" + s, asset_kind::sprite);
    add("splash/levelsHD/" + s, asset_kind::sprite);
  }
  // A frame list is named by its folder, not by a picture in it; the numbered frames lie below
  // that path.
  for (const char* f : {"objects/bomb", "objects/coin", "objects/explosion", "objects/fireball", "objects/health",
                        "objects/ninja-star", "objects/smoke", "objects/spitter", "levels/bonus-level/conveyor"})
    add(f, asset_kind::frames);
  // One-entry frame lists are single sprites at the path.
  for (const char* p : {"objects/indicators/death", "objects/diamond/diamond0", "objects/jump-ring/jump-ring",
                        "objects/jump-ring/jump-ring-super", "objects/slash-effect/slash-effect",
                        "objects/slash-effect/slash-effect-super", "objects/star/star0"})
    add(p, asset_kind::sprite);
  for (const char* b : {"critical", "saved", "tender", "roadkill", "shipwrecked"})
    add(std::string("objects/indicators/") + b, asset_kind::sprite);
  for (const char* p : {"healing_increase", "loot_magnet", "health_increase", "damage_increase"})
    add(std::string("objects/powerup-icons/") + p, asset_kind::sprite);
  const std::string hero = "characters/player/keffo-the-ninja";
  for (const char* f :
       {"/idle", "/throw", "/a-climb", "/a-hang", "/jumping", "/falling", "/falling-throw", "/flipping", "/slash-dive",
        "/idle-slash-dive", "/wall-run", "/idle-slash-across", "/idle-slash-up", "/idle-slash-down", "/hurt"})
    add(hero + f, asset_kind::frames);
  // These two are asked for as single sprites, so the path goes down to the picture itself, unlike
  // the folders above.
  add(hero + "/a-jump/a-jump0", asset_kind::sprite);
  add(hero + "/dead/dead0", asset_kind::sprite);
  // Two kinds times two numbers give four prefixes, from thug-indoor1 to thug-outdoor2. Each needs
  // seven frame lists and four sprites, 44 paths in all.
  for (const char* kind : {"indoor", "outdoor"})
    for (int k = 1; k <= 2; ++k) {
      std::string t = std::string("characters/thug/thug-") + kind + std::to_string(k);
      for (const char* f : {"/idle", "/running", "/slash", "/jumping", "/falling", "/falling-slash", "/hurt"})
        add(t + f, asset_kind::frames);
      for (const char* s : {"/rolling/rolling0", "/dead/dead0", "/driving/driving", "/driving/driving-arm"})
        add(t + s, asset_kind::sprite);
    }
  // Orphans are numbered from 1, while the containers below count from 0.
  for (int k = 1; k <= 3; ++k) {
    add("characters/orphans/orphan" + std::to_string(k) + "/yipee", asset_kind::frames);
    add("characters/orphans/orphan" + std::to_string(k) + "/yipee-air", asset_kind::frames);
  }
  for (int n = 0; n < 4; ++n)
    add("levels/freight-yard/borders/storage-container" + std::to_string(n), asset_kind::sprite);
  for (const char* l : {"factory", "freight-yard", "whaves"}) {
    add(std::string("levels/") + l + "/claw/claw0", asset_kind::sprite);
    add(std::string("levels/") + l + "/claw/claw1", asset_kind::sprite);
  }
  for (const char* l : {"loading-dock", "shipyard", "warehouse"})
    add(std::string("levels/") + l + "/forklift/forklift-body", asset_kind::sprite);
  add("fonts/display", asset_kind::font);
  add("fonts/text", asset_kind::font);
  return w;
}

// Gives 0 both for a path the catalogue lacks and for an entry that is not a frame list, so a
// minimum length check fails on either without a null test of its own.
int Frames(const std::string& path) {
  const bake::asset_entry* e = bake::Catalogue().Find(path);
  return e && e->kind == asset_kind::frames ? e->frames : 0;
}

}  // namespace

TEST(catalogue, holds_every_path_the_game_names_with_its_kind) {
  for (const wanted& w : GameNamedPaths()) {
    const bake::asset_entry* e = bake::Catalogue().Find(w.path);
    // Has to be an ASSERT because the next line dereferences the entry. The first absent path
    // therefore ends the test, while a wrong kind is only noted and the loop goes on.
    ASSERT_NE(e, nullptr) << w.path;
    // Kinds are compared by name so that a mismatch prints as words. The std::string on one side
    // makes this a comparison of text.
    EXPECT_EQ(bake::KindName(e->kind), std::string(bake::KindName(w.kind))) << w.path;
  }
}

TEST(catalogue, frame_lists_are_long_enough_for_their_counters) {
  const std::string hero = "characters/player/keffo-the-ninja/";
  // Standing slashes: four variants of two frames.
  for (const char* s : {"idle-slash-across", "idle-slash-up", "idle-slash-down"}) EXPECT_GE(Frames(hero + s), 8) << s;
  struct pair {
    std::string longer, shorter;
  };
  // In each pair the first list must have at least as many frames as the second; equal lengths
  // pass. With 4 frames of "falling", a "slash-dive" of 4 is enough and one of 3 fails.
  std::vector<pair> pairs = {{hero + "slash-dive", hero + "falling"}, {hero + "falling-throw", hero + "throw"}};
  for (const char* kind : {"indoor", "outdoor"})
    for (int k = 1; k <= 2; ++k) {
      // Ends in a slash, unlike the prefix in GameNamedPaths, so the list names below are added
      // without one.
      std::string t = std::string("characters/thug/thug-") + kind + std::to_string(k) + "/";
      pairs.push_back({t + "falling-slash", t + "slash"});
      // The strike is tested as the slash reaches frame 1.
      EXPECT_GE(Frames(t + "slash"), 2) << t;
    }
  for (auto& p : pairs) {
    // Needed beside the comparison below: if both paths were absent, both counts would be 0 and 0
    // >= 0 would pass.
    EXPECT_GT(Frames(p.shorter), 0) << p.shorter;
    EXPECT_GE(Frames(p.longer), Frames(p.shorter)) << p.longer << " vs " << p.shorter;
  }
  EXPECT_GE(Frames("objects/bomb"), 2);  // unlit and lit
}

TEST(catalogue, paths_are_unique_resource_paths) {
  std::set<std::string> seen;
  for (const auto& e : bake::Catalogue().Entries()) {
    // insert reports false in its second member when the path is already in the set, so a repeat
    // is named at its second appearance.
    EXPECT_TRUE(seen.insert(e.path).second) << "twice: " << e.path;
    EXPECT_FALSE(e.path.empty());
    EXPECT_NE(e.path.front(), '/') << e.path;
    EXPECT_EQ(e.path.find(".."), std::string::npos) << e.path;
    // Only letters, digits, '/', '-' and '_' pass. A dot fails, so a path cannot carry a file
    // extension. The cast keeps a negative char away from isalnum, which is undefined for such
    // values.
    for (char ch : e.path) {
      EXPECT_TRUE(std::isalnum(uint8_t(ch)) || std::string("/-_").find(ch) != std::string::npos) << e.path;
    }
    EXPECT_FALSE(e.family.empty()) << e.path;
    // The frame count is held to a minimum for frame lists alone; other kinds are not checked for
    // it.
    if (e.kind == asset_kind::frames) {
      EXPECT_GE(e.frames, 1) << e.path;
    }
  }
}
