#include "platform/core/block_pool.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace block_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);  // every block keeps this alignment
constexpr std::size_t kLargest = 1024;                     // bigger ones go to the system
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunk = 64 * 1024;

struct free_block {
  free_block* next;
};

// The chunks of every thread, so that they stay reachable (and so not reported as leaks).
struct chunk_store {
  std::mutex lock;
  std::vector<std::unique_ptr<std::byte[]>> chunks;
};
chunk_store& Chunks() {
  static chunk_store* store = new chunk_store;  // never destroyed: blocks may be freed at exit
  return *store;
}

std::byte* NewChunk() {
  auto chunk = std::make_unique<std::byte[]>(kChunk);
  std::byte* p = chunk.get();
  chunk_store& s = Chunks();
  std::lock_guard<std::mutex> hold(s.lock);
  s.chunks.push_back(std::move(chunk));
  return p;
}

struct thread_lists {
  std::array<free_block*, kClasses> heads{};
};
thread_local thread_lists lists;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  free_block*& head = lists.heads[c];
  if (!head) {
    // Carve a fresh chunk into blocks of this size.
    const std::size_t block = (c + 1) * kGrain;
    std::byte* p = NewChunk();
    const std::size_t count = kChunk / block;
    for (std::size_t i = count; i-- > 0;) {
      auto* b = reinterpret_cast<free_block*>(p + i * block);
      b->next = head;
      head = b;
    }
  }
  free_block* b = head;
  head = b->next;
  return b;
}

void Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(p, size);
    return;
  }
  auto* b = static_cast<free_block*>(p);
  free_block*& head = lists.heads[ClassOf(size)];
  b->next = head;
  head = b;
}

}  // namespace block_pool
