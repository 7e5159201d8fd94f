// Plays a yard headless and writes a picture every K frames, to look at the thugs as a player
// would: a floor with a gap, a higher ledge, the hero standing still and thugs released from
// crates near him.
//   enemies_yard OUT [--frames N] [--every K] [--thugs N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/enemies/enemies_kit.hpp"

namespace {
// A floor that shows: a grey picture stretched over its box.
scene_object& Visible(enemies_test::yard& y, float x0, float x1, float top, const std::string& name) {
  scene_object& f = y.Floor(x0, x1, top, name);
  scene_object& look = CreateObject(name + "-look", &f);
  look.transform().SetLocalPosition({0, 0, 0.5f});
  look.transform().SetLocalScale({x1 - x0, 1, 1});
  sprite_view& v = look.AddComponent<sprite_view>();
  v.sprite = Resources().Sprite("ui/white");
  v.color = {0.35f, 0.35f, 0.4f, 1};
  return f;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: enemies_yard OUT [--frames N] [--every K] [--thugs N]\n");
    return 2;
  }
  const std::string out = argv[1];
  int frames = 240, every = 10, thugs = 2;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--frames") frames = std::atoi(v.c_str());
    else if (a == "--every") every = std::atoi(v.c_str());
    else if (a == "--thugs") thugs = std::atoi(v.c_str());
  }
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
    for (scene_object* o : FindAllWithTag("thug")) {
      thug* t = o->GetComponent<thug>();
      const vec3 p = t->transform().position();
      std::printf("%d %s %s (%.2f, %.2f) run %.2f v(%.2f, %.2f) parent=%s slash %.2f\n", f, o->name().c_str(),
                  t->thugState.c_str(), p.x, p.y, t->runSpeed, t->velocity.x, t->velocity.y,
                  o->parent() ? o->parent()->name().c_str() : "-", t->slashFrame);
    }
    if (scene_object* h = FindWithTag("Player"))
      std::printf("%d hero health %.1f\n", f, h->GetComponent<player>()->health);
    if (every > 0 && f % every == 0)
      y.e->renderer().SaveScreenshot(y.e->scene(), out + "-" + std::to_string(f) + ".png", 1);
  }
  return 0;
}
