/*
 * Hands the capture to WriteScreenshot and returns its success unchanged.
 */
#include "app/screenshot.hpp"

#include "platform/draw/screenshot_file.hpp"

bool CaptureScreenshot(engine& e, const std::filesystem::path& file, int scale) {
  return WriteScreenshot(e, file, scale);
}
