#pragma once
// A growable byte buffer with one cursor, for network messages and binary files. Numbers are
// little-endian whatever the host. A read past the end sets Failed() and returns 0 (or ""),
// and the failure sticks: every later read returns 0 until ClearFailed().
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(std::span<const std::uint8_t> bytes);

  // Writes go at the cursor, overwriting and then growing the buffer.
  void WriteU8(std::uint8_t v);
  void WriteU16(std::uint16_t v);
  void WriteU32(std::uint32_t v);
  void WriteS32(std::int32_t v);
  void WriteU64(std::uint64_t v);
  void WriteF32(float v);
  void WriteF64(double v);
  // u16 byte count, then the bytes; longer strings are cut at 65535 bytes (logged).
  void WriteString(std::string_view s);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int32_t ReadS32();
  std::uint64_t ReadU64();
  float ReadF32();
  double ReadF64();
  std::string ReadString();

  // Seeking past the end stops at the end and sets Failed().
  void Seek(std::size_t pos);
  std::size_t Tell() const { return pos_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  const std::uint8_t* Data() const { return bytes_.data(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  bool Failed() const { return failed_; }
  void ClearFailed() { failed_ = false; }
  // Empties the buffer, keeping its memory for reuse.
  void Clear();

 private:
  void Put(std::uint64_t v, int bytes);
  // False (and failed) when `bytes` are not all there.
  bool Take(std::uint64_t& v, int bytes);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace engine
