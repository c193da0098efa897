#include "game/hooks_notices.h"

#include "frame/stats.h"
#include "legacy/mission_panel.h"
#include "ui/notices.h"

void InstallNoticeListeners() {
  // The HUD's counters before the prices that read the coins, as the coins always refreshed them.
  // The task engine registers itself, after every view, once missions are made.
  NoticeListen(&HudHearNotice);
  NoticeListen(&UpgradeCardsHearNotice);
  NoticeListen(&ItemSheetHearNotice);
  NoticeListen(&UnlockBannerHearNotice);
  NoticeListen(&SoundButtonHearNotice);
  NoticeListen(&MissionPanelHearNotice);
}
