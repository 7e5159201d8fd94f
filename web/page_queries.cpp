// What the page's test asks the running game: where it is and where a button is drawn, so it can
// tap what a player would tap and wait for what a player would see, instead of guessing times.
#include <emscripten.h>

#include <optional>
#include <string>

#include "menus/menu_panels.hpp"
#include "menus/title_script.hpp"
#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/ui/ui_geometry.hpp"
#include "rules/round_record.hpp"
#include "rules/title_record.hpp"
#include "state/game_fix.hpp"

namespace {
std::string reply;  // the last answer; the page copies it out at once

const char* Bool(bool b) { return b ? "true" : "false"; }

scene_object* FindUnder(scene_object& root, const std::string& name) {
  for (transform* c : root.transform().children()) {
    if (c->object().name() == name) return &c->object();
    if (scene_object* o = FindUnder(c->object(), name)) return o;
  }
  return nullptr;
}
}  // namespace

extern "C" {
// {"scene": ..., "frame": N, "elapsed": game seconds, "cover": alpha, "title": {...}, "level": {...}} as JSON text.
EMSCRIPTEN_KEEPALIVE const char* zantelo_web_state() {
  if (!engine::exists()) return "{}";
  engine& e = Engine();
  reply = "{\"scene\":\"" + e.sceneName() + "\",\"frame\":" + std::to_string(e.time().frame) +
          ",\"elapsed\":" + std::to_string(e.time().elapsed);
  // The scene's full-screen cover: the title takes no tap while it is still fading.
  scene_object* foreground = e.scene().Find("foreground");
  const sprite_view* cover = foreground ? foreground->FindBehaviour<sprite_view>() : nullptr;
  reply += ",\"cover\":" + std::to_string(cover ? cover->color.a : 0.0f);
  // The title takes its first tap once it has faded in (and until the menu swings in).
  const title_script* title = foreground ? foreground->FindBehaviour<title_script>() : nullptr;
  const bool tapToStart = title && title->started() && !title->ResumableRunning("FadeIn") && cover &&
                          cover->color.a <= 0 && !title_record::menuActive && PanelClosed(title_script::rewardsUI);
  reply += std::string(",\"title\":{\"tapToStart\":") + Bool(tapToStart) +
           ",\"menuActive\":" + Bool(title_record::menuActive) + ",\"menuReady\":" + Bool(title_script::menuReady) +
           ",\"rewardsOpen\":" + Bool(PanelFullyOpen(title_script::rewardsUI)) +
           ",\"rewardsClosed\":" + Bool(PanelClosed(title_script::rewardsUI)) +
           ",\"canCollectReward\":" + Bool(game_fix::canCollectReward) + "}";
  reply += std::string(",\"level\":{\"canStart\":") + Bool(round_record::canStart) +
           ",\"gameStarted\":" + Bool(round_record::gameStarted) +
           ",\"roundTime\":" + std::to_string(round_record::roundTime) + "}}";
  return reply.c_str();
}

// The screen rectangle of the widget `name` under the object `parent` ("" for any), in drawable
// pixels with y up: "xMin yMin xMax yMax", or "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* zantelo_web_widget_rect(const char* parent, const char* name) {
  reply.clear();
  if (!engine::exists()) return "";
  engine& e = Engine();
  scene_object* o = nullptr;
  if (!*parent) o = e.scene().Find(name);
  else if (scene_object* p = e.scene().Find(parent)) o = FindUnder(*p, name);
  if (!o || !o->activeInTree()) return "";
  std::optional<rect> r = ScreenRectOf(*o, e.scene(), e.screen());
  if (!r) return "";
  reply = std::to_string(r->xMin) + " " + std::to_string(r->yMin) + " " + std::to_string(r->xMax) + " " +
          std::to_string(r->yMax);
  return reply.c_str();
}
}
