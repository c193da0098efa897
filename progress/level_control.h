#pragma once
// The level controller: made by the game start, one frame later it spawns the chefs, restores the
// save or lays out a fresh forest (with a restart's stock bonus and the customers waiting for the
// first table), and holds the game until the chef's first input. The level table beside it picks
// the floor tile.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"

// One level: its floor tile and menu icon. The enemy lists are the old wave game's and stay empty.
struct Level {
  std::string ID;
  std::string bgSprite;
  std::string iconSprite = "sprite_fg_test";
  std::vector<std::string> basicEnemies;
  std::vector<std::string> teaseEnemies;

  Level() = default;
  explicit Level(std::string id);
  engine::Json ToJson() const;
  static Level FromJson(const engine::Json& rec);
};

class LevelControl : public engine::Instance {
  FD_KIND(LevelControl, engine::Instance)

 public:
  // Until the chef's first input nothing starts (generators, adverts, the camera's choice).
  // The game start makes the controller on hold.
  bool firstLevelHold = true;
  bool active = false;
  bool startInNextStep = false;  // report the start of play at the next begin step
  bool learnedTheControls = false;
  std::optional<Level> level;
  int endGameIn = 0;  // frames until the game ends lost; 0: no countdown
  int popIndex = 0;   // banners stack by it
  // Read only by the old wave game.
  int current = -1;
  int points = 0;
  int maxEnemiesInArena = 0;
  struct WaveInfo {
    int index = 0;
    double xpRatio = 1;  // scales every XP gain
  } waveInfo;
  // The old side-view level's horizontal bounds.
  bool singleFloor = false;
  double levelHeight = 0, levelLen = 0, nextDist = 0, generateatx = 0, padding = 0;
  double nextStart = 0, leftBound = 0, rightBound = 0;
  bool endless = false;
  bool spawnEnemies = false;
  int spawnBreak = 8;
  int timeSinceHpDrop = 0;  // the old game's health boxes
  // What the first alarm did, for the state dump.
  bool started = false;
  bool loaded = false;       // the game save was restored
  bool coopOffered = false;  // the co-op offer was wanted (not on the very first play or a restart)
  int teaseGuests = 0;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnBeginStep() override;
  void DumpFields(engine::Json& out) const override;
};

LevelControl* GetLevelControl();

// The level with that ID from the table (Config.levels), or none.
std::optional<Level> LevelById(const std::string& id);

void LevelsInit();
void GameSetLevel(const std::string& levelId);
// The first level waits for the chef's first move.
bool LevelControlOnHold();
