#pragma once
// What the menu behaviours share: panel materials (open = white, closed = clear), the interface
// scale, and the wait texts that may only show while their wait runs.
#include <string>

#include "platform/api.hpp"
#include "state/wall_clock_waits.hpp"

class ui_text;
class ui_image;

// A panel counts as closed when its material is missing or fully clear.
bool PanelClosed(const material_ptr& m);
// Fully open: opacity 1 (the panels that fade in take no clicks until then).
bool PanelFullyOpen(const material_ptr& m);
void OpenPanel(const material_ptr& m);
void ClosePanel(const material_ptr& m);
void SetPanelOpacity(const material_ptr& m, float opacity);

// The six panels shared by the title and the level scenes (store, power-ups, out of lives,
// purchase complete, ads not available, maximum ads).
bool LevelPanelsClosed();
void CloseLevelPanels();

// The screen-space canvas "CanvasScreenspace" drawn at screen height / 768 x 1.4, so the
// interface keeps its size relative to the screen's height on every phone.
float InterfaceScale();
void ScaleInterface();

// `text` while the wait for `target` still runs, else "" (also without a target): a wait that has passed gives a
// difference with a negative year, which must never be shown.
std::string RunningWaitText(const time_array* target, const std::string& text);
// The line under the ads panels: the wait for more videos while the allowance refills.
std::string AdsWaitLine();

// The persistent object's waits (null-safe: no persistent object, no wait).
const time_array* LifeRegenTime();
const time_array* AdResetTime();
const time_array* PowerupExpireTime(int slot);

// Texts and images found by object name (null when absent).
ui_text* TextNamed(const std::string& name);
ui_image* ImageNamed(const std::string& name);
