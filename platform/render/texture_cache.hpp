#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// Pictures decoded from their PNG and kept per file for the life of one SDL renderer. The
// pictures of a scene about to be loaded are decoded ahead on one decoder thread (a few a frame on
// a build without threads) and uploaded a few a frame, so that play never waits for a decode; a
// picture first asked for while drawing is decoded there and then, with one log line. A file that
// cannot be read is reported once and then draws nothing.
class texture_cache {
 public:
  explicit texture_cache(SDL_Renderer* r) : renderer_(r) {}
  ~texture_cache();
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;

  SDL_Texture* Get(const std::string& file);
  size_t size() const { return textures_.size(); }
  // Bytes of the pictures on the device (four a pixel), for the memory report.
  size_t bytes() const { return bytes_; }
  bool Has(const std::string& file) const { return textures_.count(file) != 0; }
  // Every picture on the device with its bytes, by file name.
  std::vector<std::pair<std::string, size_t>> held() const;

  // Makes every file ready now: what the decoder has done is uploaded, the rest decoded here.
  void Preload(const std::vector<std::string>& files);
  // Releases every picture whose file is neither in `keep` nor asked for by DecodeInBackground
  // since the last FinishWanted (its `shared` files only through `keep`).
  void Retain(const std::set<std::string>& keep);
  // Makes ready every file DecodeInBackground was asked for (the scene they were for is loaded),
  // its shared files only where `inUse` names them.
  void FinishWanted(const std::set<std::string>& inUse);
  // Queues the files for decoding while frames go on (the next scene's pictures during a fade).
  // The files replace those of an earlier request not yet finished. `shared` files are decoded
  // where missing as well, but kept by the next Retain only if its `keep` names them: the
  // current scene holds some of them, and they are not the next scene's. `later` files (the
  // scene after the next) are decoded after the others and kept, but not waited for by
  // FinishWanted: they stay asked for until the next request.
  void DecodeInBackground(std::vector<std::string> files, std::vector<std::string> shared = {},
                          std::vector<std::string> later = {});
  // Once a frame: uploads a few decoded pictures (and decodes a few where there is no thread),
  // and gives freed memory back to the system once nothing is being decoded.
  void Pump();
  // Pictures decoded while drawing (not made ready ahead), for tests and benchmarks.
  int decodedDuringPlay() const { return decodedDuringPlay_; }

 private:
  SDL_Texture* Upload(const std::string& file, SDL_Surface* s);
  // Takes `file` out of the decoder's hands: its surface if decoded (waiting while it is being
  // decoded); nullptr if not decoded, `known` telling whether the decoder had it at all.
  SDL_Surface* Claim(const std::string& file, bool& known);
  void DecoderLoop();

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  std::set<std::string> wanted_;   // asked for ahead: kept by the next Retain
  std::set<std::string> shared_;   // asked for ahead, kept only while in use
  std::set<std::string> later_;    // asked for ahead of the scene after the next
  std::set<std::string> dropped_;  // shared files no longer held, being decoded: not uploaded

  // Shared with the decoder thread.
  std::mutex m_;
  std::condition_variable wake_, done_;
  std::deque<std::string> queue_;
  std::string decoding_;
  std::unordered_map<std::string, SDL_Surface*> decoded_;
  bool stop_ = false;
  std::thread decoder_;

  int decodedDuringPlay_ = 0;
  bool trimDue_ = false;  // memory was freed: handed back to the system at the next quiet Pump
  size_t bytes_ = 0;
  std::string lastFile_;  // consecutive sprites mostly share a picture
  SDL_Texture* lastTexture_ = nullptr;
};
