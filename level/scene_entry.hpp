#pragma once
// Starting the game at any scene, as if it had come there from the first one.
#include <string>

class engine;

// Loads the first scene ("splash") far enough for its persistent object to start (the save record
// loaded, the catalogue built, the music voices in place), then loads `name` in its place. For a
// level scene that level becomes the current one: its series is chosen and the series' progress
// moves to the level within the round already reached, so the rest of the save is kept. Without
// a first scene, or when `name` is the first scene, `name` is loaded alone.
bool EnterScene(engine& e, const std::string& name);

// The series and position of the level whose scene is `name`; false for any other scene.
bool FindLevelScene(const std::string& name, int& series, int& level);
