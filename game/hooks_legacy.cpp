/*
 * Hands functions over to the character, interface and advert code as hooks. Three setters take
 * one function each, the interface gets its hooks in one structure, and the advert hook is set
 * last.
 */
#include "game/hooks_legacy.h"

#include "characters/chef.h"
#include "characters/input_state.h"
#include "characters/knockback.h"
#include "frame/ads.h"
#include "legacy/damage.h"
#include "legacy/input_relay.h"
#include "legacy/item_select.h"
#include "legacy/loot.h"
#include "legacy/mission_panel.h"
#include "legacy/services.h"
#include "legacy/special_reward.h"
#include "legacy/workshop.h"
#include "legacy/xp_chain.h"
#include "ui/legacy_hooks.h"
#include "ui/screens/outfit_menu.h"

void InstallLegacyHooks() {
  PlayerInputSetRelay(&PlayerInputNetRelay);
  ChefSetLootScan(&PlayerLootScan);
  BlastSetDamage(&CharDamage);
  UiLegacyHooks ui;
  ui.showDailies = &DialogShowDailies;
  ui.dailyItemsShow = &DailyItemsShow;
  ui.itemSelectHideAll = &ItemSelectHideAll;
  ui.showLevelSelect = &MenuShowLevelSelect;
  ui.runeGet = &RuneGet;
  ui.featureIsLocked = &FeatureIsLocked;
  ui.levelUpBoost = &PlayerLevelUpBoost;
  ui.showOutfitMenu = &MenuShowOutfitMenu;
  ui.dailyShowCurrent = &DailyShowCurrent;
  // The wrapper takes just the entry and returns nothing, so a result of the click function would
  // be dropped.
  ui.workshopEntryClicked = [](UiElement& entry) { WorkshopItemClicked(entry); };
  ui.outfitShopsDestroy = &WorkshopOutfitShopsDestroy;
  ui.changePage = &ItemChangePage;
  ui.workshopEntry = &WorkshopEntry;
  ui.specialRewardHideAll = &SpecialRewardHideAll;
  ui.missionItemsTempHide = &MissionItemsTempHide;
  // Handed over in one call after the assignments above, so the setter does not get a half-filled
  // set.
  UiSetLegacyHooks(ui);
  AdsSetRewardLostHook(&SpecialDealRewardLost);
}
