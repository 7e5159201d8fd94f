#pragma once
#include "platform/api.hpp"

// The pause of a level: the pause button, Escape (and the web page's back gesture, which the page
// turns into Escape), and the engine's own pause all bring up the panel and freeze the level
// scene; Resume lets it go where it stood, Quit spends the life a death would and goes to the
// title. It lives with the level controller because its working window is the controller's: from
// the end of the intro camera move until the round is over or the level finished.
//
// On the root of the pause template, which runs when frozen; the template's buttons carry a
// `pause_button` that hands their clicks here.
class pause_control : public behaviour {
 public:
  bool paused = false;
  bool quitting = false;   // Quit was chosen: the level stays frozen through the fade out
  object_ref pauseButton;  // found by name under this object at set-up
  object_ref pausePanel;

  void SetUp() override;
  void FrameStep() override;
  void OnEnginePause() override;

  // Whether the level may be paused now.
  static bool Available();
  void Pause();
  void Resume();
  void Quit();
  void Toggle();

  ZANTELO_FIELDS(paused, quitting, pauseButton, pausePanel)

 private:
  void ShowPanel(bool on);
};

// A button of the pause template: "pauseButton" pauses (or resumes), "pauseResume", "pauseQuit".
class pause_button : public behaviour {
 public:
  void OnClick() override;
};
