/*
 * Runs the pause on two flags, paused and quitting, which Pause, Resume and Quit test before
 * acting, so repeated calls have no effect. The button, Escape and the engine's own pause all end
 * in these methods, which change the flag, the scene's freeze and the panel together. Quit leaves
 * the freeze on, and from then on Resume refuses, so Escape cannot bring the level back during the
 * way out.
 */
#include "level/pause_control.hpp"

#include "level/game_control.hpp"
#include "platform/io/input.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/save_keys.hpp"
#include "state/scene_flow.hpp"
#include "state/signals.hpp"

namespace {
// Depth first, so the first match in tree order wins when names repeat; the root itself is not
// tested, and null means no match.
scene_object* Under(scene_object& root, const char* name) {
  for (transform* c : root.transform().children()) {
    if (c->object().name() == name) return &c->object();
    if (scene_object* deeper = Under(c->object(), name)) return deeper;
  }
  return nullptr;
}

void SetInteractable(scene_object* o, bool on) {
  if (ui_button* b = o ? o->FindBehaviour<ui_button>() : nullptr) b->interactable = on;
}
}  // namespace

void pause_control::SetUp() {
  pauseButton = Under(object(), "pauseButton");
  pausePanel = Under(object(), "pausePanel");
  ShowPanel(false);
}

bool pause_control::Available() {
  return game_control::canStart && !game_control::roundOver && !game_control::levelFinished;
}

void pause_control::FrameStep() {
  // Once the round is over the death or success panel has the screen.
  if (scene_object* b = pauseButton.get()) {
    b->SetEnabled(!game_control::roundOver && !game_control::levelFinished);
    // The button must stay usable while paused, because a second click on it resumes.
    SetInteractable(b, (Available() || paused) && !quitting);
  }
  if (Input().KeyDown("escape")) Toggle();
}

void pause_control::OnEnginePause() {
  // Focus lost or the page hidden during play: the panel is up on return.
  Pause();
}

void pause_control::Toggle() {
  if (paused) Resume();
  else Pause();
}

void pause_control::Pause() {
  if (paused || !Available()) return;
  paused = true;
  Engine().scene().RequestFreeze(true);
  ShowPanel(true);
}

void pause_control::Resume() {
  if (!paused || quitting) return;
  paused = false;
  Engine().scene().RequestFreeze(false);
  ShowPanel(false);
}

void pause_control::Quit() {
  if (!paused || quitting) return;
  // Set before the life is spent, so a second click on Quit returns early and cannot cost another
  // life.
  quitting = true;
  SpendLife();
  SendGameSignal(signal_names::quitLevel);
  for (const char* name : {"pauseResume", "pauseQuit"}) SetInteractable(Under(object(), name), false);
}

void pause_control::ShowPanel(bool on) {
  if (scene_object* panel = pausePanel.get()) panel->SetEnabled(on);
}

void pause_button::OnClick() {
  pause_control* control = nullptr;
  // The search starts at the button itself and climbs through its parents, so the button may sit
  // at any depth below the control.
  for (scene_object* o = &object(); o && !control; o = o->parent()) control = o->FindBehaviour<pause_control>();
  if (!control) return;
  const std::string& name = object().name();
  if (name == "pauseButton") control->Toggle();
  else if (name == "pauseResume") control->Resume();
  else if (name == "pauseQuit") control->Quit();
  else return;
  // The click's sound runs through the freeze with the panel.
  if (scene_object* s = PlayOneShot(game_fix::sound_hitWood, transform().position())) s->SetRunsWhenFrozen(true);
}
