#pragma once
// The earlier game's dressing in the arena: four slot buttons ring the fighter; one opens a
// paged grid of its slot's items beside it (four by four a page, a pager under it). Moving the
// focus over an item previews it, choosing an owned one wears it, an unowned one asks once and
// is bought on the second choice. Also the two pricing helpers of the earlier game's items.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/price_text.h"
#include "ui/button.h"

using Json = engine::Json;
class Character;

// Grid layout.
inline constexpr int kGridColumns = 4;
inline constexpr int kGridCellsPerPage = 16;
inline constexpr double kGridCell = 128;
inline constexpr double kGridLeft = 320;   // the first cell, right of the character
inline constexpr double kRingRadius = 164;  // the slot buttons, around the character's base

inline constexpr const char* kTypeItemSlot = "btnTypeItemSlot";
inline constexpr const char* kTypeItemSelect = "btnTypeItemSelect";
inline constexpr const char* kTypeControl = "btnTypeControl";

// The overlay that owns the slot ring; destroyed once its buttons have shrunk away.
class ItemSelectUI : public engine::Instance {
  FD_KIND(ItemSelectUI, engine::Instance)

 public:
  std::string slotSelected;  // the slot whose grid is open; empty for none
  bool hide = false;
  engine::Ref<Character> hookTo;  // the fighter, once the ring is built

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDestroy() override;
  void OnDraw() override {}
  void DumpFields(Json& out) const override;
};

class ItemSelectButton : public Button {
  FD_KIND(ItemSelectButton, Button)

 public:
  std::string slot;
  bool confirmPurchase = false;  // an unowned item asks before it is bought
  int typeIcon = 0;              // frame of the slot type icons
  engine::gfx::SpriteHandle itemIcons;  // the item's icon sheet, named when the item is set
  // What the draw reads of the record, read once by SetItem.
  bool hasItem = false;
  double itemIconScale = 1;
  // Kept at hookDist and hookAngle from the character's base while set.
  engine::Ref<Character> hookTo;
  double hookDist = 0, hookAngle = 0;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  // The item's id, or the button's ID for the fixed buttons.
  std::string ItemId() const;
  // The item record (or "itemNone") and its icon sheet.
  void SetItem(const Json& record);

 private:
  PriceText priceText_;  // the price as drawn
};

// The page label and its two arrows under the grid. A press left of its centre turns back, right
// of it forward; the press comes through the interface's hit test.
class ItemSelectPager : public UiElement {
  FD_KIND(ItemSelectPager, UiElement)

 public:
  int pageCount = 0;
  std::string pageStr;
  double arrowScales[2] = {1, 1};  // left, right

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
};

// Builds the grid of the slot for the character (the overlay's fighter when there is one);
// false for no slot.
bool ItemSelectSlot(Character& character, const std::string& slot);
// The activated button's action by its type; runs on a press, the confirm key, and (for the
// grid's items) on the focus, which previews.
void ItemSelectActivated(ItemSelectButton& button);
// Dresses the character: an item, or "itemNone" to empty the slot. Unless preview, it is saved
// and every slot button of that slot shows it.
void ItemSelect(Character& character, const std::string& itemId, const std::string& slot,
                bool preview);
// Closes the grid, back to the slot ring.
void ItemSelectBack();
// The overlay, its buttons and the pager go at once.
void ItemSelectHideAll();
// Shows the page (wrapped around the pager's page count); true.
bool ItemChangePage(int page);
void ItemSelectPreview();
// A buff's value at the item level: its base, plus 15 % a level for a property that scales.
double ItemBuffValue(const Json& buff, int level);
// An item's buff price at the level; the record is not changed.
double ItemPrice(const Json& item, int level);
// Opens the overlay (the fight room's developer key).
ItemSelectUI* ItemSelectOpen();
