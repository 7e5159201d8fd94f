/*
 * Runs the short scene shown before a level. SetUp finds the picture object and starts one
 * routine; from then on that routine and FrameStep work side by side, the routine setting the
 * picture, texts and cover while FrameStep drifts the picture. What to show comes from the static
 * fields of game_fix, so the level name and series must be set before this scene starts. The
 * routine ends by sending the signal that loads the level.
 */
#include "menus/level_splash.hpp"

#include "menus/menu_panels.hpp"
#include <algorithm>

#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"
#include "state/scene_preload.hpp"
#include "state/signals.hpp"

namespace {
constexpr vec3 kDrift{-0.2f, -0.4f, 0};  // per second
// The drift over the splash (4 s) and the fade into the level (1 s), with a little to spare; the
// picture starts off-centre by half of it.
constexpr vec2 kDriftMargin{0.6f, 1.2f};

template <class T>
const T* Entry(const std::vector<T>& list, int index) {
  // The result points into the list itself, so it holds only while the list is unchanged; a bad
  // index gives null rather than a read out of range.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

std::string level_splash::PicturePath(const std::string& levelName, int maxTextureSize, bool& hiRes) {
  return LevelSplashPicture(levelName, maxTextureSize, hiRes);
}

float level_splash::CoverScale(vec2 size, vec2 view, vec2 margin) {
  // An empty picture has no ratio to the view; returning 1 avoids dividing by zero.
  if (size.x <= 0 || size.y <= 0) return 1;
  // The larger ratio wins, so both axes are covered. A 10 x 6 picture in a 16 x 10 view with
  // margins 0.6 and 1.2 needs 17.2 / 10 = 1.72 and 12.4 / 6 = 2.07, so it grows by 2.07.
  return std::max({1.0f, (view.x + 2 * margin.x) / size.x, (view.y + 2 * margin.y) / size.y});
}

std::string level_splash::NumberText(const std::string& levelName, const std::string& number) {
  if (levelName == "Tutorial Level" || levelName == "Bonus Level") return "";
  return "Level - " + number;
}

void level_splash::SetUp() {
  splashObject = Find("levelSplashImage");
  StartResumable("SplashAnimation", SplashAnimation());
}

void level_splash::FrameStep() {
  ScaleInterface();
  // Scaling by the frame time keeps the drift's speed independent of the frame rate.
  if (splashObject) splashObject->transform().MoveBy(kDrift * game_fix::myDeltaTime);
}

routine level_splash::SplashAnimation() {
  if (game_fix::music) {
    game_fix::music->Stop();
    game_fix::music->SetTime(0);
  }
  if (game_fix::music_child) game_fix::music_child->Stop();

  if (scene_object* picture = splashObject.get()) {
    bool hiRes = true;
    const std::string path = PicturePath(game_fix::levelName, MaxTextureSize(), hiRes);
    if (sprite_view* s = picture->FindBehaviour<sprite_view>()) s->sprite = Resources().Sprite(path);
    // This must come before the size is measured below, because CoverScale expects the size at the
    // scale in use.
    if (!hiRes) picture->transform().SetLocalScale(picture->transform().localScale() * 2.0f);
    // Wide phones see more than the picture: enlarge it to fill the screen for the whole drift.
    const sprite_view* s = picture->FindBehaviour<sprite_view>();
    scene_object* cam = FirstTagged("MainCamera");
    const camera* c = cam ? cam->FindBehaviour<camera>() : nullptr;
    if (s && s->sprite && c) {
      const screen_info& screen = Engine().screen();
      const float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : 1;
      const vec3 scale = picture->transform().localScale();
      const vec2 size{s->sprite->size.x * scale.x, s->sprite->size.y * scale.y};
      // The camera stores half its height, so the view is twice that high, and its width follows
      // from the screen's aspect.
      const float k = CoverScale(size, {2 * c->halfHeight * aspect, 2 * c->halfHeight}, kDriftMargin);
      picture->transform().SetLocalScale(scale * k);
    }
  }

  const std::string* number = Entry(game_fix::levelNumber, game_fix::currentSeries);
  const std::string* series = Entry(game_fix::seriesNames, game_fix::currentSeries);
  if (ui_text* t = TextNamed("levelNumber")) t->text = NumberText(game_fix::levelName, number ? *number : "");
  if (ui_text* t = TextNamed("levelTitle")) t->text = game_fix::levelName;
  if (ui_text* t = TextNamed("levelSeries")) t->text = series ? *series : "";

  if (sprite_view* cover = object().FindBehaviour<sprite_view>()) {
    const color initial = cover->color;
    // Starting one above the initial alpha and losing 0.5 a second, a cover that was clear takes
    // two seconds to fade.
    cover->color = {0, 0, 0, initial.a + 1};
    while (cover->color.a > 0) {
      cover->color.a -= 0.5f * game_fix::myDeltaTime;
      co_await next_frame();
    }
    cover->color = initial;
  }
  co_await wait_seconds(2);
  SendGameSignal(signal_names::loadLevel);
}
