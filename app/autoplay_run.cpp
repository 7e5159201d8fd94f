#include "app/autoplay_run.hpp"

#include <cstdio>

#include "autoplay/autoplayer.hpp"
#include "platform/engine.hpp"
#include "platform/view/scene_view.hpp"

autoplay_run::autoplay_run(const app_options& o) : levels_(o.autoplayLevels) {
  if (!o.autoplay) return;
  // Seeded from --seed like the game, but its own source: the game draws exactly what it would
  // draw under a person's hand.
  player_ = std::make_unique<autoplayer>(o.seedGiven ? o.seed : 1);
  player_->report = [](const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  };
}

autoplay_run::~autoplay_run() {
  if (player_) player_->Finish();
}

void autoplay_run::BeforeStep(engine& e) {
  if (!player_) return;
  scene_view view(e);
  player_->Frame(view, e.input());
}

bool autoplay_run::done() const {
  return player_ && levels_ > 0 && (player_->wins() >= levels_ || player_->outOfLives());
}
