#include "platform/engine.hpp"

#include <cassert>

#include "platform/content/scene_file.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/ui/ui_layer.hpp"

namespace {
engine* g_current = nullptr;
}

int64_t RoutineFrameNow() { return g_current ? g_current->time().frameCount : 0; }

engine::engine(const engine_options& options)
    : random_(options.seed),
      screen_(options.screen),
      prefs_(std::make_unique<preferences>()),
      clock_(std::make_unique<wall_clock>()),
      input_(std::make_unique<input>()),
      physics_(std::make_unique<physics_world>()),
      audio_(MakeNullAudio()),
      renderer_(MakeNullRenderer()),
      ui_(std::make_unique<ui_layer>()) {
  previous_ = g_current;
  g_current = this;
  res_.SetRoots(options.assetDir, options.contentDir);
  if (!options.dataDir.empty()) prefs_->Open(options.dataDir);
  if (!options.clock.empty() && !clock_->ParseOverride(options.clock))
    LogLine("--clock: cannot read '" + options.clock + "', using the real clock");
  // The scene comes last so that its objects can reach every service while they are built.
  world_ = std::make_unique<scene>();
}

engine::~engine() {
  // Objects first: their components unregister from the services. Emptied while still owned, so
  // an OnDestroy that looks at the scene finds it.
  stepping_ = true;
  world_->RemoveAll();
  world_.reset();
  g_current = previous_;
}

engine& engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool engine::exists() { return g_current != nullptr; }

void engine::SetRenderer(std::unique_ptr<renderer> r) { renderer_ = std::move(r); }
void engine::SetAudio(std::unique_ptr<audio_device> a) { audio_ = std::move(a); }

bool engine::LoadSceneNow(const std::string& name) {
  if (stepping_) {
    LoadScene(name);
    return true;
  }
  // An OnDestroy or OnFieldsLoaded that asks for a load gets it at the next frame end.
  stepping_ = true;
  prefs_->Flush();
  world_->Clear();
  sceneName_ = name;
  world_->currentFrame = time_.frameCount;
  const bool loaded = LoadSceneFile(*world_, res_, res_.ContentFile("scenes/" + name + ".json"));
  stepping_ = false;
  return loaded;
}

void engine::Step(double realSeconds) {
  if (paused_) return;
  ++time_.frameCount;
  time_.unscaledDeltaTime = realSeconds;
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.unscaledTime += realSeconds;
  time_.time += time_.deltaTime;
  clock_->Advance(realSeconds);
  scene& w = *world_;
  w.currentFrame = time_.frameCount;

  stepping_ = true;
  w.FlushStarts();
  DispatchTaps();
  ui_->DispatchPointer(w, *input_);
  w.FlushStarts();
  physics_->Step(time_.deltaTime);
  physics_->DeliverContacts();
  w.FlushStarts();
  w.UpdateBehaviours(time_.frameCount);
  w.FlushStarts();
  w.StepRoutines(time_.deltaTime, time_.frameCount);
  w.FlushStarts();
  w.RemovePending();
  stepping_ = false;
  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(next);
  }
  prefs_->Tick(realSeconds);
  audio_->Tick(realSeconds);
  renderer_->Draw(w);
}

void engine::DispatchTaps() {
  if (!input_->PointerPressed()) return;
  vec2 at = ScreenToWorld(*world_, screen_, input_->PointerPosition());
  scene_object* hit = physics_->Pick(at);
  if (!hit) return;
  object_ref keep(hit);
  for (auto* b : hit->GetComponents<behaviour>()) {
    if (!keep) break;
    if (b->isActiveAndEnabled()) b->OnTap();
  }
}

void engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  audio_->SetPaused(paused);
  if (paused) prefs_->Flush();
}

void engine::Shutdown() { prefs_->Flush(); }
