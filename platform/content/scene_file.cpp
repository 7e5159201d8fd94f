/*
 * Turns JSON scene and template trees into live objects, and can also walk the same trees without
 * building anything, to list the files and component types they use. Building takes two passes:
 * builder::Build creates objects and sets plain fields, then Finish resolves object names and
 * tells the new components, so Finish has to follow the last Build. Templates are expanded
 * recursively, with a chain of paths that stops cycles. Faults in content are reported through
 * resources and the faulty part is skipped, while the rest still loads.
 */
#include "platform/content/scene_file.hpp"

#include <algorithm>
#include <fstream>
#include <tuple>
#include <nlohmann/json.hpp>

#include "platform/content/json_fields.hpp"
#include "platform/resources/template_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/scene.hpp"
#include "platform/io/json_text.hpp"
#include "platform/io/read_file.hpp"
#include "platform/resources/resources.hpp"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// ApplyComponent reads these keys itself, so they must not be reported as unknown fields.
const std::vector<std::string> kComponentKeys = {"type", "enabled"};

// Builds one file's worth of objects; remembers references to resolve once all exist.
// More objects than this in one scene are content gone wrong (a pile of thousands of shapes
// stalls the physics for minutes); the rest of such a load is left out, with one line.
constexpr size_t kMaxSceneObjects = 10000;
// Shared by the nested builders of one load, so refusals inside templates add to the same total.
// Each public load sets it to zero before building.
size_t g_refused = 0;  // objects left out by the load in progress

void ReportRefused(const std::string& file) {
  if (g_refused > 0)
    LogLine(file + ": " + std::to_string(g_refused) + " objects left out: a scene holds at most " +
            std::to_string(kMaxSceneObjects));
  g_refused = 0;
}

class builder {
 public:
  // A nested builder gets the outer builder's chain, so a cycle through several templates (A holds
  // B, B holds A) is seen. A top-level builder without one uses its own empty chain.
  builder(scene& world, resources& res, std::string file, std::vector<std::string>* templateChain = nullptr)
      : scene_(world), res_(res), file_(std::move(file)), templateChain_(templateChain ? templateChain : &ownChain_) {}

  // Returns null when the node is left out, after reporting why or counting the refusal. Depth
  // grows with children and with template expansion alike, so the limit of 64 bounds the recursion
  // of both together.
  scene_object* Build(const json& node, scene_object* parent, const std::string& where, int depth = 0) {
    if (!node.is_object()) return Error(where, "expected an object, got " + Describe(node)), nullptr;
    if (depth > 64) return Error(where, "objects nested too deeply"), nullptr;
    // The count covers everything in the scene, including objects from before this load. A refused
    // node adds one to the total however many children it has, since those are never visited.
    if (scene_.count() >= kMaxSceneObjects) return ++g_refused, nullptr;
    scene_object* obj = nullptr;
    std::string label = where;
    if (auto t = node.find("template"); t != node.end()) {
      if (!t->is_string()) return Error(where, "'template' must be a resource path"), nullptr;
      const std::string path = t->get<std::string>();
      template_ptr tmpl = res_.Template(path);
      if (!tmpl) return Error(where, "missing template '" + path + "'"), nullptr;
      if (std::find(templateChain_->begin(), templateChain_->end(), path) != templateChain_->end())
        return Error(where, "template '" + path + "' contains itself"), nullptr;
      // A template's own file names its errors.
      templateChain_->push_back(path);
      // The template gets its own builder so that its names resolve among its own objects first.
      // Its Finish runs before this node's overrides are applied, so OnFieldsLoaded sees the
      // template's values.
      builder inner(scene_, res_, tmpl->data->file, templateChain_);
      obj = inner.Build(tmpl->data->root, parent, tmpl->path, depth + 1);
      inner.Finish();
      // Popped before the null check: a path left behind would make the next sibling using the
      // same template look like a cycle.
      templateChain_->pop_back();
      if (!obj) return nullptr;
      ApplyObject(*obj, node, label, /*overriding=*/true, depth);
    } else {
      std::string name = "object";
      if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string()) name = n->get<std::string>();
        else Error(where, "'name' must be a string");
      }
      obj = &scene_.Create(name, parent);
      ApplyObject(*obj, node, label, false, depth);
    }
    return obj;
  }

  // Resolves references by name (preferring objects built here) and tells the components.
  void Finish() {
    // All references are set before the first OnFieldsLoaded call, so a component can rely on its
    // own references there. The components they lead to may not have had their call yet.
    for (auto& [reader, target, where] : pendingRefs_) {
      // Setting resolve switches the reader to its second pass, which looks names up and sets only
      // the reference fields.
      reader->resolve = [this](const std::string& name) { return Lookup(name); };
      target->VisitFields(*reader);
      for (auto& e : reader->lateErrors) Error(where, e);
    }
    for (component* c : loaded_) c->OnFieldsLoaded();
  }

  const std::vector<object_ref>& built() const { return built_; }

 private:
  // Once per place: every copy of a template, and every entry into a scene, has the same fault.
  void Error(const std::string& where, const std::string& message) {
    res_.SayOnce(file_ + ": " + where + ": " + message);
  }

  // Objects built here come first so that a second copy of a template links to its own parts, not
  // to the first copy's parts of the same name. Among equal names the earliest built wins; the
  // rest of the scene is searched only after that, skipping objects being removed.
  scene_object* Lookup(const std::string& name) {
    for (auto& r : built_)
      if (r && r->name() == name) return r.get();
    for (auto& o : scene_.objects())
      if (o->name() == name && !o->removing()) return o.get();
    return nullptr;
  }

  void ApplyObject(scene_object& obj, const json& node, const std::string& where, bool overriding, int depth) {
    built_.push_back(&obj);
    std::string here = where + "/" + obj.name();
    // Leaves the target alone when the key is absent or malformed, and keeps z when only two
    // numbers are given. With a scalar allowed, "scale": 2 becomes (2, 2, 2).
    auto vec = [&](const char* key, vec3& target, bool allowScalar) {
      auto it = node.find(key);
      if (it == node.end()) return;
      const json& v = *it;
      if (allowScalar && v.is_number()) {
        target = {ToFloat(v), ToFloat(v), ToFloat(v)};
        return;
      }
      if (v.is_array() && (v.size() == 2 || v.size() == 3) &&
          std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
        target.x = ToFloat(v[0]);
        target.y = ToFloat(v[1]);
        if (v.size() == 3) target.z = ToFloat(v[2]);
      } else {
        Error(here, std::string("'") + key + "' must be [x, y] or [x, y, z]");
      }
    };
    // A newly created object already got its name in Build; only an override has to rename.
    if (overriding)
      if (auto n = node.find("name"); n != node.end() && n->is_string()) obj.SetName(n->get<std::string>());
    if (auto t = node.find("tag"); t != node.end()) {
      if (t->is_string()) obj.SetTag(t->get<std::string>());
      else Error(here, "'tag' must be a string");
    }
    if (auto a = node.find("active"); a != node.end()) {
      if (a->is_boolean()) obj.SetEnabled(a->get<bool>());
      else Error(here, "'active' must be true or false");
    }
    if (auto f = node.find("runsWhenFrozen"); f != node.end()) {
      if (f->is_boolean()) obj.SetRunsWhenFrozen(f->get<bool>());
      else Error(here, "'runsWhenFrozen' must be true or false");
    }
    if (auto p = node.find("persistent"); p != node.end()) {
      if (!p->is_boolean()) Error(here, "'persistent' must be true or false");
      else if (p->get<bool>()) scene_.MarkPersistent(obj);
    }
    ::transform& t = obj.transform();
    // Starts from the object's current values, so an override that gives only a position keeps the
    // template's scale and rotation.
    vec3 position = t.positionInParent(), scale = t.localScale(), turn{0, 0, t.localRotation()};
    vec("position", position, false);
    vec("scale", scale, true);
    if (auto r = node.find("rotation"); r != node.end()) {
      // Only z is used in the end: 90 and [0, 0, 90] turn the object alike, and a two-number list
      // leaves the rotation as it was.
      if (r->is_number()) turn = {0, 0, ToFloat(*r)};
      else vec("rotation", turn, false);
    }
    t.SetPositionInParent(position);
    t.SetLocalScale(scale);
    t.SetLocalRotation(turn.z);
    if (auto cs = node.find("components"); cs != node.end()) {
      if (!cs->is_array()) Error(here, "'components' must be a list");
      else
        for (size_t i = 0; i < cs->size(); ++i)
          ApplyComponent(obj, (*cs)[i], here + "/components[" + std::to_string(i) + "]", overriding);
    }
    if (auto ch = node.find("children"); ch != node.end()) {
      if (!ch->is_array()) {
        Error(here, "'children' must be a list");
      } else {
        for (size_t i = 0; i < ch->size(); ++i) {
          const json& c = (*ch)[i];
          // In a template instance, a child that names an existing child overrides it.
          transform* existing = nullptr;
          // A child with its own "template" key is always added as a new object, even if its name
          // matches an existing child.
          if (overriding && c.is_object() && !c.contains("template"))
            if (auto n = c.find("name"); n != c.end() && n->is_string())
              existing = obj.transform().Find(n->get<std::string>());
          if (existing) ApplyObject(existing->object(), c, here, true, depth + 1);
          else Build(c, &obj, here, depth + 1);
        }
      }
    }
  }

  void ApplyComponent(scene_object& obj, const json& node, const std::string& where, bool overriding) {
    if (!node.is_object()) return Error(where, "expected a component object");
    auto type = node.find("type");
    if (type == node.end() || !type->is_string()) return Error(where, "a component needs a \"type\"");
    const std::string typeName = type->get<std::string>();
    component* target = nullptr;
    // An override changes the first component of the same type and attaches a new one if there is
    // none. Outside an override each entry attaches its own component, so an object may hold
    // several of one type.
    if (overriding)
      for (auto& c : obj.components())
        if (c->typeName() == typeName) {
          target = c.get();
          break;
        }
    if (!target) {
      auto made = component_registry::instance().Make(typeName);
      if (!made) return Error(where, "unknown component type '" + typeName + "'");
      target = &obj.Attach(std::move(made));
      // Only components attached here are listed, so an overridden one does not get a second
      // OnFieldsLoaded call.
      loaded_.push_back(target);
    }
    // The reader points into `node`, which lives as long as its file's tree (past Finish).
    std::vector<std::string> errors;
    auto reader = std::make_unique<json_field_reader>(node, res_, errors);
    target->VisitFields(*reader);
    for (auto& k : reader->Unused(kComponentKeys)) errors.push_back("unknown field '" + k + "' for " + typeName);
    if (auto e = node.find("enabled"); e != node.end()) {
      if (e->is_boolean()) target->SetEnabled(e->get<bool>());
      else errors.push_back("'enabled' must be true or false");
    }
    for (auto& e : errors) Error(where, e);
    // Readers with object names are kept for Finish. The local errors list ends with this call,
    // which is why the second pass reports through lateErrors.
    if (reader->sawReferences()) pendingRefs_.emplace_back(std::move(reader), target, where);
  }

  scene& scene_;
  resources& res_;
  std::string file_;
  std::vector<object_ref> built_;
  std::vector<component*> loaded_;
  std::vector<std::string> ownChain_;
  std::vector<std::string>* templateChain_;  // templates being copied around this one
  // Readers whose fields name objects, read again once the whole tree exists.
  std::vector<std::tuple<std::unique_ptr<json_field_reader>, component*, std::string>> pendingRefs_;
};

// On false, error holds the reason and out must not be used.
bool ReadJsonFile(const fs::path& file, json& out, std::string& error) {
  const file_text f = ReadWholeFile(file);
  if (f.result == file_text::status::missing) return error = "cannot read the file: it does not exist", false;
  if (!f.ok()) return error = f.reason, false;
  return ParseJsonText(f.text, out, error);
}
}  // namespace

// False means the file could not be read or has no object list, and nothing was built. Faulty
// objects inside a usable list are reported and left out, and the result is still true.
bool LoadSceneFile(scene& world, resources& res, const fs::path& file) {
  json j;
  std::string error;
  if (!ReadJsonFile(file, j, error)) {
    res.SayOnce(file.string() + ": " + error);
    return false;
  }
  auto objects = j.find("objects");
  if (!j.is_object() || objects == j.end() || !objects->is_array()) {
    res.SayOnce(file.string() + ": a scene needs an \"objects\" list");
    return false;
  }
  builder b(world, res, file.string());
  g_refused = 0;
  for (size_t i = 0; i < objects->size(); ++i) b.Build((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]");
  // Runs once after all roots are built, so an early root may name an object that comes later in
  // the file.
  b.Finish();
  ReportRefused(file.string());
  return true;
}

namespace {
// A field reader that notes the picture and sound files it is asked for.
struct picture_reader : json_field_reader {
  using json_field_reader::json_field_reader;
  // Must be set before the reader visits any field, since the overrides below write through it
  // unchecked.
  scene_files* files = nullptr;
  sprite_ptr Sprite(const std::string& path) override {
    sprite_ptr s = json_field_reader::Sprite(path);
    if (s) files->pictures.push_back(s->file);
    return s;
  }
  frame_list Frames(const std::string& folder) override {
    frame_list l = json_field_reader::Frames(folder);
    for (const sprite_ptr& s : l)
      if (s) files->pictures.push_back(s->file);
    return l;
  }
  texture_ptr Texture(const std::string& path) override {
    texture_ptr t = json_field_reader::Texture(path);
    if (t) files->pictures.push_back(t->file);
    return t;
  }
  material_ptr Material(const std::string& path) override {
    material_ptr m = json_field_reader::Material(path);
    // A material adds the picture of its texture, if it has one.
    if (m && m->texture) files->pictures.push_back(m->texture->file);
    return m;
  }
  sound_ptr Sound(const std::string& path) override {
    sound_ptr c = json_field_reader::Sound(path);
    if (c) files->sounds.push_back(c->file);
    return c;
  }
};

// Walks a scene's objects with their templates expanded, as the builder would, and hands each
// component to `visit`. A template met again inside itself is said once and left out (a template
// copying itself twice would otherwise double at every level); the walk stops at the builder's
// object limit.
class expansion_walk {
 public:
  // `inside` is the template the walk starts in, if any: met again, it is a cycle too.
  expansion_walk(resources& res, std::string file, const component_visit& visit, std::string inside = {})
      : res_(res), file_(std::move(file)), visit_(visit) {
    if (!inside.empty()) chain_.push_back(std::move(inside));
  }

  // Visits the template's components before the node's own, without merging them: a sprite that an
  // override replaces is still visited along with its replacement. Nodes are what is counted, so a
  // node naming a template and that template's root count as two.
  void Walk(const json& node, int depth) {
    if (!node.is_object() || depth > 64 || objects_ >= kMaxSceneObjects) return;
    ++objects_;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
      const std::string path = t->get<std::string>();
      if (std::find(chain_.begin(), chain_.end(), path) != chain_.end()) {
        res_.SayOnce(file_ + ": template '" + path + "' contains itself");
        return;
      }
      if (template_ptr tmpl = res_.Template(path); tmpl && tmpl->data) {
        chain_.push_back(path);
        Walk(tmpl->data->root, depth + 1);
        chain_.pop_back();
      }
    }
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
      for (const json& c : *cs) {
        // A non-object entry yields end() and is skipped by the same test as a missing type.
        auto type = c.is_object() ? c.find("type") : c.end();
        if (type == c.end() || !type->is_string()) continue;
        visit_(c, type->get<std::string>());
      }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
      for (const json& c : *ch) Walk(c, depth + 1);
  }

 private:
  resources& res_;
  std::string file_;
  const component_visit& visit_;
  std::vector<std::string> chain_;
  size_t objects_ = 0;
};
}  // namespace

// Does nothing if the file cannot be read or parsed, and does not report it.
void VisitSceneComponents(resources& res, const fs::path& file, const component_visit& visit) {
  json j;
  std::string error;
  if (!ReadJsonFile(file, j, error) || !j.is_object()) return;
  expansion_walk walk(res, file.string(), visit);
  if (auto objects = j.find("objects"); objects != j.end() && objects->is_array())
    for (const json& o : *objects) walk.Walk(o, 0);
}

namespace {
// Notes the files each component visited names, into `files`.
component_visit FileNoter(resources& res, scene_files& files) {
  // Only a component's VisitFields knows which of its fields name files, so a throwaway component
  // is made, filled and dropped without joining any object. The lambda holds references, so res
  // and files must outlive it.
  return [&res, &files](const json& c, const std::string& type) {
    // Noted before the component is made, so unregistered types are listed too.
    files.componentTypes.insert(type);
    std::unique_ptr<component> made = component_registry::instance().Make(type);
    if (!made) return;
    std::vector<std::string> errors;  // reported when the scene is really loaded
    picture_reader reader(c, res, errors);
    reader.files = &files;
    made->VisitFields(reader);
  };
}
}  // namespace

scene_files SceneFiles(resources& res, const fs::path& file) {
  scene_files files;
  VisitSceneComponents(res, file, FileNoter(res, files));
  return files;
}

// Adds to what out already holds. The walk starts with the template's own path in its chain, so a
// template that contains itself is caught at the first repeat.
void AddTemplateFiles(resources& res, const template_asset& tmpl, scene_files& out) {
  if (!tmpl.data) return;
  // Kept in a named variable because the walk stores only a reference to it; a temporary would be
  // gone before Walk runs.
  const component_visit visit = FileNoter(res, out);
  expansion_walk walk(res, tmpl.data->file, visit, tmpl.path);
  walk.Walk(tmpl.data->root, 0);
}

std::vector<std::string> ScenePictureFiles(resources& res, const fs::path& file) {
  return SceneFiles(res, file).pictures;
}

// Needs tmpl.data to be set. The chain starts with the template's own path because its root is
// built directly, not through a "template" key that would have added it. Returns null if the root
// was left out, for example in a full scene.
scene_object* InstantiateTemplate(scene& world, resources& res, const template_asset& tmpl, scene_object* parent) {
  std::vector<std::string> chain{tmpl.path};
  builder b(world, res, tmpl.data->file, &chain);
  g_refused = 0;
  scene_object* root = b.Build(tmpl.data->root, parent, tmpl.path);
  b.Finish();
  ReportRefused(tmpl.data->file);
  return root;
}
