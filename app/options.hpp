#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can say. See Usage() for the meaning of each option.
struct app_options {
  bool help = false;
  bool headless = false;
  int64_t frames = -1;  // headless: frames to step (-1: until the game quits, or 600)
  double fps = 60;      // headless fixed step
  bool fpsGiven = false;
  bool realtime = false;  // headless: no faster than the fixed step in real time
  uint64_t seed = 0;      // 0: seeded from the clock
  bool seedGiven = false;
  std::string dataDir;
  std::string scene = "splash";
  bool sceneGiven = false;
  std::string inputFile;
  std::string recordFile;
  int screenWidth = 1280, screenHeight = 720;
  bool screenGiven = false;  // --screen or --size (else an input script's size is taken)
  std::string clock;
  std::string dump;
  int64_t dumpEvery = 0;
  std::string screenshot;
  int64_t screenshotAt = -1;  // -1: the last frame
  bool fullscreen = false;
  bool mute = false;
  std::string assetDir;
  std::string contentDir;
  bool autoplay = false;        // the autoplay plays, through the input layer
  int autoplayLevels = 0;       // stop after this many levels won (or no lives left); 0: never
  double autoplayMinutes = 0;   // stop after this many minutes of real time; 0: never
  bool autoplayBrowse = false;  // the autoplay also visits the store and quits now and then
};

// Parses argv; on a mistake returns nothing and fills `error` with one line.
std::optional<app_options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
