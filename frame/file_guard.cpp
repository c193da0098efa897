/*
 * Loads files by name from the data folder and pairs each loaded path with the notice to post if a
 * write of it fails. OwnFileLoad enters the path in a static list before reading, and
 * OwnFilesWatchWrites later walks that list. A file that cannot be used is either copied aside or
 * marked as kept through the engine.
 */
#include "frame/file_guard.h"

#include <vector>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/log.h"
#include "frame/player_notice.h"

namespace {

struct Watched {
  std::string path;
  std::string notice;  // told when a write of the path fails
};

struct Guard {
  std::vector<Watched> watched;
  // The engine's failure count at the last look; an equal count lets the per-frame check return
  // without walking the list.
  long failuresSeen = 0;
};

Guard& G() {
  static Guard guard;
  return guard;
}

// Loading the same path again replaces its notice, so the list holds one entry per path.
void Watch(const std::string& path, std::string_view notice) {
  for (Watched& w : G().watched) {
    if (w.path != path) continue;
    w.notice = notice;
    return;
  }
  G().watched.push_back(Watched{path, std::string(notice)});
}

}  // namespace

OwnFileRead OwnFileLoad(const std::string& name, std::string& text, std::string_view what,
                        std::string_view unreadableNotice, std::string_view writeFailedNotice) {
  const std::string path = engine::DataPath(name);
  // Entered before the read, so a file that is missing now is still watched when it is first
  // written.
  Watch(path, writeFailedNotice);
  std::string reason;
  switch (engine::FileTryRead(path, text, reason)) {
    case engine::FileReadResult::kMissing:
      return OwnFileRead::kMissing;
    case engine::FileReadResult::kRefused:
      engine::FileKeepAsFound(path, reason);
      Log(std::string(what) + " " + path + " cannot be read (" + reason +
          "); it is kept as it is and not written in this run");
      if (!unreadableNotice.empty()) PlayerNoticePost(unreadableNotice);
      return OwnFileRead::kKept;
    case engine::FileReadResult::kRead:
      break;
  }
  return OwnFileRead::kRead;
}

bool OwnFileIsKept(const std::string& name) {
  return engine::FileIsKeptAsFound(engine::DataPath(name));
}

std::optional<std::string> OwnFileKeepAside(const std::string& name, std::string_view suffix,
                                            std::string_view text) {
  const std::string path = engine::DataPath(name);
  std::optional<std::string> written = engine::FileWriteAside(path + std::string(suffix), text);
  if (!written) return std::nullopt;
  // The name in the data folder, as the player sees it there.
  const std::size_t slash = written->rfind('/');
  return slash == std::string::npos ? *written : written->substr(slash + 1);
}

void OwnFileSetAside(const std::string& name, std::string_view suffix, std::string_view text,
                     std::string_view why, std::string_view notice) {
  if (const std::optional<std::string> kept = OwnFileKeepAside(name, suffix, text)) {
    Log(std::string(why) + "; kept as " + *kept);
    return;
  }
  // With no copy made, the file on disk must not be overwritten, so its path is marked as kept.
  engine::FileKeepAsFound(engine::DataPath(name), "it could not be copied aside");
  Log(std::string(why) + ", and copying it aside failed; it is not written in this run");
  PlayerNoticePost(notice);
}

void OwnFilesWatchWrites() {
  Guard& g = G();
  const long failures = engine::FileWriteFailures();
  if (failures == g.failuresSeen) return;
  g.failuresSeen = failures;
  for (const Watched& w : g.watched)
    if (!w.notice.empty() && engine::FileWriteFailing(w.path)) PlayerNoticePost(w.notice);
}

void OwnFilesForget() {
  G().watched.clear();
  // Takes over the current count: after 3 earlier failures, a zero here would make the next check
  // see a change that is not new.
  G().failuresSeen = engine::FileWriteFailures();
}
