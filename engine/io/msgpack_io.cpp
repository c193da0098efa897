/*
 * Converts Json values to MessagePack bytes and back, and cuts a byte stream into length-prefixed
 * frames. Pack walks a value recursively and appends to one vector. In the other direction the
 * unpacker builds its own object tree under size and depth limits, and ToJson copies that tree
 * into a Json that needs neither the input nor the tree afterwards. The framing knows nothing of
 * MessagePack: FramePack puts a four-byte length before a payload, and FrameReader takes chunks
 * through Feed and gives back whole payloads from Next, however the stream was split.
 */
#include "engine/io/msgpack_io.h"

#include <bit>
#include <exception>
#include <limits>
#include <msgpack.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// msgpack's packer wants a stream with write(); this one appends to our vector.
struct VectorSink {
  std::vector<std::uint8_t>& out;
  void write(const char* data, std::size_t size) {
    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(data),
               reinterpret_cast<const std::uint8_t*>(data) + size);
  }
};

// The packer and `sink` write to the same vector and the packer holds nothing back, so bytes
// pushed straight into `sink.out` land in the right place between packer calls.
void Pack(msgpack::packer<VectorSink>& pk, VectorSink& sink, const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      pk.pack_nil();
      break;
    case Json::value_t::boolean:
      if (v.get<bool>())
        pk.pack_true();
      else
        pk.pack_false();
      break;
    case Json::value_t::number_integer:
      pk.pack_int64(v.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      pk.pack_uint64(v.get<std::uint64_t>());
      break;
    case Json::value_t::number_float: {
      // msgpack's pack_double turns 2.0 into the integer 2; a float stays a float here.
      const auto bits = std::bit_cast<std::uint64_t>(v.get<double>());
      // The float 64 marker, then the eight bytes from the highest down: 2.0 has the bits
      // 0x4000000000000000 and becomes cb 40 followed by seven zero bytes.
      sink.out.push_back(0xcb);
      for (int shift = 56; shift >= 0; shift -= 8)
        sink.out.push_back(static_cast<std::uint8_t>(bits >> shift));
      break;
    }
    case Json::value_t::string: {
      const std::string& s = v.get_ref<const std::string&>();
      pk.pack_str(static_cast<std::uint32_t>(s.size()));
      pk.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
      break;
    }
    case Json::value_t::binary: {
      const auto& bin = v.get_binary();
      const auto size = static_cast<std::uint32_t>(bin.size());
      const char* data = reinterpret_cast<const char*>(bin.data());
      if (bin.has_subtype()) {
        // The extension type is a signed byte: subtype 200 goes out as -56, and ToJson's cast to
        // an unsigned byte makes it 200 again.
        pk.pack_ext(size, static_cast<std::int8_t>(bin.subtype()));
        pk.pack_ext_body(data, size);
      } else {
        pk.pack_bin(size);
        pk.pack_bin_body(data, size);
      }
      break;
    }
    case Json::value_t::array:
      pk.pack_array(static_cast<std::uint32_t>(v.size()));
      for (const Json& item : v) Pack(pk, sink, item);
      break;
    case Json::value_t::object:
      // The header holds the number of pairs, not of bytes, so exactly that many keys and values
      // must follow. Keys go out in insertion order, which the ordered object keeps.
      pk.pack_map(static_cast<std::uint32_t>(v.size()));
      for (const auto& [key, item] : v.get_ref<const Json::object_t&>()) {
        pk.pack_str(static_cast<std::uint32_t>(key.size()));
        pk.pack_str_body(key.data(), static_cast<std::uint32_t>(key.size()));
        Pack(pk, sink, item);
      }
      break;
  }
}

// The unpacker already refused anything deeper than kMsgpackMaxDepth, so this recursion is bounded.
bool ToJson(const msgpack::object& o, Json& out, std::string& error) {
  using msgpack::type::object_type;
  switch (o.type) {
    case object_type::NIL:
      out = nullptr;
      return true;
    case object_type::BOOLEAN:
      out = o.via.boolean;
      return true;
    case object_type::POSITIVE_INTEGER:
      // Signed when it fits, as the same number parsed from JSON text would be.
      if (o.via.u64 <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        out = static_cast<std::int64_t>(o.via.u64);
      else
        out = o.via.u64;
      return true;
    case object_type::NEGATIVE_INTEGER:
      out = o.via.i64;
      return true;
    // The unpacker widens a 32-bit float to double, so both kinds are read from f64; packed again,
    // either one takes the 64-bit form.
    case object_type::FLOAT32:
    case object_type::FLOAT64:
      out = o.via.f64;
      return true;
    // The bytes are copied without a UTF-8 check; JsonDump replaces invalid ones when the value is
    // printed.
    case object_type::STR:
      out = std::string(o.via.str.ptr, o.via.str.size);
      return true;
    case object_type::BIN: {
      const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.bin.ptr);
      out = Json::binary(std::vector<std::uint8_t>(p, p + o.via.bin.size));
      return true;
    }
    case object_type::EXT: {
      const auto* p = reinterpret_cast<const std::uint8_t*>(o.via.ext.data());
      out = Json::binary(std::vector<std::uint8_t>(p, p + o.via.ext.size),
                         static_cast<std::uint8_t>(o.via.ext.type()));
      return true;
    }
    case object_type::ARRAY: {
      out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      // Sized once before the loop, so the elements stay in place while each is filled through its
      // reference.
      items.resize(o.via.array.size);
      for (std::uint32_t i = 0; i < o.via.array.size; ++i) {
        if (!ToJson(o.via.array.ptr[i], items[i], error)) return false;
      }
      return true;
    }
    case object_type::MAP: {
      out = Json::object();
      for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
        const msgpack::object_kv& kv = o.via.map.ptr[i];
        if (kv.key.type != object_type::STR) {
          error = "map key is not a string";
          return false;
        }
        // A repeated key finds its first slot again, so the last value wins in the first position:
        // a=1, b=2, a=3 gives a=3, b=2. The reference is used up before the next key is added,
        // which may move the members.
        Json& slot = out[std::string(kv.key.via.str.ptr, kv.key.via.str.size)];
        if (!ToJson(kv.val, slot, error)) return false;
      }
      return true;
    }
  }
  error = "unknown value type";
  return false;
}

void Report(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    LogLine("msgpack: " + message);
}

}  // namespace

std::vector<std::uint8_t> MsgpackFromJson(const Json& value) {
  std::vector<std::uint8_t> out;
  VectorSink sink{out};
  msgpack::packer<VectorSink> pk(sink);
  Pack(pk, sink, value);
  return out;
}

// Takes exactly one value that fills the whole input; leftover bytes are an error, as is empty
// input.
std::optional<Json> JsonFromMsgpack(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.empty()) {
    Report(error, "no data");
    return std::nullopt;
  }
  // Every element takes at least one byte, so no count may exceed the input: a forged header
  // then cannot make the unpacker reserve gigabytes.
  const std::size_t n = bytes.size();
  // A pair needs a byte for its key and one for its value, hence n / 2 for maps: ten bytes can
  // hold at most five pairs.
  const msgpack::unpack_limit limit(n, n / 2, n, n, n, kMsgpackMaxDepth);
  try {
    std::size_t offset = 0;
    msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), n,
                                                    offset, nullptr, nullptr, limit);
    if (offset != n) {
      Report(error, std::to_string(n - offset) + " bytes after the value");
      return std::nullopt;
    }
    Json out;
    std::string why;
    // On failure `out` may be half built; it is dropped here and only the reason gets out.
    if (!ToJson(handle.get(), out, why)) {
      Report(error, why);
      return std::nullopt;
    }
    return out;
  } catch (const msgpack::depth_size_overflow&) {
    // The two specific errors must be caught before std::exception, their base, to get their own
    // wording.
    Report(error, "nested deeper than " + std::to_string(kMsgpackMaxDepth) + " levels");
  } catch (const msgpack::insufficient_bytes&) {
    Report(error, "data ends inside a value");
  } catch (const std::exception& e) {
    Report(error, std::string("malformed data: ") + e.what());
  }
  return std::nullopt;
}

// Appends to `out`, so several frames can share one buffer; an oversized payload leaves it as it
// was. `payload` must not point into `out`, which may move as it grows.
void FramePack(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxFrameBytes) {
    LogLine("frame: payload of " + std::to_string(payload.size()) + " bytes is over the " +
            std::to_string(kMaxFrameBytes) + " byte limit, not sent");
    return;
  }
  const auto size = static_cast<std::uint32_t>(payload.size());
  // Lowest byte first, on any machine: a payload of 300 bytes gets the header 2c 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), payload.begin(), payload.end());
}

void FrameReader::Feed(std::span<const std::uint8_t> bytes) {
  if (failed_) return;
  // Drop what was read once it is the bulk of the buffer, so the stream never grows unbounded.
  if (start_ > 0 && start_ >= pending_.size() / 2) {
    // With 10 bytes held and 6 of them read, the 6 go and 4 move down; with only 4 read nothing
    // moves yet. Waiting for half keeps the cost of moving bytes low.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// Gives one frame per call, so call it until it returns nullopt, as one chunk may complete
// several. An empty payload comes back as an empty vector, not as nullopt.
std::optional<std::vector<std::uint8_t>> FrameReader::Next() {
  if (failed_ || pending_.size() - start_ < 4) return std::nullopt;
  std::uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= std::uint32_t{pending_[start_ + i]} << (8 * i);
  if (size > kMaxFrameBytes) {
    LogLine("frame: length " + std::to_string(size) + " is over the " +
            std::to_string(kMaxFrameBytes) + " byte limit, stream dropped");
    // After a bad length there is no telling where the next frame begins, so the reader ignores
    // further input until Reset.
    failed_ = true;
    pending_.clear();
    start_ = 0;
    return std::nullopt;
  }
  // The header is not consumed yet and is read again next time. For a payload of 3 with 6 bytes
  // held, 6 - 4 = 2 is too few, so it waits. The check above for four bytes keeps the subtraction
  // from wrapping.
  if (pending_.size() - start_ - 4 < size) return std::nullopt;
  const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(start_ + 4);
  std::vector<std::uint8_t> payload(first, first + size);
  // Only the offset moves; Feed removes the bytes later, so a run of small frames does not shift
  // the buffer for each one.
  start_ += 4 + size;
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
  return payload;
}

// Also drops a partly received frame, so the next byte fed must be the first of a header.
void FrameReader::Reset() {
  pending_.clear();
  start_ = 0;
  failed_ = false;
}

}  // namespace engine
