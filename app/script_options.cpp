#include "app/script_options.hpp"

#include "platform/core/log.hpp"
#include "platform/io/input_script.hpp"

bool LoadInputScript(app_options& o, input_script& script, std::string& error) {
  if (o.inputFile.empty()) return true;
  if (!script.Load(o.inputFile, &error)) return false;
  if (!script.warning().empty()) LogLine(script.warning());
  if (const auto& s = script.screen()) {
    if (o.screenGiven && (s->width != o.screenWidth || s->height != o.screenHeight)) {
      error = o.inputFile + " was written for a " + std::to_string(s->width) + "x" + std::to_string(s->height) +
              " screen, not the " + std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight) +
              " asked for (leave out --screen/--size to take its size)";
      return false;
    }
    o.screenWidth = s->width;
    o.screenHeight = s->height;
  }
  return true;
}
