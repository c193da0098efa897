/*
 * Requests are queued by the calling thread and fetched one at a time, in order, by a single
 * worker thread that the first accepted HttpGet starts. Outcomes go out as Http events through
 * Async(), except that shutdown cuts the transfer under way and empties the queue without replies.
 * The worker's mutex guards the queue and the stopping flag, while gStartMutex guards starting and
 * joining the thread. The abort flag is atomic because libcurl's progress callback polls it in
 * mid-transfer.
 */
#include "engine/io/http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

struct Request {
  int id = 0;
  std::string url;
  int timeoutMs = 0;
};

struct Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> queue;
  std::thread thread;
  bool stopping = false;
};

// Never destroyed: a joinable thread left in a static at exit would terminate the program.
Worker& gWorker = *new Worker;
std::mutex gStartMutex;  // start and shutdown, never held while waiting on a transfer
std::atomic<int> gNextId{1};
std::atomic<bool> gOffline{false};
std::atomic<bool> gAbort{false};

void PushReply(int id, int status, int httpStatus, std::string text) {
  AsyncEvent ev;
  ev.kind = AsyncKind::Http;
  ev.id = id;
  ev.status = status;
  ev.httpStatus = httpStatus;
  ev.text = std::move(text);
  Async().Push(std::move(ev));
}

// Runs on the worker for a failed transfer, but on the caller's thread when HttpGet refuses a
// request, so that reply is queued before HttpGet has returned the id.
void Fail(int id, const std::string& url, std::string_view why) {
  LogLine("http: request " + std::to_string(id) + " for " + url + " failed: " + std::string(why));
  PushReply(id, kAsyncFailed, 0, {});
}

bool IsWebUrl(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

struct Body {
  std::string text;
  bool tooBig = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t n = size * count;
  // Counts the bytes really delivered, since a reply may not declare its length up front. The flag
  // is needed because libcurl reports this abort as a plain write error.
  if (body->text.size() + n > kHttpMaxBody) {
    body->tooBig = true;
    return 0;  // aborts the transfer
  }
  body->text.append(data, n);
  return n;
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return gAbort.load() ? 1 : 0;
}

// The handle is reused for each request: the reset drops the old options, among them pointers to
// the last call's locals, but keeps open connections for reuse.
void Fetch(CURL* curl, const Request& req) {
  Body body;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(req.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  // libcurl calls OnProgress only with this set to 0; without it a shutdown would have to wait for
  // the transfer to end or time out.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode rc = curl_easy_perform(curl);
  if (gAbort.load()) return;  // shutting down: nobody is left to hear the reply
  if (rc != CURLE_OK) {
    if (body.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
      Fail(req.id, req.url, "reply is over " + std::to_string(kHttpMaxBody) + " bytes");
    } else {
      Fail(req.id, req.url, errorText[0] ? errorText : curl_easy_strerror(rc));
    }
    return;
  }
  long code = 0;
  // An HTTP error is still a completed transfer: a 404 gives kAsyncDone with httpStatus 404 and
  // the error page as text.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  PushReply(req.id, kAsyncDone, static_cast<int>(code), std::move(body.text));
}

void Run() {
  CURL* curl = curl_easy_init();
  for (;;) {
    Request req;
    {
      std::unique_lock lock(gWorker.mutex);
      gWorker.wake.wait(lock, [] { return gWorker.stopping || !gWorker.queue.empty(); });
      // Checked before the queue is touched, so a stop wins over waiting requests.
      if (gWorker.stopping) break;
      req = std::move(gWorker.queue.front());
      gWorker.queue.pop_front();
    }
    // The thread stays alive without a handle so that each request still gets its failed reply.
    if (!curl) {
      Fail(req.id, req.url, "libcurl could not start");
      continue;
    }
    Fetch(curl, req);
  }
  if (curl) curl_easy_cleanup(curl);
}

// The caller holds gStartMutex. Both flags are cleared before the thread is made, or a restart
// after HttpShutdown would end at once.
void EnsureStarted() {
  static std::once_flag curlInit;
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (gWorker.thread.joinable()) return;
  {
    std::lock_guard lock(gWorker.mutex);
    gWorker.stopping = false;
  }
  gAbort = false;
  gWorker.thread = std::thread(Run);
}

}  // namespace

int HttpGet(const std::string& url, int timeoutMs) {
  const int id = gNextId.fetch_add(1);
  if (!IsWebUrl(url)) {
    Fail(id, url, "only http:// and https:// addresses are fetched");
    return id;
  }
  if (gOffline.load()) {
    Fail(id, url, "offline");
    return id;
  }
  std::lock_guard start(gStartMutex);
  EnsureStarted();
  {
    std::lock_guard lock(gWorker.mutex);
    // A timeout of zero or less becomes 10000 ms, because libcurl reads 0 as no limit at all.
    gWorker.queue.push_back(Request{id, url, timeoutMs > 0 ? timeoutMs : 10000});
  }
  gWorker.wake.notify_one();
  return id;
}

void HttpShutdown() {
  std::lock_guard start(gStartMutex);
  if (!gWorker.thread.joinable()) return;
  // Raised before the join: the flag ends the running transfer, and stopping ends the loop that
  // wakes or returns from it.
  gAbort = true;
  {
    std::lock_guard lock(gWorker.mutex);
    gWorker.stopping = true;
    gWorker.queue.clear();
  }
  gWorker.wake.notify_one();
  gWorker.thread.join();
}

void HttpSetOffline(bool offline) { gOffline = offline; }

}  // namespace engine
