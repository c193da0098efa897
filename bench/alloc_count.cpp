// Counts heap allocations by standing in for glibc's malloc family: every library's call
// lands here and goes on to glibc's own allocator. A sanitizer brings its own malloc, so a
// sanitized build counts nothing.
#include "bench/alloc_count.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FD_NO_ALLOC_COUNT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define FD_NO_ALLOC_COUNT 1
#endif
#endif

namespace {
std::atomic<std::uint64_t> gAllocs{0};
}  // namespace

namespace fdbench {

#ifdef FD_NO_ALLOC_COUNT
bool AllocCountAvailable() { return false; }
#else
bool AllocCountAvailable() { return true; }
#endif
std::uint64_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }

}  // namespace fdbench

#ifndef FD_NO_ALLOC_COUNT
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

// operator new and every library's malloc end here.
void* malloc(std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
}
#endif
