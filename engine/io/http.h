#pragma once
// HTTP GET on one background thread. The reply comes back through engine::Async() as an
// AsyncEvent of kind Http with the request's id: status 0 when the transfer completed (whatever
// the HTTP code, in httpStatus) and the body in `text`, or status -1 when it failed.
#include <string>

namespace engine {

// Largest body taken; a bigger reply fails.
inline constexpr std::size_t kHttpMaxBody = 8 * 1024 * 1024;

// Starts the request and returns its id (>= 1). Only http:// and https:// URLs are fetched;
// anything else gets a failed reply.
int HttpGet(const std::string& url, int timeoutMs = 10000);
// Stops the worker: the transfer under way is cut short, queued ones are dropped, no further
// replies arrive. Safe when nothing was started; a later HttpGet starts it again.
void HttpShutdown();
// Test hook: while on, every request fails without touching the network.
void HttpSetOffline(bool offline);

}  // namespace engine
