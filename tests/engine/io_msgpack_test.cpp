// MessagePack to and from Json, garbage input, and framing over a stream.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/io/msgpack_io.h"
#include "tests/engine/io_test_util.h"

namespace {

using engine::Json;
using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;

// The values are picked to be easy to lose on the way: a float that is whole (heat is 0.0 when i
// is 8), negative numbers, nulls inside lists, both ends of the 64-bit range, empty containers,
// and binary data with and without a subtype.
Json SaveLike() {
  Json stations = Json::array();
  for (int i = 0; i < 20; ++i) {
    stations.push_back({{"id", i},
                        {"kind", "stove"},
                        {"heat", i * 0.25 - 2},
                        {"busy", i % 2 == 0},
                        {"queue", Json::array({i, -i, nullptr})}});
  }
  // The final "e" of the name is a separate literal because a hex escape takes in every hex digit
  // that follows, so "\xa9e" would be read as one oversized character.
  return {{"version", 7},
          {"zeta first", "order kept"},
          {"big", std::numeric_limits<std::uint64_t>::max()},
          {"small", std::numeric_limits<std::int64_t>::min()},
          {"name",
           "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
           "e"},
          {"empty", Json::object()},
          {"none", Json::array()},
          {"raw", Json::binary({1, 2, 3})},
          {"tagged", Json::binary({9}, 5)},
          {"stations", stations}};
}

TEST(IoMsgpack, RoundTripKeepsValuesTypesAndKeyOrder) {
  const Json value = SaveLike();
  const Bytes packed = engine::MsgpackFromJson(value);
  std::string error;
  auto back = engine::JsonFromMsgpack(packed, &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, value);
  EXPECT_EQ(back->dump(), value.dump());  // same key order, same number types
  EXPECT_TRUE((*back)["version"].is_number_integer());
  EXPECT_TRUE((*back)["big"].is_number_unsigned());
  EXPECT_TRUE((*back)["stations"][1]["heat"].is_number_float());
}

TEST(IoMsgpack, EncodesCompactStandardForms) {
  // One pair, then a one-letter string, then the number: small sizes and values share a byte with
  // their type, so the whole map takes four bytes.
  EXPECT_THAT(engine::MsgpackFromJson({{"a", 1}}), ElementsAre(0x81, 0xa1, 'a', 0x01));
  EXPECT_THAT(engine::MsgpackFromJson(Json::array({-1, true, nullptr})),
              ElementsAre(0x93, 0xff, 0xc3, 0xc0));
  // 300 is 0x012c, too big for one byte, so a type byte is followed by two bytes with the high one
  // first.
  EXPECT_THAT(engine::MsgpackFromJson(300), ElementsAre(0xcd, 0x01, 0x2c));
  EXPECT_THAT(engine::MsgpackFromJson(0.5), ElementsAre(0xcb, 0x3f, 0xe0, 0, 0, 0, 0, 0, 0));
}

TEST(IoMsgpack, GarbageIsRefusedWithAReason) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes deep(10000, 0x91);  // arrays of one array, far too deep
  // The innermost array gets its item, so the message is complete and depth is the only reason
  // left to refuse it.
  deep.push_back(0xc0);
  const std::vector<Case> cases = {
      {"empty", {}},
      {"reserved byte", {0xc1}},
      {"string cut short", {0xa5, 'a', 'b'}},
      {"array claiming four billion items", {0xdd, 0xff, 0xff, 0xff, 0xff}},
      {"map claiming four billion pairs", {0xdf, 0xff, 0xff, 0xff, 0xff, 0xc0}},
      {"bin claiming four gigabytes", {0xc6, 0xff, 0xff, 0xff, 0xff, 0}},
      {"number key", {0x81, 0x01, 0x02}},
      {"trailing bytes", {0x01, 0x02}},
      {"float cut short", {0xcb, 0x3f}},
      {"too deep", deep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::optional<Json> got;
    EXPECT_NO_THROW(got = engine::JsonFromMsgpack(c.bytes, &error));
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(error.empty());
  }
  fdtest::LogCatcher log;
  // Without an error argument the reason is logged.
  EXPECT_FALSE(engine::JsonFromMsgpack(Bytes{0xc1}).has_value());
  EXPECT_TRUE(log.Saw("msgpack"));
}

TEST(IoMsgpack, RandomAndMangledBytesNeverCrash) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  const Bytes good = engine::MsgpackFromJson(SaveLike());
  fdtest::LogCatcher quiet;
  // Even rounds use up to 63 random bytes; odd rounds damage a real message.
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes;
    if (round % 2 == 0) {
      bytes.resize(rng() % 64);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    } else {
      // A real message with a few bytes changed, or cut: the likelier kind of corruption.
      bytes = good;
      for (int i = 0; i < 3; ++i) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
      // The remainder is below the current size, so a cut removes at least one byte and may leave
      // nothing.
      if (rng() % 2) bytes.resize(rng() % bytes.size());
    }
    std::string error;
    // Only the absence of an exception is checked, because a changed byte can still leave a valid
    // message.
    EXPECT_NO_THROW(engine::JsonFromMsgpack(bytes, &error));
  }
}

TEST(IoFrames, SplitFeedsGiveWholePayloadsInOrder) {
  // An empty payload must still arrive as a frame, and 70000 (0x11170) needs a third byte of the
  // length.
  const std::vector<Bytes> payloads = {{1, 2, 3}, {}, Bytes(70000, 0xab), {42}};
  Bytes stream;
  for (const Bytes& p : payloads) engine::FramePack(stream, p);
  // The length comes first as four bytes, lowest first, and does not count itself: 3, 0, 0, 0 and
  // then the three payload bytes.
  EXPECT_THAT(Bytes(stream.begin(), stream.begin() + 7), ElementsAre(3, 0, 0, 0, 1, 2, 3));

  // Pieces of 1 and 3 bytes split the length itself, while the last size feeds all four frames at
  // once.
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
    SCOPED_TRACE(piece);
    engine::FrameReader reader;
    std::vector<Bytes> got;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      const std::size_t n = std::min(piece, stream.size() - at);
      // One feed can complete several frames or none, so Next is called until it has nothing more
      // to give.
      reader.Feed(std::span(stream).subspan(at, n));
      while (auto frame = reader.Next()) got.push_back(std::move(*frame));
    }
    EXPECT_EQ(got, payloads);
    EXPECT_FALSE(reader.Failed());
    EXPECT_FALSE(reader.Next().has_value());
  }
}

TEST(IoFrames, OversizedFrameFailsTheStream) {
  fdtest::LogCatcher log;
  const Bytes limit(engine::kMaxFrameBytes, 7);
  Bytes stream;
  engine::FramePack(stream, limit);
  engine::FrameReader reader;
  reader.Feed(stream);
  auto frame = reader.Next();
  ASSERT_TRUE(frame.has_value());  // exactly the limit is allowed
  EXPECT_EQ(frame->size(), engine::kMaxFrameBytes);

  // The length is written by hand, lowest byte first, because FramePack will not produce a frame
  // this big. No payload follows, so the reader has to fail on the length alone.
  const std::uint32_t over = engine::kMaxFrameBytes + 1;
  reader.Feed(Bytes{static_cast<std::uint8_t>(over), static_cast<std::uint8_t>(over >> 8),
                    static_cast<std::uint8_t>(over >> 16), static_cast<std::uint8_t>(over >> 24)});
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_TRUE(reader.Failed());
  EXPECT_TRUE(log.Saw("limit"));
  Bytes fine;
  engine::FramePack(fine, Bytes{1});
  reader.Feed(fine);  // nothing after a broken length can be trusted
  EXPECT_FALSE(reader.Next().has_value());
  // Reset clears the failure and the bytes fed since, so the same frame fed once more is read from
  // its start.
  reader.Reset();
  reader.Feed(fine);
  EXPECT_EQ(reader.Next(), Bytes{1});

  Bytes out = {9};
  // A payload one byte over the limit adds nothing, not even a length, so what was already in the
  // buffer stays usable.
  engine::FramePack(out, Bytes(engine::kMaxFrameBytes + 1, 0));
  EXPECT_EQ(out, Bytes{9});  // not sent
}

}  // namespace
