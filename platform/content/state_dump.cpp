/*
 * Turns a running engine into JSON text and writes it to a file. DumpStateJson takes the clock,
 * scene name and resource records from the engine, class-wide fields from the component registry,
 * and one ObjectJson entry per scene object. The objects form a flat list, so the tree shows only
 * in each entry's parent name.
 */
#include "platform/content/state_dump.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/json_fields.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine.hpp"
#include "platform/sound/voice.hpp"

using nlohmann::json;

namespace {
json Vec(vec3 v) { return {v.x, v.y, v.z}; }

json ObjectJson(scene_object& o) {
  json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.active();
  j["activeInTree"] = o.activeInTree();
  j["position"] = Vec(o.transform().position());
  j["localPosition"] = Vec(o.transform().localPosition());
  j["rotation"] = o.transform().rotation();
  j["scale"] = Vec(o.transform().localScale());
  // Both branches are wrapped in json because the conditional needs one type; a root object gets
  // null.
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
  // Starts as an object so that with no class-wide fields the dump holds {} rather than null.
  json classes = json::object();
  for (auto& [name, entry] : component_registry::instance().entries()) {
    if (!entry.visitClassFields) continue;
    // A fresh writer per class keeps one class's fields out of the next one's entry.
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
