// Dressing characters in the running game: the defaults of a fresh start, the rig's layers by
// depth, what reaches the four saved outfits (and what never does), temporary faces, the data
// file round trip and portraits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "customers/guest.h"
#include "customers/guest_spawn.h"
#include "customers/minion.h"
#include "customers/mover.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/files.h"
#include "frame/pool.h"
#include "frame/settings.h"
#include "tests/frame/game_fixture.h"
#include "characters/equip.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/profile.h"

namespace {

class Equip : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
    C().saveNeeded = false;
  }
  // A chef of that player index, dressed from its saved outfit one frame after it is made.
  // Made beside the game's chef, in view: a temporary face runs out only while it is seen.
  PlayerFighter& Chef(int index = 0) {
    const PlayerFighter* first = W().First<PlayerFighter>();
    auto* chef = W().Create<PlayerFighter>(first ? first->x : 0, first ? first->y : 0);
    chef->index = index;
    return *chef;
  }
  PlayerFighter& DressedChef(int index = 0) {
    PlayerFighter& chef = Chef(index);
    Steps(1);
    return chef;
  }
  static std::string Worn(const Character& c, const char* slot) { return ItemIdInSlotOfChar(c, slot); }
  Json Saved(int index) const { return GetConfig()->inventories[static_cast<std::size_t>(index)]; }
};

TEST_F(Equip, AFreshStartDressesEveryPlayerAsTheCook) {
  struct Player {
    const char* animal;
    int controls;
  };
  const Player players[] = {{"pig", 0}, {"bear", 1}, {"bunny", 5}, {"pig", -1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CharGetByIndex(i), players[i].animal);
    if (players[i].controls >= 0) {
      EXPECT_EQ(InvItemId(i, "controls"), players[i].controls);
    }
    PlayerFighter& chef = DressedChef(i);
    EXPECT_TRUE(chef.equipped);
    EXPECT_EQ(chef.charId, players[i].animal);
    EXPECT_EQ(Worn(chef, "head"), "cookHat");
    EXPECT_EQ(Worn(chef, "pants"), "cookOutfit");
    EXPECT_EQ(Worn(chef, "glasses"), "itemNone");
    EXPECT_TRUE(chef.hasHat);
    EXPECT_TRUE(chef.hasPants);
    EXPECT_TRUE(chef.drawEars && chef.drawEyes && chef.drawSnout);
  }
  EXPECT_FALSE(C().saveNeeded) << "dressing in what is saved already writes nothing";
}

TEST_F(Equip, TheRigShowsWhatTheDepthLeavesUncovered) {
  ASSERT_NE(ItemCreate("testFaceHat", "sprite_head_cook_hat", -1, "head", "levelAll", 30, 2), nullptr);
  struct Case {
    const char* slot;
    const char* id;  // "itemNone" empties the slot
    bool ears, eyes, snout;
  };
  // Each row goes on over the rows before it.
  const Case cases[] = {
      {"head", "itemHelmet", false, true, true},       // over the ears
      {"head", "cookHat", true, true, true},           // ears back
      {"head", "eggHat", false, true, true},           // drawn like 0, ears hidden
      {"head", "itemNone", true, true, true},
      {"glasses", "itemCatEyes", true, false, true},   // the eyes replaced
      {"glasses", "skullFace", true, true, false},     // a mask over the snout
      {"glasses", "nerdGlasses", true, true, true},
      {"head", "testFaceHat", true, false, false},     // pulled over the whole face
      {"head", "santaHat", true, true, true},          // over the eyes, nothing hidden
  };
  PlayerFighter& chef = DressedChef();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slot) + " " + c.id);
    if (std::string(c.id) == "itemNone") InventoryUnequipSlot(chef, c.slot, false);
    else ItemEquip(chef, c.id);
    EXPECT_EQ(chef.drawEars, c.ears);
    EXPECT_EQ(chef.drawEyes, c.eyes);
    EXPECT_EQ(chef.drawSnout, c.snout);
    EXPECT_EQ(Worn(chef, c.slot), c.id);
  }
  EXPECT_EQ(chef.hatDepth, -1);
  EXPECT_EQ(chef.hatWiggle, 1);
  ItemEquip(chef, "itemAfro");
  EXPECT_EQ(chef.hatWiggle, 0) << "hair stays still on the head";
  ItemEquip(chef, "policeSiren");
  EXPECT_TRUE(chef.hatHasAnim);
  EXPECT_DOUBLE_EQ(chef.hatAnim, 0.15);
}

TEST_F(Equip, OnlyTheFourLocalPlayersKeepSavedOutfits) {
  PlayerFighter& chef = DressedChef(1);
  ItemEquip(chef, "nerdGlasses");
  EXPECT_EQ(Saved(1)["glasses"], "nerdGlasses");
  EXPECT_TRUE(C().saveNeeded);
  C().saveNeeded = false;
  ItemEquip(chef, "nerdGlasses");
  EXPECT_FALSE(C().saveNeeded) << "nothing changed";

  // A preview dresses the rig only.
  const auto before = chef.worn;
  ItemEquip(chef, ItemGetById("tophat"), true);
  EXPECT_EQ(chef.hatSprite, engine::gfx::SpriteFind("sprite_head_tophat"));
  EXPECT_EQ(chef.worn, before);
  EXPECT_EQ(Saved(1)["head"], "cookHat");

  // Another index (the online code's) and an online chef: dressed, nothing saved or created.
  const Json saved = C().inventories;
  PlayerFighter& remote = DressedChef(5);
  ItemEquip(remote, "tophat");
  InventoryUnequipSlot(remote, "pants");
  EXPECT_EQ(Worn(remote, "head"), "tophat");
  PlayerFighter& online = DressedChef(0);
  online.isOnline = true;
  ItemEquip(online, "itemAfro");
  InventoryUnequipSlot(online, "pants");
  EXPECT_EQ(Worn(online, "head"), "itemAfro");
  EXPECT_EQ(C().inventories, saved);
  EXPECT_EQ(C().inventories.size(), 4u);
  EXPECT_FALSE(C().saveNeeded);

  // Emptying a slot by choice is saved.
  InventoryUnequipSlot(chef, "glasses");
  EXPECT_EQ(Saved(1)["glasses"], "itemNone");
  EXPECT_EQ(chef.defaultEyes, "itemNone");
  EXPECT_TRUE(C().saveNeeded);
}

TEST_F(Equip, CustomersAndWorkersNeverTouchTheSavedOutfits) {
  const Json saved = C().inventories;
  Guest* guest = SpawnGuest(2500, 2500);
  ASSERT_NE(guest, nullptr);
  ItemEquip(*guest, "tophat");
  EXPECT_EQ(Worn(*guest, "head"), "tophat");
  Minion* worker = SpawnMinion(4, 4, "honey");
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(Worn(*worker, "head"), "farmHat");
  EXPECT_EQ(Worn(*worker, "pants"), "suspenderPants");
  // Emptied from the wardrobe: the rig and the worker's own inventory both lose it.
  InventoryUnequipSlot(*worker, "head");
  EXPECT_EQ(worker->hatSprite, -1);
  EXPECT_EQ(ItemInSlotForPlayer(*worker, "head"), nullptr);
  EXPECT_EQ(C().inventories, saved);
  EXPECT_FALSE(C().saveNeeded);
}

// A pooled customer is dressed again and again in the same slots: each slot must name exactly
// the catalogue's record of what is worn now, and every other slot nothing of before.
TEST_F(Equip, SlotsHoldOnlyThePieceWornNow) {
  Json* odd = ItemCreate("testLongNamedHat", "sprite_head_cook_hat", -1, "head",
                         "levelAll", 30);
  ASSERT_NE(odd, nullptr);
  ItemSetLevels(*odd, 2);
  Guest* guest = SpawnGuest(2500, 2500);
  ASSERT_NE(guest, nullptr);
  InventoryEmpty(*guest);
  const auto wears = [&](std::initializer_list<const char*> ids) {
    std::vector<std::string> slots;
    for (const char* id : ids) {
      const Json* rec = ItemGetById(id);
      ASSERT_NE(rec, nullptr) << id;
      slots.push_back(rec->at("itemSLot").get<std::string>());
      EXPECT_EQ(ItemInSlotForPlayer(*guest, slots.back()), rec) << id;
      EXPECT_EQ(ItemLevelAtSlot(*guest, slots.back()), rec->value("itemLevel", 0)) << id;
    }
    for (const char* slot : kOutfitSlotNames) {
      if (std::find(slots.begin(), slots.end(), slot) == slots.end()) {
        EXPECT_EQ(ItemInSlotForPlayer(*guest, slot), nullptr) << slot;
      }
    }
  };
  for (const char* id : {"tophat", "itemJacket", "itemMonocle", "itemGoldChain"})
    ItemEquip(*guest, id);
  wears({"tophat", "itemJacket", "itemMonocle", "itemGoldChain"});
  InventoryEmpty(*guest);
  for (const char* slot : {"head", "glasses", "neck", "pants"})
    EXPECT_EQ(Worn(*guest, slot), "itemNone") << slot;
  ItemEquip(*guest, "nerdGlasses");
  ItemEquip(*guest, "testLongNamedHat");
  wears({"nerdGlasses", "testLongNamedHat"});
  InventoryUnequipSlot(*guest, "glasses", false);
  ItemEquip(*guest, "hardhat");  // a short id over a long one
  ItemEquip(*guest, "itemSailorJacket");
  wears({"hardhat", "itemSailorJacket"});
  CharSetHappyFace(*guest, 300);
  wears({"hardhat", "itemSailorJacket", "itemHappyEyes"});

  // Back from the pool: only what the new life put on.
  InstanceRemove(CharMover(*guest));
  InstanceRemove(guest);
  Guest* again = SpawnGuest(2500, 2500);
  ASSERT_EQ(again, guest);
  std::size_t worn = 0;
  for (const char* slot : kOutfitSlotNames) {
    if (ItemIsNoneInSlot(*again, slot)) continue;
    ++worn;
    const Json* rec = ItemInSlotForPlayer(*again, slot);
    ASSERT_NE(rec, nullptr) << slot;
    EXPECT_EQ(rec->at("itemSLot"), slot);
  }
  EXPECT_LE(worn, again->isVip ? 4u : 1u);
}

TEST_F(Equip, TemporaryFacesComeOffAndLeaveTheChoiceAlone) {
  PlayerFighter& chef = DressedChef();
  ItemEquip(chef, "nerdGlasses");
  C().saveNeeded = false;
  CharSetHappyFace(chef);
  EXPECT_EQ(Worn(chef, "glasses"), "itemHappyEyes");
  EXPECT_EQ(chef.tempEyesTime, 120);
  EXPECT_FALSE(chef.drawEyes);
  EXPECT_EQ(chef.defaultEyes, "nerdGlasses");
  EXPECT_EQ(Saved(0)["glasses"], "nerdGlasses");
  Steps(60);
  CharSetSleepyFace(chef, 30);  // a new face restarts the count
  EXPECT_EQ(Worn(chef, "glasses"), "itemSleepyEyes");
  Steps(29);
  EXPECT_EQ(Worn(chef, "glasses"), "itemSleepyEyes");
  Steps(1);
  EXPECT_EQ(Worn(chef, "glasses"), "nerdGlasses");
  EXPECT_EQ(chef.tempEyesTime, 0);
  EXPECT_TRUE(chef.drawEyes);
  EXPECT_EQ(Saved(0)["glasses"], "nerdGlasses");
  EXPECT_FALSE(C().saveNeeded);

  // Without chosen glasses the face ends in none; the default face ends it at once.
  Guest* guest = SpawnGuest(2500, 2500);
  InventoryUnequipSlot(*guest, "glasses", false);
  guest->defaultEyes = "itemNone";
  CharSetHappyFace(*guest, 300);
  EXPECT_TRUE(guest->hasGlasses);
  CharSetDefaultFace(*guest);
  EXPECT_EQ(Worn(*guest, "glasses"), "itemNone");
  EXPECT_FALSE(guest->hasGlasses);
  EXPECT_TRUE(guest->drawEyes);
}

// A face put on again while it shows (a sleeping worker does so every step) looks exactly as one
// put on fresh and runs from the last time it was put on; glasses changed under it are covered
// again.
TEST_F(Equip, AFaceRenewedWhileItShowsLooksFreshAndRunsFromTheRenewal) {
  struct Look {
    engine::gfx::SpriteId glassSprite;
    int glassDepth, tempEyesTime;
    bool hasGlasses, drawEyes, drawSnout, drawEars;
    std::string worn, defaultEyes;
    bool operator==(const Look&) const = default;
  };
  auto look = [](const Character& c) {
    return Look{c.glassSprite, c.glassDepth, c.tempEyesTime,     c.hasGlasses, c.drawEyes,
                c.drawSnout,   c.drawEars,   Worn(c, "glasses"), c.defaultEyes};
  };
  using FaceFn = void (*)(Character&, int);
  struct Case {
    const char* name;
    FaceFn first, then;
    const char* glassesBetween;  // put on between the two faces, or nullptr
  };
  const Case cases[] = {
      {"sleepy renewed", CharSetSleepyFace, CharSetSleepyFace, nullptr},
      {"happy renewed", CharSetHappyFace, CharSetHappyFace, nullptr},
      {"happy then sleepy", CharSetHappyFace, CharSetSleepyFace, nullptr},
      {"glasses chosen under the face", CharSetSleepyFace, CharSetSleepyFace, "itemMonocle"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlayerFighter& fresh = DressedChef();
    ItemEquip(fresh, k.glassesBetween ? k.glassesBetween : "nerdGlasses");
    k.then(fresh, 30);
    const Look want = look(fresh);

    PlayerFighter& chef = DressedChef();
    ItemEquip(chef, "nerdGlasses");
    k.first(chef, 60);
    Steps(10);
    if (k.glassesBetween) ItemEquip(chef, k.glassesBetween);
    k.then(chef, 30);
    EXPECT_EQ(look(chef), want);
    Steps(29);
    EXPECT_NE(Worn(chef, "glasses"), want.defaultEyes);
    Steps(1);
    EXPECT_EQ(Worn(chef, "glasses"), want.defaultEyes);
    EXPECT_EQ(chef.tempEyesTime, 0);
  }
}

TEST_F(Equip, QueriesOnAnEmptySlot) {
  PlayerFighter& chef = DressedChef();
  EXPECT_EQ(ItemIdInSlotOfChar(chef, "neck"), "itemNone");
  EXPECT_EQ(ItemInSlotForPlayer(chef, "neck"), nullptr);
  EXPECT_EQ(ItemInSlot(chef, "neck"), "itemNone");
  EXPECT_TRUE(ItemIsNoneInSlot(chef, "neck"));
  EXPECT_FALSE(ItemIsNoneInSlot(chef, "head"));
  EXPECT_EQ(ItemLevelAtSlot(chef, "head"), 1);
  EXPECT_FALSE(ItemEquip(chef, nullptr));
  Json noSlot = {{"itemId", "cookHat"}};
  EXPECT_FALSE(ItemEquip(chef, &noSlot));
  EXPECT_EQ(Worn(chef, "head"), "cookHat");
}

TEST_F(Equip, InventoryLoadKeepsOnlyTheOutfitKeys) {
  InventoryLoad(Json::parse(R"([{"char":"bear","head":"tophat","extra":1},{"pants":"itemTutu"}])"));
  EXPECT_EQ(Saved(0), Json::parse(R"({"char":"bear","controls":"itemNone","head":"tophat",
    "glasses":"itemNone","neck":"itemNone","pants":"itemNone"})"));
  EXPECT_EQ(Saved(1)["pants"], "itemTutu");
  for (int i : {2, 3})
    for (const std::string& key : C().invSlots) EXPECT_EQ(Saved(i)[key], "itemNone") << i << key;
  // With nothing at all the chef plays the pig in nothing.
  InventoryLoad(Json::array());
  PlayerFighter& chef = DressedChef(3);
  EXPECT_EQ(chef.charId, "pig");
  EXPECT_EQ(Worn(chef, "head"), "itemNone");
  EXPECT_FALSE(chef.hasHat);
}

TEST_F(Equip, SavedOutfitsComeBackAfterARestart) {
  PlayerFighter& chef = DressedChef(2);
  ItemEquip(chef, "itemAviators");
  ItemEquip(chef, "itemScarf");
  InventoryUnequipSlot(chef, "pants");
  Steps(1);  // the write
  EXPECT_FALSE(C().saveNeeded);
  const Json saved = C().inventories;

  engine::ResetWorld();
  CacheClear();
  Boot(3);
  for (int i = 0; i < 4; ++i)
    for (const std::string& key : C().invSlots)
      EXPECT_EQ(InvItemId(i, key), saved[static_cast<std::size_t>(i)].value(key, Json("itemNone")))
          << i << " " << key;
  PlayerFighter& again = DressedChef(2);
  EXPECT_EQ(again.charId, "bunny");
  EXPECT_EQ(Worn(again, "glasses"), "itemAviators");
  EXPECT_EQ(Worn(again, "neck"), "itemScarf");
  EXPECT_EQ(Worn(again, "head"), "cookHat");
  EXPECT_EQ(Worn(again, "pants"), "itemNone");
  EXPECT_EQ(again.defaultEyes, "itemAviators");
}

TEST_F(Equip, PortraitsNeverDressThePlayers) {
  PlayerFighter& chef = DressedChef();
  ItemEquip(chef, "itemKingsCrown");
  Steps(1);
  const Json saved = C().inventories;
  const int chefs = W().Count<PlayerFighter>();
  // Without a renderer (as here) the portrait fails with a log line; the players stay as they are.
  ProfileSprite(chef);
  ProfileSpriteForIndex(2);
  Steps(1);
  EXPECT_EQ(W().Count<PlayerFighter>(), chefs) << "the stand-ins are gone";
  EXPECT_EQ(C().inventories, saved);
  EXPECT_FALSE(C().saveNeeded);
  EXPECT_EQ(Worn(chef, "head"), "itemKingsCrown");

  // With a renderer each portrait is a 128 x 128 sprite about its centre.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::gfx::InitOptions o;
  o.headless = true;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  ASSERT_TRUE(engine::gfx::Init(o));
  for (const engine::gfx::SpriteId sprite : {ProfileSprite(chef), ProfileSpriteForIndex(2)}) {
    const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(sprite);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 128);
    EXPECT_EQ(info->height, 128);
    EXPECT_EQ(info->xorigin, 64);
    EXPECT_EQ(info->yorigin, 64);
  }
  engine::gfx::Shutdown();
  Steps(1);
  EXPECT_EQ(W().Count<PlayerFighter>(), chefs);
  EXPECT_EQ(C().inventories, saved);
  EXPECT_FALSE(C().saveNeeded);
}

}  // namespace
