/*
 * Payments become coin items on the nearest cash stack, and whatever the stack refuses is credited
 * straight to the "coins" stat through CoinsChange. That function is the one place here that moves
 * the stat, so the notice and the save request go with each change. The restart stocks are
 * computed from the same stat, at a price that rises with the game upgrades.
 */
#include "kitchen/coins.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/map_save.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "frame/pop_text.h"

void CoinsChange(double n, bool) {
  // Rounds towards minus infinity, so a gain of 7.9 adds 7 while a spend of -2.5 takes 3.
  const double whole = std::floor(n);
  StatChange("coins", whole);
  if (whole > 0) StatChange("coinsCollected", whole);
  // Posted after the stat has moved, so a listener that reads the count sees the new value.
  NoticePost({NoticeKind::kCoins, nullptr, whole});
  SaveRequest();
}

bool CoinsAvailable(double n) { return StatRun("coins") >= n; }

// Returns false as soon as one step fails, which tells the caller that the coins are still its own
// to place.
bool StationAddCoins(Station& station, int value, int delay) {
  if (value == 0) return false;
  if (!StationAddItemToOutputs(station, "coin", 1)) return false;
  Output* out = StationOutputById(station, "coin");
  if (!out || !out->stack) return false;
  return SpawnOutputToStack(*out, out->stack, value, delay);
}

namespace {
// Coins of a payment that find no place on the stack are not lost: they go to the count.
void AddCoinsOrCount(Station& cash, int value, int delay) {
  // Zero is filtered first: StationAddCoins returns false for it too, and the fallback would then
  // post a notice and request a save for nothing.
  if (value != 0 && !StationAddCoins(cash, value, delay)) CoinsChange(value);
}
}  // namespace

void CoinsPlaceToCashZone(double n, double x, double y) {
  const int coins = static_cast<int>(n);
  if (Station* cash = StationFindNearestById("cashStack", x, y)) {
    // 23 coins make four items of 5 and one of 3; with 20 the remainder is 0 and adds no item.
    for (int i = 0; i < coins / 5; ++i) AddCoinsOrCount(*cash, 5, 0);
    AddCoinsOrCount(*cash, coins % 5, 0);
  } else if (coins > 0) {
    engine::LogOnce("CoinsPlaceToCashZone:none", "CoinsPlaceToCashZone: no cash stack placed");
  }
  SaveRequest();
}

bool CashZoneFill(double n, int delay) {
  const int coins = static_cast<int>(n);
  if (coins == 0) return false;
  // With no player the search for the nearest stack starts from (0, 0).
  double px = 0, py = 0;
  if (const engine::Instance* chef = GameGetPlayer(0)) {
    px = chef->x;
    py = chef->y;
  }
  Station* cash = StationFindNearestById("cashStack", px, py);
  if (!cash) {
    engine::LogLine("CashZoneFill: no cash stack placed; " + std::to_string(coins) + " coins lost");
    return false;
  }
  // For 17 coins and a delay of 30, the three items of 5 get delays 30, 33 and 36, and the item
  // with the remaining 2 gets none.
  for (int i = 0; i < coins / 5; ++i) AddCoinsOrCount(*cash, 5, delay + 3 * i);
  AddCoinsOrCount(*cash, coins % 5, 0);
  PlaySound("snd_coin_drop", 0.3);
  return true;
}

engine::Instance* PopCoins(double x, double y, double n, bool boosted) {
  PopTextStyle style;
  style.value = n;
  style.text = "$";  // appended: GCC 12 misreads `"$" + string` at -O2
  style.text += std::to_string(static_cast<long long>(std::llround(n)));
  style.dropCoins = n;
  style.hold = 30;
  style.scale = boosted ? 0.3 : 0.1;
  style.scaleTarget = boosted ? 1.5 : 1;
  const Config* c = GetConfig();
  style.color = boosted ? engine::gfx::MakeColor(170, 212, 0)
                        : (c ? static_cast<engine::gfx::Color>(c->colorGoldLight)
                             : engine::gfx::MakeColor(255, 219, 76));
  style.depthStep = 1;  // one step behind the default
  return PopDmgTextCreate(x, y, style);
}

// Two game upgrades give 300 + 50 = 350 coins per stock, so 800 coins are worth two stocks.
double CoinsPerStock() { return 300 + 25 * StatRun("gameUpgrades"); }

int RestartStocksCalculate() {
  return static_cast<int>(std::floor(StatRun("coins") / CoinsPerStock()));
}

// At 350 per stock, 800 coins leave a remainder of 100 and so 250 missing. On an exact multiple
// such as 700 the result is a full 350, not 0.
double CoinsToNextStock() {
  const double per = CoinsPerStock();
  return per - std::fmod(StatRun("coins"), per);
}

bool StockIsAvailable(int count) { return GameStat("stocks") >= count; }

void StockChange(double n) {
  GameStatChange("stocks", n);
  NoticePost({NoticeKind::kStocks, nullptr, n});
}
