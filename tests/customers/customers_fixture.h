#pragma once
// The kitchen world with the game running and the character pass on, plus helpers to place
// stations that stand still (no fall-in), spawn customers and give a chef goods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/kinds.h"
#include "customers/guest.h"
#include "customers/guest_control.h"
#include "customers/guest_spawn.h"
#include "customers/mover.h"
#include "frame/config.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/map.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "tests/kitchen/kitchen_fixture.h"

namespace fdtest {

class CustomersTest : public KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    engine::Rng().SetSeed(7);
    CharKindsInit();  // bunnies and bears
    GetConfig()->cfg["cfgSoundLevel"] = 0.6;
    Playing();
  }
  // A placed station, already landed.
  Station& Place(const std::string& id, double col = 0, double row = 0, int level = 1) {
    Station* s = SpawnStation(col, row, id, level);
    EXPECT_NE(s, nullptr) << id;
    s->yOff = 0;
    s->y = s->basey;
    return *s;
  }
  Guest& Spawn(double x = 2500, double y = 3000) { return *SpawnGuest(x, y); }
  PlayerFighter& Chef(double x, double y, const std::vector<std::string>& goods = {}) {
    auto* c = W().Create<PlayerFighter>(x, y);
    c->isPlaying = true;
    c->bag.capacity = 10;
    for (const std::string& g : goods) CharAddItemToBag(*c, g);
    return *c;
  }
  // Customer `g` sits at the table's first free place, as the seating would leave it.
  static void Seat(Guest& g, Station& table) {
    ASSERT_TRUE(StationAddObjectToInputs(table, 2, g));
    PlaceGuestAtStation(g, table);
  }
  static std::vector<Guest*> Guests() {
    std::vector<Guest*> out;
    engine::GetWorld().Each<Guest>([&](Guest& g) { out.push_back(&g); });
    return out;
  }
};

}  // namespace fdtest
