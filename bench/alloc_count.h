#pragma once
// Heap allocations made by the whole program (the game, SDL and every other library), for the
// benchmarks that must allocate nothing per frame in steady state.
#include <cstdint>

namespace fdbench {

// False where the counter cannot be had (a sanitized build owns malloc).
bool AllocCountAvailable();
// Every malloc, calloc, realloc and operator new so far, from any thread.
std::uint64_t AllocCount();
// Those made by the calling thread.
std::uint64_t AllocCountThisThread();

// With FD_ALLOC_TRACE set in the environment, the call stacks of the allocations made between
// AllocTraceBegin and AllocTraceEnd are gathered, and AllocTraceEnd prints the commonest to
// stderr under the label (addresses to hand to addr2line). Nothing happens without the variable.
void AllocTraceBegin();
void AllocTraceEnd(const char* label);

}  // namespace fdbench
