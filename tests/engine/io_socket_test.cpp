// TCP on loopback through TcpPoll: listen, connect, accept, data both ways, disconnects.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/io/socket.h"
#include "tests/engine/io_test_util.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Tests drive the sockets through PollUntil, then read what it gathered: `events` in order of
// arrival, and `received` with the bytes joined per socket id. Neither is emptied during a test,
// so a check also sees events from earlier polls.
class IoSocket : public ::testing::Test {
 protected:
  // Drops whatever is still queued, so an earlier test's events are not counted in this one.
  void SetUp() override { engine::Async().TakeAll(); }
  void TearDown() override {
    // The sockets are closed before the queue is emptied, so events they leave behind go too.
    engine::TcpCloseAll();
    engine::Async().TakeAll();
  }

  // Polls like the main loop does until `done` holds or the deadline passes; keeps every event.
  bool PollUntil(const std::function<bool()>& done) {
    // Ten seconds outlasts the longest connect limit used here (5000 ms), so a connect that times
    // out still shows up as an event, not as a failed poll.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      engine::TcpPoll();
      for (engine::AsyncEvent& ev : engine::Async().TakeAll()) {
        if (ev.kind != engine::AsyncKind::Socket) continue;
        // TCP keeps no message borders: one send may arrive in pieces and two sends as one. The
        // pieces are appended, and tests compare the total.
        if (ev.type == "data") {
          Bytes& to = received[ev.id];
          to.insert(to.end(), ev.data.begin(), ev.data.end());
        }
        // Moved last, because the id and data are read from it above.
        events.push_back(std::move(ev));
      }
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // Gives the first match. The pointer leads into `events`, so it may dangle once another poll
  // adds to the vector.
  const engine::AsyncEvent* Find(const std::string& type, int id) const {
    for (const engine::AsyncEvent& ev : events) {
      if (ev.type == type && ev.id == id) return &ev;
    }
    return nullptr;
  }
  // Listens, connects and accepts: the client and server ends of one connection.
  void Connect(const std::string& host, int& client, int& server) {
    // Port 0 lets the system pick a free one, which is then asked for by id.
    const int listener = engine::TcpListen(0);
    ASSERT_GE(listener, 1);
    const int port = engine::TcpLocalPort(listener);
    ASSERT_GT(port, 0);
    client = engine::TcpConnect(host, port, 5000);
    ASSERT_GE(client, 1);
    // The two events may come in either order. "connect" carries the client's id, but "accept"
    // carries the listener's, with the new socket's id in its map.
    ASSERT_TRUE(PollUntil([&] { return Find("connect", client) && Find("accept", listener); }));
    // A failed connect raises the same event, so its arrival alone proves nothing.
    EXPECT_EQ(Find("connect", client)->status, 0);
    const engine::AsyncEvent* accepted = Find("accept", listener);
    server = accepted->map.value("socket", -1);
    EXPECT_GE(server, 1);
    EXPECT_NE(server, client);
    EXPECT_NE(server, listener);
    EXPECT_EQ(engine::TcpLocalPort(server), port);
    // The peer is reported as a numeric address, so a connect to "localhost" is expected as
    // 127.0.0.1.
    EXPECT_EQ(accepted->map.value("ip", ""), host == "localhost" ? "127.0.0.1" : host);
  }

  std::vector<engine::AsyncEvent> events;
  std::map<int, Bytes> received;
};

TEST_F(IoSocket, DataBothWaysThenDisconnect) {
  int client = -1, server = -1;
  // An ASSERT inside Connect only returns from Connect; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(Connect("127.0.0.1", client, server));

  ASSERT_TRUE(engine::TcpSend(client, ToBytes("order: soup")));
  ASSERT_TRUE(engine::TcpSend(client, ToBytes(" x2")));
  // 11 bytes and 3 bytes make 14, however they were split on the way.
  ASSERT_TRUE(PollUntil([&] { return received[server].size() >= 14; }));
  EXPECT_EQ(received[server], ToBytes("order: soup x2"));

  // More than the socket buffers take at once: the rest goes out in later polls.
  Bytes big(3 * 1024 * 1024);
  // The bytes run 7, 38, 69 and so on, wrapping past 255 (i = 8 gives 255, i = 9 gives 30). They
  // repeat only every 256 bytes, so most lost or swapped pieces would show.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + 7);
  ASSERT_TRUE(engine::TcpSend(server, big));
  ASSERT_TRUE(PollUntil([&] { return received[client].size() >= big.size(); }));
  EXPECT_EQ(received[client], big);

  engine::TcpClose(client);
  ASSERT_TRUE(PollUntil([&] { return Find("disconnect", server) != nullptr; }));
  EXPECT_EQ(Find("disconnect", client), nullptr);          // closing our own end is not news
  EXPECT_FALSE(engine::TcpSend(server, ToBytes("late")));  // the id is gone
  EXPECT_FALSE(engine::TcpSend(client, ToBytes("late")));
}

TEST_F(IoSocket, BytesSentBeforeTheConnectionIsMadeArrive) {
  const int listener = engine::TcpListen(0);
  ASSERT_GE(listener, 1);
  const int client = engine::TcpConnect("localhost", engine::TcpLocalPort(listener), 5000);
  ASSERT_GE(client, 1);
  // No poll has run since the connect, so the send has to be accepted while the connection may
  // still be pending.
  ASSERT_TRUE(engine::TcpSend(client, ToBytes("early")));
  int server = -1;
  ASSERT_TRUE(PollUntil([&] {
    // The accept may come polls before the data, so the id is looked up each time. While it is -1
    // the && stops before `received` is touched.
    if (const engine::AsyncEvent* a = Find("accept", listener)) server = a->map.value("socket", -1);
    return server >= 1 && received[server].size() >= 5;
  }));
  EXPECT_EQ(received[server], ToBytes("early"));
}

TEST_F(IoSocket, TwoClientsOnOneListener) {
  const int listener = engine::TcpListen(0);
  const int port = engine::TcpLocalPort(listener);
  const int a = engine::TcpConnect("127.0.0.1", port, 5000);
  const int b = engine::TcpConnect("127.0.0.1", port, 5000);
  std::vector<int> accepted;
  ASSERT_TRUE(PollUntil([&] {
    // The predicate runs after each poll over the whole event list; without clearing, one accept
    // would be counted twice.
    accepted.clear();
    for (const auto& ev : events) {
      if (ev.type == "accept" && ev.id == listener) accepted.push_back(ev.map.value("socket", -1));
    }
    return accepted.size() == 2 && Find("connect", a) && Find("connect", b);
  }));
  engine::TcpSend(a, ToBytes("A"));
  engine::TcpSend(b, ToBytes("B"));
  ASSERT_TRUE(
      PollUntil([&] { return received[accepted[0]].size() + received[accepted[1]].size() == 2; }));
  // Which accepted socket belongs to which client is not fixed, so the bytes are joined and
  // sorted: "BA" becomes "AB" too.
  std::string both(received[accepted[0]].begin(), received[accepted[0]].end());
  both.append(received[accepted[1]].begin(), received[accepted[1]].end());
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, "AB");
}

TEST_F(IoSocket, ConnectFailuresArriveAsFailedConnect) {
  // A port with nobody listening.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port is still zero here, so the system picks one; getsockname reads it back before the
  // probe is closed.
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(probe);
  // The call itself succeeds with an id; the refusal follows as an event with status -1.
  const int refused = engine::TcpConnect("127.0.0.1", ntohs(addr.sin_port), 5000);
  ASSERT_GE(refused, 1);
  ASSERT_TRUE(PollUntil([&] { return Find("connect", refused) != nullptr; }));
  EXPECT_EQ(Find("connect", refused)->status, -1);
  EXPECT_FALSE(engine::TcpSend(refused, ToBytes("x")));
}

TEST_F(IoSocket, ConnectThatNeverAnswersTimesOut) {
  // A listener that never accepts, with no backlog: once its queue is full the system drops
  // further handshakes, so those connects hang until our deadline.
  int full = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::listen(full, 0), 0);
  ASSERT_EQ(::getsockname(full, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  fdtest::LogCatcher log;
  std::vector<int> ids;
  for (int i = 0; i < 6; ++i)
    ids.push_back(engine::TcpConnect("127.0.0.1", ntohs(addr.sin_port), 300));
  ASSERT_TRUE(PollUntil([&] {
    for (int id : ids) {
      if (!Find("connect", id)) return false;
    }
    return true;
  }));
  ::close(full);
  int timedOut = 0;
  // Connects that fit in the queue may succeed, and how many do is up to the system, so just one
  // timeout is required.
  for (int id : ids) timedOut += Find("connect", id)->status == -1;
  EXPECT_GE(timedOut, 1);
  EXPECT_TRUE(log.Saw("timed out"));
}

TEST_F(IoSocket, BadArgumentsAndUnknownIds) {
  fdtest::LogCatcher log;
  // Unusable arguments are answered at once with -1, not by a later event.
  EXPECT_EQ(engine::TcpConnect("", 80, 100), -1);
  EXPECT_EQ(engine::TcpConnect("127.0.0.1", 0, 100), -1);
  EXPECT_EQ(engine::TcpConnect("127.0.0.1", 70000, 100), -1);
  EXPECT_EQ(engine::TcpListen(-1), -1);
  EXPECT_EQ(engine::TcpListen(65536), -1);
  EXPECT_EQ(engine::TcpLocalPort(12345), -1);
  EXPECT_FALSE(engine::TcpSend(12345, ToBytes("x")));
  engine::TcpClose(12345);  // harmless

  const int listener = engine::TcpListen(0);
  ASSERT_GE(listener, 1);
  // A listener has a valid id but carries no data.
  EXPECT_FALSE(engine::TcpSend(listener, ToBytes("x")));
  EXPECT_EQ(engine::TcpListen(engine::TcpLocalPort(listener)), -1);  // port taken
  EXPECT_TRUE(log.Saw("tcp:"));
}

}  // namespace
