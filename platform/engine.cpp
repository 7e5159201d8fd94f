#include "platform/engine.hpp"

#include <algorithm>
#include <cassert>
#include <set>

#include "platform/content/scene_file.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_layer.hpp"

namespace {
engine* g_current = nullptr;
}

int64_t RoutineFrameNow() { return g_current ? g_current->time().frame : 0; }

engine::engine(const engine_options& options)
    : random_(options.seed),
      screen_(options.screen),
      preferences_(std::make_unique<::preferences>()),
      clock_(std::make_unique<wall_clock>()),
      input_(std::make_unique<::input>()),
      physics_(std::make_unique<physics_world>()),
      audio_(MakeNullAudio()),
      renderer_(MakeNullRenderer()),
      ui_(std::make_unique<ui_layer>()) {
  previous_ = g_current;
  g_current = this;
  resources_.SetRoots(options.assetDir, options.contentDir);
  if (!options.dataDir.empty()) preferences_->Open(options.dataDir);
  if (!options.clock.empty() && !clock_->ParseOverride(options.clock))
    LogLine("--clock: cannot read '" + options.clock + "', using the real clock");
  // The scene comes last so that its objects can reach every service while they are built.
  scene_ = std::make_unique<::scene>();
}

engine::~engine() {
  // Objects first: their components unregister from the services. Emptied while still owned, so
  // an OnRemove that looks at the scene finds it.
  stepping_ = true;
  scene_->RemoveAll();
  scene_.reset();
  g_current = previous_;
}

engine& engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool engine::exists() { return g_current != nullptr; }

void engine::SetRenderer(std::unique_ptr<::renderer> r) { renderer_ = std::move(r); }
void engine::SetAudio(std::unique_ptr<audio_device> a) { audio_ = std::move(a); }

bool engine::LoadSceneNow(const std::string& name) {
  if (stepping_) {
    LoadScene(name);
    return true;
  }
  // An OnRemove or OnFieldsLoaded that asks for a load gets it at the next frame end.
  stepping_ = true;
  preferences_->SaveNow();  // written off the main thread: a scene change does not wait for the disk
  scene_->Clear();
  // Each scene starts with its classes' shared state as declared (the persistent object keeps the
  // run's).
  component_registry::instance().RestoreSceneFields();
  sceneName_ = name;
  scene_->currentFrame = time_.frame;
  const bool loaded = LoadSceneFile(*scene_, resources_, resources_.ContentFile("scenes/" + name + ".json"));
  sceneLoaded_ = loaded;
  renderer_->SceneLoaded(*scene_);
  // Clips only the last scene played are let go; the shared ones stay held by their slots.
  audio_->Retain(resources_.SoundFilesInUse());
  stepping_ = false;
  return loaded;
}

void engine::PrepareScene(const std::string& name, const scene_preload& extra) {
  scene_files files, later;
  AddSceneFiles(name, extra, files);
  bool sharedLater = false;
  // The scenes it leads into are decoded after it, and are not waited for at its own load.
  for (const scene_preload* p = &extra; !p->leadsTo.empty() && p->leadsToPreload; p = p->leadsToPreload.get()) {
    AddSceneFiles(p->leadsTo, *p->leadsToPreload, later);
    sharedLater = sharedLater || p->leadsToPreload->sharedPictures;
  }
  // Pictures the shared slots hold are made ready where they are missing, but kept only while
  // something holds them: the current scene's own pictures are in use now and are not the next
  // scene's. For a scene that only leads into one showing them, they come with its later files.
  std::vector<std::string> sharedFiles;
  if (extra.sharedPictures || sharedLater)
    for (const std::string& f : resources_.FilesInUse())
      (extra.sharedPictures ? sharedFiles : later.pictures).push_back(f);
  for (const std::string& f : resources_.SoundFilesInUse()) files.sounds.push_back(f);
  renderer_->PrepareFiles(files.pictures, sharedFiles, later.pictures);
  audio_->Prepare(files.sounds);
}

void engine::AddSceneFiles(const std::string& name, const scene_preload& extra, scene_files& out) {
  namespace fs = std::filesystem;
  scene_files files = SceneFiles(resources_, resources_.ContentFile("scenes/" + name + ".json"));
  std::error_code ec;
  const fs::path& assets = resources_.assetDir();
  // What the scene's components load and copy, then what the components of those copies do, and
  // so on: each list once.
  std::vector<const preload_list*> lists{&extra};
  std::set<std::string> seenTypes, seenTemplates;
  auto take = [&](const std::string& type) {
    if (!seenTypes.insert(type).second) return;
    if (auto it = extra.byComponent.find(type); it != extra.byComponent.end()) lists.push_back(&it->second);
  };
  for (size_t next = 0;; ++next) {
    for (const std::string& type : files.componentTypes) take(type);
    if (next >= lists.size()) break;
    const preload_list& l = *lists[next];
    for (const std::string& p : l.sprites)
      if (resources_.HasSprite(p))
        if (sprite_ptr s = resources_.Sprite(p)) files.pictures.push_back(s->file);
    for (const std::string& p : l.frameLists)
      if (fs::is_directory(assets / p, ec))
        for (const sprite_ptr& s : resources_.Frames(p)) files.pictures.push_back(s->file);
    for (const std::string& p : l.templates)
      if (seenTemplates.insert(p).second && fs::exists(resources_.ContentFile(p + ".json"), ec))
        if (template_ptr t = resources_.Template(p)) AddTemplateFiles(resources_, *t, files);
  }
  out.pictures.insert(out.pictures.end(), files.pictures.begin(), files.pictures.end());
  out.sounds.insert(out.sounds.end(), files.sounds.begin(), files.sounds.end());
}

void engine::Step(double realSeconds) {
  if (paused_) return;
  ++time_.frame;
  time_.realDelta = realSeconds;
  time_.delta = realSeconds * time_.scale;
  time_.realElapsed += realSeconds;
  time_.elapsed += time_.delta;
  clock_->Advance(realSeconds);
  ::scene& w = *scene_;
  w.currentFrame = time_.frame;

  stepping_ = true;
  // A freeze asked for during the last frame holds from this one on, for the whole frame.
  w.ApplyFreeze();
  w.FlushStarts();
  DispatchTaps();
  ui_->DispatchPointer(w, *input_, screen_);
  w.FlushStarts();
  // Only the scene's objects have bodies: a frozen scene's physics stands still.
  if (!w.frozen()) {
    physics_->Step(time_.delta);
    physics_->DeliverContacts();
  }
  w.FlushStarts();
  w.UpdateBehaviours(time_.frame);
  w.FlushStarts();
  w.StepRoutines(time_.delta, time_.frame);
  w.FlushStarts();
  w.RemovePending();
  stepping_ = false;
  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
  preferences_->Tick(realSeconds);
  HoldFrozenVoices();
  audio_->Tick(realSeconds);
  renderer_->Draw(w);
}

void engine::DispatchTaps() {
  if (!input_->pointerPressed()) return;
  // A press on a button is the interface's alone: no tap reaches the world beneath it.
  input_->SetPressOnInterface(ui_layer::ButtonUnder(*scene_, screen_, input_->pointerPosition()));
  if (input_->pressOnInterface()) return;
  vec2 at = ScreenToWorld(*scene_, screen_, input_->pointerPosition());
  scene_object* hit = physics_->Pick(at);
  if (!hit || scene_->Frozen(*hit)) return;
  object_ref keep(hit);
  for (auto* b : hit->FindBehaviours<behaviour>()) {
    if (!keep) break;
    if (b->enabledInTree()) b->OnTap();
  }
}

void engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  audio_->SetPaused(paused);
  if (!paused) return;
  preferences_->Flush();
  // Between frames: a behaviour may show its pause panel now, for the redraws while paused.
  scene_->ForEachBehaviour([](behaviour& b) { b.OnEnginePause(); });
}

void engine::HoldFrozenVoices() {
  // Only while a freeze holds or has just let go: otherwise nothing is held and this costs nothing.
  if (!scene_->frozen() && !voicesHeld_) return;
  voicesHeld_ = scene_->frozen();
  for (voice* v : audio_->voices()) audio_->SetHeld(*v, scene_->Frozen(v->object()));
}

void engine::Shutdown() { preferences_->Flush(); }
