#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// Texts rendered once by SDL2_ttf (white, so any colour can tint them when drawn) and kept while
// they are in use. Fonts are opened once per file and resized as needed (a text whose scale is
// eased would otherwise hold a font, and its open file, per pixel size it passes through).
class text_cache {
 public:
  enum class align { left, center, right };
  struct rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit text_cache(SDL_Renderer* r);
  ~text_cache();
  text_cache(const text_cache&) = delete;
  text_cache& operator=(const text_cache&) = delete;

  // `wrapWidth` in pixels (0: one line per line of the text).
  rendered Get(const std::string& fontFile, int pixelSize, const std::string& text, int wrapWidth, align a);
  // Drops texts not drawn for a while (a clock text makes a new one every second); past
  // kMaxKept it keeps only the texts drawn this frame (a countdown makes one every frame).
  void EndFrame();
  size_t size() const { return texts_.size(); }
  static constexpr size_t kMaxKept = 64;

 private:
  struct entry {
    rendered r;
    int64_t lastUsed = 0;
  };
  struct font_entry {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  TTF_Font* Font(const std::string& file, int pixelSize);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  int64_t frame_ = 0;
  std::unordered_map<std::string, font_entry> fonts_;
  std::unordered_map<std::string, entry> texts_;
  std::set<std::string> reported_;
};
