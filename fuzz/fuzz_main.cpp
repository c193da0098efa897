// One libFuzzer program per reader; FD_FUZZ_TARGET names the function (see tests/fuzz).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fdfuzz::QuietLog(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fdfuzz::FD_FUZZ_TARGET(data, size);
  return 0;
}
