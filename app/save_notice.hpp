#pragma once
#include "platform/core/object_ref.hpp"

class engine;

// Tells the player on screen, once a session, that progress is not being saved (the log line
// alone is unseen on a phone). The notice stays through scene changes for a few seconds.
class save_notice {
 public:
  // After each frame: shows the notice when saving starts failing, removes it when it is done.
  void AfterFrame(engine& e);

  static constexpr double kSeconds = 8;
  static constexpr const char* kObjectName = "saveFailureNotice";

 private:
  bool shown_ = false;
  double shownAt_ = 0;
  object_ref notice_;
};
