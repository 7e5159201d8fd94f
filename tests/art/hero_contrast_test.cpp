// The hero stands apart from every background in real play: the autoplay plays each level
// headless, and in frames sampled from the intro's descent to well into play (so across the
// camera's range) the WCAG ratio of the mean of his body fill to the mean of a 6-pixel ring
// outside his silhouette is at least 3:1.
//
// Each sampled frame is drawn with and without the hero's pictures, and with him alone and with
// nothing; the pixels that differ are his (all of him, and what of him play lets through). His
// light rim is their outer band (its width in pixels from the zoom): inside it is his silhouette,
// whose outline and 3 pixels more are peeled off to leave the body fill. The ring is the 6 pixels
// outside the silhouette, rim and background as drawn. Means are of linear light. Frames in which
// he is mostly hidden (a tenth of him behind crates, thugs or coins, or off screen) or in which
// the game fades him (the hurt blink) are not judged.
// With ZANTELO_HERO_SHOTS set to a folder, every frame below 3:1 is written there.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "autoplay/autoplayer.hpp"
#include "platform/view/scene_view.hpp"
#include "tests/art/art_world.hpp"

namespace art_test {
namespace {

// From the bake (art_hero.cpp): the rim and the outline, in units of his 3.5-unit figure.
constexpr double kRimUnits = 0.13, kOutlineUnits = 0.105;
constexpr int kRingPixels = 6, kInsidePixels = 3;

double Linear(uint32_t v) { return hud_test::Channel(v); }
double LuminanceOfMean(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// Chebyshev distance of every pixel from the nearest pixel where `in` is false (for the pixels
// where it is true), or from the nearest where it is true (for the others), capped at `cap`.
std::vector<int> Distances(const std::vector<char>& in, int w, int h, bool inside, int cap) {
  std::vector<int> d(in.size(), cap);
  std::deque<int> queue;
  for (int i = 0; i < w * h; ++i)
    if (bool(in[size_t(i)]) != inside) {
      d[size_t(i)] = 0;
      queue.push_back(i);
    }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % w, y = i / w;
    if (d[size_t(i)] >= cap) continue;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t j = size_t(ny) * size_t(w) + size_t(nx);
        if (d[j] > d[size_t(i)] + 1) {
          d[j] = d[size_t(i)] + 1;
          queue.push_back(int(j));
        }
      }
  }
  return d;
}

struct sample {
  bool measured = false;
  int body = 0, ring = 0;
  double bodyL = 0, ringL = 0, ratio = 0;
};

class hero_contrast : public art_world, public ::testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  // The pixels that differ between two shots.
  static std::vector<char> Differ(const rgba_image& a, const rgba_image& b) {
    std::vector<char> out(a.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.pixels[i] != b.pixels[i];
    return out;
  }
  static bool InTree(const scene_object& o, const scene_object& root) {
    for (const scene_object* p = &o; p; p = p->parent())
      if (p == &root) return true;
    return false;
  }
  // Every picture that is not the hero's, hidden (or shown again).
  void ShowOthers(const scene_object& hero, bool on) {
    if (!on) {
      hidden_.clear();
      for (const auto& o : e->scene().objects())
        if (auto* s = o->FindBehaviour<sprite_view>(); s && s->enabled() && !InTree(*o, hero)) {
          s->SetEnabled(false);
          hidden_.push_back(s);
        }
      return;
    }
    for (sprite_view* s : hidden_) s->SetEnabled(true);
    hidden_.clear();
  }
  // Whether the game itself shows him faded or tinted (the hurt blink): not a frame to judge.
  static bool Tinted(const scene_object& o) {
    if (auto* s = o.FindBehaviour<sprite_view>();
        s && s->enabled() && (s->color.a < 0.99f || s->color.r < 0.99f || s->color.g < 0.99f || s->color.b < 0.99f))
      return true;
    for (transform* c : o.transform().children())
      if (Tinted(c->object())) return true;
    return false;
  }

  sample Measure() {
    sample out;
    scene_object* hero = Find("player");
    camera* cam = Camera();
    if (!hero || !cam || Tinted(*hero)) return out;
    const rgba_image with = Shot();
    ShowPictures(*hero, false);
    const rgba_image without = Shot();
    ShowOthers(*hero, false);
    const rgba_image none = Shot();
    ShowPictures(*hero, true);
    const rgba_image alone = Shot();
    ShowOthers(*hero, true);
    const int w = with.width, h = with.height;
    // All of him (drawn alone), and what of him play lets through (crates, thugs, coins in front).
    const std::vector<char> his = Differ(alone, none), seen = Differ(with, without);
    int all = 0, shown = 0;
    for (size_t i = 0; i < his.size(); ++i) all += his[i], shown += his[i] && seen[i];
    // Mostly hidden or off screen: nothing to judge.
    if (all < 200 || shown < 0.9 * all) return out;
    const double ppu = h / (2.0 * cam->halfHeight) * std::abs(hero->transform().worldScale().y);
    const int rim = std::max(1, int(std::lround(kRimUnits * ppu)));
    const int peel = rim + int(std::ceil(kOutlineUnits * ppu)) + kInsidePixels;
    const std::vector<int> depth = Distances(his, w, h, true, peel + 1);
    std::vector<char> silhouette(his.size());
    for (size_t i = 0; i < his.size(); ++i) silhouette[i] = his[i] && depth[i] > rim;
    const std::vector<int> away = Distances(silhouette, w, h, false, kRingPixels + 1);
    double body[3] = {0, 0, 0}, ring[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        const uint32_t v = with.at(x, y);
        double* into = nullptr;
        if (his[i] && seen[i] && depth[i] > peel) into = body, ++out.body;
        else if (!silhouette[i] && away[i] >= 1 && away[i] <= kRingPixels) into = ring, ++out.ring;
        if (!into) continue;
        into[0] += Linear(v >> 24), into[1] += Linear(v >> 16), into[2] += Linear(v >> 8);
      }
    if (out.body < 100 || out.ring < 100) return out;
    out.measured = true;
    out.bodyL = LuminanceOfMean(body[0] / out.body, body[1] / out.body, body[2] / out.body);
    out.ringL = LuminanceOfMean(ring[0] / out.ring, ring[1] / out.ring, ring[2] / out.ring);
    out.ratio = (std::max(out.bodyL, out.ringL) + 0.05) / (std::min(out.bodyL, out.ringL) + 0.05);
    return out;
  }

 private:
  std::vector<sprite_view*> hidden_;
};

const screen_info kScreens[] = {{1280, 720}, {2532, 1170}};

TEST_P(hero_contrast, HisBodyStandsApartFromWhatIsAroundHimInPlay) {
  const std::string scene = std::get<0>(GetParam());
  const screen_info s = kScreens[std::get<1>(GetParam())];
  Enter(scene, s);
  autoplayer player(1);
  int measured = 0;
  // The intro's descent (about 160 frames), then play; a frame every 2 s for 24 s.
  const int samples[] = {2, 60, 120, 170};
  auto due = [&](int f) {
    return std::find(std::begin(samples), std::end(samples), f) != std::end(samples) || (f > 170 && f % 120 == 0);
  };
  for (int f = 1; f <= 1620; ++f) {
    e->input().BeginFrame();
    {
      scene_view view(*e);
      player.Frame(view, e->input());
    }
    e->Step(1.0 / 60);
    if (e->sceneName() != scene) break;  // the level ended (won or lost): what was seen counts
    if (!due(f)) continue;
    const sample m = Measure();
    if (!m.measured) continue;
    ++measured;
    if (m.ratio < 3.0)
      if (const char* dir = std::getenv("ZANTELO_HERO_SHOTS"))
        e->renderer().SaveScreenshot(e->scene(),
                                     std::filesystem::path(dir) /
                                         (scene + "-" + std::to_string(s.width) + "-" + std::to_string(f) + ".png"),
                                     1);
    EXPECT_GE(m.ratio, 3.0) << scene << " " << s.width << "x" << s.height << " frame " << f << ": body " << m.bodyL
                            << " (" << m.body << " px), ring " << m.ringL << " (" << m.ring << " px)";
  }
  EXPECT_GE(measured, 6) << scene << ": too few frames with the hero in view";
}

INSTANTIATE_TEST_SUITE_P(levels, hero_contrast,
                         ::testing::Combine(::testing::ValuesIn(level_test::kLevelScenes), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& i) {
                           std::string n = std::get<0>(i.param);
                           for (char& c : n)
                             if (c == '-') c = '_';
                           const screen_info s = kScreens[std::get<1>(i.param)];
                           return n + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

}  // namespace
}  // namespace art_test
