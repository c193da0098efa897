// The advert reward glue: what a watched advert grants (coins, a boost, a zone, a wardrobe
// item) and what a break's intent carries out (resume, endless, restart, closing the upgrade
// dialog). The adverts themselves are frame/ads.cpp's.
#include "frame/ads.h"

#include <cmath>
#include <string>

#include "characters/chef.h"
#include "characters/equip.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/game_restart.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "kitchen/coins.h"
#include "kitchen/zones.h"
#include "legacy/special_reward.h"
#include "progress/boost_list.h"
#include "progress/boosts.h"
#include "ui/screens/dialogs.h"
#include "wardrobe/global_shop.h"

namespace {

// The zone an advert was watched for, looked up by its id: it may have been destroyed or
// bought in the meantime. nullptr (logged) when there is nothing left to buy.
Zone* ZoneFromArg(const Json& arg) {
  const bool whole = arg.is_number_integer() ||
                     (arg.is_number_float() && std::isfinite(arg.get<double>()) &&
                      std::floor(arg.get<double>()) == arg.get<double>() &&
                      std::fabs(arg.get<double>()) < 9e15);
  if (!whole) {
    engine::LogLine("ads: the zone reward names no zone id (" + engine::JsonDump(arg) +
                    "); nothing is bought");
    return nullptr;
  }
  const engine::InstanceId id = arg.is_number_integer()
                                    ? arg.get<engine::InstanceId>()
                                    : static_cast<engine::InstanceId>(arg.get<double>());
  engine::Instance* inst = engine::GetWorld().Find(id);
  if (!inst || !inst->IsA<Zone>()) {
    engine::LogLine("ads: zone " + std::to_string(id) +
                    " is gone; the advert reward buys nothing");
    return nullptr;
  }
  auto* zone = static_cast<Zone*>(inst);
  if (zone->destroy) {
    engine::LogLine("ads: zone " + std::to_string(id) + " is already bought");
    return nullptr;
  }
  return zone;
}

void RewardCoins(const Json& arg) {
  if (!arg.is_number() || !std::isfinite(arg.get<double>())) {
    engine::LogLine("ads: the coin reward names no amount (" + engine::JsonDump(arg) + ")");
    return;
  }
  const double amount = arg.get<double>();
  if (amount <= 0) return;
  CoinsChange(amount);
  PlaySound("snd_coin");
  SpecialDealRewardPaid();
}

void RewardBoost(const Json& arg) {
  const Json boost = arg.is_string() ? BoostById(arg.get<std::string>()) : Json();
  if (boost.is_null()) {
    engine::LogLine("ads: no boost " + engine::JsonDump(arg) + " to grant");
    return;
  }
  const std::string id = arg.get<std::string>();
  const std::string target = engine::JsonString(boost, "target");
  const engine::KindInfo* kind = engine::KindByName(target);
  if (!kind) {
    engine::LogLine("ads: boost " + id + " names no object kind (\"" + target + "\")");
  } else if (engine::KindIsA(*kind, Game::StaticKind())) {
    BoostApply(nullptr, id);
  } else {
    engine::GetWorld().Each(*kind, [&](engine::Instance& inst) {
      if (inst.IsA<GameObject>()) BoostApply(static_cast<GameObject*>(&inst), id);
    });
  }
  PlaySound("snd_shimmer", 0.3);
}

// The item of an "item" reward: its record or its id.
void RewardItem(const Json& arg) {
  if (arg == -1) return;
  const std::string id = arg.is_string() ? arg.get<std::string>() : engine::JsonString(arg, "itemId");
  Json* item = id.empty() ? nullptr : ItemGetById(id);
  if (!item) {
    engine::LogLine("ads: no wardrobe item " + engine::JsonDump(arg) + " to give");
    return;
  }
  if (!GlobalShopBuyItem(*item, true)) return;
  ItemItemShowOwned(*item);
  engine::GetWorld().Each<Player>([&](Player& chef) { ItemEquip(chef, id); });
}

}  // namespace

void AdsGrant(const std::string& intent, const Json& arg) {
  if (intent == "coins") {
    RewardCoins(arg);
  } else if (intent == "boost") {
    RewardBoost(arg);
  } else if (intent == "zone") {
    if (Zone* zone = ZoneFromArg(arg)) ZonePurchased(*zone);
  } else if (intent == "item") {
    RewardItem(arg);
  } else if (intent != "none" && intent != "revive" && intent != "takeAll") {
    engine::LogLine("ads: \"" + AdsIntentText(intent) + "\" has no reward");
  }
}

// The interstitial intents; anything else does nothing.
void AdsCarryOut(const std::string& intent) {
  Log("PROCESS INTENT: " + AdsIntentText(intent));
  if (intent == "resume") GameUnpause(true);
  else if (intent == "endless") GameEndless();
  else if (intent == "restart") GameRestart();
  else if (intent == "upgrade") DialogCloseDelayed(30);
}
