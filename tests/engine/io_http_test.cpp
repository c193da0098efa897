// HTTP GET against a one-shot server on loopback, refused ports, and addresses we never fetch.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/io/http.h"
#include "tests/engine/io_test_util.h"
#include "tests/engine/loopback_listen.h"

namespace {

using namespace std::chrono_literals;

// Answers one request with a fixed reply, then closes. Records the request it got.
class OneShotServer {
 public:
  // If listening fails, the test is marked failed and no thread starts, so thread_ stays
  // unjoinable and both joins elsewhere are skipped.
  explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = fdtest::ListenLoopback(4, port_);
    if (fd_ < 0) {
      ADD_FAILURE() << "test server could not listen";
      return;
    }
    // Started last, once fd_ and port_ are settled, because Serve reads fd_ from the new thread
    // without a lock.
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotServer() {
    // The flag must be set before the join, or a server that nobody contacted would poll for ever.
    // The socket is closed only after the join, since Serve still uses it until then.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Joining first means the thread has finished writing request_, so it can be read without a
  // lock. Call this only once a client has connected: it does not set stop_, so it would otherwise
  // wait without end.
  std::string Request() {
    if (thread_.joinable()) thread_.join();
    return request_;
  }

 private:
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    // Zero means 20 ms passed with no connection, which is how often stop_ is looked at. A
    // connection or a poll error ends the loop.
    while (!stop_ && ::poll(&p, 1, 20) == 0) {
    }
    if (stop_) return;
    int conn = ::accept(fd_, nullptr, nullptr);
    if (conn < 0) return;
    char chunk[4096];
    // The request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. A GET has no body to wait for after it.
    while (request_.find("\r\n\r\n") == std::string::npos) {
      pollfd c{conn, POLLIN, 0};
      // Two seconds of silence, or an error, ends the reading, but the reply is still sent.
      if (::poll(&c, 1, 2000) <= 0) break;
      ssize_t got = ::recv(conn, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      request_.append(chunk, static_cast<std::size_t>(got));
    }
    std::size_t sent = 0;
    while (sent < reply_.size()) {
      // send may take only part of a long reply, hence the loop. MSG_NOSIGNAL turns a closed
      // connection into an error return; without it SIGPIPE would end the whole test program.
      ssize_t put = ::send(conn, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;  // the client gave up (a reply too big): fine
      sent += static_cast<std::size_t>(put);
    }
    ::close(conn);
  }

  std::string reply_;
  std::string request_;
  int fd_ = -1;
  int port_ = 0;
  // Written by the destroying thread while the server thread reads it, so it has to be atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The length is counted from the body, so "no such page" is announced as 12 bytes and an empty
// body as 0.
std::string Reply(int code, const std::string& reason, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(code) + " " + reason +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// A port with nobody listening: bound once, then let go.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // sin_port stays zero, which asks the system to pick an unused port; getsockname then reads back
  // which one it chose.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

class IoHttp : public ::testing::Test {
 protected:
  void SetUp() override { engine::Async().TakeAll(); }
  void TearDown() override {
    // Shutdown comes before the drain, so events that were still queued when it returned are
    // thrown away too and cannot reach the next test.
    engine::HttpShutdown();
    engine::HttpSetOffline(false);
    engine::Async().TakeAll();
  }
  // The reply for `id`, waiting up to a generous deadline.
  std::optional<engine::AsyncEvent> WaitFor(int id) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      // TakeAll empties the queue, and events that do not match are dropped here. Wait for one
      // request before starting the next, or its reply may be lost.
      for (engine::AsyncEvent& ev : engine::Async().TakeAll()) {
        if (ev.kind == engine::AsyncKind::Http && ev.id == id) return std::move(ev);
      }
      std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
  }
  fdtest::LogCatcher log;
};

TEST_F(IoHttp, CompletedTransfersReportTheCodeAndBody) {
  struct Case {
    int code;
    const char* reason;
    std::string body;
  };
  const std::vector<Case> cases = {
      {200, "OK", "{\"menu\": [\"soup\", \"pie\"]}"},
      {404, "Not Found", "no such page"},
      {500, "Server Error", ""},
      {200, "OK", std::string(300000, 'z')},
  };
  int lastId = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    OneShotServer server(Reply(c.code, c.reason, c.body));
    const int id = engine::HttpGet(server.Url("/menu.json?day=3"), 5000);
    EXPECT_GE(id, 1);
    EXPECT_GT(id, lastId);
    lastId = id;
    auto ev = WaitFor(id);
    ASSERT_TRUE(ev.has_value());
    // status tells whether the transfer finished, so it is 0 even for the 404 and 500 replies; the
    // server's own answer is in httpStatus.
    EXPECT_EQ(ev->status, 0);
    EXPECT_EQ(ev->httpStatus, c.code);
    EXPECT_EQ(ev->text, c.body);
    // Thirty characters reach just past the version to the "\r", which shows the path and query
    // were sent unchanged.
    EXPECT_EQ(server.Request().substr(0, 30), "GET /menu.json?day=3 HTTP/1.1\r");
  }
}

TEST_F(IoHttp, FailedTransfersReportMinusOne) {
  const int refused = engine::HttpGet("http://127.0.0.1:" + std::to_string(FreePort()) + "/", 5000);
  auto ev = WaitFor(refused);
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->status, -1);
  EXPECT_TRUE(ev->text.empty());

  // A body over the cap, sent without a length so only counting can catch it.
  OneShotServer flood("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                      std::string(engine::kHttpMaxBody + 1000, 'x'));
  ev = WaitFor(engine::HttpGet(flood.Url("/big"), 10000));
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->status, -1);
  EXPECT_TRUE(log.Saw("over"));
}

TEST_F(IoHttp, OnlyWebAddressesAreFetched) {
  OneShotServer server(Reply(200, "OK", "secret"));
  const std::string port = std::to_string(FreePort());
  for (const std::string& url :
       {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1:" + port + "/"),
        std::string("gopher://127.0.0.1/"), std::string(""), std::string("http://"),
        std::string("127.0.0.1:" + port), std::string("javascript:alert(1)")}) {
    SCOPED_TRACE(url);
    // Cleared each round, so the logged line must come from this address and not an earlier one.
    log.Clear();
    auto ev = WaitFor(engine::HttpGet(url));
    ASSERT_TRUE(ev.has_value());
    EXPECT_EQ(ev->status, -1);
    EXPECT_TRUE(ev->text.empty());
    EXPECT_TRUE(log.Saw("http:"));
  }
  // Upper-case schemes are still web addresses.
  auto ev = WaitFor(engine::HttpGet("HTTP://127.0.0.1:" + server.Url("").substr(17)));
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->status, 0);
  EXPECT_EQ(ev->text, "secret");
}

TEST_F(IoHttp, OfflineFailsEverythingAndShutdownRestarts) {
  engine::HttpShutdown();  // nothing started yet: harmless
  OneShotServer server(Reply(200, "OK", "hello"));
  engine::HttpSetOffline(true);
  // The server answers only once, so the success further down also shows that this offline request
  // never used up its reply.
  auto ev = WaitFor(engine::HttpGet(server.Url("/")));
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->status, -1);

  engine::HttpSetOffline(false);
  ev = WaitFor(engine::HttpGet(server.Url("/")));
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->status, 0);
  EXPECT_EQ(ev->text, "hello");
  engine::HttpShutdown();
  engine::HttpShutdown();

  // A request after two shutdowns in a row must work with no explicit restart.
  OneShotServer again(Reply(201, "Created", "again"));
  ev = WaitFor(engine::HttpGet(again.Url("/")));
  ASSERT_TRUE(ev.has_value());
  EXPECT_EQ(ev->httpStatus, 201);
}

}  // namespace
