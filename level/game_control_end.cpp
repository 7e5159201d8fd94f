// End of a level: success handed to the persistent object, retry and quit done here.
#include "level/game_control.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/preferences.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"
#include "state/scene_preload.hpp"
#include "state/signals.hpp"

// Ends a level in one of two ways. On success the round is marked finished and a signal is sent,
// which leaves the scene change to whoever receives it. Retry and quit run as a routine, started
// by ServeRequests, that prepares the scene, covers the screen, banks the pending rewards and
// loads the scene itself.
void game_control::FinishedLevel() {
  levelFinished = true;
  SendGameSignal(signal_names::successScene);
}

routine game_control::ResetLevel(bool exitLevel) {
  PrepareNextScene(exitLevel ? "title-screen" : SceneNameOf(game_fix::levelName));
  object_ref foreground(Find("foreground"));
  const color background = myCamera ? myCamera->backgroundColor : color::black();
  // Looked up again after each wait, so the fade simply ends if the foreground has gone.
  auto cover = [&]() -> sprite_view* { return foreground ? foreground->FindBehaviour<sprite_view>() : nullptr; };
  if (exitLevel) {
    if (sprite_view* v = cover()) v->color = {background.r, background.g, background.b, 0};
    while (sprite_view* v = cover()) {
      if (v->color.a >= 1) break;
      v->color.a += game_fix::myDeltaTime;
      co_await next_frame();
    }
  } else {
    co_await next_frame();
  }
  if (sprite_view* v = cover()) v->color = background;
  transform().SetPosition(initialPosition);
  preferences& p = Preferences();
  // Pending cash is added to the total and then zeroed so it cannot be paid twice: 120 with 30
  // pending becomes 150 and 0. Extra lives follow the same pattern.
  p.SetInt(save_keys::cash, p.GetInt(save_keys::cash) + p.GetInt(save_keys::cashToAdd));
  p.SetInt(save_keys::cashToAdd, 0);
  p.SetInt(save_keys::extraLives, p.GetInt(save_keys::extraLives) + p.GetInt(save_keys::extraLivesToAdd));
  p.SetInt(save_keys::extraLivesToAdd, 0);
  // A direct load: the music keeps playing and the persistent object's scene change is skipped.
  LoadScene(exitLevel ? "title-screen" : SceneNameOf(game_fix::levelName));
}
