#pragma once
// A small relay server for online play on this machine: it listens on 127.0.0.1 only, speaks
// the game's framing (a u32 little-endian length, then a MessagePack map), answers "ping" with
// "pong", "server-info" with its peer count, "join" with "welcome" naming the host and
// "room-ready" with "room-ready", and forwards every other message of a joined peer to the
// other peers, never back to the sender, stamped with the sender's id ("sender"). When a peer
// leaves the others get its "bye", and a new host is named when the host left.
//
// Its memory is bounded: a peer whose unsent bytes would pass kMaxPeerOutBytes reads too slowly
// and is dropped (the others carry on); connections beyond kMaxConnections are closed as they
// come; held forwards (the delay hook) stop at kMaxPendingBytes. Worst case about
// kMaxConnections x (kMaxPeerOutBytes + one frame being read) plus kMaxPendingBytes.
//
// Test hooks: drop messages of a kind, hold forwarded messages for a while, cut every
// connection.
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/msgpack_io.h"

namespace relay {

using Json = engine::Json;

// Unsent bytes one peer may have waiting; past it the peer is dropped.
inline constexpr std::size_t kMaxPeerOutBytes = 4 * 1024 * 1024;
// Open connections, joined or not; one more is closed at once.
inline constexpr std::size_t kMaxConnections = 64;
// Bytes of forwards the delay hook may hold; past it they are dropped.
inline constexpr std::size_t kMaxPendingBytes = 16 * 1024 * 1024;
// Bytes read from one peer per round, so one flooding peer cannot starve the others.
inline constexpr std::size_t kReadBudgetBytes = 256 * 1024;
// A buffer grown past this is given back once it has drained.
inline constexpr std::size_t kKeepBufferBytes = 64 * 1024;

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

  // Joined peers, and connections of any kind.
  int PeerCount() const;
  int ConnectionCount() const { return static_cast<int>(peers_.size()); }
  // Bytes held for the peers: unsent output, partly read frames, held forwards.
  std::size_t BufferedBytes() const;
  // The output buffers' allocated bytes (at least their unsent bytes).
  std::size_t OutCapacityBytes() const;
  Json HostId() const { return host_; }

 private:
  struct Peer {
    int fd = -1;
    Json id;  // null until joined
    engine::FrameReader reader;
    std::size_t readerBytes = 0;  // fed to the reader, not yet cut into frames
    bool readerGrown = false;     // it held a big frame: replaced once it is empty
    std::vector<std::uint8_t> out;
    std::size_t outAt = 0;  // first unsent byte of out
    bool closing = false;
    std::size_t Waiting() const { return out.size() - outAt; }
  };
  struct Pending {
    std::chrono::steady_clock::time_point due;
    int fromFd = -1;
    std::vector<std::uint8_t> frame;
  };

  void Accept();
  void Read(Peer& peer);
  void TakeFrames(Peer& peer);
  void Queue(Peer& peer, std::span<const std::uint8_t> frame);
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
  std::size_t pendingBytes_ = 0;
  bool pendingFull_ = false;  // logged once per overflow
  long refused_ = 0;          // connections closed at the cap
  std::vector<pollfd> fds_;   // reused every round
};

}  // namespace relay
