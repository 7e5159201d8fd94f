// No edge of the world on screen wherever play puts the camera: the intro's start 30 units up,
// the hero anywhere in his field at zoom 6 and 9, the zoom-out to 12 after a fall, and photo mode
// out to 50 with the camera where play left it, at 4:3, 16:9 and 21:9.
//
// The camera's clear colour shows wherever no opaque picture covers the screen. Each frame is
// drawn twice with two different clear colours; the pixels that differ are where it shows. A row or
// column with a run of those longer than 2 % of its length fails. With ZANTELO_WORLD_EDGE_SHOTS
// set to a folder, every failing frame is written there.
#include <cstdlib>
#include <sstream>

#include "state/game_fix.hpp"
#include "tests/art/art_world.hpp"

namespace art_test {
namespace {

// Small screens: the runs are fractions of a row, so the check does not need many pixels.
const screen_info kShapes[] = {{320, 240}, {427, 240}, {560, 240}};
const float kZooms[] = {6, 9, 12, 50};

struct gap {
  bool found = false;
  bool row = false;
  int line = 0, from = 0, length = 0;
  double share = 0;  // of the row's or column's length
};

// The longest run of pixels where the two shots differ, in any row or column, if over 2 %.
gap LongestGap(const rgba_image& a, const rgba_image& b) {
  gap worst;
  auto scan = [&](bool row, int lines, int length) {
    for (int l = 0; l < lines; ++l) {
      int run = 0;
      for (int i = 0; i <= length; ++i) {
        const bool bare = i < length && (row ? a.at(i, l) != b.at(i, l) : a.at(l, i) != b.at(l, i));
        if (bare) {
          ++run;
          continue;
        }
        const double share = double(run) / length;
        if (share > 0.02 && share > worst.share) worst = {true, row, l, i - run, run, share};
        run = 0;
      }
    }
  };
  scan(true, a.height, a.width);
  scan(false, a.width, a.height);
  return worst;
}

class world_edges : public art_world, public ::testing::WithParamInterface<const char*> {
 protected:
  // The frame as it stands, checked; `where` names it in the failure.
  void Check(const std::string& where) {
    camera* cam = Camera();
    ASSERT_NE(cam, nullptr);
    const color kept = cam->backgroundColor;
    cam->backgroundColor = {1, 0, 1, 1};
    const rgba_image a = Shot();
    cam->backgroundColor = {0, 1, 0, 1};
    const rgba_image b = Shot();
    cam->backgroundColor = kept;
    const gap g = LongestGap(a, b);
    if (!g.found) return;
    const vec3 p = Find("Main Camera")->transform().position();
    std::ostringstream m;
    m << where << " (camera " << p.x << ", " << p.y << ", zoom " << cam->halfHeight << ", " << a.width << "x"
      << a.height << "): the clear colour shows along " << (g.row ? "row " : "column ") << g.line << " for " << g.length
      << " pixels from " << g.from;
    m << " (pixels " << std::hex << a.at(g.row ? g.from : g.line, g.row ? g.line : g.from) << " and "
      << b.at(g.row ? g.from : g.line, g.row ? g.line : g.from) << std::dec << ")";
    ADD_FAILURE() << m.str();
    if (const char* dir = std::getenv("ZANTELO_WORLD_EDGE_SHOTS")) {
      std::string file = std::string(GetParam()) + "-" + std::to_string(failures++) + ".png";
      e->renderer().SaveScreenshot(e->scene(), std::filesystem::path(dir) / file, 1);
    }
  }

  // Parks the camera at (x, y) with this zoom through photo mode, which holds it there, and lets
  // the layers take their parallax places for it.
  void Park(float x, float y, float zoom) {
    game_control::targetPosition = {x, y, Find("Main Camera")->transform().position().z};
    game_control::cameraTargetZoom = zoom;
    Find("Main Camera")->transform().SetPosition(game_control::targetPosition);
    Camera()->halfHeight = zoom;
    Frame();
  }

  int failures = 0;
};

TEST_P(world_edges, NoEdgeShowsWhereverPlayPutsTheCamera) {
  const reach& r = ReachOf(GetParam());
  for (const screen_info s : kShapes) {
    const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
    Enter(GetParam(), s);
    HideDisplay();
    Frame();  // the intro's first frame: the camera 30 units above its start
    Check(shape + " intro start");
    ASSERT_GT(UntilCanStart(), 0) << shape;
    game_fix::cameraMode = true;
    Frame();
    for (float hx : {r.x0, (r.x0 + r.x1) / 2, r.x1})
      for (float hy : {r.y0, r.y1})
        for (float zoom : kZooms) {
          Park(CameraX(r, hx), hy + 3, zoom);
          Check(shape + " hero at (" + std::to_string(int(hx)) + ", " + std::to_string(int(hy)) + ")");
        }
    game_fix::cameraMode = false;
  }
}

INSTANTIATE_TEST_SUITE_P(levels, world_edges, ::testing::ValuesIn(level_test::kLevelScenes),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace art_test
