#include "app/screenshot.hpp"

#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine.hpp"

bool CaptureScreenshot(engine& e, const std::filesystem::path& file, int scale) {
  if (!e.renderer().SaveScreenshot(e.scene(), file, scale)) {
    LogLine("could not write the screenshot " + file.string());
    return false;
  }
  return true;
}
