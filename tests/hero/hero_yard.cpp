// Plays a hero fixture scene headless with a scripted input file and writes a picture every K
// frames, to look at the hero's motion as a player would:
//   hero_yard FIXTURE OUT [--input FILE] [--frames N] [--every K] [--level-type T]
// (FIXTURE names a file of tests/hero/fixtures; pictures go to OUT-<frame>.png.)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/io/input_script.hpp"
#include "tests/hero/hero_kit.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hero_yard FIXTURE OUT [--input FILE] [--frames N] [--every K] [--level-type T]\n");
    return 2;
  }
  std::string fixture = argv[1], out = argv[2], inputFile, levelType;
  int frames = 120, every = 10;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--input") inputFile = v;
    else if (a == "--frames") frames = std::atoi(v.c_str());
    else if (a == "--every") every = std::atoi(v.c_str());
    else if (a == "--level-type") levelType = v;
  }
  hero_test::hero_world w;
  if (!levelType.empty()) game_control::levelKind = levelType;
  w.e->SetRenderer(MakeSoftwareRenderer(*w.e, /*everyFrame=*/false));
  input_script script;
  std::string error;
  if (!inputFile.empty() && !script.Load(inputFile, &error)) {
    std::fprintf(stderr, "hero_yard: %s\n", error.c_str());
    return 2;
  }
  player* hero = w.LoadFixture(fixture);
  if (!hero) {
    std::fprintf(stderr, "hero_yard: no hero in %s\n", fixture.c_str());
    return 1;
  }
  hero->landedFromStartA = true;
  for (int f = 1; f <= frames; ++f) {
    w.e->input().BeginFrame();
    script.Apply(f, w.e->input());
    game_fix::myDeltaTime = hero_test::kDt;
    w.e->Step(hero_test::kDt);
    const vec3 p = hero->transform().position();
    std::printf("%d %s (%.2f, %.2f) v(%.2f, %.2f) parent=%s\n", f, hero->playerState.c_str(), p.x, p.y,
                hero->velocity.x, hero->velocity.y,
                hero->object().parent() ? hero->object().parent()->name().c_str() : "-");
    if (every > 0 && f % every == 0)
      w.e->renderer().SaveScreenshot(w.e->scene(), out + "-" + std::to_string(f) + ".png", 1);
  }
  return 0;
}
