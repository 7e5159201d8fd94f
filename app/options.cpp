/*
 * Reads the command line into an app_options, or refuses it with one line of text. ParseOptions
 * wraps Parse, which walks argv from left to right, so a repeated option takes its later value.
 * Numbers, sizes and clock times are checked as they are met, and the first mistake ends the walk.
 * The scene name is checked after the loop. The seedGiven, sceneGiven, screenGiven and fpsGiven
 * flags record that the user chose a value, which run_script::Load needs to tell a real
 * disagreement with a script from a mere default.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/io/wall_clock.hpp"

namespace {
// The whole text must be the number: "12" passes, while "12x", "" and " 12" fail. A minus sign is
// refused for unsigned types such as the seed. On "12x" the out value has already become 12, so
// callers must not use it after a false result.
template <class T>
bool Number(const char* text, T& out) {
  auto end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end;
}
// WxH exactly; from_chars rejects numbers out of int's range (sscanf's %d has no defined result).
bool Size(const char* text, int& w, int& h) {
  // Both sides are read into locals, so w and h change together or not at all.
  const char* end = text + std::strlen(text);
  int pw = 0, ph = 0;
  // For "1280x720" this stops at the x and the next call reads 720 up to the end. For "1280" it
  // stops at the end of the text, and the size is refused.
  auto [x, ec1] = std::from_chars(text, end, pw);
  if (ec1 != std::errc() || x == end || *x != 'x') return false;
  auto [p, ec2] = std::from_chars(x + 1, end, ph);
  if (ec2 != std::errc() || p != end || pw < 64 || ph < 64 || pw > 16384 || ph > 16384) return false;
  w = pw;
  h = ph;
  return true;
}
}  // namespace

const char* Usage() {
  // The defaults quoted in this text are typed by hand. The size, scene and frame rate really come
  // from app_options, and the 600 frames from RunHeadless, so a change there has to be repeated
  // here.
  return "usage: zantelo [options]\n"
         "  --help                 show this help\n"
         "  --fullscreen           start in full screen (F11 toggles)\n"
         "  --window               start in a window (the default)\n"
         "  --size WxH             window size in pixels (default 1280x720)\n"
         "  --mute                 start with sound muted (M toggles)\n"
         "  --data-dir DIR         where the save lives (default $XDG_DATA_HOME/zantelo)\n"
         "  --seed S               seed of the random source\n"
         "  --scene NAME           first scene to load (default splash)\n"
         "  --clock T              pretend the wall clock starts at T (2026-03-01T09:30:00[+02:00])\n"
         "  --input FILE           scripted input, first line '# zantelo-input WxH y-down', then one event a\n"
         "                         line: '<frame> press|release|move X Y', '<frame> key|keyup NAME'; X and Y\n"
         "                         are pixels from the top left, as in a screenshot; the run takes the\n"
         "                         size WxH (another --screen/--size is refused: swipes do not scale);\n"
         "                         a file without the first line is read with y up from the bottom\n"
         "  --record FILE          write the run's input in the same format, headed by what a replay\n"
         "                         needs (seed, scene, clock - pinned at the start when not given -,\n"
         "                         fixed step, starting save; a window run\n"
         "                         also writes each frame's time step): --input FILE alone replays it\n"
         "                         exactly, in a fresh data folder; an option that disagrees is refused\n"
         "  --autoplay             the autoplay plays (from the title, or from --scene), by touches\n"
         "  --autoplay-levels N    with --autoplay: stop once N levels are won or no life is left\n"
         "  --autoplay-minutes M   with --autoplay: stop after M minutes of real time (soaks)\n"
         "  --autoplay-browse      with --autoplay: also visit the store and quit a level now and then\n"
         "  --screenshot FILE      write a PNG of the screen (headless too)\n"
         "  --screenshot-at FRAME  the frame to capture (default: the last)\n"
         "  --frames N             stop after N frames (default: a record's last frame, else 600\n"
         "                         headless; a window otherwise runs until closed)\n"
         "  --dump FILE            write the state of the scene as JSON at the end\n"
         "  --dump-every K         also write the state every K frames, one file each, the frame number\n"
         "                         before the extension (d.json: d-600.json, d-1200.json, ...)\n"
         "headless runs:\n"
         "  --headless             run without window or sound, fixed frame time\n"
         "  --fps F                frames per second of the fixed step (default 60)\n"
         "  --realtime             step no faster than real time, as on a device (saves, waits)\n"
         "  --screen WxH           screen size in pixels (default 1280x720)\n"
         "  --assets DIR           baked asset folder (default: the build's)\n"
         "  --content DIR          content folder (default: the source tree's)\n";
}

namespace {
// Declared early so that ParseOptions can call it. Both unnamed namespace blocks in a source file
// are the same namespace, so this matches the definition further down.
std::optional<app_options> Parse(int argc, char** argv, std::string& error);
}  // namespace

std::optional<app_options> ParseOptions(int argc, char** argv, std::string& error) {
  auto o = Parse(argc, argv, error);
  // An argument echoed in a message must not break the one line (or the terminal) it is shown on.
  if (!o) error = OneLine(error);
  return o;
}

namespace {
// Expects error to be empty on entry, because several branches below take a non-empty error to
// mean that value() has already explained the problem.
std::optional<app_options> Parse(int argc, char** argv, std::string& error) {
  app_options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. As the last argument, "--scene" has nothing after it: error is filled and null comes
    // back, which callers must test before using the text.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    const char* v = nullptr;
    // Asking for help does not end the walk, so a mistake later on the line is still reported in
    // its place.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--window") o.fullscreen = false;
    else if (a == "--mute") o.mute = true;
    else if (a == "--realtime") o.realtime = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--autoplay-browse") o.autoplayBrowse = true;
    else if (a == "--autoplay-minutes") {
      // value() has filled error by the time it returns null, so there is nothing to add here.
      if (!(v = value())) return std::nullopt;
      char* end = nullptr;
      o.autoplayMinutes = std::strtod(v, &end);
      // Written as a negated range so that "nan", which strtod accepts, is refused too: both of
      // its comparisons are false. The comma in the return sets error first and then yields the
      // empty result.
      if (*end || !(o.autoplayMinutes >= 0 && o.autoplayMinutes <= 100000))
        return error = "--autoplay-minutes needs a number of minutes", std::nullopt;
    } else if (a == "--autoplay-levels") {
      // The order matters: value() is tested first, so Number is not handed a null. With no
      // argument left, error keeps "needs a value"; with "2x" it is still empty and gets the
      // message below.
      if (!(v = value()) || !Number(v, o.autoplayLevels) || o.autoplayLevels < 0)
        return error = error.empty() ? "--autoplay-levels needs a whole number, 0 or more" : error, std::nullopt;
    } else if (a == "--frames") {
      if (!(v = value()) || !Number(v, o.frames) || o.frames < 0)
        return error = error.empty() ? "--frames needs a whole number, 0 or more" : error, std::nullopt;
    } else if (a == "--fps") {
      if (!(v = value())) return std::nullopt;
      char* end = nullptr;
      o.fps = std::strtod(v, &end);
      // The lower bound also keeps the headless step, 1 / fps, finite: the step lies between 0.001
      // and 1 second. Empty text reads as 0 and falls outside the range.
      if (*end || !(o.fps >= 1 && o.fps <= 1000)) return error = "--fps needs a number from 1 to 1000", std::nullopt;
      // Lets run_script::Load refuse a script recorded at another rate; without the flag the
      // script's rate would silently replace this one.
      o.fpsGiven = true;
    } else if (a == "--seed") {
      if (!(v = value()) || !Number(v, o.seed))
        return error = error.empty() ? "--seed needs a whole number" : error, std::nullopt;
      // The flag, not the value, marks a chosen seed, so "--seed 0" is honoured as 0 and not drawn
      // from the clock.
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!(v = value())) return std::nullopt;
      // An empty folder would quietly become the default one and its save.
      if (!*v) return error = "--data-dir needs a folder", std::nullopt;
      o.dataDir = v;
    } else if (a == "--scene") {
      if (!(v = value())) return std::nullopt;
      o.scene = v;
      o.sceneGiven = true;
    } else if (a == "--input") {
      if (!(v = value())) return std::nullopt;
      o.inputFile = v;
    } else if (a == "--record") {
      if (!(v = value())) return std::nullopt;
      o.recordFile = v;
    } else if (a == "--screen" || a == "--size") {
      // Both names set the same two fields. "1280x32" is refused because one side is under 64, and
      // the fields then keep their earlier values.
      if (!(v = value()) || !Size(v, o.screenWidth, o.screenHeight))
        return error = error.empty() ? a + " needs WxH with each side from 64 to 16384, e.g. 1280x720" : error,
               std::nullopt;
      o.screenGiven = true;
    } else if (a == "--clock") {
      if (!(v = value())) return std::nullopt;
      // The probe tests the text and is dropped at the end of this statement. What is kept is the
      // text itself, which run_script::Load compares with a script's clock and MakeEngineOptions
      // passes on.
      if (wall_clock probe; !probe.ParseOverride(v))
        return error =
                   "--clock needs a time like 2026-03-01T09:30:00, 2026-03-01T09:30:00Z or 2026-03-01T09:30:00+02:00",
               std::nullopt;
      o.clock = v;
    } else if (a == "--dump") {
      if (!(v = value())) return std::nullopt;
      o.dump = v;
    } else if (a == "--dump-every") {
      // Zero is allowed and turns the periodic dumps off; run_outputs tests for it before dividing
      // by the value.
      if (!(v = value()) || !Number(v, o.dumpEvery) || o.dumpEvery < 0)
        return error = error.empty() ? "--dump-every needs a whole number, 0 or more" : error, std::nullopt;
    } else if (a == "--screenshot") {
      if (!(v = value())) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--screenshot-at") {
      // Frames count from 1: a frame 0 would never come.
      if (!(v = value()) || !Number(v, o.screenshotAt) || o.screenshotAt < 1)
        return error = error.empty() ? "--screenshot-at needs a frame number, 1 or more" : error, std::nullopt;
    } else if (a == "--assets") {
      if (!(v = value())) return std::nullopt;
      o.assetDir = v;
    } else if (a == "--content") {
      if (!(v = value())) return std::nullopt;
      o.contentDir = v;
    } else {
      // Bare words land here as well, since the program takes no positional arguments: "level1" is
      // reported as an unknown option.
      error = "unknown option " + a + " (try --help)";
      return std::nullopt;
    }
  }
  // Scene names are looked up under content/scenes; they never name a path.
  if (o.scene.empty() || o.scene.find('/') != std::string::npos || o.scene.find("..") != std::string::npos)
    return error = "--scene takes a scene name, not a path", std::nullopt;
  return o;
}
}  // namespace
