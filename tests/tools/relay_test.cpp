// The loopback relay: answers, forwarding to the others only and stamped with the sender, the
// host and its hand-over, and its test hooks.
#include "tools/relay/relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Json = engine::Json;
using namespace std::chrono_literals;

// A peer with a plain blocking-free socket.
class Peer {
 public:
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
  void Send(const Json& msg) {
    std::vector<std::uint8_t> f;
    engine::FramePack(f, engine::MsgpackFromJson(msg));
    ASSERT_EQ(::send(fd_, f.data(), f.size(), MSG_NOSIGNAL), static_cast<ssize_t>(f.size()));
  }
  void SendRaw(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what is there now.
  void Read() {
    pollfd p{fd_, POLLIN, 0};
    while (fd_ >= 0 && ::poll(&p, 1, 0) > 0) {
      std::uint8_t buf[4096];
      const ssize_t got = ::recv(fd_, buf, sizeof buf, 0);
      if (got <= 0) {
        closed_ = true;
        return;
      }
      reader_.Feed(std::span<const std::uint8_t>(buf, static_cast<std::size_t>(got)));
    }
    while (auto body = reader_.Next()) got_.push_back(*engine::JsonFromMsgpack(*body));
  }
  std::vector<Json> Take() {
    Read();
    std::vector<Json> out;
    out.swap(got_);
    return out;
  }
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

class RelayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(relay_.Listen(0)); }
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
  a.Send({{"cmd", "join"}, {"clientId", "aaa"}});
  Spin();
  b.Send({{"cmd", "join"}, {"clientId", "bbb"}});
  c.Send({{"cmd", "join"}, {"clientId", "aaa"}});  // an id already in the game
  Spin();
  EXPECT_EQ(a.Take(), (std::vector<Json>{{{"cmd", "pong"}, {"t", 5}, {"s", 6}},
                                         {{"cmd", "welcome"}, {"hostId", "aaa"}}}));
  EXPECT_EQ(b.Take(), (std::vector<Json>{{{"cmd", "welcome"}, {"hostId", "aaa"}}}));
  EXPECT_EQ(Cmds(c.Take()), (std::vector<std::string>{"message"}));

  // Forwarded to the others only, stamped with the real sender whatever the message says.
  b.Send({{"cmd", "input"}, {"input", 2}, {"from", "bbb"}, {"sender", "aaa"}});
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
  EXPECT_EQ(b.Take(), (std::vector<Json>{{{"cmd", "bye"}, {"from", "aaa"}, {"sender", "aaa"}},
                                         {{"cmd", "host"}, {"hostId", "bbb"}}}));
  EXPECT_EQ(relay_.HostId(), "bbb");
}

TEST_F(RelayTest, AMessageWhoseCommandIsNoWordIsNoCommand) {
  Peer a(relay_.Port());
  ASSERT_TRUE(a.ok());
  for (const Json& cmd : {Json(7), Json(nullptr), Json::array({"ping"}), Json{{"x", 1}}})
    a.Send({{"cmd", cmd}});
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

}  // namespace
