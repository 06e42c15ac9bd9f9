#pragma once
// An allocator that keeps large arrays on large memory pages where the system offers them.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace fa::tracker {

// Arrays of hundreds of megabytes (the feature index of a large database) are kept on large
// memory pages where the system offers them, so a random read does not also miss the
// address cache. Smaller arrays are allocated as usual. A resize leaves new elements
// uninitialised (default-initialised) rather than zeroed: the arrays are filled right after,
// often on several threads, and zeroing hundreds of megabytes first on one thread would
// cost as much as filling them.
template <class T>
struct LargeArrayAllocator {
  using value_type = T;
  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t n);
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

template <class T>
using LargeArray = std::vector<T, LargeArrayAllocator<T>>;

// Untyped halves of the allocator, so the element types need no explicit instantiation.
void* allocate_large(std::size_t bytes);
void free_large(void* p, std::size_t bytes);

template <class T>
T* LargeArrayAllocator<T>::allocate(std::size_t n) {
  return static_cast<T*>(allocate_large(n * sizeof(T)));
}

template <class T>
void LargeArrayAllocator<T>::deallocate(T* p, std::size_t n) {
  free_large(p, n * sizeof(T));
}

}  // namespace fa::tracker
