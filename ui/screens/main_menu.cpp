// The main menu: its button row, the settings buttons, the XP bar, the all-time statistics and
// the chef at the room's marker. Start never resets the restaurant: it goes to the game room,
// which loads the save as at any start.
#include "ui/screens/main_menu.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/spawn.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/release.h"
#include "frame/settings.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/transition.h"
#include "progress/xp.h"
#include "ui/button.h"
#include "ui/count_bubble.h"
#include "ui/legacy_hooks.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/settings_menu.h"
#include "ui/screens/stats.h"
#include "wardrobe/unlocks.h"

namespace {

constexpr const char* kStatsId = "MAIN_STATS";
constexpr double kStatsWidth = 424;
constexpr double kRowBelowView = 128;
constexpr double kXpAboveView = 128;
constexpr double kCameraFixX = 5, kCameraFixY = 128;
constexpr double kMenuZoom = 1.2;
// Where the marker stands: far enough into the floor that the framed view shows floor only.
constexpr double kMarkerX = 960, kMarkerY = 640;

constexpr int kIconStart = 0, kIconOutfits = 16, kIconAchievements = 36, kIconWorkshop = 34;
constexpr int kBubbleUnread = 1, kBubbleUnseen = 0;

constexpr int kDiscGreen = 0, kDiscLight = 2;
constexpr engine::gfx::Color kWorkshopBlue = 0xD4AA00;   // #00AAD4

engine::World& W() { return engine::GetWorld(); }

void OutfitsPressed(UiElement&) {
  if (UiLegacy().showOutfitMenu) UiLegacy().showOutfitMenu();
}

void WorkshopPressed(UiElement& entry) {
  if (UiLegacy().workshopEntryClicked) UiLegacy().workshopEntryClicked(entry);
}

// Unread unlocks first; only when there are none, the unseen items.
void OutfitsBubble(Button& outfits) {
  const int unread = ItemsGetUnreadUnlockCount("clothes");
  if (!ItemShowBubble(&outfits, kBubbleUnread, unread))
    ItemShowBubble(&outfits, kBubbleUnseen, ItemGetUnseenCount("clothes"));
}

void StatsPanelShow() {
  const engine::gfx::ViewState& v = engine::gfx::View();
  auto* panel = W().Create<MenuStats>(v.viewX + v.viewW + 512, v.viewY);
  panel->ID = kStatsId;
  panel->width = kStatsWidth;
  panel->title = _s("label_statistics");
  panel->valign = kVAlignTop;
  panel->animation = kSlideRight;
  const engine::Json& totals = TotalStats();
  for (const char* key : {"timePlayed", "enemiesKilled", "dmgDealt", "coinsCollected"})
    MenuAddStatsItem(*panel, totals, key);
}

void FrameMarkers() {
  Camera* cam = GetCamera();
  W().Each<MainScreenUI>([&](MainScreenUI& m) {
    m.cameraFixX = kCameraFixX;
    m.cameraFixY = kCameraFixY;
    if (!cam) return;
    if (!m.zoomDone) {
      cam->zoom = 1;
      m.zoomDone = true;
    }
    cam->track = &m;
    cam->zoomTo = kMenuZoom;
  });
}

}  // namespace

void MainScreenUI::OnEndStep() { CharsEndStepOncePerFrame(); }

void MainScreenUI::DumpFields(engine::Json& out) const {
  out["cameraFixX"] = cameraFixX;
  out["cameraFixY"] = cameraFixY;
  out["zoomDone"] = zoomDone;
}

void MenuShowMainMenu() {
  Log("main menu");
  MenuHideAll(kStatsId);
  GameSetContext(kContextMenu);
  if (Config* c = GetConfig()) c->currentMenu = "MenuMain";
  std::vector<MenuItem*> items;
  W().Each<MenuItem>([&](MenuItem& m) { items.push_back(&m); });
  for (MenuItem* m : items) W().Destroy(m);
  ShowPromoIcon();
  MenuShowSettingsButtons();
  if (UiLegacy().itemSelectHideAll) UiLegacy().itemSelectHideAll();
  if (UiLegacy().dailyShowCurrent) UiLegacy().dailyShowCurrent();
  FrameMarkers();
  if (UiLegacy().outfitShopsDestroy) UiLegacy().outfitShopsDestroy();
  W().Each<WidgetSkills>([](WidgetSkills& s) { s.hide = true; });
  ShowXpWidget();

  Menu* row = MenuCreateBelowView(kRowBelowView);
  row->ID = "menuMain";
  MenuAddItem(*row, MenuCreateButton(*row, "btnCallback", _s("label_start_game"), kIconStart,
                                     MenuShowFirstRewardOrModes));
  Button* outfits = MenuCreateButton(*row, "btnItemSelectMenu", _s("label_outfits"), kIconOutfits,
                                     OutfitsPressed);
  MenuAddItem(*row, outfits);
  OutfitsBubble(*outfits);
  if (ReleaseIs(kReleasePhone))
    MenuAddItem(*row, MenuCreateButton(*row, "btnAchievements", _s("label_achievements"),
                                       kIconAchievements));
  ShowWorkshopButtons(*row);
  MenuFocusItemAtPos(*row, 0);

  if (!MenuById(kStatsId)) StatsPanelShow();
}

void MenuShowFirstRewardOrModes(UiElement&) {
  if (!CfgOn("cfgFirstReward")) {
    CfgSet("cfgFirstReward", true, true);
    // Into the restaurant as at any start: the game room loads the save; nothing is reset.
    RoomTransition("RoomGame");
    return;
  }
  if (UiLegacy().showLevelSelect) UiLegacy().showLevelSelect();
}

std::vector<std::string> FirstUnlockOptions() {
  auto pick = [](const char* a, const char* b) {
    return std::string(engine::Rng().IntRange(0, 1) == 0 ? a : b);
  };
  return {"itemHoboHat", pick("tophat", "itemPrisonHat"), pick("militaryHelmet", "asianHat")};
}

void ShowXpWidget() {
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double centre = v.viewX + v.viewW / 2;
  if (WidgetXpBar* bar = W().First<WidgetXpBar>()) {
    bar->x = centre;
    bar->targetOffset = kXpBarShownOffset;
    return;
  }
  auto* bar = W().Create<WidgetXpBar>(centre, v.viewY - kXpAboveView);
  const engine::Json last = Cfg("cfgLastXp");
  bar->a = last.is_number() ? last.get<double>() : 0;
  const std::optional<double> xp = StatTotal("xp");
  bar->b = std::max(bar->a, xp.value_or(0));
  WidgetSetUnlockItem(*bar, static_cast<int>(std::floor(XpLevelFromXp(bar->a))) + 1);
  bar->wait = true;
  W().FireUser(*bar, 0);
  CfgSet("cfgLastXp", xp.value_or(0), true);
}

void ShowWorkshopButtons(Menu& menu) {
  // The workshop is a desktop store feature, reached from the main-menu room only.
  if (!ReleaseIs(kReleaseDesktopStore) || W().RoomName() != "RoomMain") return;
  struct Entry {
    const char* id;
    const char* label;
    int disc;  // frame of the disc art
    engine::gfx::Color tint;
  };
  // Green is the disc's own colour; the light disc takes the blue.
  for (const Entry& e :
       {Entry{"outfitWorkshop", "label_workshop_create_outfits", kDiscGreen, engine::gfx::kWhite},
        Entry{"steamShop", "label_workshop_browse_steam", kDiscLight, kWorkshopBlue}}) {
    Button* b = MenuCreateButton(menu, e.id, _s(e.label), kIconWorkshop, WorkshopPressed);
    b->bgIndex = e.disc;
    b->color = e.tint;
    MenuAddItem(menu, b);
  }
}

void MainRoomStart() {
  auto* marker = W().Create<MainScreenUI>(kMarkerX, kMarkerY);
  SpawnPlayers(1);
  if (auto* chef = dynamic_cast<Player*>(GameGetPlayer(0))) {
    // Standing at the marker for the outfit screens to dress; the keys move the menu's focus.
    chef->x = chef->xprevious = chef->xstart = marker->x;
    chef->y = chef->yprevious = chef->ystart = marker->y;
    chef->basex = marker->x;
    chef->basey = marker->y;
    chef->active = false;
    chef->inView = true;
    // The menu frames the marker: the chef's camera tracker, which would zoom for play, goes.
    if (engine::Instance* t = chef->tracker.Get()) W().Destroy(t);
  }
  MenuShowMainMenu();
}
