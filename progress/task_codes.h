#pragma once
// The number codes of missions, tasks, their rewards and pointer rules. The numbers are what the
// missions file and the dump hold.

// Mission states.
inline constexpr int kMissionActive = 0, kMissionCompleted = 1, kMissionWaiting = 2;
// Task states: a task waits until the one before it is done.
inline constexpr int kTaskActive = 0, kTaskCompleted = 1, kTaskWaiting = 2;

// Task types: what finishes a task.
inline constexpr int kTaskStat = 1;          // the stat's change while active reaches the goal
inline constexpr int kTaskStationCount = 3;  // that many stations of the ID are placed
inline constexpr int kTaskProduced = 4;      // that many goods of the ID were made
inline constexpr int kTaskItemExists = 5;    // an item of the ID lies in the world
inline constexpr int kTaskBagCount = 6;      // the chef carries that many of the ID
inline constexpr int kTaskStatOnly = 8;      // counts like kTaskStat but never finishes by itself
inline constexpr int kTaskWorkerHired = 9;
inline constexpr int kTaskHistoric = 10;     // the run stat reached the goal, whenever it did

// Mission reward types.
inline constexpr int kRewardCoins = 1, kRewardItem = 2, kRewardItemSet = 3;
// A reward drawn as a question mark that grants nothing (the dailies give it).
inline constexpr int kRewardMystery = 4;

// Pointer rules: where the chef's arrow points during a task.
inline constexpr int kPointZone = 1;         // the zone that spawns the task's key
inline constexpr int kPointUpgradeZone = 2;  // the upgrade zone of the select mode
inline constexpr int kPointItem = 3;         // the nearest item of the key (the cash stack for coins)
inline constexpr int kPointServe = 4;        // the table of the first customer ordering an apple
inline constexpr int kPointBread = 5;        // the wheat field, then the oven's zone
