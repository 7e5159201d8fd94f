/*
 * Tests the digests from dump to message, using one small hand-written state. Dumps are digested,
 * sent through ToJson and FromJson, and compared with a second run in which one thing was changed;
 * the message must name that thing. A second test damages the stored form and expects FromJson to
 * refuse it.
 */
#include "tests/replays/replay_digests.hpp"

#include <gtest/gtest.h>

namespace {
using nlohmann::json;

// The crate is listed before the player although it was created later, which gives the sorting
// something to do, and the player has two sprite_view components to exercise the numbering. Only
// the frame varies between calls.
json WithFrame(int64_t frame) {
  json j = json::parse(R"({"frame": 0, "scene": "factory", "time": 10.0, "realTime": 3.25,
    "classes": {"game_control": {"orphans": 2, "roundTime": 9.5}},
    "objects": [
      {"name": "crate", "creationIndex": 12, "position": [1.5, 2.0, 0.0], "active": true,
       "components": [{"type": "crate", "enabled": true, "fields": {"health": 3, "kind": "wood"}}]},
      {"name": "player", "creationIndex": 4, "position": [0.0, 1.0, 0.0], "active": true,
       "components": [{"type": "player", "enabled": true, "fields": {"playerState": "idle"}},
                      {"type": "sprite_view", "enabled": true, "fields": {"sprite": "a"}},
                      {"type": "sprite_view", "enabled": true, "fields": {"sprite": "b"}}]}]})");
  j["frame"] = frame;
  return j;
}

std::vector<replay::checkpoint> Digests(const std::vector<json>& dumps) {
  std::vector<replay::checkpoint> run;
  for (const json& d : dumps) run.push_back(replay::Digest(d));
  return run;
}

TEST(ReplayDigests, NameTheFirstObjectAndFieldThatDiffer) {
  const auto recorded = Digests({WithFrame(600), WithFrame(1200)});
  std::string error;
  // Later comparisons use this copy, read back from the stored form, so each of them also covers
  // the round trip.
  auto back = replay::FromJson(replay::ToJson(recorded), error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(replay::FirstDifference(*back, Digests({WithFrame(600), WithFrame(1200)})));

  json realTime = WithFrame(600);
  realTime["realTime"] = 99.0;  // the machine's time is not the game's
  EXPECT_FALSE(replay::FirstDifference(*back, Digests({realTime, WithFrame(1200)})));

  struct row {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(json&);
    const char* says;
  };
  // The position row goes from 1.0 to the next double above it. The two print differently in the
  // dump, so even this change reaches the digest.
  const row rows[] = {
      {"a component field", [](json& j) { j["objects"][0]["components"][0]["fields"]["health"] = 2; },
       "at frame 1200: object '12 crate' field 'crate.health' differs"},
      {"the second of two components of a type",
       [](json& j) { j["objects"][1]["components"][2]["fields"]["sprite"] = "c"; },
       "object '4 player' field 'sprite_view#2.sprite' differs"},
      {"an object's place, by the last bit", [](json& j) { j["objects"][1]["position"][1] = 1.0000000000000002; },
       "object '4 player' field 'position' differs"},
      {"a class's field", [](json& j) { j["classes"]["game_control"]["orphans"] = 3; },
       "object 'class game_control' field 'orphans' differs"},
      {"the scene", [](json& j) { j["scene"] = "title-screen"; }, "object 'run' field 'scene' differs"},
      {"a gone object", [](json& j) { j["objects"].erase(0); }, "object '12 crate' is gone"},
      {"a new object",
       [](json& j) {
         j["objects"].push_back({{"name", "thug"}, {"creationIndex", 40}});
       },
       "object '40 thug' is new"},
      {"a renamed key",
       [](json& j) {
         // Copies the value before erasing the old key. The expected message names the old key and
         // not "pos", because recorded fields are checked before new ones.
         j["objects"][1]["pos"] = j["objects"][1]["position"];
         j["objects"][1].erase("position");
       },
       "object '4 player' has no field 'position' now"},
  };
  // The objects are compared in creation order: the player (4) before the crate (12).
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row edits a fresh copy, so changes do not add up from row to row.
    json changed = WithFrame(1200);
    r.change(changed);
    // Frame 600 is left as recorded, so the comparison must pass it and report the difference at
    // 1200.
    auto difference = replay::FirstDifference(*back, Digests({WithFrame(600), changed}));
    ASSERT_TRUE(difference);
    // Looks for part of the message, as most rows leave out the leading frame.
    EXPECT_NE(difference->find(r.says), std::string::npos) << *difference;
  }
  auto shorter = replay::FirstDifference(*back, Digests({WithFrame(600)}));
  ASSERT_TRUE(shorter);
  EXPECT_NE(shorter->find("at frame 1200: the replay has no state dump here (it ran to frame 600)"), std::string::npos)
      << *shorter;
  // An extra checkpoint is a difference as well, even though all the recorded ones match.
  EXPECT_TRUE(replay::FirstDifference(*back, Digests({WithFrame(600), WithFrame(1200), WithFrame(1800)})));
}

TEST(ReplayDigests, ADamagedDigestFileIsRefused) {
  std::string error;
  json j = replay::ToJson(Digests({WithFrame(600)}));
  // Objects 0 and 1 are the run and the class, so 2 is the player, the lowest creation index. Its
  // ten fields need 40 digits, and the two left here make the length check fail.
  j["checkpoints"][0]["objects"][2][3] = "12";
  EXPECT_FALSE(replay::FromJson(j, error));
  EXPECT_NE(error.find("digests for"), std::string::npos) << error;
  // A format other than 1 is refused with a message, while asking an array for a key throws inside
  // FromJson and is turned into a refusal.
  EXPECT_FALSE(replay::FromJson(json{{"format", 2}}, error));
  EXPECT_FALSE(replay::FromJson(json::array(), error));
}
}  // namespace
