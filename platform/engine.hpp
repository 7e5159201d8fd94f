#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_time.hpp"
#include "platform/core/random_source.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/screen.hpp"
#include "platform/resources/resources.hpp"

class preferences;
class wall_clock;
class input;
class physics_world;
class renderer;
class audio_device;
class ui_layer;

struct scene_files;

struct engine_options {
  std::filesystem::path assetDir;
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // empty: no save file (tests that do not care)
  uint64_t seed = 1;
  screen_info screen;
  std::string clock;  // a --clock override, or empty for the real clock
};

// Pictures a scene's behaviours load by path and templates they copy while it plays.
struct preload_list {
  std::vector<std::string> sprites, frameLists, templates;
};

// What a scene's behaviours load by path when they start, beyond what its file names: made
// ready with the scene's own pictures and sounds. Paths that do not exist are passed over.
struct scene_preload : preload_list {
  // What each component type loads or copies, made ready only where the scene holds one (in its
  // file or in a template made ready for it), so a level prepares what it can show and no more.
  std::map<std::string, preload_list> byComponent;
  // Whether the scene shows the pictures the game's shared asset slots hold (a level does; a menu
  // screen shows only its own).
  bool sharedPictures = true;
  // The scene this one leads into, made ready with it, and what its behaviours load: the level
  // behind its splash, whose pictures take longer to decode than the last fade lasts.
  std::string leadsTo;
  std::shared_ptr<const scene_preload> leadsToPreload;
};

// Owns the scene and every engine service, and steps frames in the engine's fixed order:
// taps and clicks, physics and contacts, FrameStep, routines, removals, scene change, saving, sound,
// drawing. Creation steps (SetUp) run at each flush point in between. A frozen scene
// (scene::RequestFreeze) skips its objects in each phase and its physics altogether.
class engine {
 public:
  explicit engine(const engine_options& options);
  ~engine();
  engine(const engine&) = delete;
  engine& operator=(const engine&) = delete;

  // The engine the game code talks to (the most recently constructed one still alive).
  static engine& current();
  static bool exists();

  // Each service under the name of its type.
  ::scene& scene() { return *scene_; }
  ::resources& resources() { return resources_; }
  game_time& time() { return time_; }
  random_source& random() { return random_; }
  ::preferences& preferences() { return *preferences_; }
  wall_clock& wallClock() { return *clock_; }
  ::input& input() { return *input_; }
  physics_world& physicsWorld() { return *physics_; }
  audio_device& audioDevice() { return *audio_; }
  ::renderer& renderer() { return *renderer_; }
  ui_layer& uiLayer() { return *ui_; }
  screen_info& screen() { return screen_; }

  void SetRenderer(std::unique_ptr<::renderer> r);
  void SetAudio(std::unique_ptr<audio_device> a);

  // Loads a scene now (start-up) or at the end of the frame (from game code). Called while a
  // frame is being stepped, LoadSceneNow too waits for the frame end (returning true): tearing the
  // scene down under the running FrameStep or routine would free it.
  bool LoadSceneNow(const std::string& name);
  void LoadScene(const std::string& name) { pendingScene_ = name; }
  // Starts making ready everything a scene that will be loaded soon can show or play: its file's
  // pictures and sounds, the templates loaded so far and `extra`'s, and the pictures and sounds
  // held by the game's shared asset slots. Pictures are decoded while frames go on; what is not
  // ready by the load is finished in the loading frame.
  void PrepareScene(const std::string& name, const scene_preload& extra = {});
  const std::string& sceneName() const { return sceneName_; }
  // Whether the last scene load found its file and built it (false: nothing but the persistent
  // objects is left, and the load said why in one line).
  bool sceneLoaded() const { return sceneLoaded_; }

  // One frame of `realSeconds` of real time (a fixed step when headless).
  void Step(double realSeconds);
  // The engine's own pause (focus lost, minimised): no frame steps, sound paused, save flushed.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Saves what is unsaved (called at exit).
  void Shutdown();

 private:
  // The files scene `name` and what `extra` names can show or play, added to `out`.
  void AddSceneFiles(const std::string& name, const scene_preload& extra, scene_files& out);
  void DispatchTaps();
  // The sounds of frozen objects wait with them.
  void HoldFrozenVoices();

  ::resources resources_;
  game_time time_;
  random_source random_;
  screen_info screen_;
  std::unique_ptr<::preferences> preferences_;
  std::unique_ptr<wall_clock> clock_;
  std::unique_ptr<::input> input_;
  std::unique_ptr<physics_world> physics_;
  std::unique_ptr<audio_device> audio_;
  std::unique_ptr<::renderer> renderer_;
  std::unique_ptr<ui_layer> ui_;
  std::unique_ptr<::scene> scene_;
  std::string sceneName_;
  std::string pendingScene_;
  bool sceneLoaded_ = false;
  bool paused_ = false;
  bool voicesHeld_ = false;
  bool stepping_ = false;
  bool quitRequested_ = false;
  engine* previous_ = nullptr;
};
