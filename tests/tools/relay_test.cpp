// The loopback relay: answers, forwarding to the others only and stamped with the sender, the
// host and its hand-over, its test hooks, and its bounds (slow readers, connections, memory).
#include "tools/relay/relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace {

using Json = engine::Json;
using namespace std::chrono_literals;

// A peer with a plain blocking-free socket.
class Peer {
 public:
  // The connect succeeds before the relay has run at all: the kernel completes it from the listen
  // queue. So ok() says only that the port listens, not that the relay has taken the connection
  // in.
  explicit Peer(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Peer() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool ok() const { return ok_; }
  // Blocks until the whole frame is in the socket. The relay runs on this same thread, so only
  // small messages may go this way; large ones use SendSome with polls in between. A failed ASSERT
  // leaves this helper, not the calling test.
  void Send(const Json& msg) {
    std::vector<std::uint8_t> f;
    engine::FramePack(f, engine::MsgpackFromJson(msg));
    ASSERT_EQ(::send(fd_, f.data(), f.size(), MSG_NOSIGNAL), static_cast<ssize_t>(f.size()));
  }
  // As much of the bytes from `at` on as the socket takes now; the new position.
  std::size_t SendSome(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // A full socket gives -1 and leaves the position as it was, so the caller polls the relay and
    // tries again. From 600, a send that takes 300 bytes returns 900.
    const ssize_t put =
        ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    return put > 0 ? at + static_cast<std::size_t>(put) : at;
  }
  // Skips FramePack, so a test can put bytes on the stream that are no valid frame.
  void SendRaw(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what is there now.
  void Read() {
    // The zero timeout makes poll a mere check, so the recv below never waits on a silent relay.
    pollfd p{fd_, POLLIN, 0};
    while (fd_ >= 0 && ::poll(&p, 1, 0) > 0) {
      std::uint8_t buf[4096];
      const ssize_t got = ::recv(fd_, buf, sizeof buf, 0);
      if (got <= 0) {
        closed_ = true;
        return;
      }
      // A recv may end in the middle of a frame; the reader holds that part until a later Read
      // brings the rest.
      reader_.Feed(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(got)));
    }
    while (auto body = reader_.Next()) got_.push_back(*engine::JsonFromMsgpack(*body));
  }
  // Each call hands over what came since the last one, so a test can also call it just to discard
  // the welcomes before checking what follows.
  std::vector<Json> Take() {
    Read();
    std::vector<Json> out;
    out.swap(got_);
    return out;
  }
  // A close is noticed only by receiving, hence the Read first. Messages met on the way stay
  // queued for Take.
  bool closed() {
    Read();
    return closed_;
  }

 private:
  int fd_ = -1;
  bool ok_ = false, closed_ = false;
  engine::FrameReader reader_;
  std::vector<Json> got_;
};

// Test and relay share one thread: the relay accepts, reads and answers only while a test spins or
// polls it. Port 0 lets the system pick a free port, which the peers get from Port().
class RelayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(relay_.Listen(0)); }
  // Runs for the full time instead of stopping at the first message, so an empty Take afterwards
  // means that nothing came in that span.
  void Spin(std::chrono::milliseconds d = 60ms) {
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) relay_.Poll(5);
  }
  static std::vector<std::string> Cmds(const std::vector<Json>& msgs) {
    std::vector<std::string> out;
    for (const Json& m : msgs) out.push_back(m.value("cmd", ""));
    return out;
  }
  relay::Relay relay_;
};

TEST_F(RelayTest, ItListensOnLoopbackOnly) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(relay_.Port()));
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  EXPECT_NE(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);  // the port is taken...
  // The constant is in host order, so 1 is added before htonl. This bind would fail too if the
  // relay listened on every address.
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);                        // ...127.0.0.2 is not
  const int fd2 = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_EQ(::bind(fd2, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::close(fd);
  ::close(fd2);
}

TEST_F(RelayTest, AnswersJoinsForwardsAndNeverEchoes) {
  Peer a(relay_.Port()), b(relay_.Port()), c(relay_.Port());
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  a.Send({{"cmd", "ping"}, {"t", 5}, {"s", 6}});
  a.Send({{"cmd", "input"}, {"input", 2}});  // before joining: dropped
  // The Spin after this join lets it be handled before the others, which makes "aaa" the host.
  a.Send({{"cmd", "join"}, {"clientId", "aaa"}});
  Spin();
  b.Send({{"cmd", "join"}, {"clientId", "bbb"}});
  c.Send({{"cmd", "join"}, {"clientId", "aaa"}});  // an id already in the game
  Spin();
  EXPECT_EQ(a.Take(), (std::vector<Json>{{{"cmd", "pong"}, {"t", 5}, {"s", 6}},
                                         {{"cmd", "welcome"}, {"hostId", "aaa"}}}));
  EXPECT_EQ(b.Take(), (std::vector<Json>{{{"cmd", "welcome"}, {"hostId", "aaa"}}}));
  // The refused peer is told so and stays outside the game: it gets none of the later forwards,
  // and server-info counts 2.
  EXPECT_EQ(Cmds(c.Take()), (std::vector<std::string>{"message"}));

  // Forwarded to the others only, stamped with the real sender whatever the message says.
  b.Send({{"cmd", "input"}, {"input", 2}, {"from", "bbb"}, {"sender", "aaa"}});
  // These two are answered to the sender itself; the exact comparison of a's messages shows that
  // they are not forwarded.
  b.Send({{"cmd", "room-ready"}});
  b.Send({{"cmd", "server-info"}});
  Spin();
  EXPECT_EQ(a.Take(), (std::vector<Json>{{{"cmd", "input"}, {"input", 2}, {"from", "bbb"}, {"sender", "bbb"}}}));
  const std::vector<Json> toB = b.Take();
  EXPECT_EQ(Cmds(toB), (std::vector<std::string>{"room-ready", "server-info"}));
  EXPECT_EQ(toB[1]["count"], 2);
  EXPECT_TRUE(c.Take().empty());

  // The host leaves: the others get its bye and the new host.
  a.Close();
  Spin();
  // The peer only closed its socket, so this bye is made by the relay on its behalf.
  EXPECT_EQ(b.Take(), (std::vector<Json>{{{"cmd", "bye"}, {"from", "aaa"}, {"sender", "aaa"}},
                                         {{"cmd", "host"}, {"hostId", "bbb"}}}));
  EXPECT_EQ(relay_.HostId(), "bbb");
}

TEST_F(RelayTest, AMessageWhoseCommandIsNoWordIsNoCommand) {
  Peer a(relay_.Port());
  ASSERT_TRUE(a.ok());
  for (const Json& cmd : {Json(7), Json(nullptr), Json::array({"ping"}), Json{{"x", 1}}})
    a.Send({{"cmd", cmd}});
  // The pong shows that the four odd messages neither closed the connection nor drew an answer of
  // their own.
  a.Send({{"cmd", "ping"}, {"t", 1}});
  Spin();
  EXPECT_EQ(Cmds(a.Take()), (std::vector<std::string>{"pong"}));
}

TEST_F(RelayTest, TheHooksDropDelayAndCut) {
  Peer a(relay_.Port()), b(relay_.Port());
  a.Send({{"cmd", "join"}, {"clientId", "aaa"}});
  b.Send({{"cmd", "join"}, {"clientId", "bbb"}});
  Spin();
  a.Take();
  b.Take();
  relay_.DropCommand("sync");
  a.Send({{"cmd", "sync"}, {"game", 1}});
  Spin();
  EXPECT_TRUE(b.Take().empty());

  relay_.SetDelayMs(150);
  a.Send({{"cmd", "hing"}, {"t", 1}});
  // 40 ms is well inside the 150 ms delay; the next Spin brings the total to at least 290 ms, well
  // past it.
  Spin(40ms);
  EXPECT_TRUE(b.Take().empty());
  Spin(250ms);
  EXPECT_EQ(Cmds(b.Take()), (std::vector<std::string>{"hing"}));

  relay_.CutAll();
  Spin();
  EXPECT_TRUE(a.closed());
  EXPECT_TRUE(b.closed());
  EXPECT_EQ(relay_.PeerCount(), 0);
  // A broken stream closes that peer only.
  Peer c(relay_.Port()), d(relay_.Port());
  d.Send({{"cmd", "join"}, {"clientId", "ddd"}});
  Spin();
  c.SendRaw({0xff, 0xff, 0xff, 0xff});
  Spin();
  EXPECT_TRUE(c.closed());
  EXPECT_FALSE(d.closed());
}

// Captures the relay's log lines.
class RelayBoundsTest : public RelayTest {
 protected:
  void SetUp() override {
    RelayTest::SetUp();
    engine::SetLogSink([this](std::string_view l) { log_.emplace_back(l); });
  }
  // The sink holds a pointer to this fixture and must be gone before it is. log_ is destroyed
  // before the base's relay_, so a late log line would otherwise write to a dead vector.
  void TearDown() override { engine::SetLogSink(nullptr); }
  int Logged(std::string_view part) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> log_;
};

// 100 MB of forwards while one joined peer never reads: that peer is dropped at its cap, the
// relay's buffers stay bounded, a reading peer gets every forward and its pings answered, and
// nothing stays held once the flooder and the dropped peer are gone.
TEST_F(RelayBoundsTest, AFloodDropsTheSlowReaderAndStaysBounded) {
  Peer flood(relay_.Port()), slow(relay_.Port()), third(relay_.Port());
  ASSERT_TRUE(flood.ok() && slow.ok() && third.ok());
  flood.Send({{"cmd", "join"}, {"clientId", "fff"}});
  slow.Send({{"cmd", "join"}, {"clientId", "sss"}});
  third.Send({{"cmd", "join"}, {"clientId", "ttt"}});
  Spin();
  flood.Take();
  third.Take();

  std::vector<std::uint8_t> frame;
  engine::FramePack(
      frame, engine::MsgpackFromJson({{"cmd", "flood"}, {"data", std::string(64 * 1024, 'x')}}));
  constexpr std::size_t kFloodBytes = 100 * 1000 * 1000;
  // The added one rounds up past 100 MB: a frame slightly over 65,536 bytes gives 1525 + 1 = 1526
  // frames and, at one per hundred, 15 pings.
  const std::size_t frames = kFloodBytes / frame.size() + 1;
  // Two peers' outputs at their cap and one frame being read, at the very most.
  const std::size_t cap = 2 * relay::kMaxPeerOutBytes + engine::kMaxFrameBytes;
  std::size_t sent = 0, at = 0, floods = 0, maxBuffered = 0;
  int pings = 0, pongs = 0;
  auto readThird = [&] {
    for (const Json& m : third.Take()) {
      const std::string cmd = m.value("cmd", "");
      floods += cmd == "flood";
      pongs += cmd == "pong";
    }
  };
  while (sent < frames) {
    // The next frame starts only once this one is fully sent; starting over midway would break the
    // stream.
    at = flood.SendSome(frame, at);
    if (at == frame.size()) {
      at = 0;
      if (++sent % 100 == 0) {
        third.Send({{"cmd", "ping"}, {"t", pings}});
        ++pings;
      }
    }
    // Polling and reading in every round keeps the sockets moving. Without the poll the flooder's
    // socket would fill for good, and without the read the third peer would turn into a slow
    // reader as well.
    relay_.Poll(0);
    maxBuffered = std::max(maxBuffered, relay_.BufferedBytes());
    readThird();
  }
  // The last forwards may still be under way. The deadline turns a lost one into a failed count
  // below instead of an endless loop.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while ((floods < frames || pongs < pings) && std::chrono::steady_clock::now() < end) {
    relay_.Poll(1);
    readThird();
  }
  EXPECT_LE(maxBuffered, cap);
  EXPECT_EQ(floods, frames) << "the reading peer gets every forward";
  EXPECT_EQ(pongs, pings);
  EXPECT_EQ(Logged("sss reads too slowly"), 1);
  EXPECT_TRUE(slow.closed());
  EXPECT_EQ(relay_.PeerCount(), 2);

  flood.Close();
  slow.Close();
  Spin();
  readThird();
  EXPECT_EQ(relay_.ConnectionCount(), 1);
  EXPECT_EQ(relay_.BufferedBytes(), 0u);
  // This checks reserved capacity, not content: an emptied buffer could still hold on to its
  // memory.
  EXPECT_LE(relay_.OutCapacityBytes(), relay::kKeepBufferBytes) << "grown buffers are given back";
  third.Send({{"cmd", "ping"}, {"t", 1}});
  Spin();
  EXPECT_EQ(Cmds(third.Take()), (std::vector<std::string>{"pong"}));
}

TEST_F(RelayBoundsTest, ConnectionsPastTheCapAreClosedAndHeldForwardsStopAtTheirs) {
  // Pointers keep each Peer in place while the vector grows; a copied Peer would close the same
  // descriptor twice.
  std::vector<std::unique_ptr<Peer>> open;
  for (std::size_t i = 0; i < relay::kMaxConnections + 3; ++i) {
    open.push_back(std::make_unique<Peer>(relay_.Port()));
    // Lets the relay accept after every eighth connect, so the listen queue does not fill up and
    // stall a blocking connect on this thread.
    if (i % 8 == 7) Spin(5ms);
  }
  Spin();
  EXPECT_EQ(relay_.ConnectionCount(), static_cast<int>(relay::kMaxConnections));
  int closed = 0;
  // The refused peers connected too, as the kernel did that part; only the close that follows
  // tells them apart.
  for (auto& p : open) closed += p->closed();
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(Logged("a connection is refused"), 2) << "logged at 1 and 2 refused, then 4, 8, ...";
  // A place that comes free is taken again.
  open.front()->Close();
  Spin();
  Peer late(relay_.Port());
  late.Send({{"cmd", "ping"}, {"t", 1}});
  Spin();
  EXPECT_EQ(Cmds(late.Take()), (std::vector<std::string>{"pong"}));
  open.clear();
  Spin();

  // The delay hook holds no more than its cap.
  Peer a(relay_.Port()), b(relay_.Port());
  a.Send({{"cmd", "join"}, {"clientId", "aaa"}});
  b.Send({{"cmd", "join"}, {"clientId", "bbb"}});
  Spin();
  // A minute outlasts the test, so no held forward comes due and the buffered bytes can only pile
  // up.
  relay_.SetDelayMs(60000);
  std::vector<std::uint8_t> frame;
  engine::FramePack(
      frame, engine::MsgpackFromJson({{"cmd", "big"}, {"data", std::string(512 * 1024, 'y')}}));
  // Eight frames more than would fill the cap, so the limit is really reached.
  for (std::size_t n = 0; n < relay::kMaxPendingBytes / frame.size() + 8; ++n) {
    for (std::size_t at = 0; at < frame.size();) {
      at = a.SendSome(frame, at);
      relay_.Poll(0);
    }
  }
  Spin();
  EXPECT_LE(relay_.BufferedBytes(), relay::kMaxPendingBytes);
  // The lower bound shows that forwards were in fact held; an empty buffer would pass the check
  // above.
  EXPECT_GT(relay_.BufferedBytes(), relay::kMaxPendingBytes / 2);
  EXPECT_EQ(Logged("held forwards reached"), 1);
  a.Close();
  Spin();
  EXPECT_EQ(relay_.BufferedBytes(), 0u) << "a leaver's held forwards go with it";
}

}  // namespace
