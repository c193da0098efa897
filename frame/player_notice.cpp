/*
 * A first-in, first-out queue of notices beside a list of keys already posted; the list outlives
 * the queue entries, so a popped notice does not return.
 */
#include "frame/player_notice.h"

#include <deque>
#include <vector>

#include "frame/log.h"

namespace {

struct Notices {
  std::deque<PlayerNotice> queue;
  std::vector<std::string> told;
};

Notices& N() {
  static Notices notices;
  return notices;
}

}  // namespace

void PlayerNoticePost(std::string_view key) {
  Notices& n = N();
  for (const std::string& k : n.told)
    if (k == key) return;
  n.told.emplace_back(key);
  n.queue.push_back(PlayerNotice{std::string(key), 0});
  Log("player notice: " + std::string(key));
}

// The pointer leads into the queue and is dead after PlayerNoticePop or PlayerNoticesClear.
PlayerNotice* PlayerNoticeFront() {
  Notices& n = N();
  return n.queue.empty() ? nullptr : &n.queue.front();
}

void PlayerNoticePop() {
  Notices& n = N();
  if (!n.queue.empty()) n.queue.pop_front();
}

void PlayerNoticesClear() {
  Notices& n = N();
  n.queue.clear();
  n.told.clear();
}
