#pragma once
// Storage of one size kept when freed and handed to the next allocation of that size, for
// objects that come and go all through play. Game thread only. Make one with `new` and never
// destroy it: objects may still be freed at exit.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class KeptBlocks {
 public:
  KeptBlocks(std::size_t blockSize, std::size_t keptMax) : size_(blockSize), max_(keptMax) {
    kept_.reserve(keptMax);
  }
  void* Take(std::size_t size) {
    if (size != size_ || kept_.empty()) return ::operator new(size);
    void* p = kept_.back();
    kept_.pop_back();
    return p;
  }
  void Give(void* p, std::size_t size) noexcept {
    if (size == size_ && kept_.size() < max_)
      kept_.push_back(p);  // reserved: never grows
    else
      ::operator delete(p);
  }

 private:
  std::size_t size_, max_;
  std::vector<void*> kept_;
};

}  // namespace engine
