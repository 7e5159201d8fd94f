#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Digests of a run's state dumps, small enough to commit and exact enough to name what changed:
// one digest per field of every object (and of each class's shared fields) at each checkpoint.
// The fields are the dump's values under its key names; an object is its creation index and name.
namespace replay {

struct object_digest {
  std::string id;                   // "<creationIndex> <name>", or "class <name>", or "run"
  std::vector<std::string> fields;  // field paths, e.g. "position", "crate.health"
  std::vector<uint16_t> digests;    // one per field: enough to name a changed field
  uint32_t whole = 0;               // over every field, so no change goes unseen
};

struct checkpoint {
  int64_t frame = 0;
  std::vector<object_digest> objects;  // by creation index; the run and classes first
};

// The digests of one state dump.
checkpoint Digest(const nlohmann::json& dump);

// The compact committed form (field path lists shared between objects of one shape) and back.
nlohmann::json ToJson(const std::vector<checkpoint>& run);
std::optional<std::vector<checkpoint>> FromJson(const nlohmann::json& j, std::string& error);

// The first difference between a recorded run and a replayed one, in frame order, then object
// order, then field order; nothing when they are the same.
std::optional<std::string> FirstDifference(const std::vector<checkpoint>& recorded,
                                           const std::vector<checkpoint>& replayed);

}  // namespace replay
