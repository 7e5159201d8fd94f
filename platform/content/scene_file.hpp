#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/asset_types.hpp"

class scene;
class scene_object;
class resources;

// Builds the objects of a scene file into the scene. A malformed object is reported with the file
// and its path in the tree and skipped; the rest still loads. False only if the file itself is
// unreadable or not a scene.
bool LoadSceneFile(scene& world, resources& res, const std::filesystem::path& file);

// The picture files a scene file's objects (their templates included) draw, without building
// them: each component is made on its own and its fields read with a reader that notes sprites,
// textures and materials.
std::vector<std::string> ScenePictureFiles(resources& res, const std::filesystem::path& file);

// Hands every component of a scene file's objects (their templates expanded, as a load expands
// them) to `visit`, with its type name, without building anything. A template that contains
// itself is said in one line and left out.
using component_visit = std::function<void(const nlohmann::json& component, const std::string& type)>;
void VisitSceneComponents(resources& res, const std::filesystem::path& file, const component_visit& visit);

// The picture and sound files a scene file or a template can show or play (frame lists and
// voices' clips as well), gathered the same way (templates expanded, cycles left out).
struct scene_files {
  std::vector<std::string> pictures, sounds;
  std::set<std::string> componentTypes;  // every component type met
};
scene_files SceneFiles(resources& res, const std::filesystem::path& file);
void AddTemplateFiles(resources& res, const template_asset& tmpl, scene_files& out);

// Copies a template into the scene (under `parent` if given) and returns the copy's root.
scene_object* InstantiateTemplate(scene& world, resources& res, const template_asset& tmpl,
                                  scene_object* parent = nullptr);
