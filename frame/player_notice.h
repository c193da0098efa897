#pragma once
// Notices for the player from below the interface (a game file that could not be read or
// written). Posted here by string-table key; the HUD shows the front one for a while, then
// takes it off, so the lower floors never call the HUD.
#include <string>
#include <string_view>

struct PlayerNotice {
  std::string key;      // in the string table
  int shownFrames = 0;  // counted by the HUD while it draws the notice
};

// Queues the notice unless its key was posted before in this run: each is told once.
void PlayerNoticePost(std::string_view key);
// The notice to show now, or nullptr.
PlayerNotice* PlayerNoticeFront();
// Takes the front notice off; the next one, if any, is shown next.
void PlayerNoticePop();
// Forgets every notice and which were told (a fresh run, for tests).
void PlayerNoticesClear();
