#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

// Heap blocks kept for reuse: a block given back goes to a free list of its size and serves the
// next request of that size, so that objects made and dropped again and again (widgets, node
// actions and their parts) cost no heap allocation once as many as ever lived at once have been
// made. Kept blocks are never returned to the system. Safe from any thread.
namespace recycled_blocks {

// Sizes are kept in steps of the default alignment up to kLargest; larger blocks go straight
// to the heap.
inline constexpr std::size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
inline constexpr std::size_t kLargest = 4096;

struct FreeLists {
  struct Block {
    Block* next;
  };
  std::mutex mutex;
  std::array<Block*, kLargest / kStep> heads{};

  // Never destroyed, so that a block given back while statics are torn down finds its list.
  static FreeLists& instance() {
    static FreeLists* const kept = new FreeLists;
    return *kept;
  }
  // 1..kStep bytes are class 0, and so on; zero bytes take the smallest.
  static std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }
};

inline void* take(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = FreeLists::classOf(bytes);
  {
    FreeLists& lists = FreeLists::instance();
    std::lock_guard lock(lists.mutex);
    if (FreeLists::Block* block = lists.heads[c]) {
      lists.heads[c] = block->next;
      return block;
    }
  }
  return ::operator new((c + 1) * kStep);
}

inline void give(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = FreeLists::classOf(bytes);
  FreeLists& lists = FreeLists::instance();
  std::lock_guard lock(lists.mutex);
  lists.heads[c] = new (block) FreeLists::Block{lists.heads[c]};
}

}  // namespace recycled_blocks

// A standard allocator over the recycled blocks, for containers and `std::allocate_shared`.
template <class T>
struct RecyclingAllocator {
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= recycled_blocks::kStep, "over-aligned types are not kept");
    return static_cast<T*>(recycled_blocks::take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { recycled_blocks::give(p, n * sizeof(T)); }

  template <class U>
  friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept {
    return true;
  }
};
