#pragma once
// The game's entry points for the app: rooms and start-up.
#include <string>
#include <vector>

// Registers the rooms and the game's hooks with the world, before it starts.
void GameInstall();
// The room the splash goes on to; empty for the restaurant. Set before the world starts.
void GameSetStartRoom(const std::string& room);
const std::string& GameStartRoom();
// The files the outfit editor's file chooser answers (a developer's run has no dialog), in
// turn; the last one again once they are used up. None: the chooser chooses nothing.
void GameSetChosenImages(const std::vector<std::string>& paths);
// The store platform's leaderboard rows, read from a JSON file (a developer run's).
void GameSetLeaderboardFile(const std::string& path);
