/*
 * Turns change notices into refreshes of the interface: a handler tests the notice's kind, calls
 * the refresh that depends on it and lets other kinds pass. The handlers keep no state of their
 * own. What carries over between calls is the game's canAffordStock flag, which HudCountersUpdate
 * reads first and rewrites last.
 */
#include "ui/notices.h"

#include "frame/game.h"
#include "frame/sound.h"
#include "kitchen/coins.h"
#include "ui/button.h"
#include "ui/hud.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/upgrade_card.h"
#include "ui/screens/wardrobe_popups.h"

void HudCountersUpdate() {
  GuiStringUpdate(kCounterCoins, StatRun("coins"), 2);
  Game* g = GetGame();
  const bool couldAfford = g && g->canAffordStock;
  GuiCounter& stocks = GuiStringUpdate(kCounterStocks, GameStat("stocks"), 1);
  stocks.draw = stocks.value > 0 || couldAfford;
  GuiUpdateRare();
  // Written after the counters, so the stock counter and GuiUpdateRare above ran with the flag as
  // it stood before this call.
  if (g) g->canAffordStock = StatRun("coins") >= CoinsPerStock();
}

void HudHearNotice(const Notice& notice) {
  switch (notice.kind) {
    case NoticeKind::kStat: {
      const std::string& key = *notice.key;
      // Other stats cause no refresh. The key is dereferenced for this kind, so a kStat notice has
      // to carry one.
      if (key == "coins" || key == "enemiesKilled" || key == "crates") HudCountersUpdate();
      break;
    }
    case NoticeKind::kCounters:
    case NoticeKind::kCoins:
    case NoticeKind::kStocks:
      HudCountersUpdate();
      break;
    case NoticeKind::kSetting:
      GuiUpdateRare();
      break;
    default:
      break;
  }
}

void UpgradeCardsHearNotice(const Notice& notice) {
  if (notice.kind == NoticeKind::kCoins || notice.kind == NoticeKind::kStocks) UpgradeItemUpdate();
}

void ItemSheetHearNotice(const Notice& notice) {
  // Coins reprice the sheet only while the shop's context is on.
  const Game* g = GetGame();
  // Without a game the coin case is skipped, while the other two kinds still refresh the sheet.
  if ((notice.kind == NoticeKind::kCoins && g && g->context == kContextShop) ||
      notice.kind == NoticeKind::kUnlocksChecked || notice.kind == NoticeKind::kItemBought)
    WidgetItemsUpdate();
  else if (notice.kind == NoticeKind::kItemShownOwned)
    WidgetItemShowOwned(*notice.key);
}

void UnlockBannerHearNotice(const Notice& notice) {
  if (notice.kind == NoticeKind::kUnlock && notice.banner) PopUnlockItem(*notice.key);
}

void SoundButtonHearNotice(const Notice& notice) {
  if (notice.kind == NoticeKind::kSoundLevel) ButtonsSetOn("btnSound", SoundOn());
}
