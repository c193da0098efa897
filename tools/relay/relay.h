#pragma once
// A small relay server for online play on this machine: it listens on 127.0.0.1 only, speaks
// the game's framing (a u32 little-endian length, then a MessagePack map), answers "ping" with
// "pong", "server-info" with its peer count, "join" with "welcome" naming the host and
// "room-ready" with "room-ready", and forwards every other message of a joined peer to the
// other peers, never back to the sender, stamped with the sender's id ("sender"). When a peer
// leaves the others get its "bye", and a new host is named when the host left.
//
// Test hooks: drop messages of a kind, hold forwarded messages for a while, cut every
// connection.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/msgpack_io.h"

namespace relay {

using Json = engine::Json;

class Relay {
 public:
  Relay() = default;
  ~Relay();
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  // Listens on 127.0.0.1 at the port (0 picks a free one). False with a log line.
  bool Listen(int port);
  int Port() const { return port_; }
  // One round: accepts, reads and answers, forwards what is due, writes. Waits at most
  // timeoutMs for something to happen.
  void Poll(int timeoutMs);
  void Close();

  // Hooks.
  void DropCommand(const std::string& cmd) { drop_.insert(cmd); }
  void SetDelayMs(int ms) { delayMs_ = ms; }
  void CutAll();

  // What it saw: every message it took from a peer, with the peer's id (null before "join").
  struct Seen {
    Json from;
    Json msg;
  };
  const std::vector<Seen>& Received() const { return seen_; }
  int PeerCount() const;
  Json HostId() const { return host_; }

 private:
  struct Peer {
    int fd = -1;
    Json id;  // null until joined
    engine::FrameReader reader;
    std::vector<std::uint8_t> out;
    bool closing = false;
  };
  struct Pending {
    std::chrono::steady_clock::time_point due;
    int fromFd = -1;
    std::vector<std::uint8_t> frame;
  };

  void Accept();
  void Read(Peer& peer);
  void Handle(Peer& peer, const Json& msg);
  void SendTo(Peer& peer, const Json& msg);
  void Forward(const Peer& from, const Json& msg);
  void Deliver(int fromFd, const std::vector<std::uint8_t>& frame);
  void Drop(int fd);
  void Flush(Peer& peer);
  Peer* ById(const Json& id);

  int listenFd_ = -1;
  int port_ = 0;
  std::map<int, Peer> peers_;  // by fd, in the order they came
  std::vector<int> joinOrder_;
  Json host_;
  std::set<std::string> drop_;
  int delayMs_ = 0;
  std::deque<Pending> pending_;
  std::vector<Seen> seen_;
};

}  // namespace relay
