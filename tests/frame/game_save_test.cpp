// The game save: the file round trip through a relaunch, the validity test, what happens to a
// save that cannot be used or a write that fails, and the per-map records.
#include "frame/game_save.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "customers/minion.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/writer.h"
#include "frame/player_notice.h"
#include "frame/stats.h"
#include "kitchen/coins.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/map_save.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"

namespace {

using fdtest::GameTest;

class GameSaveTest : public GameTest {
 protected:
  void TearDown() override {
    engine::SetLogSink(nullptr);
    GameTest::TearDown();
  }
  // Boots until the level controller has restored the save or laid out a map.
  void Start() {
    Boot(3);
    for (int i = 0; i < 100 && W().Count<Station>() == 0; ++i) Steps(1);
  }
  // A new launch of the game on the same data folder.
  void Relaunch() {
    engine::ResetWorld();
    CacheClear();
    engine::Async().TakeAll();
    Start();
  }
  std::string SavePath() const { return DataFile(kGameSaveFile); }
  std::string BadPath() const { return SavePath() + ".bad"; }
  Json ReadSave() const {
    auto text = engine::FileReadText(SavePath());
    return text ? Json::parse(*text) : Json();
  }
  void WriteSave(const Json& save) { engine::FileWriteText(SavePath(), engine::JsonDump(save, 2)); }
  void CaptureLog() {
    engine::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  bool Logged(std::string_view part) const {
    for (const std::string& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // A small map with what a save must carry: fractional cells, a partly paid zone, an advert
  // zone shown as a tease, a locked hiring zone, a hired worker with its upgrade zone, station
  // stats, coins on the cash stack and in hand, game-wide stocks and upgrades.
  void BuildSmallMap() {
    GameDestroy();
    Station* cash = SpawnStation(-0.7, 3, "cashStack");
    cash->stats = {{"special", 2}};
    SpawnStation(-10, 3, "juicer");
    SpawnStation(3.5, 4.8, "guestTable", 2);
    Zone* carrots = SpawnPurchaseZone(5, -3, "carrotField", 80);
    carrots->paid = 30;
    Zone* tip = SpawnPurchaseZone(8, 11, "tipJar", 1);
    tip->priceType = 2;
    LockZone(*tip, Req{"coinsCollected", 250, 0});
    tip->isTease = true;
    Zone* flour = SpawnHiringZone(-18, -5, "flour", 150);
    LockZone(*flour, Req{"wheatField", 2, 3});
    Minion* worker = SpawnMinion(-4.5, -6.25, "apple");
    worker->stats = {{"delivered", 4}};
    worker->upgrades = {{"minionBag", {{"ID", "minionBag"}, {"tier", 1}, {"index", 0}}}};
    SpawnUpgradeZone(-4.5, -6.25, worker->uid, 3);
    SpawnUpgradeZone(5, -7, 0, 1);
    CashZoneFill(23, 0);
    CoinsChange(40);
    GameStatSet("stocks", 2);
    G().upgrades = {{"income", {{"ID", "income"}, {"tier", 1}, {"index", 0}}}};
    G().time = 12;
    W().First<Player>()->upgrades = {
        {"playerBag", {{"ID", "playerBag"}, {"tier", 2}, {"index", 1}}}};
  }
  // The parts of a map record that a round trip must give back unchanged.
  static Json Lasting(const Json& map) {
    return Json{{"stations", map["stations"]},
                {"zones", map["zones"]},
                {"minions", map["minions"]},
                {"coins", map["coins"]},
                {"coinCount", map["stats"]["coins"]}};
  }

  std::vector<std::string> log_;
};

TEST_F(GameSaveTest, ARelaunchRestoresTheSavedMapAndGame) {
  Start();
  BuildSmallMap();
  const int spawnIndex = G().spawnIndex;
  ASSERT_TRUE(GameSave());
  EXPECT_FALSE(G().needsSaving);
  const Json saved = ReadSave();
  ASSERT_TRUE(GameSaveIsValid(saved));
  EXPECT_EQ(saved["mapId"], "forest");
  EXPECT_EQ(saved["maps"]["forest"]["coins"], 23);
  EXPECT_EQ(saved["maps"]["forest"]["stations"].size(), 3u);
  EXPECT_EQ(saved["maps"]["forest"]["zones"].size(), 5u);  // the juicer's input zone is its own
  EXPECT_EQ(saved["maps"]["forest"]["minions"].size(), 1u);
  EXPECT_TRUE(G().maps["forest"] == saved["maps"]["forest"]);  // the same record in memory

  Relaunch();
  EXPECT_FALSE(engine::FileExists(BadPath()));
  EXPECT_FALSE(C().firstPlayEver);
  EXPECT_FALSE(G().saveSpawns);
  EXPECT_TRUE(G().needsSaving);  // the restored state is written at the next tick
  EXPECT_EQ(G().spawnIndex, spawnIndex);
  EXPECT_EQ(G().time, 12);
  EXPECT_EQ(GameStat("stocks"), 2);
  EXPECT_EQ(G().upgrades["income"]["tier"], 1);
  EXPECT_EQ(W().First<Player>()->upgrades["playerBag"]["tier"], 2);
  EXPECT_EQ(StatRun("coins"), 40);
  EXPECT_EQ(GroundCoinsCount(), 23);
  EXPECT_EQ(W().Count<Station>(), 3) << "a restored map places no starting stations";
  const Json restored = GameMapData();
  EXPECT_EQ(Lasting(restored), Lasting(saved["maps"]["forest"]));

  // The worker's upgrade zone found its worker again by uid.
  Minion* worker = W().First<Minion>();
  ASSERT_NE(worker, nullptr);
  Zone* workerZone = nullptr;
  W().Each<Zone>([&](Zone& z) {
    if (z.targetType == 3) workerZone = &z;
  });
  ASSERT_NE(workerZone, nullptr);
  EXPECT_EQ(ObjectFindById(workerZone->targetId, 3), worker);
  EXPECT_EQ(worker->spawnCol, -4.5);
  EXPECT_EQ(worker->spawnRow, -6.25);
  Zone* carrots = nullptr;
  W().Each<Zone>([&](Zone& z) {
    if (z.targetId == "carrotField") carrots = &z;
  });
  ASSERT_NE(carrots, nullptr);
  EXPECT_EQ(carrots->priceStr, "50");  // what is still due

  // Played on for a while: nothing the save holds drifts, and the first tick after the first
  // input writes the restored state back.
  Steps(150);
  EXPECT_TRUE(G().needsSaving) << "no write before the first input";
  G().isPlaying = true;
  Steps(61);
  EXPECT_FALSE(G().needsSaving);
  const Json again = ReadSave();
  EXPECT_EQ(again["time"], 13);
  EXPECT_EQ(again["spawnIndex"], spawnIndex);
  EXPECT_EQ(Lasting(again["maps"]["forest"]), Lasting(saved["maps"]["forest"]));
}

TEST_F(GameSaveTest, TheStoreBuildTurnsAdvertZonesIntoCoinZones) {
  Start();
  BuildSmallMap();
  ASSERT_TRUE(GameSave());
  C().release = 10;
  GameDestroy();
  ASSERT_TRUE(GameLoad());
  Zone* tip = nullptr;
  W().Each<Zone>([&](Zone& z) {
    if (z.targetId == "tipJar") tip = &z;
  });
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->price, 250);
  EXPECT_EQ(tip->priceType, 0);
  EXPECT_EQ(tip->priceStr, "250");
  EXPECT_TRUE(tip->isTease);
  EXPECT_FALSE(tip->enabled);
  EXPECT_EQ(W().Count<Station>(), 3) << "a restored tip jar brings no second cash stack";
}

TEST_F(GameSaveTest, ValidityNeedsEveryTemplateMemberOfItsTypeAndVersionSeven) {
  Start();
  enum class Op { kKeep, kRemove, kSet };
  struct Case {
    const char* name;
    Op op;
    const char* member;
    Json value;
    bool valid;
  };
  const Case cases[] = {
      {"the template", Op::kKeep, "", nullptr, true},
      {"a timestamp", Op::kSet, "timestamp", 1700000000, true},
      {"fractional time", Op::kSet, "time", 1.5, true},
      {"version 6", Op::kSet, "version", 6, false},
      {"version as text", Op::kSet, "version", "7", false},
      {"no mapId", Op::kRemove, "mapId", nullptr, false},
      {"no players", Op::kRemove, "players", nullptr, false},
      {"spawnIndex as text", Op::kSet, "spawnIndex", "3", false},
      {"negative spawnIndex", Op::kSet, "spawnIndex", -1, false},
      {"fractional playerCount", Op::kSet, "playerCount", 1.5, false},
      {"players as a record", Op::kSet, "players", Json::object(), false},
      {"maps as a list", Op::kSet, "maps", Json::array(), false},
      {"stats as a number", Op::kSet, "stats", 5, false},
      {"upgrades as null", Op::kSet, "upgrades", nullptr, false},
      {"mode as a number", Op::kSet, "mode", 3, false},
      {"time as text", Op::kSet, "time", "x", false},
      {"mapId as true", Op::kSet, "mapId", true, false},
  };
  for (const Case& c : cases) {
    Json save = GameSaveTemplate();
    if (c.op == Op::kRemove) save.erase(c.member);
    if (c.op == Op::kSet) save[c.member] = c.value;
    EXPECT_EQ(GameSaveIsValid(save), c.valid) << c.name;
  }
  EXPECT_FALSE(GameSaveIsValid(Json::object()));
  EXPECT_FALSE(GameSaveIsValid(Json::array({GameSaveTemplate()})));
  EXPECT_FALSE(GameSaveIsValid(Json("fennodrip")));
}

// A save the game cannot use starts a fresh forest and is kept aside before the first autosave
// replaces it; a bad map record keeps the game-wide part.
TEST_F(GameSaveTest, AnUnusableSaveStartsFreshAndIsKeptAside) {
  Start();
  BuildSmallMap();
  ASSERT_TRUE(GameSave());
  const Json good = ReadSave();
  struct Case {
    const char* name;
    std::string text;
    bool keepsGameWide;  // stocks and time from the save survive
  };
  Json wrongTop = good;
  wrongTop["spawnIndex"] = "14";
  Json wrongStation = good;
  wrongStation["maps"]["forest"]["stations"][1]["col"] = "left";
  Json wrongZone = good;
  wrongZone["maps"]["forest"]["zones"][0]["enabled"] = 1;
  Json listNotRecord = good;
  listNotRecord["maps"]["forest"]["minions"] = Json::object();
  Json hugeCoins = good;
  hugeCoins["maps"]["forest"]["coins"] = 1e15;
  const Case cases[] = {
      {"unparsable", "{\"mode\": \"default\", ", false},
      {"not an object", "[1, 2, 3]", false},
      {"top-level wrong type", engine::JsonDump(wrongTop, 2), false},
      {"station cell as text", engine::JsonDump(wrongStation, 2), true},
      {"zone flag as a number", engine::JsonDump(wrongZone, 2), true},
      {"workers as a record", engine::JsonDump(listNotRecord, 2), true},
      {"impossible coins", engine::JsonDump(hugeCoins, 2), true},
  };
  for (const Case& c : cases) {
    engine::FileDelete(BadPath());
    engine::FileWriteText(SavePath(), c.text);
    log_.clear();
    CaptureLog();
    Relaunch();
    engine::SetLogSink(nullptr);
    // A fresh forest: its six stations and twenty-five zones.
    EXPECT_EQ(W().Count<Station>(), 6) << c.name;
    EXPECT_EQ(GameMapData()["zones"].size(), 25u) << c.name;
    EXPECT_EQ(StatRun("coins"), 0) << c.name;
    EXPECT_FALSE(G().saveSpawns) << c.name;
    auto kept = engine::FileReadText(BadPath());
    ASSERT_TRUE(kept) << c.name;
    EXPECT_EQ(*kept, c.text) << c.name;
    EXPECT_TRUE(Logged("kept as fennodrip-save1.json.bad")) << c.name;
    EXPECT_EQ(GameStat("stocks"), c.keepsGameWide ? 2 : 0) << c.name;
    EXPECT_EQ(G().time, c.keepsGameWide ? 12 : 0) << c.name;
    // The first autosave replaces the save; the copy stays as it was.
    G().isPlaying = true;
    Steps(61);
    EXPECT_TRUE(GameSaveIsValid(ReadSave())) << c.name;
    EXPECT_EQ(*engine::FileReadText(BadPath()), c.text) << c.name;
  }
}

TEST_F(GameSaveTest, RecordsOfKindsTheGameDoesNotHoldAreSkipped) {
  Start();
  BuildSmallMap();
  ASSERT_TRUE(GameSave());
  Json save = ReadSave();
  Json& map = save["maps"]["forest"];
  map["stations"].push_back(
      {{"uid", 90}, {"ID", "spaceship"}, {"level", 1}, {"col", 0}, {"row", 0}});
  Json input = map["zones"][0];
  input["ID"] = "inputZone";
  map["zones"].push_back(input);
  WriteSave(save);
  Relaunch();
  EXPECT_FALSE(engine::FileExists(BadPath()));
  EXPECT_EQ(W().Count<Station>(), 3);
  EXPECT_EQ(GameMapData()["zones"].size(), 5u);
}

TEST_F(GameSaveTest, AFailedWriteTellsThePlayerOnceWhileTheWriterKeepsTrying) {
  Start();
  engine::FileWritesFlush();
  // Held, the writer tries only when a flush asks: no retry can mend it before the frame looks.
  engine::FileWritesHold(true);
  for (int round = 0; round < 2; ++round) {
    engine::FilesFailNextWrites(1);
    ASSERT_TRUE(GameSave());
    EXPECT_FALSE(engine::FileWritesFlush(SavePath())) << "the try failed; it waits for a retry";
    Steps(1);  // the configuration's begin step sees it
    const PlayerNotice* notice = PlayerNoticeFront();
    if (round == 0) {
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->key, kNoticeSaveFailed);
      PlayerNoticePop();  // shown
    } else {
      EXPECT_EQ(notice, nullptr) << "told once a run";
    }
  }
  engine::FileWritesHold(false);
  EXPECT_TRUE(engine::FileWritesFlush());
}

TEST_F(GameSaveTest, AFailedWriteKeepsTheOldFileAndTheWriterTriesAgain) {
  Start();
  BuildSmallMap();
  ASSERT_TRUE(GameSave());
  const std::string before = *engine::FileReadText(SavePath());
  CoinsChange(5);
  ASSERT_TRUE(G().needsSaving);
  engine::FileWritesFlush();  // the failure below is meant for the game save, not the data file
  // Held, the writer tries only when a read asks: the first read meets the failing try whatever
  // the machine's speed, the second its retry.
  engine::FileWritesHold(true);
  engine::FilesFailNextWrites(1);
  EXPECT_TRUE(GameSave());
  EXPECT_FALSE(G().needsSaving) << "the record is handed over; the writer owns the retry";
  EXPECT_EQ(G().saveData["maps"]["forest"]["stats"]["coins"], 45) << "the newest record";
  // The read waits for the write's try, which failed: the old save stays whole, and the newest
  // record waits for its retry.
  EXPECT_EQ(*engine::FileReadText(SavePath()), before) << "the old save stays whole";
  EXPECT_EQ(engine::FileWritesPending(), 1);
  EXPECT_EQ(ReadSave()["maps"]["forest"]["stats"]["coins"], 45);
  EXPECT_EQ(engine::FileWritesPending(), 0);
  engine::FileWritesHold(false);

  G().isPlaying = true;
  CoinsChange(1);
  Steps(61);
  EXPECT_FALSE(G().needsSaving);
  EXPECT_EQ(ReadSave()["maps"]["forest"]["stats"]["coins"], 46);
}

TEST_F(GameSaveTest, EachMapKeepsItsOwnRecord) {
  Start();
  BuildSmallMap();
  ASSERT_TRUE(GameSave());
  const Json forest = G().maps["forest"];
  SpawnMap("side");  // no record yet: the fixed side layout
  EXPECT_EQ(W().Count<Station>(), 8);
  EXPECT_EQ(StatRun("coins"), 0) << "a fresh map starts the run from zero";
  CoinsChange(7);
  ASSERT_TRUE(GameSave());
  const Json saved = ReadSave();
  EXPECT_EQ(saved["mapId"], "side");
  ASSERT_TRUE(saved["maps"].contains("forest"));
  ASSERT_TRUE(saved["maps"].contains("side"));
  EXPECT_EQ(saved["maps"]["side"]["stations"].size(), 8u);

  Relaunch();
  EXPECT_EQ(G().mapId, "side");
  EXPECT_EQ(W().Count<Station>(), 8);
  EXPECT_EQ(StatRun("coins"), 7);
  EXPECT_TRUE(G().maps["forest"] == forest) << "the other map's record waits for a switch";

  SpawnMap("forest");
  EXPECT_EQ(W().Count<Station>(), 3);
  EXPECT_EQ(StatRun("coins"), 40);
  EXPECT_EQ(Lasting(GameMapData()), Lasting(forest));

  // A current map without a record: the load fails and the forest record is laid out.
  Json noSide = saved;
  noSide["maps"].erase("side");
  WriteSave(noSide);
  Relaunch();
  EXPECT_EQ(G().mapId, "forest");
  EXPECT_EQ(W().Count<Station>(), 3);
  EXPECT_TRUE(engine::FileExists(BadPath()));
}

// Saves build their records in the buffers of older ones: a record rebuilt in place after the
// map, the workers and the game changed must be the record a fresh build gives, in the file too.
TEST_F(GameSaveTest, ARecordRebuiltInOldBuffersIsTheFreshRecord) {
  Start();
  BuildSmallMap();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(GameSave());  // every pooled record has the old shape
  auto withoutTime = [](Json record) {
    record.erase("timestamp");
    for (auto& [id, map] : record["maps"].items()) map.erase("timestamp");
    return record;
  };
  // Fewer stations, more zones, a worker's stats with other keys, a longer mode and map name.
  Station* juicer = nullptr;
  W().Each<Station>([&](Station& s) {
    if (s.ID == "juicer") juicer = &s;
  });
  ASSERT_NE(juicer, nullptr);
  W().Destroy(juicer);
  SpawnPurchaseZone(9, 9, "wheatField", 40);
  W().First<Minion>()->stats = {{"walked", 12.5}, {"delivered", 5}};
  G().mode = "a mode with a name longer than before";
  CoinsChange(3);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(GameSave());
    EXPECT_EQ(withoutTime(*G().saveData), withoutTime(GameData()));
  }
  EXPECT_EQ(withoutTime(ReadSave()), withoutTime(GameData()));
}

TEST_F(GameSaveTest, ClearingTheMapLeavesOnlyTheChefs) {
  Start();
  BuildSmallMap();
  C().missions.emplace_back();
  GameDestroy();
  Steps(1);
  EXPECT_EQ(W().Count<Station>(), 0);
  EXPECT_EQ(W().Count<Zone>(), 0);
  EXPECT_EQ(W().Count<Minion>(), 0);
  EXPECT_EQ(W().Count<Item>(), 0);
  EXPECT_TRUE(C().missions.empty());
  EXPECT_EQ(W().Count<Player>(), 1);
  GameSaveDelete();
  EXPECT_FALSE(engine::FileExists(SavePath()));
}

}  // namespace
