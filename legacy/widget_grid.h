#pragma once
// The earlier game's item screens: a settings row that shows a labelled grid of item icons, each
// with its title, where a press on a cell flips that entry's selected flag; and the slot groups
// an item sheet of that game offered (the empty choice, the advert entry, the slot's items).
#include <string>
#include <vector>

#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "ui/widgets.h"

using Json = engine::Json;

inline constexpr engine::gfx::Color kGridLabelColor = 0xA9D9F5;  // #F5D9A9, light beige

// One cell of a grid: read by the draw every frame, so it is a record and not JSON.
struct GridEntry {
  std::string itemId;
  std::string title;  // upper-cased once, when added
  engine::gfx::SpriteHandle icon;
  int frame = 0;
  bool selected = false;
};

class WidgetGrid : public Widget {
  FD_KIND(WidgetGrid, Widget)

 public:
  int cols = 4;
  int rows = 1;
  int count = 0;  // entries shown; 0 until the first step that finds entries
  std::vector<GridEntry> items;
  double colWidth = 64, rowHeight = 64;
  double vPad = 5;
  std::vector<int> scales{0};  // per cell, frames of the press pop left
  // Presses that flipped an entry, for the dump.
  int presses = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  // The press comes through the input loop's hit test, which activated the row first.
  void PressOwn(double px, double py) override;
  // The entry under the point, -1 for none. A press on the label strip counts as the first row.
  int CellAt(double px, double py) const;
};

// Appends an entry (the title upper-cased). Entries added after the grid's first step that saw
// any are not counted.
void WidgetGridAddItem(WidgetGrid& grid, const std::string& itemId, const std::string& title,
                       const std::string& sprite, int frame, bool selected);

// The choices of one slot for an item sheet of the earlier game: the empty choice, the advert
// entry (not for weapons and grenades, and only while adverts run), then every item of the slot
// with its owned, locked and affordable flags brought up to date. "keySelected" is the index of
// the current item, 0 (the empty choice) when it is not in the list. The group is appended to
// the sheet's own list of groups, and returned.
Json& WidgetItemGroupCreate(std::vector<Json>& groups, const std::string& slot,
                            const std::string& currentId);

// The fight room's door to a grid: a panel with a grid of the six slots, all chosen (the
// developer key). Replaces a grid already shown.
WidgetGrid* WidgetGridShowDemo();
void WidgetGridHide();
