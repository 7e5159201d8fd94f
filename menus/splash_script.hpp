#pragma once
#include "platform/api.hpp"

// On the first scene's cover sprite: starts the music, fades the splash picture in and out and
// moves on to the title.
class splash_script : public behaviour {
 public:
  void SetUp() override;

 private:
  routine SplashAnimation();
};
