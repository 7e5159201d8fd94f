#include "palette.hpp"

namespace bake {

namespace {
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
palette AtNight(palette p) {
  p.night = true;
  return p;
}
palette InRain(palette p) {
  p.rain = true;
  return p;
}
}  // namespace

const std::vector<palette>& Levels() {
  static const std::vector<palette> all = {
      //    scene            title            look            skyTop    skyBottom horizon   far       mid       near
      //    ground    gAccent   accent    accent2   metal     glow
      Make("tutorial-level", "Tutorial Level", theme::dojo, 0x5fc4d8, 0xc9f1ea, 0xb4e6e0, 0x6fb8b4, 0x3f8f8f, 0x2b6a6e,
           0x3d8c8a, 0xf2e2b3, 0xff8a3d, 0xf5d547, 0x5a7d88, 0xfff2b0, false, false),
      Make("factory", "Factory", theme::factory, 0x4a6fa8, 0x9cc0e0, 0xa8c6e2, 0x7a9cc4, 0x6285b0, 0x4a6a94, 0x3d5a80,
           0xf7c520, 0xf7c520, 0xe8492c, 0x6b86a6, 0xffe27a, true, false),
      Make("loading-dock", "Loading Dock", theme::dock, 0x35588a, 0xf4c08c, 0xeab892, 0xa89cb2, 0x8e88a6, 0x6a6888,
           0x425b7c, 0xffcf33, 0xffcf33, 0x35b3c9, 0x7890ad, 0xffe690, true, false),
      // A hazy, blazing afternoon in the outback: a white-gold sky over terracotta mesas.
      Make("road-train", "Road Train", theme::road, 0xeeac4c, 0xfff2c8, 0xffe4ae, 0xd88a5a, 0xb0603c, 0x7a4030,
           0x3b3a44, 0xf0e6d0, 0xff9b54, 0xb76fd6, 0x8a8896, 0xffd37a, false, true),
      Make("freight-yard", "Freight Yard", theme::rail, 0x2f6f78, 0xe3b48a, 0xcfae92, 0x8a7266, 0x8e4a2f, 0x5e3222,
           0x7a4a32, 0x2ab0a4, 0xd8642f, 0x2ab0a4, 0x8f7d72, 0xffd38a, false, false),
      Make("freight-train", "Freight Train", theme::rail, 0x3c8fc8, 0xd9f0f2, 0xc4dfe6, 0x7f9cb8, 0x5f8a58, 0x3f5e3a,
           0x6e4634, 0x2ab0a4, 0xc8552a, 0x28a89c, 0x8c7a70, 0xffd990, false, true),
      Make("whaves", "Whaves", theme::sea, 0x24407a, 0xff9e5e, 0xf7a86f, 0x6b5f8f, 0x3d4f86, 0x26335e, 0x5a4a44,
           0x2e7fc0, 0xff8a3a, 0x2e9fd6, 0x74849a, 0xffd27a, false, false),
      // Night at sea: a moon over the swell, the island light sweeping, the ship's lamps lit.
      AtNight(Make("cargo-ship", "Cargo Ship", theme::sea, 0x060a20, 0x22386a, 0x2a4274, 0x1e2a52, 0x18244c, 0x101838,
                   0x2f4a7a, 0x1d4f86, 0xff7d36, 0x3aa7e0, 0x7a8aa0, 0xffe9a0, false, true)),
      // A grey, rainy morning in the yard: low cloud, wet steel and the yellow goliath crane.
      InRain(Make("shipyard", "Shipyard", theme::sea, 0x6c7c88, 0xccd5da, 0xbac5cb, 0x8a99a4, 0x627383, 0x3f4d5a,
                  0x54585e, 0x3f7796, 0xff9342, 0xf2c14e, 0x7c8aa0, 0xfff0c0, false, false)),
      // The city at twilight: towers against a magenta afterglow, neon signs and street lamps lit.
      Make("semi-trucks", "Semi Trucks", theme::road, 0x2a1040, 0xff7a8c, 0xf0708a, 0x9a4a86, 0x6a3070, 0x42204e,
           0x2a2a32, 0xe9e1c8, 0xff4fa0, 0x3fe0ff, 0x6b6878, 0xffd86a, false, true),
      // A cold hall at night under green-white strip lights: wet concrete, steel racks, amber hazard paint.
      Make("warehouse", "Warehouse", theme::warehouse, 0x1e2c34, 0x5a7a76, 0x6a8a84, 0x4e6a68, 0x3a5454, 0x283c40,
           0x3a3f44, 0xffb13b, 0xffb13b, 0xc2452d, 0x7d8a90, 0xd8fff0, true, false),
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
