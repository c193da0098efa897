#pragma once
// Replies that arrive from outside the frame (HTTP, sockets, gamepads, adverts, the store)
// are queued here, from any thread, and handed to instances between frames on the game thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// An event's `status`.
inline constexpr int kAsyncDone = 0;
inline constexpr int kAsyncFailed = -1;  // a failed transfer or connection

enum class AsyncKind {
  Http,       // id, status (kAsyncDone, kAsyncFailed), httpStatus, text
  Socket,     // id (socket), type ("connect", "data", "disconnect", "accept"), data
  System,     // type ("gamepad discovered", "gamepad lost"), pad (device number)
  Advert,     // type and fields in `map`
  Store,      // type and fields in `map`
  Portal,     // web-portal callbacks: type and fields in `map`
};

struct AsyncEvent {
  AsyncKind kind = AsyncKind::Http;
  int id = -1;
  int status = kAsyncDone;
  int httpStatus = 0;
  int pad = -1;
  std::string type;
  std::string text;
  std::vector<std::uint8_t> data;
  nlohmann::ordered_json map;
};

class AsyncQueue {
 public:
  void Push(AsyncEvent event);
  // Takes everything queued so far; the caller delivers it.
  std::vector<AsyncEvent> TakeAll();
  bool Empty() const;

 private:
  mutable std::mutex mutex_;
  std::deque<AsyncEvent> events_;
};

}  // namespace engine
