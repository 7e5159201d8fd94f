#include "platform/content/state_dump.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes handed out (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "platform/content/json_fields.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine.hpp"
#include "platform/sound/voice.hpp"

using nlohmann::json;

namespace {
json Vec(vec3 v) { return {v.x, v.y, v.z}; }

// Bytes the program holds on its heap now: what a leak grows. Resident memory also holds what the
// allocator keeps for reuse (the sanitizer's quarantine, the high-water mark of the busiest level).
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

json ObjectJson(scene_object& o) {
  json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.active();
  j["activeInTree"] = o.activeInTree();
  j["position"] = Vec(o.transform().position());
  j["localPosition"] = Vec(o.transform().positionInParent());
  j["rotation"] = o.transform().rotation();
  j["scale"] = Vec(o.transform().localScale());
  j["parent"] = o.parent() ? json(o.parent()->name()) : json(nullptr);
  j["creationIndex"] = o.creationIndex();
  if (o.persistent()) j["persistent"] = true;
  json comps = json::array();
  for (auto& c : o.components()) {
    json cj;
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    cj["fields"] = FieldsToJson(*c);
    // What a voice is doing, beyond its settings: loop points can be checked from outside.
    if (auto* v = dynamic_cast<voice*>(c.get())) {
      cj["playing"] = v->playing();
      cj["time"] = v->time();
    }
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  return j;
}
}  // namespace

std::string DumpStateJson(engine& e) {
  json j;
  j["frame"] = e.time().frame;
  j["time"] = e.time().elapsed;
  j["realTime"] = e.time().realElapsed;
  j["scene"] = e.sceneName();
  j["resources"]["requested"] = e.resources().requested();
  j["resources"]["missing"] = e.resources().missing();
  j["resources"]["heapBytes"] = HeapInUse();  // not digested by the replays: it is the machine's
  json classes = json::object();
  for (auto& [name, entry] : component_registry::instance().entries()) {
    if (!entry.visitClassFields) continue;
    json_field_writer w;
    entry.visitClassFields(w);
    classes[name] = std::move(w.out);
  }
  j["classes"] = std::move(classes);
  json objects = json::array();
  for (auto& o : e.scene().objects()) objects.push_back(ObjectJson(*o));
  j["objects"] = std::move(objects);
  // Non-finite numbers come out as null rather than as invalid JSON.
  return j.dump(1, ' ', false, json::error_handler_t::replace);
}

bool WriteStateDump(engine& e, const std::filesystem::path& file) {
  // The text is built before the file is opened, since opening truncates it: an exception here
  // leaves the previous dump intact.
  std::string text = DumpStateJson(e);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out || !(out << text << '\n')) {
    LogLine("cannot write the dump to " + file.string());
    return false;
  }
  return true;
}
