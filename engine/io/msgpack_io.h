#pragma once
// MessagePack for network messages and compact saves, converted from and to Json, and the
// length-prefixed framing that carries those messages over a TCP stream.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace engine {

// Arrays and maps nested deeper than this are refused when reading.
inline constexpr int kMsgpackMaxDepth = 128;
// The largest frame payload; a bigger length prefix means the stream is broken.
inline constexpr std::size_t kMaxFrameBytes = 1024 * 1024;

std::vector<std::uint8_t> MsgpackFromJson(const Json& value);
// One whole MessagePack value, or nullopt with the reason (logged when `error` is null).
// Map keys must be strings; trailing bytes after the value are an error.
std::optional<Json> JsonFromMsgpack(std::span<const std::uint8_t> bytes,
                                    std::string* error = nullptr);

// Appends a u32 little-endian byte count and the payload. A payload over kMaxFrameBytes is
// not sent (logged): the other end would drop the connection over it.
void FramePack(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> payload);

// Cuts a byte stream, fed in whatever pieces it arrives in, back into frame payloads.
class FrameReader {
 public:
  void Feed(std::span<const std::uint8_t> bytes);
  // The next whole payload, or nullopt when it has not all arrived (or the stream failed).
  std::optional<std::vector<std::uint8_t>> Next();
  // A frame was too big; nothing more comes out until Reset().
  bool Failed() const { return failed_; }
  void Reset();

 private:
  std::vector<std::uint8_t> pending_;
  std::size_t start_ = 0;  // first unread byte of pending_
  bool failed_ = false;
};

}  // namespace engine
