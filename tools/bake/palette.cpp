/*
 * Holds the colour table of the game's levels and looks up a row by scene name. The table is built
 * once, on the first call of either public function, and then shared read-only, so callers get
 * references that stay valid until the program ends. Lookup is a linear scan that falls back to a
 * fixed row, so it has no failure result.
 */
#include "palette.hpp"

namespace bake {

namespace {
// Fills a palette from positional arguments. The twelve colours in a row share one type, so two
// swapped values still compile and only show up in the pictures; keep the order of the parameters,
// the table's columns and the assignments in step.
palette Make(std::string scene, std::string title, theme look, uint32_t skyTop, uint32_t skyBottom, uint32_t horizon,
             uint32_t far, uint32_t mid, uint32_t near, uint32_t ground, uint32_t groundAccent, uint32_t accent,
             uint32_t accent2, uint32_t metal, uint32_t glow, bool indoor, bool vehicles) {
  palette p;
  p.scene = std::move(scene);
  p.title = std::move(title);
  p.look = look;
  p.skyTop = Hex(skyTop);
  p.skyBottom = Hex(skyBottom);
  p.horizon = Hex(horizon);
  p.far = Hex(far);
  p.mid = Hex(mid);
  p.near = Hex(near);
  p.ground = Hex(ground);
  p.groundAccent = Hex(groundAccent);
  p.accent = Hex(accent);
  p.accent2 = Hex(accent2);
  p.metal = Hex(metal);
  p.glow = Hex(glow);
  p.indoor = indoor;
  p.vehicles = vehicles;
  return p;
}
}  // namespace

const std::vector<palette>& Levels() {
  // Each row ends with two flags the column heads leave out: indoor, then vehicles. For example,
  // "true, false" in the factory row is an indoor level whose world stands still. Row order
  // matters, since Palette picks its fallback by index.
  static const std::vector<palette> all = {
      //    scene            title            look            skyTop    skyBottom horizon   far       mid       near      ground    gAccent   accent    accent2   metal     glow
      Make("tutorial-level", "Tutorial Level", theme::dojo, 0x5fc4d8, 0xc9f1ea, 0xb4e6e0, 0x6fb8b4, 0x3f8f8f, 0x2b6a6e,
           0x3d8c8a, 0xf2e2b3, 0xff8a3d, 0xf5d547, 0x5a7d88, 0xfff2b0, false, false),
      Make("factory", "Factory", theme::factory, 0x4a6fa8, 0x9cc0e0, 0xa8c6e2, 0x7a9cc4, 0x6285b0, 0x4a6a94, 0x3d5a80,
           0xf7c520, 0xf7c520, 0xe8492c, 0x6b86a6, 0xffe27a, true, false),
      Make("loading-dock", "Loading Dock", theme::dock, 0x35588a, 0xf4c08c, 0xeab892, 0xa89cb2, 0x8e88a6, 0x6a6888,
           0x425b7c, 0xffcf33, 0xffcf33, 0x35b3c9, 0x7890ad, 0xffe690, true, false),
      Make("road-train", "Road Train", theme::road, 0x5a3a78, 0xf0a880, 0xe0a0a0, 0xb58aa8, 0x8a6490, 0x604a70,
           0x3b3a44, 0xf0e6d0, 0xff9b54, 0xb76fd6, 0x8a8896, 0xffd37a, false, true),
      Make("freight-yard", "Freight Yard", theme::rail, 0x2f6f78, 0xe3b48a, 0xcfae92, 0x8a7266, 0x8e4a2f, 0x5e3222,
           0x7a4a32, 0x2ab0a4, 0xd8642f, 0x2ab0a4, 0x8f7d72, 0xffd38a, false, false),
      Make("freight-train", "Freight Train", theme::rail, 0x3c8fc8, 0xd9f0f2, 0xc4dfe6, 0x7f9cb8, 0x5f8a58, 0x3f5e3a,
           0x6e4634, 0x2ab0a4, 0xc8552a, 0x28a89c, 0x8c7a70, 0xffd990, false, true),
      Make("whaves", "Whaves", theme::sea, 0x24407a, 0xff9e5e, 0xf7a86f, 0x6b5f8f, 0x3d4f86, 0x26335e, 0x5a4a44,
           0x2e7fc0, 0xff8a3a, 0x2e9fd6, 0x74849a, 0xffd27a, false, false),
      Make("cargo-ship", "Cargo Ship", theme::sea, 0x1f3a78, 0xffa766, 0xf4ad78, 0x6c6494, 0x33508a, 0x1f3466,
           0x2f4a7a, 0x2e7fc0, 0xff7d36, 0x3aa7e0, 0x7a8aa0, 0xffd88a, false, true),
      Make("shipyard", "Shipyard", theme::sea, 0x2a3f7a, 0xf59a6a, 0xe9a27c, 0x6a608c, 0x3b4c82, 0x24335c, 0x4f5566,
           0x2e86c4, 0xff9342, 0xf2c14e, 0x7c8aa0, 0xffd27a, false, false),
      Make("semi-trucks", "Semi Trucks", theme::road, 0x40387a, 0xe09ab4, 0xd4a6c4, 0xa888ba, 0x8a6ca4, 0x5e4a7e,
           0x34323c, 0xe9e1c8, 0xff7b54, 0x9f6cf0, 0x8b8898, 0xffc86a, false, true),
      Make("warehouse", "Warehouse", theme::warehouse, 0x76563a, 0xd4a468, 0xdcae74, 0xbc9464, 0x98724c, 0x664a30,
           0x4a3a2c, 0xffb13b, 0xffa530, 0xc2452d, 0x7d6a58, 0xffc25a, true, false),
      Make("bonus-level", "Bonus Level", theme::bonus, 0x6b3f12, 0xd9a441, 0xd0a050, 0xb08040, 0x9a6a1e, 0x6e4a14,
           0x8a5e1a, 0xffe066, 0xffd43b, 0xfff3b0, 0xb0a48c, 0xfff1a8, true, false),
  };
  return all;
}

// Matches the scene name exactly, including case: "road-train" finds its row, while the title
// "Road Train" does not.
const palette& Palette(const std::string& scene) {
  for (auto& p : Levels())
    if (p.scene == scene) return p;
  // An unknown or empty name gets index 1, the factory row. A row inserted or moved ahead of it
  // would silently change this fallback.
  return Levels()[1];
}

}  // namespace bake
