#pragma once
#include <set>
#include <thread>
#include <string>
#include <vector>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// Pictures loaded from their PNG on first use and kept per file for the life of one SDL renderer.
// A file that cannot be read is reported once and then draws nothing.
class texture_cache {
 public:
  explicit texture_cache(SDL_Renderer* r) : renderer_(r) {}
  ~texture_cache();
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;

  SDL_Texture* Get(const std::string& file);
  size_t size() const { return textures_.size(); }
  bool Has(const std::string& file) const { return textures_.count(file) != 0; }

  // Loads the files not yet loaded, decoding them side by side on a few threads (a scene change
  // must not decode a whole scene's pictures one after another in one frame).
  void Preload(const std::vector<std::string>& files);
  // Releases every picture whose file is not in `keep`.
  void Retain(const std::set<std::string>& keep);
  // Starts decoding the files on a thread of their own while frames go on (the next scene's
  // pictures during the splash); Preload and Get take the results.
  void DecodeInBackground(std::vector<std::string> files);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  SDL_Texture* Upload(const std::string& file, SDL_Surface* s);
  // Waits for the background decoding and keeps what it decoded for the next Get or Preload.
  void CollectBackground();
  std::thread background_;
  std::vector<std::string> backgroundFiles_;
  std::vector<SDL_Surface*> backgroundSurfaces_;  // written by the thread, read after the join
  std::unordered_map<std::string, SDL_Surface*> decoded_;  // decoded, not yet made textures
  std::string lastFile_;  // consecutive sprites mostly share a picture
  SDL_Texture* lastTexture_ = nullptr;
};
