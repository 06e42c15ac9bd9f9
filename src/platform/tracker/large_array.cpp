/*
 * Allocates blocks of 2 MiB and up aligned to that size, smaller ones with ordinary operator new.
 */
#include "platform/tracker/large_array.hpp"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace fa::tracker {
namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

}  // namespace

void* allocate_large(std::size_t bytes) {
  if (bytes < kLargePage) return ::operator new(bytes);
  // aligned_alloc expects a multiple of the alignment: 3 MiB becomes 4 MiB.
  const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* p = std::aligned_alloc(kLargePage, rounded);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(p, rounded, MADV_HUGEPAGE);  // only advice: without large pages all still works
#endif
  return p;
}

// `bytes` must be the size first requested, as it alone picks the matching release.
void free_large(void* p, std::size_t bytes) {
  if (bytes < kLargePage)
    ::operator delete(p);
  else
    std::free(p);
}

}  // namespace fa::tracker
