#pragma once
// Small blocks for what the scene makes and drops by the thousand (objects, components, the
// physics world's records): a free list per size, so removing a crowd returns its blocks in a
// few instructions each instead of walking malloc's bins (which, freeing tens of thousands of
// neighbours in a row, keeps merging them and grows worse than linearly).
//
// Blocks are kept per thread and never go back to the system: a level's crowd is reused by the
// next. A block freed on another thread joins that thread's list, which is safe because the
// chunks live until the program ends. Under the address sanitizer every block is an ordinary
// allocation, so a use after removal is still caught.
#include <cstddef>
#include <new>

namespace block_pool {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

// Gives a class (and everything derived from it) pooled storage. The size delete is told is
// the size of the object's own class, as long as the destructor is virtual or the class final.
#define ZANTELO_POOLED                                                                                \
  static void* operator new(std::size_t size) { return ::block_pool::Allocate(size); }                \
  static void operator delete(void* p, std::size_t size) noexcept { ::block_pool::Free(p, size); }    \
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); } \
  static void operator delete(void* p, std::size_t size, std::align_val_t a) noexcept { ::operator delete(p, size, a); }

}  // namespace block_pool
