#pragma once
// The item sheet that holds the wardrobe and its weapon variant: a darkened screen with the
// target drawn over it, slot tabs and a scrolling grid of item cells beside it, arrows that
// switch the target among the players and workers, and a slide in and out. At most one sheet
// exists. Its cells (ItemItem), tabs (GroupItem) and the back button live here too; what a tap
// on them does is in wardrobe/wardrobe_screen.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/game.h"
#include "frame/press.h"
#include "ui/button.h"
#include "wardrobe/widgets.h"

using Json = engine::Json;
class Character;
class ItemItem;
class GroupItem;

// A press area: the arrows beside the target, and the darkened screen, which keeps a press from
// reaching the game below.
class WidgetItems : public engine::Instance, public PressArea {
  FD_KIND(WidgetItems, engine::Instance)

 public:
  std::string ID = "outfits";  // "outfits", "weapons" or "skills"
  engine::Ref<Character> owner;  // stopped while the sheet is open
  std::vector<engine::Ref<UiElement>> items;   // list cells in list order
  std::vector<engine::Ref<UiElement>> groups;  // tabs and the close button
  std::optional<std::string> filter;           // the slot shown
  bool hide = false;
  double offset = 1024, hideOffset = 0;
  int hideDelay = 5;
  std::function<void(WidgetItems&)> onHide;
  double itemSize = 128, spacing = 30, groupSpacing = 30;
  double scroll = 0, scrollTarget = 0, scrollMax = 0;
  double dragSpdMod = 1, wheelScrollSpd = 79;
  bool isScrolling = false;
  double xMousePrev = 0, yMousePrev = 0;
  double contentSize = 0, itemBottom = -9999;
  bool isVertical = false;
  int xDir = 0, yDir = 1;
  double top = 0, bottom = 0, left = 0, right = 0;
  double topOffsetItems = 256, leftOffsetItems = 0;
  engine::Ref<UiElement> scrollTo;
  bool checkPosition = false;
  std::string infoText;
  double infoIconScale = 0.6, infoHeight = 0;
  bool showInfo = false;
  int count = 0, maxCount = 1;
  bool showCount = false;
  // The target: one character, or with allPlayers every player (values read from the target
  // are then the first player's).
  engine::Ref<Character> player;
  bool allPlayers = false;
  std::vector<engine::Ref<Character>> options;
  int optionIndex = 0;
  bool drawOptArrows = false;
  std::string prevState;
  int prevContext = kContextNone;
  // The opener: a wardrobe spot, or none when a button opened the sheet.
  engine::Ref<engine::Instance> hookTo;

  void OnCreate() override;
  void OnDestroy() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;

  // The character a choice reads from: the target, or the first player for every player.
  Character* Target() const;
  // Every character a choice dresses.
  std::vector<Character*> Targets() const;

  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawEnd; }
  void PressTake(int part) override;

 private:
  void Scrolling();
  void Layout();
  void Sliding();
};

// The notice-only skills sheet.
class WidgetSkills : public WidgetItems {
  FD_KIND(WidgetSkills, WidgetItems)

 public:
  void OnCreate() override;
};

// One cell of the item list: an item, the empty choice, the coin advert cell or a list break.
class ItemItem : public Button {
  FD_KIND(ItemItem, Button)

 public:
  Json record;  // the item record (a copy; the table's own is looked up by itemId)
  std::string itemId = "item";
  std::string itemName = "test";
  std::string slot = "none";
  int itemPrice = 0;
  std::string priceStr;
  bool itemOwned = false, itemLocked = false, itemAffordable = true;
  int itemPercent = 0;
  bool equipped = false;
  bool isSecret = false, isUnseen = false, isFreshUnlock = false;
  bool showCheckMark = false;
  double checkScale = 0.2;
  int forceBgIndex = -1;
  bool advertised = false, rewarded = false;
  engine::gfx::SpriteId iconSprite = engine::gfx::kNoSprite;
  int iconIndex = 0;
  double iconScale = 1, iconScaleMod = 1;
  double yPrice = 54, priceScale = 1;
  bool purchaseBump = false;
  double circleScale = 0;
  bool isUpgrade = false, isPlayerSwitch = false;
  bool listBreak = false, draw = false;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  bool HasRecord() const { return record.is_object(); }
};

// A slot tab.
class GroupItem : public Button {
  FD_KIND(GroupItem, Button)

 public:
  engine::gfx::SpriteId iconSprite = engine::gfx::kNoSprite;
  int iconIndex = 0;
  double iconScale = 1.2, iconScaleMod = 1;
  bool isVertical = false;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
};

// The wardrobe's back button in landscape: slides in from the left; a press area.
class OutfitBackButton : public engine::Instance, public PressArea {
  FD_KIND(OutfitBackButton, engine::Instance)

 public:
  bool hide = false;
  double xOff = -400, scale = 1, scaleBounce = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnAlarm(int n) override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawEnd; }
  void PressTake(int part) override;
};

// The sheet, or nullptr.
WidgetItems* WidgetGetCurrent();
void WidgetOnHide(WidgetItems& sheet);
void WidgetChangeTarget(WidgetItems& sheet, int step = 1);
void WidgetUpdateScrollPositionForItem(WidgetItems& sheet, UiElement& button);

// Special cells; each is appended to the sheet's items.
ItemItem* WidgetAddEmpty(WidgetItems& sheet, const std::string& itemId, const std::string& slot);
ItemItem* WidgetAddAd(WidgetItems& sheet);
ItemItem* WidgetAddListBreak(WidgetItems& sheet);
void WidgetItemSetPrice(ItemItem& button, int price);
// Every cell with the id is worn, every other not.
void ItemWasEquipped(const std::string& itemId);
// Tabs show the slot icon, or the icon of what the character wears there.
void GroupItemsUpdateSprites(const Character* c);
// A tab of the owner's groups (tabs are GroupItem, the close tab a CloseButton).
template <typename T>
T* WidgetGroupButtonAdd(WidgetItems& owner, const std::string& id, const std::string& title,
                        const Json& value, UiCallback callback) {
  T* b = engine::GetWorld().Create<T>(owner.x, owner.y);
  b->groupDir = kGroupVertical;
  b->customPos = true;  // the sheet places its tabs
  b->ID = id;
  b->callback = callback;
  b->onSelect = callback;
  b->value = value;
  b->title = title;
  owner.groups.emplace_back(b);
  return b;
}
void WidgetGroupsUpdate();
// The coin advert cell's amount: its text, its price and the coins its advert asks for.
inline constexpr int kWardrobeAdCoins = 100;
