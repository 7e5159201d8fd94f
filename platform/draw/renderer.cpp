/*
 * Supplies a renderer that draws nothing and reports every screenshot as failed, keeping the base
 * class's answers for the rest.
 */
#include "platform/draw/renderer.hpp"

namespace {
class null_renderer final : public renderer {
 public:
  void Draw(scene&) override {}
  bool SaveScreenshot(scene&, const std::filesystem::path&, int) override { return false; }
};
}  // namespace

std::unique_ptr<renderer> MakeNullRenderer() { return std::make_unique<null_renderer>(); }
