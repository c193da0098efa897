#pragma once
// A booted game whose Network is connected to a loopback socket: what it sends is read back
// from the other end, and what it receives is handed to NetParse as the server would send it.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "characters/chef.h"
#include "engine/core/log.h"
#include "engine/io/msgpack_io.h"
#include "engine/io/socket.h"
#include "engine/services/store.h"
#include "legacy/net_messages.h"
#include "legacy/net_sync.h"
#include "legacy/network.h"
#include "tests/frame/game_fixture.h"

namespace fdtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes FrameOf(const Json& msg) {
  Bytes out;
  engine::FramePack(out, engine::MsgpackFromJson(msg));
  return out;
}

// A message as the relay forwards it from a peer.
inline Json From(const Json& sender, Json msg) {
  msg["sender"] = sender;
  return msg;
}

class NetTest : public GameTest {
 protected:
  static constexpr const char* kMe = "11111111-1111-1111-1111-111111111111";
  static constexpr const char* kHost = "22222222-2222-2222-2222-222222222222";
  static constexpr const char* kPeer = "33333333-3333-3333-3333-333333333333";

  void SetUp() override {
    GameTest::SetUp();
    engine::store::Reset();
    Boot(2);
    UseRelease(10);  // online play belongs to the desktop store build
    engine::SetLogSink([this](std::string_view l) {
      std::lock_guard lock(logMutex_);
      lines_.emplace_back(l);
    });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    engine::TcpCloseAll();
    engine::Async().TakeAll();
    engine::store::Reset();
    GameTest::TearDown();
  }

  Network& N() { return *GetNetwork(); }
  Server& Local() { return *ServerById("local"); }

  // Connects "local" to a loopback listener and makes it the current, joined server.
  void Connect(const Json& me = kMe, const Json& host = kHost) {
    listener_ = engine::TcpListen(0);
    ASSERT_GE(listener_, 1);
    client_ = engine::TcpConnect("127.0.0.1", engine::TcpLocalPort(listener_), 2000);
    ASSERT_TRUE(PumpUntil([&] { return peer_ >= 0 && clientUp_; }));
    Server& s = Local();
    s.socket = client_;
    s.isOnline = s.isConnected = true;
    N().server = 0;
    N().live = true;
    N().ID = me;
    if (me.is_string()) N().uuid = me.get<std::string>();
    N().hostId = host;
    N().isHost = me == host;
  }
  // Polls the sockets as the frame loop does; the server end's bytes become messages.
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      engine::TcpPoll();
      std::vector<engine::AsyncEvent> others;
      for (engine::AsyncEvent& ev : engine::Async().TakeAll()) {
        if (ev.kind == engine::AsyncKind::Socket && ev.type == "accept" && ev.id == listener_) {
          peer_ = ev.map.value("socket", -1);
        } else if (ev.kind == engine::AsyncKind::Socket && ev.type == "connect" &&
                   ev.id == client_ && !clientUp_) {
          clientUp_ = true;  // the fixture's own connect, before the server owns the socket
        } else if (ev.kind == engine::AsyncKind::Socket && ev.type == "data" && ev.id == peer_) {
          reader_.Feed(ev.data);
          while (auto body = reader_.Next()) {
            auto msg = engine::JsonFromMsgpack(*body);
            if (msg) sent_.push_back(*msg);
          }
        } else {
          others.push_back(std::move(ev));
        }
      }
      if (!others.empty()) W().DeliverAsync(others);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return done();
  }
  // What the game sent since the last call, after a short wait for it to arrive.
  std::vector<Json> Sent(std::size_t atLeast = 0) {
    PumpUntil([&] { return sent_.size() >= atLeast && atLeast > 0; }, atLeast ? 3000 : 60);
    std::vector<Json> out;
    out.swap(sent_);
    return out;
  }
  static std::vector<std::string> Cmds(const std::vector<Json>& msgs) {
    std::vector<std::string> out;
    for (const Json& m : msgs) out.push_back(m.value("cmd", ""));
    return out;
  }
  void Receive(const Json& msg) { NetParse(FrameOf(msg), client_); }
  int LinesWith(const std::string& part) {
    std::lock_guard lock(logMutex_);
    int n = 0;
    for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  void ClearLines() {
    std::lock_guard lock(logMutex_);
    lines_.clear();
  }
  std::vector<std::string> Lines() {
    std::lock_guard lock(logMutex_);
    return lines_;
  }
  // A peer's fighter in the room, as a spawn by the host would make it.
  PlayerFighter* Fighter(const Json& id, double x = 400) {
    auto* f = InstanceCreate<PlayerFighter>(x, 300);
    f->basex = x;
    f->basey = 300;
    f->clientId = id;
    f->uuid = id;
    f->controls = 9;
    f->remote = !IsMe(id);
    return f;
  }

  int listener_ = -1, client_ = -1, peer_ = -1;
  bool clientUp_ = false;
  engine::FrameReader reader_;
  std::vector<Json> sent_;
  std::mutex logMutex_;
  std::vector<std::string> lines_;
};

}  // namespace fdtest
