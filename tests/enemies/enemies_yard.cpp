// Plays a yard headless and writes a picture every K frames, to look at the thugs as a player
// would: a floor with a gap, a higher ledge, the hero standing still and thugs released from
// crates near him. With --scene, the same in a real level: the intro played with a touch, then
// thugs leaping out near the hero (in the warehouse the boss stage at once), and from frame
// --blows on each thug takes a critical slash a frame until it dies.
//   enemies_yard OUT [--frames N] [--every K] [--thugs N] [--scene NAME] [--blows F] [--away D]
// (--away: how far from the hero the thugs come out, by turns left and right; negative: all right)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/scene_entry.hpp"
#include "platform/core/registry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "state/signals.hpp"
#include "tests/enemies/enemies_kit.hpp"

namespace {
// A floor that shows: a grey picture stretched over its box.
scene_object& Visible(enemies_test::yard& y, float x0, float x1, float top, const std::string& name) {
  scene_object& f = y.Floor(x0, x1, top, name);
  scene_object& look = CreateObject(name + "-look", &f);
  look.transform().SetPositionInParent({0, 0, 0.5f});
  look.transform().SetLocalScale({x1 - x0, 1, 1});
  sprite_view& v = look.AddBehaviour<sprite_view>();
  v.sprite = Resources().Sprite("ui/white");
  v.color = {0.35f, 0.35f, 0.4f, 1};
  return f;
}
void Report(int f) {
  for (scene_object* o : AllTagged("thug")) {
    thug* t = o->FindBehaviour<thug>();
    const vec3 p = t->transform().position();
    std::printf("%d %s %s (%.2f, %.2f) run %.2f v(%.2f, %.2f) parent=%s slash %.2f\n", f, o->name().c_str(),
                t->thugState.c_str(), p.x, p.y, t->runSpeed, t->velocity.x, t->velocity.y,
                o->parent() ? o->parent()->name().c_str() : "-", t->slashFrame);
  }
  if (scene_object* h = FirstTagged("Player")) {
    const vec3 p = h->transform().position();
    std::printf("%d hero %s (%.2f, %.2f) health %.1f\n", f, h->FindBehaviour<player>()->playerState.c_str(), p.x, p.y,
                h->FindBehaviour<player>()->health);
  }
}

int PlayScene(const std::string& out, const std::string& scene, int frames, int every, int thugs, int blows,
              float away) {
  RegisterGame();
  game_fix::RestoreStartValues();
  component_registry::instance().RestoreAllClassFields();
  engine_options o = test_support::RealContent();
  o.clock = "2026-03-01T12:00:00Z";
  engine e(o);
  e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  if (!EnterScene(e, scene)) return 1;
  auto step = [&](const char* what) {
    e.input().BeginFrame();
    if (std::string(what) == "press") e.input().Press({640, 200});
    if (std::string(what) == "release") e.input().Release({640, 200});
    e.Step(1.0 / 60);
  };
  int f = 0;
  for (; f < 600 && !game_control::canStart; ++f) step("");
  step("press");
  step("release");
  scene_object* hero = FirstTagged("Player");
  for (int i = 0; i < 1200 && !(game_control::gameStarted && hero->FindBehaviour<player>()->landedFromStartA &&
                                hero->FindBehaviour<player>()->playerState == "idle");
       ++i)
    step("");
  const vec3 h = hero->transform().position();
  std::printf("play started, hero at (%.2f, %.2f)\n", h.x, h.y);
  // In a boss level: the orphans saved at once, so the boss stage begins.
  if (game_control::isBossStage) game_control::orphans = game_control::orphanGoal;
  for (int i = 0; i < thugs; ++i) {
    const float side = away < 0 || i % 2 ? 1.0f : -1.0f;  // a negative distance: all on the right
    scene_object* t = CopyTemplate(Resources().Template("prefabs/thug"),
                                   {h.x + side * (std::fabs(away) + 2.0f * static_cast<float>(i)), h.y + 0.5f, -2});
    t->SetName("thug-crate");
  }
  for (f = 1; f <= frames; ++f) {
    if (blows >= 0 && f >= blows)
      for (scene_object* t : AllTagged("thug"))
        if (!t->FindBehaviour<thug>()->isDead && HitsUnder(*t).empty()) SendHit(*t, "slash-critical", {3, 3, 0});
    step("");
    Report(f);
    if (every > 0 && f % every == 0) e.renderer().SaveScreenshot(e.scene(), out + "-" + std::to_string(f) + ".png", 1);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: enemies_yard OUT [--frames N] [--every K] [--thugs N]\n");
    return 2;
  }
  const std::string out = argv[1];
  int frames = 240, every = 10, thugs = 2, blows = -1;
  float away = 6;
  std::string scene;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--frames") frames = std::atoi(v.c_str());
    else if (a == "--every") every = std::atoi(v.c_str());
    else if (a == "--thugs") thugs = std::atoi(v.c_str());
    else if (a == "--scene") scene = v;
    else if (a == "--blows") blows = std::atoi(v.c_str());
    else if (a == "--away") away = static_cast<float>(std::atof(v.c_str()));
  }
  if (!scene.empty()) return PlayScene(out, scene, frames, every, thugs, blows, away);
  enemies_test::yard y;
  y.e->SetRenderer(MakeSoftwareRenderer(*y.e, /*everyFrame=*/false));
  y.Camera({2, 3}, 9);
  scene_object& left = Visible(y, -20, -2, 0, "deck-border");
  scene_object& far = Visible(y, 1, 24, 0, "far-border");
  Visible(y, 14, 20, 3, "ledge-border");
  y.Hero({6, 0}, &far);
  (void)left;
  for (int i = 0; i < thugs; ++i) y.Thug({-12.0f + 3.0f * static_cast<float>(i), 0.5f}, nullptr, "crate-thug");
  for (int f = 1; f <= frames; ++f) {
    y.Frame();
    Report(f);
    if (every > 0 && f % every == 0)
      y.e->renderer().SaveScreenshot(y.e->scene(), out + "-" + std::to_string(f) + ".png", 1);
  }
  return 0;
}
