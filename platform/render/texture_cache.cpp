/*
 * Turns picture files into SDL textures and keeps them by file name, a null texture standing for a
 * file that failed. A file passes through up to three stages: surfaces the background thread is
 * filling, surfaces waiting in decoded_, and finished textures in textures_. Worker threads only
 * decode; the maps are touched and textures made by the calling thread, which must be the
 * renderer's. CollectBackground joins the thread and is the one way from the first stage to the
 * second, while Get and Preload finish the journey through Upload.
 */
#include "platform/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/threads.hpp"

texture_cache::~texture_cache() {
  // Destroying a std::thread that is still joinable ends the program, and the join also brings its
  // surfaces into decoded_ to be freed below.
  CollectBackground();
  for (auto& [file, s] : decoded_)
    if (s) SDL_FreeSurface(s);
  for (auto& [file, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

void texture_cache::DecodeInBackground(std::vector<std::string> files) {
  // Without a thread the decoding would only move the stall from the scene change to now.
  if (!kCanStartThreads) return;
  // Only one batch runs at a time, so this waits for an earlier one before its vectors and thread
  // are reused.
  CollectBackground();
  std::vector<std::string> todo;
  for (std::string& f : files)
    if (!Has(f) && !decoded_.count(f) && std::find(todo.begin(), todo.end(), f) == todo.end()) todo.push_back(std::move(f));
  if (todo.empty()) return;
  backgroundFiles_ = std::move(todo);
  // Sized before the thread starts: it writes into existing slots and the vector never reallocates
  // under it.
  backgroundSurfaces_.assign(backgroundFiles_.size(), nullptr);
  background_ = std::thread([this] {
    for (size_t i = 0; i < backgroundFiles_.size(); ++i) backgroundSurfaces_[i] = IMG_Load(backgroundFiles_[i].c_str());
  });
}

void texture_cache::CollectBackground() {
  if (!background_.joinable()) return;
  background_.join();
  for (size_t i = 0; i < backgroundFiles_.size(); ++i) {
    SDL_Surface*& slot = decoded_[backgroundFiles_[i]];
    if (slot) SDL_FreeSurface(slot);
    slot = backgroundSurfaces_[i];
  }
  backgroundFiles_.clear();
  backgroundSurfaces_.clear();
}

// Takes ownership of `s` and frees it. A null surface still gets an entry, so the failure is
// logged once and not retried until Retain drops the entry.
SDL_Texture* texture_cache::Upload(const std::string& file, SDL_Surface* s) {
  SDL_Texture* t = nullptr;
  if (s) {
    t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  else LogLine("cannot load the picture " + file + ": " + SDL_GetError());
  textures_.emplace(file, t);
  return t;
}

void texture_cache::Preload(const std::vector<std::string>& files) {
  CollectBackground();
  std::vector<std::string> todo;
  for (const std::string& f : files) {
    if (Has(f) || std::find(todo.begin(), todo.end(), f) != todo.end()) continue;
    if (auto d = decoded_.find(f); d != decoded_.end()) {
      Upload(f, d->second);
      decoded_.erase(d);
      continue;
    }
    todo.push_back(f);
  }
  if (todo.empty()) return;
  // Decoding (the slow part) runs on worker threads; textures are made here, on the thread that
  // owns the renderer.
  std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, and each worker writes only its own
    // slots, so no lock is needed.
    for (size_t i = next++; i < todo.size(); i = next++) decoded[i] = IMG_Load(todo[i].c_str());
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. The calling thread works too:
  // three files on eight cores start two extra threads.
  const size_t threads = std::min<size_t>(todo.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
  std::vector<std::thread> pool;
  for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < todo.size(); ++i) Upload(todo[i], decoded[i]);
}

void texture_cache::Retain(const std::set<std::string>& keep) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second) SDL_DestroyTexture(it->second);
    it = textures_.erase(it);
  }
  // The remembered texture may be one of those just destroyed.
  lastFile_.clear();
  lastTexture_ = nullptr;
}

SDL_Texture* texture_cache::Get(const std::string& file) {
  if (!lastFile_.empty() && file == lastFile_) return lastTexture_;
  auto it = textures_.find(file);
  if (it == textures_.end()) {
    // Waits for the whole batch rather than decode the same file twice; a file outside the batch
    // is decoded below without waiting.
    if (background_.joinable() &&
        std::find(backgroundFiles_.begin(), backgroundFiles_.end(), file) != backgroundFiles_.end())
      CollectBackground();
    SDL_Surface* s = nullptr;
    if (auto d = decoded_.find(file); d != decoded_.end()) {
      s = d->second;
      decoded_.erase(d);
    } else {
      s = IMG_Load(file.c_str());
    }
    Upload(file, s);
    it = textures_.find(file);
  }
  lastFile_ = file;
  lastTexture_ = it->second;
  return it->second;
}
