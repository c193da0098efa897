// ByteBuffer: exact little-endian bytes, round trips, and reads past the end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/buffer.h"
#include "tests/engine/io_test_util.h"

namespace {

using ::testing::ElementsAreArray;

// Pins down the byte layout of ByteBuffer and its behaviour at the edges. Reads and writes share
// one cursor: a write replaces bytes there and grows the buffer past its end, a read takes bytes
// from there. To read back what was written, a test seeks to 0 or builds a second buffer from
// Bytes(). A read that lacks bytes gives zero or an empty string and sets a failure flag that
// outlasts later reads.
TEST(IoBuffer, WritesLittleEndianWhateverTheHost) {
  engine::ByteBuffer b;
  b.WriteU16(0x0102);
  b.WriteU32(0x03040506);
  b.WriteS32(-2);
  b.WriteF32(1.0f);
  b.WriteString("hi");
  // -2 is fe ff ff ff in two's complement, and 1.0f is 0x3f800000, lowest byte first. A string is
  // a two-byte length followed by its characters, with no terminator.
  EXPECT_THAT(b.Bytes(),
              ElementsAreArray<std::uint8_t>({0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0xfe, 0xff, 0xff,
                                              0xff, 0x00, 0x00, 0x80, 0x3f, 0x02, 0x00, 'h', 'i'}));
  engine::ByteBuffer d;
  d.WriteF64(-2.0);
  d.WriteU64(0x0102030405060708ull);
  EXPECT_THAT(d.Bytes(), ElementsAreArray<std::uint8_t>(
                             {0, 0, 0, 0, 0, 0, 0x00, 0xc0, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(IoBuffer, RoundTripsEveryType) {
  // The length is given because the constructor would otherwise stop at the zero byte and the test
  // would lose its point.
  const std::string withZero("a\0b", 3);
  engine::ByteBuffer w;
  w.WriteU8(255);
  w.WriteU16(65535);
  w.WriteU32(0xdeadbeef);
  w.WriteS32(std::numeric_limits<std::int32_t>::min());
  w.WriteU64(std::numeric_limits<std::uint64_t>::max());
  w.WriteF32(-0.15625f);
  w.WriteF64(std::numeric_limits<double>::quiet_NaN());
  w.WriteF64(1e300);
  w.WriteString("");
  w.WriteString(withZero);
  w.WriteString("cr\xc3\xa8me");

  engine::ByteBuffer r(w.Bytes());
  EXPECT_EQ(r.ReadU8(), 255);
  EXPECT_EQ(r.ReadU16(), 65535);
  EXPECT_EQ(r.ReadU32(), 0xdeadbeefu);
  EXPECT_EQ(r.ReadS32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.ReadU64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(r.ReadF32(), -0.15625f);
  // NaN compares unequal even to itself, so EXPECT_EQ cannot be used.
  EXPECT_TRUE(std::isnan(r.ReadF64()));
  EXPECT_EQ(r.ReadF64(), 1e300);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), withZero);
  EXPECT_EQ(r.ReadString(), "cr\xc3\xa8me");
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(IoBuffer, ReadsPastTheEndFailAndReturnZero) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::function<bool(engine::ByteBuffer&)> readIsZero;
  };
  // Most rows hold nonzero bytes, so a value pieced together from too few of them would show. In
  // "string longer than the rest" the length says 5 but two characters follow.
  const std::vector<Case> cases = {
      {"u8 of nothing", {}, [](engine::ByteBuffer& b) { return b.ReadU8() == 0; }},
      {"u16 of one", {7}, [](engine::ByteBuffer& b) { return b.ReadU16() == 0; }},
      {"u32 of three", {1, 2, 3}, [](engine::ByteBuffer& b) { return b.ReadU32() == 0; }},
      {"s32 of three", {0xff, 0xff, 0xff}, [](engine::ByteBuffer& b) { return b.ReadS32() == 0; }},
      {"u64 of seven",
       {1, 2, 3, 4, 5, 6, 7},
       [](engine::ByteBuffer& b) { return b.ReadU64() == 0; }},
      {"f32 of two", {0, 0x80}, [](engine::ByteBuffer& b) { return b.ReadF32() == 0.0f; }},
      {"f64 of four", {1, 2, 3, 4}, [](engine::ByteBuffer& b) { return b.ReadF64() == 0.0; }},
      {"string longer than the rest",
       {5, 0, 'a', 'b'},
       [](engine::ByteBuffer& b) { return b.ReadString().empty(); }},
      {"string length cut", {5}, [](engine::ByteBuffer& b) { return b.ReadString().empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ByteBuffer b(c.bytes);
    EXPECT_TRUE(c.readIsZero(b));
    EXPECT_TRUE(b.Failed());
    // The failure sticks, so a cut message is never half read.
    EXPECT_EQ(b.ReadU8(), 0);
    EXPECT_TRUE(b.Failed());
    EXPECT_LE(b.Tell(), b.Size());
  }
  engine::ByteBuffer b(std::vector<std::uint8_t>{1, 2});
  EXPECT_EQ(b.ReadU32(), 0u);
  // Seeking back is not enough, since the flag is sticky. The failed read left the bytes alone, so
  // 1, 2 now reads as 0x0201.
  b.ClearFailed();
  b.Seek(0);
  EXPECT_EQ(b.ReadU16(), 0x0201);
  EXPECT_FALSE(b.Failed());
}

TEST(IoBuffer, SeekOverwritesInPlaceAndStopsAtTheEnd) {
  engine::ByteBuffer b;
  b.WriteU32(0);
  b.WriteU8(9);
  b.Seek(0);
  b.WriteU32(0xaabbccdd);  // a length patched in after the body
  EXPECT_EQ(b.Size(), 5u);
  EXPECT_EQ(b.Tell(), 4u);
  b.Seek(0);
  EXPECT_EQ(b.ReadU32(), 0xaabbccddu);
  EXPECT_EQ(b.ReadU8(), 9);
  b.Seek(3);
  // Four bytes from offset 3 end at 7: two overwrite and two extend the old size of 5.
  b.WriteU32(0x11223344);  // runs over the end: grows
  EXPECT_EQ(b.Size(), 7u);
  b.Seek(100);
  EXPECT_TRUE(b.Failed());
  // A seek beyond the end stops at the end, besides setting the flag.
  EXPECT_EQ(b.Tell(), b.Size());
  b.Clear();
  EXPECT_EQ(b.Size(), 0u);
  EXPECT_FALSE(b.Failed());
}

TEST(IoBuffer, OverlongStringIsCutToItsLengthField) {
  fdtest::LogCatcher log;
  engine::ByteBuffer b;
  // The two-byte length can say 65535 at most, so 4465 of the 70000 characters are dropped.
  b.WriteString(std::string(70000, 'x'));
  b.WriteU8(42);
  EXPECT_TRUE(log.Saw("cut"));
  b.Seek(0);
  EXPECT_EQ(b.ReadString(), std::string(65535, 'x'));
  // Reading 42 proves that length and body were cut alike; otherwise the next field would start
  // inside the string.
  EXPECT_EQ(b.ReadU8(), 42);
  EXPECT_FALSE(b.Failed());
}

}  // namespace
