/*
 * Stores and reads back numbers, strings and raw bytes through one cursor shared by reads and
 * writes. Integer and float writes go through Put, and their reads through Take, which fixes the
 * byte order in one place. A failed read moves the cursor to the end and sets the sticky flag, so
 * a caller can read a whole message and check Failed() once. Writes ignore that flag.
 */
#include "engine/io/buffer.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/log.h"

namespace engine {

ByteBuffer::ByteBuffer(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

// Lowest byte first: 0x1234 as two bytes is stored 34 12. The buffer only grows by what is
// lacking: with size 4 and cursor 3, a U16 makes it 5.
void ByteBuffer::Put(std::uint64_t v, int bytes) {
  const std::size_t n = static_cast<std::size_t>(bytes);
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  for (std::size_t i = 0; i < n; ++i) bytes_[pos_ + i] = static_cast<std::uint8_t>(v >> (8 * i));
  pos_ += n;
}

bool ByteBuffer::Take(std::uint64_t& v, int bytes) {
  const std::size_t n = static_cast<std::size_t>(bytes);
  // Zeroed before the check because the Read methods pass an uninitialized v and return it even on
  // failure.
  v = 0;
  if (failed_ || Remaining() < n) {
    failed_ = true;
    pos_ = bytes_.size();
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += n;
  return true;
}

void ByteBuffer::WriteU8(std::uint8_t v) { Put(v, 1); }
void ByteBuffer::WriteU16(std::uint16_t v) { Put(v, 2); }
void ByteBuffer::WriteU32(std::uint32_t v) { Put(v, 4); }
void ByteBuffer::WriteS32(std::int32_t v) { Put(static_cast<std::uint32_t>(v), 4); }
void ByteBuffer::WriteU64(std::uint64_t v) { Put(v, 8); }
// The bit pattern is stored, not a converted number: 1.0f is 0x3F800000, written 00 00 80 3F.
void ByteBuffer::WriteF32(float v) { Put(std::bit_cast<std::uint32_t>(v), 4); }
void ByteBuffer::WriteF64(double v) { Put(std::bit_cast<std::uint64_t>(v), 8); }

void ByteBuffer::WriteString(std::string_view s) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint16_t>::max();
  if (s.size() > kMax) {
    LogLine("buffer: string of " + std::to_string(s.size()) + " bytes cut to " +
            std::to_string(kMax));
    s = s.substr(0, kMax);
  }
  // The cut above guarantees that the size fits in 16 bits.
  WriteU16(static_cast<std::uint16_t>(s.size()));
  WriteBytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

// `bytes` must not view this buffer's own storage, since the resize may move it.
void ByteBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (pos_ + bytes.size() > bytes_.size()) bytes_.resize(pos_ + bytes.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ += bytes.size();
}

std::uint8_t ByteBuffer::ReadU8() {
  std::uint64_t v;
  Take(v, 1);
  return static_cast<std::uint8_t>(v);
}

std::uint16_t ByteBuffer::ReadU16() {
  std::uint64_t v;
  Take(v, 2);
  return static_cast<std::uint16_t>(v);
}

std::uint32_t ByteBuffer::ReadU32() {
  std::uint64_t v;
  Take(v, 4);
  return static_cast<std::uint32_t>(v);
}

std::int32_t ByteBuffer::ReadS32() { return static_cast<std::int32_t>(ReadU32()); }

std::uint64_t ByteBuffer::ReadU64() {
  std::uint64_t v;
  Take(v, 8);
  return v;
}

float ByteBuffer::ReadF32() { return std::bit_cast<float>(ReadU32()); }

double ByteBuffer::ReadF64() { return std::bit_cast<double>(ReadU64()); }

std::string ByteBuffer::ReadString() {
  // A failed length read also gives 0, so the flag is tested too; a genuine 0 returns "" without
  // failing.
  const std::size_t n = ReadU16();
  if (failed_ || Remaining() < n) {
    // A length that overruns means the message is cut short: nothing of it is trusted.
    failed_ = true;
    pos_ = bytes_.size();
    return {};
  }
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return s;
}

// Going back doesn't clear an earlier failure. The clamp keeps pos_ within the size, without which
// Remaining() would wrap round to a huge number.
void ByteBuffer::Seek(std::size_t pos) {
  if (pos > bytes_.size()) {
    failed_ = true;
    pos = bytes_.size();
  }
  pos_ = pos;
}

void ByteBuffer::Clear() {
  bytes_.clear();
  pos_ = 0;
  failed_ = false;
}

}  // namespace engine
