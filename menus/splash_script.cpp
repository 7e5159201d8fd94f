/*
 * Plays the opening splash as one timed routine: music, fade in, a hold of two seconds, fade out,
 * then the title scene. The title's preparation is requested first so that it can overlap with the
 * routine. Without a cover sprite both fades are skipped and only the hold remains.
 */
#include "menus/splash_script.hpp"

#include "platform/draw/sprite_view.hpp"
#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"
#include "state/scene_preload.hpp"

void splash_script::SetUp() {
  // The splash runs for seconds: time enough to decode the title's pictures.
  PrepareNextScene("title-screen");
  StartResumable("SplashAnimation", SplashAnimation());
}

routine splash_script::SplashAnimation() {
  if (scene_object* musicObject = Find("music"))
    if (voice* v = musicObject->FindBehaviour<voice>()) {
      // Playback starts 30.7 seconds into the track, so the position is set before Play.
      v->SetTime(30.7);
      v->Play();
    }

  sprite_view* cover = object().FindBehaviour<sprite_view>();
  const color initial = cover ? cover->color : color::black();
  if (cover) {
    cover->color = {initial.r, initial.g, initial.b, initial.a + 1};
    while (cover->color.a > 0) {
      cover->color.a -= 0.5f * game_fix::myDeltaTime;
      co_await next_frame();
    }
    cover->color = initial;
  }
  co_await wait_seconds(2);
  if (cover) {
    // The fade out mirrors the fade in at 0.5 a second, two seconds from a clear cover.
    while (cover->color.a < 1) {
      cover->color.a += 0.5f * game_fix::myDeltaTime;
      co_await next_frame();
    }
    cover->color = {initial.r, initial.g, initial.b, initial.a + 1};
  }
  LoadScene("title-screen");
}
