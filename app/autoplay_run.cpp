#include "app/autoplay_run.hpp"

#include <cstdio>

#include "autoplay/autoplayer.hpp"
#include "platform/engine.hpp"
#include "platform/view/scene_view.hpp"

autoplay_run::autoplay_run(const app_options& o) : levels_(o.autoplayLevels), minutes_(o.autoplayMinutes) {
  if (!o.autoplay) return;
  // Seeded from --seed like the game, but its own source: the game draws exactly what it would
  // draw under a person's hand.
  const uint64_t seed = o.seedGiven ? o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  player_ = std::make_unique<autoplayer>(seed);
  player_->browse = o.autoplayBrowse;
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
  if (!player_) return false;
  if (minutes_ > 0 && std::chrono::steady_clock::now() - started_ >= std::chrono::duration<double>(minutes_ * 60))
    return true;
  return levels_ > 0 && (player_->wins() >= levels_ || player_->outOfLives());
}
