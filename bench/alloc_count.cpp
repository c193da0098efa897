// Counts heap allocations by standing in for glibc's malloc family: every library's call
// lands here and goes on to glibc's own allocator. A sanitizer brings its own malloc, so a
// sanitized build counts nothing.
#include "bench/alloc_count.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// Touched by its own thread alone, so it needs no atomic operation.
thread_local std::uint64_t tAllocs = 0;

#ifndef FD_NO_ALLOC_COUNT

// The stacks seen while tracing, in a fixed table: the hook cannot allocate.
constexpr int kTraceDepth = 24;
constexpr int kTraceSlots = 4096;
// One distinct call stack and how often it allocated. A count of 0 marks a free slot, and only the
// first depth entries of frames are filled.
struct TraceSlot {
  void* frames[kTraceDepth];
  int depth;
  std::uint64_t count;
};
TraceSlot gSlots[kTraceSlots];
std::atomic<bool> gTracing{false};
// Held by Record while it searches or changes gSlots and gTraceLost.
std::atomic_flag gTraceLock = ATOMIC_FLAG_INIT;
std::uint64_t gTraceLost = 0;
thread_local bool tInHook = false;

// Files the current call stack in the table: a known stack has its count raised, a new one takes
// the first free slot on its probe path.
void Record() {
  // If backtrace allocates, that call comes back here through malloc. tInHook ends the recursion
  // before it reaches the lock, which this thread could otherwise wait on forever; the allocation
  // is still in the totals.
  if (!gTracing.load(std::memory_order_relaxed) || tInHook) return;
  tInHook = true;
  void* frames[kTraceDepth];
  const int depth = backtrace(frames, kTraceDepth);
  // Hashes the return addresses in order, so equal stacks start probing at the same slot.
  std::size_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
  while (gTraceLock.test_and_set(std::memory_order_acquire)) {
  }
  bool placed = false;
  for (int probe = 0; probe < kTraceSlots && !placed; ++probe) {
    // Probing wraps at the end of the table: a start at slot 4095 goes on to 0, then 1. No slot is
    // freed during a trace, so reaching an empty one proves that the stack is not yet stored.
    TraceSlot& s = gSlots[(h + static_cast<std::size_t>(probe)) % kTraceSlots];
    if (s.count == 0) {
      std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
      s.depth = depth;
      s.count = 1;
      placed = true;
    } else if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) == 0) {
      ++s.count;
      placed = true;
    }
  }
  // Every slot holds some other stack, so this allocation is only tallied as lost.
  if (!placed) ++gTraceLost;
  gTraceLock.clear(std::memory_order_release);
  tInHook = false;
}

// Runs before the real allocator is called, so a request that then fails is counted too.
void Count() {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  ++tAllocs;
  Record();
}
#endif
}  // namespace

namespace fdbench {

#ifdef FD_NO_ALLOC_COUNT
bool AllocCountAvailable() { return false; }
#else
bool AllocCountAvailable() { return true; }
#endif
std::uint64_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }
std::uint64_t AllocCountThisThread() { return tAllocs; }

#ifdef FD_NO_ALLOC_COUNT
void AllocTraceBegin() {}
void AllocTraceEnd(const char*) {}
#else

void AllocTraceBegin() {
  if (!std::getenv("FD_ALLOC_TRACE")) return;
  {
    // backtrace loads its unwinder on first use, which allocates: do that outside the trace.
    void* warm[2];
    backtrace(warm, 2);
  }
  // Zeroed counts make every slot free again, so an earlier trace does not leak into this one.
  std::memset(static_cast<void*>(gSlots), 0, sizeof gSlots);
  gTraceLost = 0;
  std::fprintf(stderr, "== allocation trace begins\n");
  // Switched on last, so that nothing this function allocates itself is traced.
  gTracing.store(true);
}

void AllocTraceEnd(const char* label) {
  // Stops the recording before the report allocates anything, and returns silently when no trace
  // was begun.
  if (!gTracing.exchange(false)) return;
  // Slot indexes are sorted in place of the bulky slots; static keeps the array off the stack.
  static int order[kTraceSlots];
  int n = 0;
  for (int i = 0; i < kTraceSlots; ++i)
    if (gSlots[i].count) order[n++] = i;
  std::sort(order, order + n, [](int a, int b) { return gSlots[a].count > gSlots[b].count; });
  std::fprintf(stderr, "== allocation stacks: %s (%d stacks, %llu lost)\n", label, n,
               static_cast<unsigned long long>(gTraceLost));
  for (int k = 0; k < n; ++k) {
    const TraceSlot& s = gSlots[order[k]];
    std::fprintf(stderr, "-- %llu allocations\n", static_cast<unsigned long long>(s.count));
    // Writes straight to descriptor 2 without calling malloc, unlike backtrace_symbols, which
    // returns an allocated array.
    backtrace_symbols_fd(const_cast<void* const*>(s.frames), s.depth, 2);
  }
}
#endif

}  // namespace fdbench

#ifndef FD_NO_ALLOC_COUNT
extern "C" {
// glibc's own entry points. Calling malloc from the replacements below would only re-enter them.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

// operator new and every library's malloc end here.
void* malloc(std::size_t n) noexcept {
  Count();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  Count();
  return __libc_calloc(n, size);
}
// Each call counts as one allocation, even when the block shrinks or stays where it is.
void* realloc(void* p, std::size_t n) noexcept {
  Count();
  return __libc_realloc(p, n);
}
// Over-aligned operator new comes this way.
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
  Count();
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
  Count();
  void* p = __libc_memalign(align, n);
  // posix_memalign reports failure through its return value, and *out is left untouched.
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#endif
