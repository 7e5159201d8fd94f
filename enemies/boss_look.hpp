#pragma once
// How a boss thug stands out from the horde: only its picture changes, never its body or box.
class scene_object;

// Grows the picture of a thug named as a boss, and lifts its health bar clear of the taller head;
// other thugs are left as they are.
void ShowBossLook(scene_object& thug, scene_object* sprite, scene_object* healthCanvas);
