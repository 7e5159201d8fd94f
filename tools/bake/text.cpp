/*
 * Measures UTF-8 text and adds its outlines to a cairo path, reading glyphs through stb_truetype.
 * Font loads a face on first use and keeps it for the life of the process; the measuring and
 * drawing functions share it and return a fixed result when no file loads. TextPath uses TextWidth
 * to place its start, so both must step by the same advances and kerning.
 */
#include "text.hpp"

#include <stb/stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "kit.hpp"

namespace bake {

namespace {

// After stbtt_InitFont, info points into data, so data must stay unchanged while info is in use.
struct loaded_font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

// The lead byte gives the number of following bytes, each adding six bits. For hex C3 A9, extra is
// 1, the masked lead is 3, and 3 shifted by six with 29 added gives E9. A sequence cut off by the
// end of the string yields the bits read so far.
std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = uint8_t(s[i]);
    uint32_t cp = c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

// The lock covers lookup and load, so concurrent callers load a face once. Slots are never erased,
// which keeps the returned reference valid; a failed face keeps its slot too and is not tried
// again.
const loaded_font& Font(face f) {
  static std::mutex m;
  static std::map<face, std::unique_ptr<loaded_font>> fonts;
  std::lock_guard<std::mutex> lock(m);
  auto& slot = fonts[f];
  if (!slot) {
    slot = std::make_unique<loaded_font>();
    for (auto& file : FontFiles(f)) {
      std::ifstream in(file, std::ios::binary);
      if (!in) continue;
      slot->data.assign(std::istreambuf_iterator<char>(in), {});
      int offset = stbtt_GetFontOffsetForIndex(slot->data.data(), 0);
      if (offset >= 0 && stbtt_InitFont(&slot->info, slot->data.data(), offset)) {
        slot->ok = true;
        break;
      }
    }
    if (!slot->ok) std::fprintf(stderr, "bake: no font file found for face %d\n", int(f));
  }
  return *slot;
}

}  // namespace

const std::vector<std::string>& FontFiles(face f) {
  static const std::vector<std::string> display = {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  static const std::vector<std::string> text = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  static const std::vector<std::string> textBold = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  return f == face::display ? display : f == face::text ? text : textBold;
}

double TextWidth(face f, const std::string& utf8, double size) {
  const loaded_font& font = Font(f);
  if (!font.ok) return 0;
  double scale = stbtt_ScaleForMappingEmToPixels(&font.info, 1) * size;
  auto cps = Decode(utf8);
  double w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&font.info, int(cps[i]), &adv, &lsb);
    w += adv * scale;
    if (i + 1 < cps.size()) w += stbtt_GetCodepointKernAdvance(&font.info, int(cps[i]), int(cps[i + 1])) * scale;
  }
  return w;
}

double CapHeight(face f) {
  const loaded_font& font = Font(f);
  if (!font.ok) return 0.7;
  int x0, y0, x1, y1;
  if (!stbtt_GetCodepointBox(&font.info, 'H', &x0, &y0, &x1, &y1)) return 0.7;
  return y1 * stbtt_ScaleForMappingEmToPixels(&font.info, 1);
}

bool TextPath(canvas& c, face f, const std::string& utf8, double x, double y, double size, double align) {
  const loaded_font& font = Font(f);
  if (!font.ok) return false;
  cairo_t* cr = c.cr();
  double scale = stbtt_ScaleForMappingEmToPixels(&font.info, 1) * size;
  // With x 10, width 4 and align 0.5 the pen starts at 8.
  double pen = x - align * TextWidth(f, utf8, size);
  auto cps = Decode(utf8);
  for (size_t i = 0; i < cps.size(); ++i) {
    stbtt_vertex* v = nullptr;
    int n = stbtt_GetCodepointShape(&font.info, int(cps[i]), &v);
    double cx = 0, cy = 0;
    for (int k = 0; k < n; ++k) {
      double px = pen + v[k].x * scale, py = y + v[k].y * scale;
      switch (v[k].type) {
        case STBTT_vmove:
          // A new contour closes the one before it; the last is closed after the loop.
          if (k) cairo_close_path(cr);
          cairo_move_to(cr, px, py);
          break;
        case STBTT_vline: cairo_line_to(cr, px, py); break;
        case STBTT_vcurve: {
          double qx = pen + v[k].cx * scale, qy = y + v[k].cy * scale;
          // Cairo takes cubic curves, so each control point lies two thirds of the way from an end
          // to the quadratic one: ends 0 and 6 with control 3 give 2 and 4.
          cairo_curve_to(cr, cx + 2.0 / 3 * (qx - cx), cy + 2.0 / 3 * (qy - cy), px + 2.0 / 3 * (qx - px),
                         py + 2.0 / 3 * (qy - py), px, py);
          break;
        }
        case STBTT_vcubic:
          cairo_curve_to(cr, pen + v[k].cx * scale, y + v[k].cy * scale, pen + v[k].cx1 * scale, y + v[k].cy1 * scale,
                         px, py);
          break;
      }
      cx = px;
      cy = py;
    }
    if (n) cairo_close_path(cr);
    stbtt_FreeShape(&font.info, v);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&font.info, int(cps[i]), &adv, &lsb);
    pen += adv * scale;
    if (i + 1 < cps.size()) pen += stbtt_GetCodepointKernAdvance(&font.info, int(cps[i]), int(cps[i + 1])) * scale;
  }
  return true;
}

}  // namespace bake
