#include "platform/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/log.hpp"
#include "platform/core/threads.hpp"

namespace {
// Uploads a frame may make of decoded pictures, and decodes a build without threads may make.
constexpr int kUploadsPerFrame = 4;
// A frame's uploads stop past this many bytes: a software device copies every byte in the frame.
constexpr size_t kUploadBytesPerFrame = size_t(8) << 20;
constexpr int kDecodesPerFrame = 2;

size_t TextureBytes(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  return size_t(w) * size_t(h) * 4;
}
}  // namespace

texture_cache::~texture_cache() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (decoder_.joinable()) decoder_.join();
  for (auto& [file, s] : decoded_)
    if (s) SDL_FreeSurface(s);
  for (auto& [file, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

std::vector<std::pair<std::string, size_t>> texture_cache::held() const {
  std::vector<std::pair<std::string, size_t>> out;
  for (const auto& [file, t] : textures_)
    if (t) out.emplace_back(file, TextureBytes(t));
  std::sort(out.begin(), out.end());
  return out;
}

void texture_cache::DecoderLoop() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) {
      SDL_TLSCleanup();  // SDL keeps this thread's error text, which it frees only for its own threads
      return;
    }
    decoding_ = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    SDL_Surface* s = IMG_Load(decoding_.c_str());
    lock.lock();
    decoded_[decoding_] = s;
    decoding_.clear();
    done_.notify_all();
  }
}

void texture_cache::DecodeInBackground(std::vector<std::string> files, std::vector<std::string> shared,
                                       std::vector<std::string> later) {
  std::lock_guard<std::mutex> lock(m_);
  // One scene comes next: a newer request (a level entered straight after the splash asked for
  // the title) drops what only the older one wanted and the decoder has not started.
  wanted_.clear();
  shared_.clear();
  later_.clear();
  std::set<std::string> now(files.begin(), files.end());
  for (std::string& f : shared)
    if (!now.count(f)) {
      now.insert(f);
      shared_.insert(f);
      files.push_back(std::move(f));
    }
  for (std::string& f : later)
    if (!now.count(f)) {
      now.insert(f);
      later_.insert(f);
      files.push_back(std::move(f));
    }
  std::erase_if(queue_, [&](const std::string& f) { return !now.count(f); });
  std::erase_if(dropped_, [&](const std::string& f) { return now.count(f) != 0; });
  for (std::string& f : files) {
    if (!shared_.count(f) && !later_.count(f)) wanted_.insert(f);
    if (Has(f) || decoded_.count(f) || f == decoding_ || std::find(queue_.begin(), queue_.end(), f) != queue_.end())
      continue;
    queue_.push_back(std::move(f));
  }
  // One decoder for the cache's whole life: its allocations stay in one malloc arena instead of
  // each burst of threads leaving arenas of its own behind.
  if (kCanStartThreads && !queue_.empty() && !decoder_.joinable()) decoder_ = std::thread([this] { DecoderLoop(); });
  wake_.notify_one();
}

void texture_cache::Pump() {
  std::vector<std::pair<std::string, SDL_Surface*>> ready;
  {
    std::lock_guard<std::mutex> lock(m_);
    if (!kCanStartThreads)
      for (int i = 0; i < kDecodesPerFrame && !queue_.empty(); ++i) {
        std::string f = std::move(queue_.front());
        queue_.pop_front();
        decoded_[f] = IMG_Load(f.c_str());
      }
    size_t bytes = 0;
    for (auto it = decoded_.begin();
         it != decoded_.end() && int(ready.size()) < kUploadsPerFrame && bytes < kUploadBytesPerFrame;) {
      if (it->second) bytes += size_t(it->second->w) * size_t(it->second->h) * 4;
      ready.emplace_back(it->first, it->second);
      it = decoded_.erase(it);
    }
  }
  for (auto& [file, s] : ready)
    if (!Has(file) && !dropped_.erase(file)) Upload(file, s);
    else if (s) SDL_FreeSurface(s);
  if (!ready.empty()) trimDue_ = true;
#if defined(__GLIBC__)
  // The last of a batch is on the device, or a scene change let pictures go: the freed memory
  // goes back to the system instead of staying in the heap for the rest of the run. Here, a frame
  // after the change rather than in its frame, and once the decoder is idle.
  if (!trimDue_) return;
  {
    std::lock_guard<std::mutex> lock(m_);
    if (!queue_.empty() || !decoded_.empty() || !decoding_.empty()) return;
  }
  trimDue_ = false;
  malloc_trim(0);
#endif
}

SDL_Surface* texture_cache::Claim(const std::string& file, bool& known) {
  std::unique_lock<std::mutex> lock(m_);
  if (auto q = std::find(queue_.begin(), queue_.end(), file); q != queue_.end()) {
    queue_.erase(q);
    known = true;
    return nullptr;  // not started: the caller decodes it
  }
  done_.wait(lock, [&] { return decoding_ != file; });
  dropped_.erase(file);  // drawn after all
  known = false;
  if (auto d = decoded_.find(file); d != decoded_.end()) {
    SDL_Surface* s = d->second;
    decoded_.erase(d);
    known = true;
    return s;
  }
  return nullptr;
}

SDL_Texture* texture_cache::Upload(const std::string& file, SDL_Surface* s) {
  SDL_Texture* t = nullptr;
  if (s) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    bytes_ += TextureBytes(t);
  } else LogLine("cannot load the picture " + file + ": " + SDL_GetError());
  textures_[file] = t;
  return t;
}

void texture_cache::Preload(const std::vector<std::string>& files) {
  std::vector<std::string> todo;
  for (const std::string& f : files) {
    if (Has(f) || std::find(todo.begin(), todo.end(), f) != todo.end()) continue;
    bool known = false;
    if (SDL_Surface* s = Claim(f, known)) Upload(f, s);
    else todo.push_back(f);
  }
  if (todo.empty()) return;
  // What the decoder had not reached is decoded here, side by side on a few threads: the scene
  // is about to be shown.
  std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < todo.size(); i = next++) decoded[i] = IMG_Load(todo[i].c_str());
  };
  const size_t threads =
      kCanStartThreads ? std::min<size_t>(todo.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4))
                       : 1;
  std::vector<std::thread> pool;
  for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < todo.size(); ++i) Upload(todo[i], decoded[i]);
  // The decoding's scratch memory goes back to the system at the next frame.
  trimDue_ = true;
}

void texture_cache::FinishWanted(const std::set<std::string>& inUse) {
  // Shared pictures nothing holds now (the slots were filled anew at the load) are left; the
  // rest are finished with the scene's. What the scene after it wants goes on decoding and is
  // kept by the next Retain.
  std::vector<std::string> files(wanted_.begin(), wanted_.end());
  {
    std::lock_guard<std::mutex> lock(m_);
    for (const std::string& f : shared_) {
      if (inUse.count(f)) {
        files.push_back(f);
        continue;
      }
      std::erase(queue_, f);
      if (auto d = decoded_.find(f); d != decoded_.end()) {
        if (d->second) SDL_FreeSurface(d->second);
        decoded_.erase(d);
      } else if (f == decoding_) {
        dropped_.insert(f);  // let go when the decoder hands it over
      }
    }
  }
  Preload(files);
  wanted_ = std::move(later_);
  later_.clear();
  shared_.clear();
}

void texture_cache::Retain(const std::set<std::string>& keep) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep.count(it->first) || wanted_.count(it->first) || later_.count(it->first)) {
      ++it;
      continue;
    }
    shared_.erase(it->first);
    if (it->second) {
      bytes_ -= TextureBytes(it->second);
      SDL_DestroyTexture(it->second);
      trimDue_ = true;
    }
    it = textures_.erase(it);
  }
  lastFile_.clear();
  lastTexture_ = nullptr;
}

SDL_Texture* texture_cache::Get(const std::string& file) {
  if (!lastFile_.empty() && file == lastFile_) return lastTexture_;
  auto it = textures_.find(file);
  if (it == textures_.end()) {
    bool known = false;
    SDL_Surface* s = Claim(file, known);
    if (!s) {
      // Not made ready ahead: the frame waits for the decode.
      LogLine("decoded during play: " + file);
      ++decodedDuringPlay_;
      s = IMG_Load(file.c_str());
    }
    Upload(file, s);
    it = textures_.find(file);
  }
  lastFile_ = file;
  lastTexture_ = it->second;
  return it->second;
}
