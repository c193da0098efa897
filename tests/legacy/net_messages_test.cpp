// The message layer: frames cut anywhere in the stream, frames that are refused, and the
// sender checks of every message that a peer could send in another's name.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "frame/config.h"
#include "tests/legacy/net_fixture.h"

namespace {

using fdtest::Bytes;
using fdtest::FrameOf;
using fdtest::From;
using ::testing::ElementsAre;

// Feeds messages to the network layer along three routes and checks what changed: framed bytes
// given to NetParse, bytes sent through the loopback socket, and unframed platform packets given
// to the global Receive. Connect comes first in the socket tests; by default it makes this client
// a joiner, with another id as host. A refusal shows in two ways, state that stays as it was and a
// log line, so the log is cleared between cases and its lines are counted. Accepted messages are
// checked through the fighters, the outfits, the random pool and the host id.
class NetMessages : public fdtest::NetTest {};

TEST_F(NetMessages, TheStreamGivesTheSameMessagesWhereverItIsCut) {
  Connect();
  // The 300 characters push the second frame's length past 255, so its length prefix needs more
  // than its lowest byte and a cut inside the prefix matters.
  const std::vector<Json> msgs = {
      {{"cmd", "lobby-info"}, {"n", 1}, {"list", {1, 2, 3}}},
      {{"cmd", "lobby-info"}, {"n", 2}, {"text", std::string(300, 'x')}},
      {{"cmd", "lobby-info"}, {"n", 3}, {"nested", {{"a", {{"b", true}}}}}},
  };
  Bytes stream;
  for (const Json& m : msgs) {
    const Bytes f = FrameOf(m);
    stream.insert(stream.end(), f.begin(), f.end());
    // The codec gives back the message it was given.
    EXPECT_EQ(*engine::JsonFromMsgpack(std::span(f).subspan(4)), m);
  }
  std::vector<std::string> expected;
  for (const Json& m : msgs) expected.push_back("Lobby info: " + engine::JsonDump(m));
  // Handling a lobby-info message writes one log line with its content, so these lines, in order,
  // show which messages got through. Other log lines are left out.
  auto handled = [&] {
    std::vector<std::string> out;
    for (const std::string& l : Lines())
      if (l.rfind("Lobby info: ", 0) == 0) out.push_back(l);
    return out;
  };
  // Runs up to and including the full size, so the first and last rounds also hand over an empty
  // piece.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ClearLines();
    NetParse(std::span(stream).first(cut), client_);
    NetParse(std::span(stream).subspan(cut), client_);
    EXPECT_EQ(handled(), expected);
    // A remainder left here would be put in front of the next round's stream and spoil it.
    EXPECT_FALSE(N().halfpack.has_value());
  }
  // One byte at a time.
  ClearLines();
  // Even the four length bytes now arrive in separate calls.
  for (std::uint8_t b : stream) NetParse(std::span(&b, 1), client_);
  EXPECT_EQ(handled(), expected);
}

TEST_F(NetMessages, FaultFramesAreRefusedWithALogLineAndTheNextFrameIsRead) {
  Connect();
  // The length prefix is four bytes, lowest first: 300 becomes 44, 1, 0, 0.
  auto header = [](std::uint32_t n) {
    return Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                 static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  };
  auto withBody = [&](const Bytes& body) {
    Bytes f = header(static_cast<std::uint32_t>(body.size()));
    f.resize(f.size() + body.size());  // sized first: GCC 12 misreads an insert after 4 bytes
    std::copy(body.begin(), body.end(), f.end() - static_cast<std::ptrdiff_t>(body.size()));
    return f;
  };
  struct Case {
    const char* name;
    Bytes frame;
    const char* logged;
    bool streamGoesOn;
  };
  // A fault inside a frame of believable length costs that frame alone, since its end is known and
  // the next one can be found. With a length over the frame limit there is no such end, and the
  // good frame behind it is not read as a message. The byte 0xc1 is the one MessagePack leaves
  // unused, so decoding it has to fail.
  const std::vector<Case> cases = {
      {"length 0", header(0), "an empty frame", true},
      {"not a map", withBody(engine::MsgpackFromJson(Json::array({1, 2}))), "not a map", true},
      {"no cmd", withBody(engine::MsgpackFromJson(Json{{"x", 1}})), "without \"cmd\"", true},
      {"not MessagePack", withBody({0xc1}), "an error occured while parsing the packet", true},
      {"huge", header(0xFFFFFFFFu), "is refused", false},
      {"over the limit", header(static_cast<std::uint32_t>(engine::kMaxFrameBytes) + 1), "is refused",
       false},
  };
  // Follows each faulty frame in the same call; its log line tells whether reading went on.
  const Bytes good = FrameOf({{"cmd", "lobby-info"}, {"after", true}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLines();
    // Keeps the leftovers of one case out of the next.
    N().halfpack.reset();
    Bytes stream = c.frame;
    stream.insert(stream.end(), good.begin(), good.end());
    NetParse(stream, client_);
    EXPECT_EQ(LinesWith(c.logged), 1);
    EXPECT_EQ(LinesWith("\"after\":true"), c.streamGoesOn ? 1 : 0);
    EXPECT_FALSE(N().halfpack.has_value());
  }
}

// Every message a peer could send for someone else, from the wrong sender and then from the
// right one: the wrong one changes nothing and is logged.
TEST_F(NetMessages, EverySenderCheck) {
  // This client is kMe and kHost is the host, which leaves kPeer as an ordinary peer without a
  // right to speak for others.
  Connect();
  Config& c = C();
  PlayerFighter* mine = Fighter(kMe, 300);
  PlayerFighter* peer = Fighter(kPeer, 500);
  // A copy, so that a pool overwritten in place would still be noticed.
  const auto poolBefore = c.rando.pool;
  struct Case {
    const char* name;
    Json msg;
    std::function<bool()> changed;
  };
  // Each check returns true if the forged message had an effect. Two of them return a plain false
  // because they have no state to look at; there the log line decides, and for the forged input
  // also the peer's buffer after the loop. The room-ready check waits a moment to see that nothing
  // is sent.
  const std::vector<Case> refused = {
      {"welcome from a peer", From(kPeer, {{"cmd", "welcome"}, {"hostId", kPeer}}),
       [&] { return N().hostId != kHost; }},
      {"host from a peer", From(kPeer, {{"cmd", "host"}, {"hostId", kPeer}}),
       [&] { return N().hostId != kHost; }},
      {"game event from a peer", From(kPeer, {{"cmd", "game-event"}, {"event", "gameOver"}}),
       [&] { return N().state != "gameWaiting"; }},
      {"rand from a peer",
       From(kPeer, {{"cmd", "rand"}, {"rand", {{"pool", {0.5}}, {"index", 0}, {"seed", 7}}}}),
       [&] { return c.rando.pool != poolBefore; }},
      {"sync from a peer",
       From(kPeer, {{"cmd", "sync"},
                    {"game", {{"state", "gameOver"}, {"list", Json::array()}, {"rand", 0}}}}),
       [&] { return N().state != "gameWaiting"; }},
      {"stats from a peer",
       From(kPeer, {{"cmd", "stats"}, {"clientId", kPeer}, {"stats", {{"ammo", 5}}}}),
       [&] { return N().game.stats.contains(kPeer); }},
      {"bye in another's name", From(kPeer, {{"cmd", "bye"}, {"from", kMe}}),
       [&] { return !mine->Exists(); }},
      {"input in another's name", From(kPeer, {{"cmd", "input"}, {"input", 2}, {"from", kHost}}),
       [&] { return false; }},
      {"cosmetics in another's name",
       From(kPeer, {{"cmd", "cosmetics"}, {"clientId", kHost}, {"index", 0}, {"outfit", Json::object()}}),
       [&] { return N().game.outfits.contains(kHost); }},
      {"message from a peer", From(kPeer, {{"cmd", "message"}, {"msg", "click here"}}),
       [&] { return false; }},
      {"server info from a peer", From(kPeer, {{"cmd", "server-info"}, {"count", 9}, {"lobbies", {1}}}),
       [&] { return Local().info.count == 9; }},
      {"pong from a peer", From(kPeer, {{"cmd", "pong"}, {"t", 0}, {"s", 0}}),
       [&] { return Local().received > 0; }},
      {"room ready from a peer", From(kPeer, {{"cmd", "room-ready"}}),
       [&] { return !Sent().empty(); }},
  };
  for (const Case& k : refused) {
    SCOPED_TRACE(k.name);
    ClearLines();
    Receive(k.msg);
    EXPECT_FALSE(k.changed());
    // Exactly one line: a message is refused once and not reported again further on.
    EXPECT_EQ(LinesWith("an error occured while parsing the packet"), 1);
  }
  // The forged input must not have landed with its real sender either.
  EXPECT_EQ(peer->inputBuffer.size, 0);

  // The same messages from the ones entitled to send them.
  ClearLines();
  Receive(From(kPeer, {{"cmd", "input"}, {"input", 2}, {"from", kPeer}}));
  EXPECT_EQ(peer->inputBuffer.size, 1);
  // An input goes to the fighter of the peer it names and to no other.
  EXPECT_EQ(mine->inputBuffer.size, 0);
  Receive(From(kPeer, {{"cmd", "cosmetics"}, {"clientId", kPeer}, {"index", 1}, {"outfit", {{"head", "cookHat"}}}}));
  EXPECT_TRUE(N().game.outfits.contains(kPeer));
  // The host may set the outfit of another client, here this one, while a peer may do so just for
  // itself.
  Receive(From(kHost, {{"cmd", "cosmetics"}, {"clientId", kMe}, {"index", 0}, {"outfit", Json::object()}}));
  EXPECT_TRUE(N().game.outfits.contains(kMe));
  Receive(From(kHost, {{"cmd", "rand"}, {"rand", {{"pool", {0.25, 0.75}}, {"index", 1}, {"seed", 42}}}}));
  EXPECT_EQ(c.rando.pool, (std::vector<double>{0.25, 0.75}));
  EXPECT_EQ(c.rando.index, 1);
  Receive(From(kPeer, {{"cmd", "bye"}, {"from", kPeer}}));
  EXPECT_FALSE(peer->Exists());
  EXPECT_TRUE(mine->Exists());
  // Without a sender field the message counts as the server's own, which may name a host.
  Receive({{"cmd", "host"}, {"hostId", kPeer}});  // the server names the new host
  EXPECT_EQ(N().hostId, kPeer);
  // Covers the whole run of accepted messages, as the log was last cleared before the first of
  // them.
  EXPECT_EQ(LinesWith("an error occured"), 0);
}

// The host leaves: the server names the joiner host, who plays on in the same game (no
// trip to the main menu) with its fighter kept.
TEST_F(NetMessages, AJoinerWhoseHostLeavesIsNamedHostAndPlaysOn) {
  Connect();
  PlayerFighter* mine = Fighter(kMe, 300);
  PlayerFighter* host = Fighter(kHost, 500);
  // Remembered to show that the handover does not change the room.
  const std::string room = W().RoomName();
  ASSERT_FALSE(N().isHost);
  // The goodbye takes away the old host's fighter but must not end the game; the server's naming
  // of a new host comes as a separate message after it.
  Receive(From(kHost, {{"cmd", "bye"}, {"from", kHost}}));
  EXPECT_FALSE(host->Exists());
  Receive({{"cmd", "host"}, {"hostId", kMe}});
  EXPECT_TRUE(N().isHost);
  EXPECT_EQ(N().hostId, kMe);
  ASSERT_TRUE(mine->Exists());
  // The fighter carries its own host flag, which has to follow the network's.
  EXPECT_TRUE(mine->isHost);
  EXPECT_TRUE(GameState("gameRunning"));
  EXPECT_TRUE(N().live);
  EXPECT_EQ(W().RoomName(), room);
  EXPECT_EQ(LinesWith("an error occured"), 0);
}

TEST_F(NetMessages, IndexesCountsAndCodesAreRangeChecked) {
  Connect();
  PlayerFighter* peer = Fighter(kPeer);
  const auto poolBefore = C().rando.pool;
  struct Case {
    const char* name;
    Json msg;
  };
  // The senders are entitled in all these cases, so the value alone causes the refusal. Input 2
  // and outfit indexes 0 and 1 are accepted elsewhere; here the code is out of range or a text,
  // and the index is 10 or -1. A random pool needs at least one value, values below 1 and an index
  // inside it: index 3 with a single value is refused.
  const std::vector<Case> cases = {
      {"input code 5", From(kPeer, {{"cmd", "input"}, {"input", 5}, {"from", kPeer}})},
      {"input code 12", From(kPeer, {{"cmd", "input"}, {"input", 12}, {"from", kPeer}})},
      {"input code -1", From(kPeer, {{"cmd", "input"}, {"input", -1}, {"from", kPeer}})},
      {"input not a number", From(kPeer, {{"cmd", "input"}, {"input", "2"}, {"from", kPeer}})},
      {"cosmetics index 10",
       From(kPeer, {{"cmd", "cosmetics"}, {"clientId", kPeer}, {"index", 10}, {"outfit", Json::object()}})},
      {"cosmetics index -1",
       From(kPeer, {{"cmd", "cosmetics"}, {"clientId", kPeer}, {"index", -1}, {"outfit", Json::object()}})},
      {"game event unknown", From(kHost, {{"cmd", "game-event"}, {"event", "gameWon"}})},
      {"rand with no values",
       From(kHost, {{"cmd", "rand"}, {"rand", {{"pool", Json::array()}, {"index", 0}, {"seed", 1}}}})},
      {"rand index past the pool",
       From(kHost, {{"cmd", "rand"}, {"rand", {{"pool", {0.5}}, {"index", 3}, {"seed", 1}}}})},
      {"rand value of 1", From(kHost, {{"cmd", "rand"}, {"rand", {{"pool", {1.0}}, {"index", 0}, {"seed", 1}}}})},
      {"rand without a record", From(kHost, {{"cmd", "rand"}, {"rand", 3}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearLines();
    Receive(k.msg);
    EXPECT_EQ(LinesWith("an error occured while parsing the packet"), 1);
  }
  // The loop looks at the log; these checks show that no refused message was applied in part.
  EXPECT_EQ(peer->inputBuffer.size, 0);
  EXPECT_FALSE(N().game.outfits.contains(kPeer));
  EXPECT_EQ(C().rando.pool, poolBefore);
  EXPECT_EQ(N().state, "gameWaiting");
}

TEST_F(NetMessages, WhatEachSideIgnores) {
  Connect();
  // A hong for another peer leaves the ping alone; one for this peer sets it.
  N().step = 50;
  // Were it taken, the delay would become 50 - 40 = 10; it stays 0 because the message is meant
  // for the other peer.
  Receive(From(kHost, {{"cmd", "hong"}, {"t", 0}, {"s", 40}, {"f", kPeer}}));
  EXPECT_EQ(N().stepDelay, 0);
  Receive(From(kHost, {{"cmd", "hong"}, {"t", 0}, {"s", 47}, {"f", kMe}}));
  // The current step less the one in the message: 50 - 47 = 3.
  EXPECT_EQ(N().stepDelay, 3);
  // This peer's own input coming back moves nothing.
  PlayerFighter* mine = Fighter(kMe);
  Receive(From(kMe, {{"cmd", "input"}, {"input", 1}, {"from", kMe}}));
  EXPECT_EQ(mine->inputBuffer.size, 0);
  // A non-host answers no hing and resends nothing.
  Sent();
  Receive(From(kPeer, {{"cmd", "hing"}, {"t", 1}, {"s", 2}, {"f", kPeer}}));
  Receive(From(kPeer, {{"cmd", "outfits"}}));
  Receive(From(kPeer, {{"cmd", "sync-request"}, {"from", kPeer}}));
  // Waits briefly before concluding that nothing was sent.
  EXPECT_TRUE(Sent().empty());

  // The host ignores game events, stats and syncs, and answers hing with the same fields.
  N().isHost = true;
  // The host flag and the host id are set together, as Connect does, so that both agree on who the
  // host is.
  N().hostId = kMe;
  Receive(From(kPeer, {{"cmd", "game-event"}, {"event", "gameOver"}}));
  Receive(From(kPeer, {{"cmd", "stats"}, {"clientId", kPeer}, {"stats", {{"ammo", 1}}}}));
  EXPECT_EQ(N().state, "gameWaiting");
  EXPECT_FALSE(N().game.stats.contains(kPeer));
  Receive(From(kPeer, {{"cmd", "hing"}, {"t", 5}, {"s", 6}, {"f", kPeer}}));
  // Waits until the one answer has crossed the socket.
  const std::vector<Json> sent = Sent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (Json{{"cmd", "hong"}, {"t", 5}, {"s", 6}, {"f", kPeer}}));
  EXPECT_EQ(LinesWith("an error occured"), 0);
}

TEST_F(NetMessages, TheHostSpawnsAJoinerOnlyUnderItsOwnName) {
  // The same id for both makes this client the host.
  Connect(kMe, kMe);
  // The peer asks in the name of another id, so no fighter may appear for that id.
  Receive(From(kPeer, {{"cmd", "sync-request"}, {"from", kHost}}));
  EXPECT_EQ(PlayerWithClientId(kHost), nullptr);
  Receive(From(kPeer, {{"cmd", "sync-request"}, {"from", kPeer}}));
  Player* joined = PlayerWithClientId(kPeer);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->controls, 9);
  EXPECT_TRUE(joined->remote);
  // Nothing was read from the socket before, so this list would also show an answer to the refused
  // request. The joiner gets the game first and the random pool second.
  EXPECT_EQ(Cmds(Sent(2)), (std::vector<std::string>{"sync", "rand"}));
  EXPECT_EQ(LinesWith("PLAYER JOINED THE GAME: " + std::string(kPeer)), 1);
}

TEST_F(NetMessages, PlatformPacketsAreCheckedAgainstTheirSender) {
  engine::store::SetUp(true);
  // Ids on this route are 64-bit numbers and not texts, so the sender checks have to work for
  // both.
  const std::uint64_t me = engine::store::LocalUserId();
  const std::uint64_t host = 76561190000000777ULL, other = 76561190000000888ULL;
  N().live = true;
  N().useSteam = true;
  Server& steam = *ServerById("steam");
  steam.isConnected = true;
  // Points the network at the platform's entry in place of the local one at 0.
  N().server = 1;
  N().ID = me;
  N().hostId = host;
  PlayerFighter* mine = Fighter(me);
  // Platform packets are whole messages and carry no length prefix; the sender is passed beside
  // them instead of standing in the message.
  auto packet = [](const Json& m) { return engine::MsgpackFromJson(m); };
  ::Receive(other, packet({{"cmd", "bye"}, {"from", me}}));
  EXPECT_TRUE(mine->Exists());
  ::Receive(other, packet({{"cmd", "host"}, {"hostId", other}}));
  EXPECT_EQ(N().hostId, host);
  // A platform message never passes for the server's own.
  ::Receive(host, packet({{"cmd", "message"}, {"msg", "hi"}}));
  // The log is not cleared in this test, so the three lines are the forged goodbye, the forged
  // host change and the message posing as the server's.
  EXPECT_EQ(LinesWith("an error occured while parsing the packet"), 3);
  ::Receive(host, packet({{"cmd", "host"}, {"hostId", other}}));
  EXPECT_EQ(N().hostId, other);
  // An undecodable packet is logged as the platform's error.
  const std::vector<std::uint8_t> junk{0xc1};
  ::Receive(host, junk);
  EXPECT_EQ(LinesWith("Error: "), 1);
}

// Outfits and syncs beyond their bounds change nothing and are logged; at the bounds they apply.
TEST_F(NetMessages, OutfitsAndSyncsAreBoundedInMembersAndSize) {
  Connect();
  PlayerFighter* host = Fighter(kHost, 100);
  // The syncs below name this fighter in their first object, so its basex tells whether one was
  // applied.
  host->sync = 1;  // a synchronised fighter of the host's
  host->remote = true;
  auto cosmetics = [](const Json& outfit) {
    return From(kHost,
                {{"cmd", "cosmetics"}, {"clientId", kHost}, {"index", 0}, {"outfit", outfit}});
  };
  // Six entries are the most an outfit may have; the seventh goes one over.
  Json six = Json::object(), seven = Json::object();
  for (const char* slot : {"char", "controls", "head", "glasses", "neck", "pants"})
    six[slot] = "itemNone";
  seven = six;
  seven["hat2"] = "itemNone";
  // Builds a sync of the given number of objects, the first for the host's fighter and the others
  // under made-up ids. Each starts with 5 members and is filled up to the wanted number: 16 adds
  // m5 to m15, while 5 adds none.
  auto syncOf = [](std::size_t objects, std::size_t members) {
    Json list = Json::array();
    for (std::size_t i = 0; i < objects; ++i) {
      std::string uid = "x";  // appended: GCC 12 misreads "x" + a number's text
      uid += std::to_string(i);
      Json e{{"UID", i == 0 ? Json(kHost) : Json(uid)},
             {"index", 0},
             {"sync", 3},
             {"x", 300},
             {"y", 300}};
      for (std::size_t m = e.size(); m < members; ++m)
        e[std::string("m").append(std::to_string(m))] = 0;
      list.push_back(e);
    }
    return From(kHost, {{"cmd", "sync"}, {"game", {{"state", "gameWaiting"}, {"list", list}}}});
  };
  Json junk = cosmetics({{"head", "cookHat"}});
  // The outfit itself is acceptable; the extra text alone takes the message over its size, so the
  // size must be checked apart from the outfit.
  junk["note"] = std::string(kMaxCosmeticsBytes, 'n');
  struct Case {
    const char* name;
    Json msg;
    const char* logged;
  };
  const std::vector<Case> refused = {
      {"seven outfit entries", cosmetics(seven), "an outfit of 7 entries (at most 6)"},
      {"a long item id", cosmetics({{"head", std::string(kMaxOutfitTextBytes + 1, 'h')}}),
       "not a short text"},
      {"a long slot name", cosmetics({{std::string(kMaxOutfitTextBytes + 1, 's'), "cookHat"}}),
       "not a short text"},
      {"a record as an item", cosmetics({{"head", {{"id", "cookHat"}}}}), "not a short text"},
      {"a list as an item", cosmetics({{"head", Json::array({1, 2})}}), "not a short text"},
      {"a cosmetics message over its size", junk, "(at most 2048 bytes)"},
      {"a sync of too many objects", syncOf(kMaxSyncObjects + 1, 5), "objects (at most 256)"},
      {"a sync object of too many members", syncOf(1, kMaxSyncObjectMembers + 1),
       "members (at most 16)"},
  };
  for (const Case& k : refused) {
    SCOPED_TRACE(k.name);
    ClearLines();
    Receive(k.msg);
    // The text names the rule that was broken, so a case refused for some other reason fails here.
    EXPECT_EQ(LinesWith(k.logged), 1);
    EXPECT_FALSE(N().game.outfits.contains(kHost));
    EXPECT_DOUBLE_EQ(host->basex, 100);
  }
  // Refused syncs must not use up the first-sync state; the accepted one below does.
  EXPECT_TRUE(N().firstSync);
  ClearLines();
  Receive(cosmetics(six));
  EXPECT_EQ(N().game.outfits[kHost], six);
  Receive(syncOf(kMaxSyncObjects, kMaxSyncObjectMembers));
  EXPECT_FALSE(N().firstSync);
  // The accepted sync says 300 and the fighter stood at 100; it moves halfway, to 200.
  EXPECT_DOUBLE_EQ(host->basex, 200);
  EXPECT_EQ(LinesWith("an error occured"), 0);
}

// A joiner sent a megabyte outfit by its host: the frame is skipped as its bytes come, never
// held whole or decoded, and the next message on the same connection is applied.
TEST_F(NetMessages, AMegabyteOutfitIsSkippedUnreadAndTheConnectionGoesOn) {
  Connect();
  // Appended without the key lookups, which would take a minute on a map this size.
  Json huge = Json::object();
  // Entries go straight into the list under the map, which skips the check for duplicates, so the
  // keys must differ by themselves. The numbered keys do, and with 6 characters and the end mark
  // they fit the 8-byte buffer.
  auto& entries = static_cast<Json::object_t::Container&>(huge.get_ref<Json::object_t&>());
  for (int i = 0; i < 62500; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "k%05d", i);
    entries.emplace_back(key, "itemNone");
  }
  const Bytes big = FrameOf(
      From(kHost, {{"cmd", "cosmetics"}, {"clientId", kHost}, {"index", 0}, {"outfit", huge}}));
  // Each entry takes 7 bytes for its key and 9 for its value, so 62500 of them make 1000000, and
  // the rest of the message lifts the frame above that.
  ASSERT_GT(big.size(), 1000000u);
  // The frame has to stay within the general frame limit, plus 4 bytes of prefix, so that it meets
  // the smaller message limit and is skipped; beyond the frame limit the stream would not go on.
  ASSERT_LE(big.size(), engine::kMaxFrameBytes + 4);
  const Json outfit{{"head", "cookHat"}};
  const Bytes small = FrameOf(
      From(kHost, {{"cmd", "cosmetics"}, {"clientId", kHost}, {"index", 0}, {"outfit", outfit}}));

  // Through the socket, in whatever pieces the system hands over.
  ASSERT_TRUE(engine::TcpSend(peer_, big));
  ASSERT_TRUE(engine::TcpSend(peer_, small));
  std::size_t held = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // Runs after each poll and keeps the largest remainder seen there. Since it may not exceed the
    // small frame, no part of the big body beyond that size was held between polls.
    held = std::max(held, N().halfpack ? N().halfpack->size() : 0);
    return N().game.outfits.contains(kHost);
  }));
  EXPECT_EQ(N().game.outfits[kHost], outfit);
  EXPECT_LE(held, small.size()) << "the refused frame is never kept";
  EXPECT_EQ(LinesWith("is refused (at most 65536 bytes); skipped unread"), 1);
  // Counts what is still to be skipped; anything but 0 here would eat into the next frame.
  EXPECT_EQ(N().skipBytes, 0u);
  EXPECT_TRUE(Local().isConnected);

  // Cut anywhere: in its length, in its body, at its end, in the next frame.
  Bytes stream = big;
  stream.insert(stream.end(), small.begin(), small.end());
  // The cuts fall inside the prefix at 2, right behind it at 4, one byte into the body at 5, then
  // halfway, one byte before the end, exactly at the end, inside the next frame's prefix, and
  // before the very last byte.
  for (std::size_t cut : {std::size_t{2}, std::size_t{4}, std::size_t{5}, big.size() / 2,
                          big.size() - 1, big.size(), big.size() + 3, stream.size() - 1}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ClearLines();
    // Emptied so that each round has to apply the small outfit again.
    N().game.outfits = Json::object();
    NetParse(std::span(stream).first(cut), client_);
    NetParse(std::span(stream).subspan(cut), client_);
    EXPECT_EQ(N().game.outfits[kHost], outfit);
    EXPECT_EQ(LinesWith("skipped unread"), 1);
    EXPECT_EQ(N().skipBytes, 0u);
    EXPECT_FALSE(N().halfpack.has_value());
  }
  // A frame just over the bound, a byte at a time; then one at the bound is read.
  Json over{{"cmd", "lobby-info"}, {"pad", std::string(kMaxNetMessageBytes - 32, 'p')}};
  // The first pad is a draft that is measured and then lengthened by what is missing. With a limit
  // of 65536 and 23 bytes around the pad, the draft of 65504 encodes to 65527, so the pad grows by
  // 10 to 65514 and the message is one byte too long.
  over["pad"] = std::string(kMaxNetMessageBytes + 1 - engine::MsgpackFromJson(over).size() +
                                over["pad"].get<std::string>().size(),
                            'p');
  Json at = over;
  // One character less brings the message to exactly the limit, which is still allowed.
  at["pad"] = std::string(over["pad"].get<std::string>().size() - 1, 'p');
  ASSERT_EQ(engine::MsgpackFromJson(over).size(), kMaxNetMessageBytes + 1);
  ASSERT_EQ(engine::MsgpackFromJson(at).size(), kMaxNetMessageBytes);
  ClearLines();
  for (std::uint8_t b : FrameOf(over)) NetParse(std::span(&b, 1), client_);
  NetParse(FrameOf(at), client_);
  // One refusal for the whole frame, although its bytes came in thousands of separate calls.
  EXPECT_EQ(LinesWith("skipped unread"), 1);
  // The message at the limit is read, and the longer one left no line of its own.
  EXPECT_EQ(LinesWith("Lobby info: "), 1);
}

}  // namespace
