/*
 * Runs the relay without locks or threads of its own: after Listen succeeds, the caller repeats
 * Poll, and all work happens inside it. A round takes in connections, reads bytes, cuts them into
 * frames and handles each message, which is answered through SendTo or passed on through Forward
 * and Deliver. Both ways end in Queue, which writes what the socket takes and keeps the rest for a
 * later round. A failing peer is just marked as closing, and Drop removes it at the end of the
 * round, so references to peers stay valid until then.
 */
#include "tools/relay/relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace relay {
namespace {

void Say(const std::string& line) { engine::LogLine("relay: " + line); }

// String ids are logged without quotes. A peer that has not joined has a null id and is logged as
// "null".
std::string IdText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

// Accepts strings of 1 to 64 bytes and unsigned integers above zero, so "", 0, -1 and 1.5 are
// refused.
bool ValidId(const Json& id) {
  if (id.is_string()) {
    const auto& s = id.get_ref<const std::string&>();
    return !s.empty() && s.size() <= 64;
  }
  return id.is_number_unsigned() && id.get<std::uint64_t>() != 0;
}

// The bytes do not depend on the receiver, so a message for many peers is packed once.
std::vector<std::uint8_t> Frame(const Json& msg) {
  std::vector<std::uint8_t> frame;
  engine::FramePack(frame, engine::MsgpackFromJson(msg));
  return frame;
}

// Empties the buffer, giving its memory back when it had grown.
void Release(std::vector<std::uint8_t>& buf) {
  // clear() keeps the capacity, so a grown buffer is swapped with an empty one to free its memory.
  if (buf.capacity() > kKeepBufferBytes)
    std::vector<std::uint8_t>().swap(buf);
  else
    buf.clear();
}

// Thins out repeated log lines: counts 1, 2, 4 and 8 pass, but 6 does not, as 6 & 5 is 4.
bool PowerOfTwo(long n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

Relay::~Relay() { Close(); }

bool Relay::Listen(int port) {
  // A second Listen starts afresh: the earlier listener and its peers are closed first.
  Close();
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    Say(std::string("cannot make a socket: ") + std::strerror(errno));
    return false;
  }
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof a;
  // getsockname reads back the port in use, which differs from the requested one when that was 0.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), len) != 0 ||
      ::listen(listenFd_, static_cast<int>(kMaxConnections)) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    // Logged before the close, which could overwrite errno.
    Say("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  port_ = ntohs(a.sin_port);
  Say("listening on 127.0.0.1:" + std::to_string(port_));
  return true;
}

// Peers get no "bye" here. Calling it again does no harm, since the maps are empty and the
// listener is -1 by then. The dropped commands and the delay stay set.
void Relay::Close() {
  for (auto& [fd, peer] : peers_) ::close(fd);
  peers_.clear();
  joinOrder_.clear();
  pending_.clear();
  pendingBytes_ = 0;
  host_ = Json();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
}

int Relay::PeerCount() const {
  return static_cast<int>(std::count_if(peers_.begin(), peers_.end(),
                                        [](const auto& p) { return !p.second.id.is_null(); }));
}

std::size_t Relay::BufferedBytes() const {
  // pendingBytes_ is a running sum, so each place that adds to or removes from pending_ must
  // adjust it too.
  std::size_t n = pendingBytes_;
  for (const auto& [fd, peer] : peers_) n += peer.Waiting() + peer.readerBytes;
  return n;
}

std::size_t Relay::OutCapacityBytes() const {
  std::size_t n = 0;
  for (const auto& [fd, peer] : peers_) n += peer.out.capacity();
  return n;
}

void Relay::CutAll() {
  // Unlike Close, this leaves the listener open, so peers can connect again.
  Say("cutting every connection");
  for (auto& [fd, peer] : peers_) ::close(fd);
  peers_.clear();
  joinOrder_.clear();
  pending_.clear();
  pendingBytes_ = 0;
  host_ = Json();
  ::malloc_trim(0);
}

void Relay::Poll(int timeoutMs) {
  if (listenFd_ < 0) return;
  fds_.clear();
  // The listener sits at index 0, and the loop over the peers below starts at 1 for that reason.
  fds_.push_back({listenFd_, POLLIN, 0});
  // POLLOUT is asked for only while bytes wait; an idle socket is nearly always writable and would
  // end every wait at once.
  for (auto& [fd, peer] : peers_)
    fds_.push_back({fd, static_cast<short>(POLLIN | (peer.Waiting() ? POLLOUT : 0)), 0});
  if (!pending_.empty()) {
    // Shortens the wait to the front forward: due in 30 ms with a timeout of 250 gives 30, and an
    // overdue one gives 0. The timeout must not be negative, as clamp needs its lower bound to be
    // the smaller.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        pending_.front().due - std::chrono::steady_clock::now());
    timeoutMs = std::clamp(static_cast<int>(wait.count()), 0, timeoutMs);
  }
  ::poll(fds_.data(), fds_.size(), timeoutMs);
  // When a signal interrupts the wait, revents is still 0 from above, so nothing is read, but due
  // forwards and waiting output are still handled.
  if (fds_[0].revents & POLLIN) Accept();
  for (std::size_t i = 1; i < fds_.size(); ++i) {
    auto it = peers_.find(fds_[i].fd);
    if (it == peers_.end()) continue;
    if (fds_[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(it->second);
  }
  const auto now = std::chrono::steady_clock::now();
  while (!pending_.empty() && pending_.front().due <= now) {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    pendingBytes_ -= p.frame.size();
    Deliver(p.fromFd, p.frame);
  }
  if (pending_.empty()) pendingFull_ = false;
  // Collected first, because Drop erases from the map this loop walks. A further peer that fails
  // while Drop sends its messages is removed in the next round.
  std::vector<int> gone;
  for (auto& [fd, peer] : peers_) {
    Flush(peer);
    if (peer.closing) gone.push_back(fd);
  }
  for (int fd : gone) Drop(fd);
  // Freed buffers go back to the system, not only to the allocator.
  if (!gone.empty()) ::malloc_trim(0);
}

void Relay::Accept() {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Usually no more connections are waiting. After another error the next round tries again.
    if (fd < 0) return;
    // Accepted and closed: one left waiting would wake every poll.
    if (peers_.size() >= kMaxConnections) {
      ::close(fd);
      ++refused_;
      if (PowerOfTwo(refused_))
        Say("a connection is refused: " + std::to_string(kMaxConnections) +
            " are open, the most there may be (" + std::to_string(refused_) + " refused so far)");
      continue;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Creates the peer with a null id, so until it joins it receives no forwards and cannot send
    // any.
    peers_[fd].fd = fd;
  }
}

void Relay::Read(Peer& peer) {
  std::uint8_t chunk[16384];
  // Cut into frames after every chunk, so the reader holds at most one frame.
  std::size_t budget = kReadBudgetBytes;
  // The budget allows 16 full chunks. What is left stays in the socket and wakes the next round.
  // TakeFrames may mark the peer as closing, which ends the loop as well.
  while (budget > 0 && !peer.closing) {
    const ssize_t got = ::recv(peer.fd, chunk, std::min(sizeof chunk, budget), 0);
    if (got > 0) {
      const auto n = static_cast<std::size_t>(got);
      budget -= n;
      peer.reader.Feed(std::span<const std::uint8_t>(chunk, n));
      peer.readerBytes += n;
      TakeFrames(peer);
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got < 0 && errno == EINTR) continue;
    peer.closing = true;  // closed or broken
    break;
  }
}

void Relay::TakeFrames(Peer& peer) {
  while (auto body = peer.reader.Next()) {
    // The 4 bytes are the length prefix: a body of 10 bytes takes 14 off the count.
    peer.readerBytes -= 4 + body->size();
    if (body->size() > kKeepBufferBytes) peer.readerGrown = true;
    std::string error;
    std::optional<Json> msg = engine::JsonFromMsgpack(*body, &error);
    if (!msg || !msg->is_object()) {
      Say("a frame that is not a message from " + IdText(peer.id) + ": " + error);
      // The framing is still intact, so one bad body costs the frame and not the connection.
      continue;
    }
    Handle(peer, *msg);
  }
  // After a framing error the start of the next frame cannot be found, so the connection has to
  // end.
  if (peer.reader.Failed()) {
    Say("a broken stream from " + IdText(peer.id) + "; closed");
    peer.closing = true;
    peer.readerBytes = 0;
  }
  if (peer.readerBytes == 0 && peer.readerGrown) {
    peer.reader = engine::FrameReader();  // nothing half read is lost
    peer.readerGrown = false;
  }
}

void Relay::Handle(Peer& peer, const Json& msg) {
  // A peer's bytes: a "cmd" that is not a word is no command (and must not end the relay).
  const std::string cmd = engine::JsonString(msg, "cmd");
  // Comes before all other handling, so the hook can also swallow "ping" and "join".
  if (drop_.count(cmd)) return;
  if (cmd == "ping") {
    SendTo(peer, Json{{"cmd", "pong"}, {"t", msg.value("t", Json(0))}, {"s", msg.value("s", Json(0))}});
  } else if (cmd == "server-info") {
    SendTo(peer, Json{{"cmd", "server-info"}, {"lobbies", Json::array({"game"})}, {"count", PeerCount()}});
  } else if (cmd == "join") {
    const Json id = msg.value("clientId", Json());
    // An id held by another connection is refused, but a peer may join again with its own.
    if (!ValidId(id) || (ById(id) && ById(id) != &peer)) {
      Say("a join without a usable id, or with one already in the game: " + IdText(id));
      SendTo(peer, Json{{"cmd", "message"}, {"msg", "This id cannot join."}});
      return;
    }
    // Added on the first join alone; a second entry would deliver every forward twice.
    if (peer.id.is_null()) joinOrder_.push_back(peer.fd);
    peer.id = id;
    if (host_.is_null()) host_ = id;
    Say(IdText(id) + " joined; the host is " + IdText(host_));
    SendTo(peer, Json{{"cmd", "welcome"}, {"hostId", host_}});
  } else if (peer.id.is_null()) {
    Say("\"" + cmd + "\" before a join; dropped");
  } else if (cmd == "room-ready") {
    SendTo(peer, Json{{"cmd", "room-ready"}});
  } else {
    Forward(peer, msg);
  }
}

void Relay::SendTo(Peer& peer, const Json& msg) { Queue(peer, Frame(msg)); }

void Relay::Queue(Peer& peer, std::span<const std::uint8_t> frame) {
  if (peer.closing) return;
  // Counts unsent bytes only. With 4194000 waiting, a frame of 200 still fits under 4194304, and
  // one of 400 does not.
  if (peer.Waiting() + frame.size() > kMaxPeerOutBytes) {
    Say(IdText(peer.id) + " reads too slowly: " + std::to_string(peer.Waiting()) +
        " bytes wait for it (at most " + std::to_string(kMaxPeerOutBytes) + "); dropped");
    peer.closing = true;
    Release(peer.out);
    // Has to be reset along with the buffer, or Waiting() would subtract from a size of 0 and wrap
    // round.
    peer.outAt = 0;
    return;
  }
  // Sent bytes leave once they are the bulk of the buffer.
  if (peer.outAt > 0 && peer.outAt >= peer.out.size() / 2) {
    // With 1000 bytes in the buffer and 600 sent, the other 400 move to the front; with 300 sent
    // nothing moves. This avoids shifting the buffer after every small write.
    peer.out.erase(peer.out.begin(), peer.out.begin() + static_cast<std::ptrdiff_t>(peer.outAt));
    peer.outAt = 0;
  }
  peer.out.insert(peer.out.end(), frame.begin(), frame.end());
  Flush(peer);
}

void Relay::Forward(const Peer& from, const Json& msg) {
  Json stamped = msg;
  stamped["sender"] = from.id;  // whatever the peer put there
  std::vector<std::uint8_t> frame = Frame(stamped);
  if (delayMs_ > 0) {
    if (pendingBytes_ + frame.size() > kMaxPendingBytes) {
      if (!pendingFull_)
        Say("held forwards reached " + std::to_string(kMaxPendingBytes) +
            " bytes; more are dropped until they are sent");
      pendingFull_ = true;
      return;
    }
    // Must come before the move below, which takes the frame's contents.
    pendingBytes_ += frame.size();
    pending_.push_back({std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs_),
                        from.fd, std::move(frame)});
  } else {
    Deliver(from.fd, frame);
  }
}

// A fromFd of -1 matches no peer, so the message goes to everyone who has joined. Queue marks
// failing peers without removing them, so joinOrder_ does not change during the loop.
void Relay::Deliver(int fromFd, const std::vector<std::uint8_t>& frame) {
  for (int fd : joinOrder_) {
    if (fd == fromFd) continue;  // never back to the sender
    auto it = peers_.find(fd);
    if (it == peers_.end()) continue;
    Queue(it->second, frame);
  }
}

void Relay::Flush(Peer& peer) {
  while (peer.Waiting() > 0) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the process.
    const ssize_t put = ::send(peer.fd, peer.out.data() + peer.outAt, peer.Waiting(), MSG_NOSIGNAL);
    if (put > 0) {
      peer.outAt += static_cast<std::size_t>(put);
      continue;
    }
    // The socket is full: the unsent rest stays, and Poll asks for POLLOUT.
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (put < 0 && errno == EINTR) continue;
    peer.closing = true;
    break;
  }
  Release(peer.out);
  peer.outAt = 0;
}

void Relay::Drop(int fd) {
  auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  // Copied, because the erase below destroys the peer and the id is still needed for the messages.
  const Json id = it->second.id;
  ::close(fd);
  peers_.erase(it);
  std::erase(joinOrder_, fd);
  // The system may give the same fd to a new connection, which Deliver would then take for the
  // sender and skip. It also keeps held forwards from arriving after the "bye".
  std::erase_if(pending_, [this, fd](const Pending& p) {
    if (p.fromFd != fd) return false;
    pendingBytes_ -= p.frame.size();
    return true;
  });
  if (id.is_null()) return;
  Say(IdText(id) + " left");
  Deliver(-1, Frame(Json{{"cmd", "bye"}, {"from", id}, {"sender", id}}));
  if (host_ == id) {
    host_ = Json();
    // The longest-joined peer left becomes host. Each fd in joinOrder_ has an entry in peers_, so
    // the index adds no empty peer.
    for (int other : joinOrder_) {
      host_ = peers_[other].id;
      break;
    }
    if (!host_.is_null()) {
      Say("the new host is " + IdText(host_));
      Deliver(-1, Frame(Json{{"cmd", "host"}, {"hostId", host_}}));
    }
  }
  for (auto& [other, peer] : peers_) Flush(peer);
}

Relay::Peer* Relay::ById(const Json& id) {
  // Ids compare by type as well, so the string "7" and the number 7 are different peers. The
  // pointer holds until that peer is erased.
  for (auto& [fd, peer] : peers_)
    if (!peer.id.is_null() && peer.id == id) return &peer;
  return nullptr;
}

}  // namespace relay
