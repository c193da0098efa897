/*
 * Runs TCP connections and listeners as entries in gSocks, each a small state machine moved on by
 * TcpPoll. A poll first settles what changed outside it, such as finished lookups and connections
 * that failed or succeeded at once. It then asks the system, without waiting, which descriptors
 * are ready, and accepts, connects, sends and reads accordingly. TcpSend appends to the entry's
 * buffer and tries to flush it; results come out as events pushed during a poll, not from inside
 * TcpConnect, TcpSend or TcpClose. The tables have no lock and belong to one thread, and a lookup
 * thread shares only its own Lookup with it.
 */
#include "engine/io/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kMaxQueued = 64 * 1024 * 1024;      // unsent bytes per socket
constexpr std::size_t kMaxReadPerPoll = 4 * 1024 * 1024;  // keeps one frame's work bounded

struct Addr {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

// Filled by a lookup thread; shared so that closing the socket early leaves it nothing to clean.
struct Lookup {
  std::mutex mutex;
  bool done = false;
  std::vector<Addr> addrs;
  std::string error;
};

// Resolving leads to Connecting, Open or Failed, and Connecting to Open or Failed. Failed and
// Broken are waiting places: the entry stays in gSocks until a poll reports it and erases it, so
// the caller already holds the id when the event comes.
enum class State { Resolving, Connecting, Open, Listening, Failed, Broken };

struct Sock {
  int fd = -1;
  State state = State::Connecting;
  bool announce = false;  // connected before any poll saw it
  std::string why;        // for Failed
  SteadyClock::time_point deadline{};
  std::vector<Addr> addrs;
  // Index of the next address to try; it only moves forward, so a failed address is not tried
  // twice.
  std::size_t nextAddr = 0;
  std::shared_ptr<Lookup> lookup;
  std::vector<std::uint8_t> out;
  // Bytes of `out` before this are already sent. Flush clears `out` when all of it is gone, so an
  // empty `out` means nothing is unsent.
  std::size_t outPos = 0;
};

std::map<int, Sock> gSocks;  // ordered, so events come out in a stable order
int gNextId = 1;
std::vector<pollfd> gPollFds;  // reused every poll
// Runs in step with gPollFds: the id at index i owns the descriptor at index i.
std::vector<int> gPollIds;
std::vector<std::uint8_t> gChunk(64 * 1024);

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

void Push(int id, const char* type, int status = kAsyncDone) {
  AsyncEvent ev;
  ev.kind = AsyncKind::Socket;
  ev.id = id;
  ev.type = type;
  ev.status = status;
  Async().Push(std::move(ev));
}

void CloseFd(Sock& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

// Copies the addresses out, so the caller can free the getaddrinfo list straight away.
std::vector<Addr> ToAddrs(const addrinfo* list) {
  std::vector<Addr> addrs;
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    if (ai->ai_addrlen > sizeof(sockaddr_storage)) continue;
    Addr a;
    std::memcpy(&a.storage, ai->ai_addr, ai->ai_addrlen);
    a.length = ai->ai_addrlen;
    addrs.push_back(a);
  }
  return addrs;
}

// Addresses for a literal or localhost without any lookup; false when the host is a name.
bool LiteralAddrs(const std::string& host, int port, std::vector<Addr>& out) {
  // Both loopback addresses are gathered, IPv4 first, and ConnectNext tries them in that order.
  if (host == "localhost") {
    return LiteralAddrs("127.0.0.1", port, out) && LiteralAddrs("::1", port, out);
  }
  addrinfo hints{};
  // With no family set, IPv4 and IPv6 both match; naming the socket type keeps an address from
  // being listed once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) return false;
  std::vector<Addr> addrs = ToAddrs(list);
  ::freeaddrinfo(list);
  out.insert(out.end(), addrs.begin(), addrs.end());
  return true;
}

// getaddrinfo can block for seconds, so it runs on a detached thread. The thread holds copies of
// the host and port and a share of the Lookup, not a reference to the Sock, which TcpClose may
// erase in the meantime.
void StartLookup(Sock& s, const std::string& host, int port) {
  auto lookup = std::make_shared<Lookup>();
  s.lookup = lookup;
  s.state = State::Resolving;
  std::thread([lookup, host, port] {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    // Locked only after the slow call, so SettleStates does not have to wait for the lookup when
    // it checks `done`.
    std::lock_guard lock(lookup->mutex);
    if (rc == 0) {
      lookup->addrs = ToAddrs(list);
      ::freeaddrinfo(list);
    } else {
      lookup->error = ::gai_strerror(rc);
    }
    lookup->done = true;
  }).detach();
}

// Tries the remaining addresses in turn until one is connecting or connected.
void ConnectNext(Sock& s) {
  int lastErr = 0;
  while (s.nextAddr < s.addrs.size()) {
    // The index moves on before the attempt, so when this address fails later in TcpPoll, the next
    // call starts with the one after it.
    const Addr& a = s.addrs[s.nextAddr++];
    int fd = ::socket(a.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      lastErr = errno;
      continue;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // small messages, sent now
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) == 0) {
      s.fd = fd;
      s.state = State::Open;
      s.announce = true;
      return;
    }
    if (errno == EINPROGRESS) {
      s.fd = fd;
      s.state = State::Connecting;
      return;
    }
    lastErr = errno;
    ::close(fd);
  }
  s.state = State::Failed;
  // The first address's error says most (localhost's ::1 often has no IPv6 behind it).
  if (s.why.empty()) s.why = lastErr ? ErrnoText(lastErr) : "no address";
}

// Sends what the system takes now. False when the connection is broken.
bool Flush(Sock& s) {
  // A short send just moves outPos on and tries again; the loop ends when everything is sent or
  // the system's buffer is full.
  while (s.outPos < s.out.size()) {
    ssize_t put = ::send(s.fd, s.out.data() + s.outPos, s.out.size() - s.outPos, MSG_NOSIGNAL);
    if (put < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return false;
    }
    s.outPos += static_cast<std::size_t>(put);
  }
  // The sent front is cut off only when it is over 64 KiB and over half the buffer, which keeps
  // the copying small. With 100 KiB sent of 150, the last 50 KiB move to the front; with 100 of
  // 300, nothing moves yet.
  if (s.outPos == s.out.size()) {
    s.out.clear();
    s.outPos = 0;
  } else if (s.outPos > 64 * 1024 && s.outPos > s.out.size() / 2) {
    s.out.erase(s.out.begin(), s.out.begin() + static_cast<std::ptrdiff_t>(s.outPos));
    s.outPos = 0;
  }
  return true;
}

int LocalPort(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return -1;
  if (ss.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
  return -1;
}

void Describe(const sockaddr_storage& ss, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (ss.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&ss);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    port = ntohs(in->sin_port);
  } else if (ss.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&ss);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    port = ntohs(in6->sin6_port);
  }
  ip = text;
  // A dual-stack listener sees IPv4 peers as ::ffff:a.b.c.d; the game wants the plain form.
  if (ip.rfind("::ffff:", 0) == 0 && ip.find('.') != std::string::npos) ip.erase(0, 7);
}

// Takes every waiting connection until accept4 would block. Adding to gSocks here does not disturb
// TcpPoll, because inserting into a std::map leaves its iterators and references valid, and the
// new sockets are first polled next time.
void AcceptAll(int listenerId, int listenFd) {
  for (;;) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    int fd =
        ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // A peer that gave up before being accepted says nothing about the listener, so the loop
      // goes on to the next one.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        LogOnce("tcp-accept-" + std::to_string(errno), "tcp: accept failed: " + ErrnoText(errno));
      }
      return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int id = gNextId++;
    Sock& s = gSocks[id];
    s.fd = fd;
    s.state = State::Open;
    AsyncEvent ev;
    ev.kind = AsyncKind::Socket;
    ev.id = listenerId;
    ev.type = "accept";
    std::string ip;
    int port = 0;
    Describe(peer, ip, port);
    ev.map["socket"] = id;
    ev.map["ip"] = ip;
    ev.map["port"] = port;
    Async().Push(std::move(ev));
  }
}

// Reads what has arrived. False when the other end is gone (after any last data is reported).
bool ReadAll(int id, Sock& s) {
  AsyncEvent ev;
  bool open = true;
  // The limit is checked before each recv, so one event can go over it by up to one 64 KiB chunk.
  // What is left stays in the system's buffer for the next poll.
  while (ev.data.size() < kMaxReadPerPoll) {
    ssize_t got = ::recv(s.fd, gChunk.data(), gChunk.size(), 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) open = false;
      break;
    }
    // Zero bytes means the other end closed its sending side in an orderly way; this counts as
    // gone, just like an error.
    if (got == 0) {
      open = false;
      break;
    }
    ev.data.insert(ev.data.end(), gChunk.begin(), gChunk.begin() + got);
  }
  if (!ev.data.empty()) {
    ev.kind = AsyncKind::Socket;
    ev.id = id;
    ev.type = "data";
    Async().Push(std::move(ev));
  }
  return open;
}

// Erases the entry, so the iterator and any Sock reference to it are dead afterwards. `why` may
// point into that same entry, which is why it is logged first.
void FailConnect(std::map<int, Sock>::iterator it, std::string_view why) {
  LogLine("tcp: connection " + std::to_string(it->first) + " failed: " + std::string(why));
  CloseFd(it->second);
  Push(it->first, "connect", kAsyncFailed);
  gSocks.erase(it);
}

// Connections whose state moved outside a poll, and lookups that have finished.
void SettleStates(SteadyClock::time_point now) {
  for (auto it = gSocks.begin(); it != gSocks.end();) {
    // The loop steps on before the entry is handled, since the branches below may erase it.
    auto here = it++;
    Sock& s = here->second;
    if (s.state == State::Resolving) {
      bool done;
      {
        std::lock_guard lock(s.lookup->mutex);
        done = s.lookup->done;
        if (done) {
          s.addrs = std::move(s.lookup->addrs);
          // Empty after a successful lookup, which leaves room for ConnectNext to record the first
          // connect error.
          s.why = s.lookup->error;
        }
      }
      if (done) {
        s.lookup.reset();
        if (s.addrs.empty()) {
          FailConnect(here, "cannot look up the host: " + s.why);
          continue;
        }
        // May leave the entry Failed, or Open with `announce` set; the checks below then report it
        // in this same pass.
        ConnectNext(s);
      } else if (now >= s.deadline) {
        FailConnect(here, "timed out looking up the host");
        continue;
      }
    }
    if (s.state == State::Failed) {
      FailConnect(here, s.why);
    } else if (s.state == State::Broken) {
      CloseFd(s);
      Push(here->first, "disconnect");
      gSocks.erase(here);
    } else if (s.announce) {
      // The "connect" event goes out before the queued bytes are sent. TcpSend holds back its own
      // flush while `announce` is set, so bytes sent early wait in `out` until here.
      s.announce = false;
      Push(here->first, "connect");
      if (!Flush(s)) s.state = State::Broken;  // reported by the next poll
    }
  }
}

}  // namespace

int TcpConnect(const std::string& host, int port, int timeoutMs) {
  if (host.empty() || port < 1 || port > 65535) {
    LogLine("tcp: cannot connect to '" + host + "' port " + std::to_string(port));
    return -1;
  }
  const int id = gNextId++;
  Sock& s = gSocks[id];
  // One deadline covers the lookup and all the addresses together; it is not renewed for each
  // attempt. A timeout of zero or less becomes 5000 ms.
  s.deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 5000);
  if (LiteralAddrs(host, port, s.addrs))
    ConnectNext(s);
  else
    StartLookup(s, host, port);
  return id;
}

int TcpListen(int port) {
  if (port < 0 || port > 65535) {
    LogLine("tcp: cannot listen on port " + std::to_string(port));
    return -1;
  }
  // Only this machine can reach it: the game and its tools listen only for tests.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LogLine("tcp: cannot make a socket: " + ErrnoText(errno));
    return -1;
  }
  // Lets the port be bound again while old connections on it still linger in TIME_WAIT.
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    LogLine("tcp: cannot listen on port " + std::to_string(port) + ": " + ErrnoText(errno));
    ::close(fd);
    return -1;
  }
  if (::listen(fd, 16) != 0) {
    LogLine("tcp: cannot listen on port " + std::to_string(port) + ": " + ErrnoText(errno));
    ::close(fd);
    return -1;
  }
  const int id = gNextId++;
  Sock& s = gSocks[id];
  s.fd = fd;
  s.state = State::Listening;
  return id;
}

int TcpLocalPort(int id) {
  auto it = gSocks.find(id);
  // A socket still looking up its host has no descriptor yet and also gives -1.
  if (it == gSocks.end() || it->second.fd < 0) return -1;
  return LocalPort(it->second.fd);
}

bool TcpSend(int id, std::span<const std::uint8_t> bytes) {
  auto it = gSocks.find(id);
  if (it == gSocks.end()) {
    LogOnce("tcp-send-" + std::to_string(id), "tcp: send on unknown socket " + std::to_string(id));
    return false;
  }
  Sock& s = it->second;
  if (s.state == State::Listening || s.state == State::Failed || s.state == State::Broken) {
    return false;
  }
  // Counts only unsent bytes and takes a send whole or not at all: with 60 MiB waiting, another 5
  // MiB is refused entirely, so a message is never cut in the queue.
  if (s.out.size() - s.outPos + bytes.size() > kMaxQueued) {
    LogLine("tcp: socket " + std::to_string(id) + " has too much unsent data, send dropped");
    return false;
  }
  s.out.insert(s.out.end(), bytes.begin(), bytes.end());
  // A failed flush still returns true: the bytes were queued, and the break is reported as a
  // "disconnect" by the next poll.
  if (s.state == State::Open && !s.announce && !Flush(s)) s.state = State::Broken;
  return true;
}

// Counts entries, so sockets still resolving, or failed and not yet reported, are included.
int TcpSocketCount() { return static_cast<int>(gSocks.size()); }

void TcpClose(int id) {
  auto it = gSocks.find(id);
  if (it == gSocks.end()) return;
  Sock& s = it->second;
  if (s.state == State::Open) Flush(s);  // one last try for what is queued
  CloseFd(s);
  gSocks.erase(it);
}

void TcpPoll() {
  const SteadyClock::time_point now = SteadyClock::now();
  SettleStates(now);

  gPollFds.clear();
  gPollIds.clear();
  for (const auto& [id, s] : gSocks) {
    short events = 0;
    if (s.state == State::Listening)
      events = POLLIN;
    else if (s.state == State::Connecting)
      events = POLLOUT;
    else if (s.state == State::Open)
      events = static_cast<short>(POLLIN | (s.out.empty() ? 0 : POLLOUT));
    else
      continue;
    gPollFds.push_back(pollfd{s.fd, events, 0});
    gPollIds.push_back(id);
  }
  if (gPollFds.empty()) return;
  if (::poll(gPollFds.data(), gPollFds.size(), 0) < 0) {
    if (errno != EINTR) LogOnce("tcp-poll", "tcp: poll failed: " + ErrnoText(errno));
    return;
  }

  for (std::size_t i = 0; i < gPollFds.size(); ++i) {
    auto it = gSocks.find(gPollIds[i]);
    if (it == gSocks.end()) continue;
    const int id = it->first;
    Sock& s = it->second;
    const short got = gPollFds[i].revents;
    switch (s.state) {
      case State::Listening:
        if (got & POLLIN) AcceptAll(id, s.fd);
        break;
      case State::Connecting: {
        // Nothing has happened on this attempt yet, so only the deadline can end it.
        if (!(got & (POLLOUT | POLLERR | POLLHUP))) {
          if (now >= s.deadline) FailConnect(it, "timed out");
          break;
        }
        int err = 0;
        socklen_t len = sizeof err;
        // The outcome of a non-blocking connect is read from SO_ERROR; writable alone does not
        // mean connected.
        if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) {
          s.state = State::Open;
          Push(id, "connect");
          if (!Flush(s)) s.state = State::Broken;
          break;
        }
        // This address failed. Its descriptor is closed before ConnectNext puts a new one in its
        // place, and `why` keeps the error of the first failure.
        CloseFd(s);
        if (s.why.empty()) s.why = ErrnoText(err);
        ConnectNext(s);
        if (s.state == State::Failed) FailConnect(it, s.why);
        break;
      }
      case State::Open: {
        if ((got & POLLOUT) && !Flush(s)) s.state = State::Broken;
        bool open = s.state == State::Open;
        // ReadAll stands on the left of && so that it runs even when the flush above broke the
        // connection; the last data then still arrives before the "disconnect".
        if (got & (POLLIN | POLLHUP | POLLERR)) open = ReadAll(id, s) && open;
        if (!open) {
          CloseFd(s);
          Push(id, "disconnect");
          gSocks.erase(it);
        }
        break;
      }
      default:
        break;
    }
  }
}

// Sends nothing that is queued and pushes no events.
void TcpCloseAll() {
  for (auto& [id, s] : gSocks) CloseFd(s);
  gSocks.clear();
}

}  // namespace engine
