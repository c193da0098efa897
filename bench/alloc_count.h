#pragma once
// Heap allocations made by the whole program (the game, SDL and every other library), for the
// benchmarks that must allocate nothing per frame in steady state.
#include <cstdint>

namespace fdbench {

// False where the counter cannot be had (a sanitized build owns malloc).
bool AllocCountAvailable();
// Every malloc, calloc, realloc and operator new so far, from any thread.
std::uint64_t AllocCount();

}  // namespace fdbench
