/*
 * Reduces state dumps to short hashes, stores them as compact JSON, and finds where two runs part.
 * Digest turns a dump into a checkpoint, passing each value through Add, which keeps an object's
 * field paths and 16-bit digests in parallel and chains a 32-bit hash over them all. ToJson and
 * FromJson carry checkpoints to the committed form and back, and FirstDifference then compares by
 * object id and field path. Any change to the hashing, the path names or the order in which fields
 * are added makes committed digests stop matching.
 */
#include "tests/replays/replay_digests.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace replay {
namespace {

using json = nlohmann::json;

// FNV-1a over text: the dump writes each number in its shortest exact form.
uint64_t Hash(const std::string& text, uint64_t h = 1469598103934665603ull) {
  // The unsigned type matters: a signed char would extend bytes from 0x80 up with ones and change
  // the hash between platforms.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Brings the high half into the low half, so that a cast to fewer bits still depends on all 64.
uint64_t Fold(uint64_t h) { return h ^ (h >> 32); }

// Hashes the value's text for the short digest, then hashes path, value and the previous whole
// together, which makes whole depend on the order of the calls. The + 1 keeps the seed from being
// zero while whole is still 0. The path is moved away last because the line before still reads it.
void Add(object_digest& o, std::string path, const json& value) {
  const std::string text = value.dump();
  const uint64_t h = Fold(Hash(text));
  o.digests.push_back(static_cast<uint16_t>(h ^ (h >> 16)));
  o.whole = static_cast<uint32_t>(Fold(Hash(path + '=' + text + ';', o.whole * 1099511628211ull + 1)));
  o.fields.push_back(std::move(path));
}

object_digest Object(const json& obj) {
  object_digest o;
  // A missing creation index becomes -1 and a missing name an empty string, so an incomplete
  // object still gets an id.
  o.id = std::to_string(obj.value("creationIndex", -1)) + " " + obj.value("name", std::string());
  // The JSON library keeps object keys sorted, so fields come in the same order however the dump
  // wrote them.
  for (const auto& [key, value] : obj.items())
    if (key != "components") Add(o, key, value);
  std::map<std::string, int> seen;
  // An empty list to loop over when components is absent or not an array. As both choices are
  // const json objects, the loop refers to the real list without copying it.
  static const json none = json::array();
  const auto components = obj.find("components");
  for (const json& c : components != obj.end() && components->is_array() ? *components : none) {
    std::string type = c.value("type", std::string("?"));
    // The first component of a type keeps the plain name and later ones are numbered from 2: two
    // sprite_view components give "sprite_view" and "sprite_view#2". The count is kept under the
    // name without its suffix.
    if (int n = seen[type]++; n > 0) type += "#" + std::to_string(n + 1);
    for (const auto& [key, value] : c.items()) {
      if (key == "type") continue;
      // Flattens the component's own fields one level, so health in a crate becomes
      // "crate.health", beside entries such as "crate.enabled". A nested value below that is
      // hashed as one piece.
      if (key == "fields" && value.is_object()) {
        for (const auto& [field, v] : value.items()) Add(o, type + "." + field, v);
      } else {
        Add(o, type + "." + key, value);
      }
    }
  }
  return o;
}

// The buffer holds eight digits and the terminator, so digits must not exceed 8. Zero padding
// gives each value a fixed width, which lets FromJson cut the joined string without separators.
std::string Hex(uint32_t v, int digits) {
  char text[9];
  std::snprintf(text, sizeof text, "%0*x", digits, v);
  return text;
}

}  // namespace

checkpoint Digest(const json& dump) {
  checkpoint c;
  c.frame = dump.value("frame", int64_t(-1));
  object_digest run;
  run.id = "run";
  // Other top-level values, such as realTime, are left out on purpose of the comparison: they may
  // differ between two runs that play the same.
  for (const char* key : {"scene", "frame", "time"})
    if (dump.contains(key)) Add(run, key, dump[key]);
  c.objects.push_back(std::move(run));
  if (const auto classes = dump.find("classes"); classes != dump.end() && classes->is_object()) {
    for (const auto& [name, fields] : classes->items()) {
      object_digest o;
      o.id = "class " + name;
      if (fields.is_object())
        for (const auto& [field, v] : fields.items()) Add(o, field, v);
      c.objects.push_back(std::move(o));
    }
  }
  std::vector<const json*> objects;
  if (const auto all = dump.find("objects"); all != dump.end() && all->is_array())
    for (const json& o : *all) objects.push_back(&o);
  // Sorts pointers to avoid copying the objects. Being stable, it keeps the dump's order among
  // equal indexes, and objects without an index come first as -1.
  std::stable_sort(objects.begin(), objects.end(), [](const json* a, const json* b) {
    return a->value("creationIndex", -1) < b->value("creationIndex", -1);
  });
  for (const json* o : objects) c.objects.push_back(Object(*o));
  return c;
}

// Stores each distinct list of field paths once in shapes, and objects refer to it by position.
// Objects with the same components thus share one list, and only their digests repeat.
json ToJson(const std::vector<checkpoint>& run) {
  json shapes = json::array();
  std::map<std::vector<std::string>, int> shapeIndex;
  json points = json::array();
  for (const checkpoint& c : run) {
    json objects = json::array();
    for (const object_digest& o : c.objects) {
      // The size before the push is the position the new list is about to take, so the push must
      // follow at once when the entry was added.
      auto [it, added] = shapeIndex.try_emplace(o.fields, int(shapes.size()));
      if (added) shapes.push_back(o.fields);
      std::string digests;
      for (uint16_t d : o.digests) digests += Hex(d, 4);
      // One row is id, shape number, whole hash and the joined digests: an object of three fields
      // has 12 hexadecimal digits in the last place.
      objects.push_back(json::array({o.id, it->second, Hex(o.whole, 8), digests}));
    }
    points.push_back({{"frame", c.frame}, {"objects", std::move(objects)}});
  }
  return {{"format", 1}, {"shapes", std::move(shapes)}, {"checkpoints", std::move(points)}};
}

// Gives back the run, or nothing with the reason in error. Missing keys, wrong types and a shape
// number out of range throw inside the library and end in the catch below.
std::optional<std::vector<checkpoint>> FromJson(const json& j, std::string& error) {
  try {
    if (j.at("format") != 1) {
      error = "an unknown digest format";
      return std::nullopt;
    }
    const json& shapes = j.at("shapes");
    std::vector<checkpoint> run;
    for (const json& p : j.at("checkpoints")) {
      checkpoint c;
      c.frame = p.at("frame").get<int64_t>();
      for (const json& o : p.at("objects")) {
        object_digest d;
        d.id = o.at(0).get<std::string>();
        d.fields = shapes.at(o.at(1).get<size_t>()).get<std::vector<std::string>>();
        d.whole = uint32_t(std::stoul(o.at(2).get<std::string>(), nullptr, 16));
        const std::string hex = o.at(3).get<std::string>();
        // Checked before cutting the string, so that fields and digests have equal length;
        // FirstDifference uses one index for both.
        if (hex.size() != d.fields.size() * 4) {
          error = "object '" + d.id + "' has " + std::to_string(hex.size() / 4) + " digests for " +
                  std::to_string(d.fields.size()) + " fields";
          return std::nullopt;
        }
        for (size_t i = 0; i < hex.size(); i += 4)
          d.digests.push_back(uint16_t(std::stoul(hex.substr(i, 4), nullptr, 16)));
        c.objects.push_back(std::move(d));
      }
      run.push_back(std::move(c));
    }
    return run;
  } catch (const std::exception& e) {  // a json error, or a digest that is not hexadecimal
    error = e.what();
    return std::nullopt;
  }
}

std::optional<std::string> FirstDifference(const std::vector<checkpoint>& recorded,
                                           const std::vector<checkpoint>& replayed) {
  for (size_t i = 0; i < recorded.size(); ++i) {
    const checkpoint& want = recorded[i];
    const std::string at = "at frame " + std::to_string(want.frame) + ": ";
    // The size test must come first, as it guards the index after it. Checkpoints pair by
    // position, so a different frame number there counts as a missing dump.
    if (i >= replayed.size() || replayed[i].frame != want.frame)
      return at + "the replay has no state dump here (it ran " +
             (replayed.empty() ? std::string("no frames") : "to frame " + std::to_string(replayed.back().frame)) + ")";
    const checkpoint& got = replayed[i];
    // Points into the replayed run, which stays unchanged during the comparison. If an id occurs
    // twice, the first one is kept.
    std::map<std::string, const object_digest*> now;
    for (const object_digest& o : got.objects) now.emplace(o.id, &o);
    for (const object_digest& o : want.objects) {
      auto it = now.find(o.id);
      if (it == now.end()) return at + "object '" + o.id + "' is gone";
      const object_digest& n = *it->second;
      for (size_t f = 0; f < o.fields.size(); ++f) {
        // Looked up by path rather than position, so an added field does not shift the comparison
        // of the others.
        auto field = std::find(n.fields.begin(), n.fields.end(), o.fields[f]);
        if (field == n.fields.end()) return at + "object '" + o.id + "' has no field '" + o.fields[f] + "' now";
        if (n.digests[size_t(field - n.fields.begin())] != o.digests[f])
          return at + "object '" + o.id + "' field '" + o.fields[f] + "' differs";
      }
      // Comes after the recorded fields, so a renamed key is reported by its old name.
      for (const std::string& f : n.fields)
        if (std::find(o.fields.begin(), o.fields.end(), f) == o.fields.end())
          return at + "object '" + o.id + "' has a new field '" + f + "'";
      // Two different values share a 16-bit digest about once in 65536 cases; the wider hash then
      // still shows that something changed, though not which field.
      if (n.whole != o.whole)
        return at + "object '" + o.id + "' differs in a field its short digests do not tell apart";
    }
    // New objects are looked for last, so a changed or gone object in the same checkpoint is named
    // first.
    std::map<std::string, bool> was;
    for (const object_digest& o : want.objects) was[o.id] = true;
    for (const object_digest& o : got.objects)
      if (!was.count(o.id)) return at + "object '" + o.id + "' is new";
  }
  // Reached only when every recorded checkpoint has matched, so any surplus lies after the end of
  // the recording.
  if (replayed.size() > recorded.size())
    return "the replay ran on past the recorded frame " + std::to_string(recorded.empty() ? 0 : recorded.back().frame);
  return std::nullopt;
}

}  // namespace replay
