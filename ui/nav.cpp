/*
 * Moves the keyboard focus between interface elements. UiMoveToElement picks one of three ways:
 * cell by cell in a grid group, by explicit links or columns for up and down, or along the group's
 * priority order. UiChangeGroup leaves the group altogether. Nothing is cached: each call scans
 * the world's elements afresh.
 */
#include "ui/nav.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "frame/release.h"
#include "ui/element.h"

namespace {

engine::World& W() { return engine::GetWorld(); }

struct Bounds {
  int cols = 0, rows = 0;  // largest col and row over all elements, at least 0
};

Bounds GridBounds() {
  Bounds b;
  W().Each<UiElement>([&](UiElement& e) {
    b.cols = std::max(b.cols, e.col);
    b.rows = std::max(b.rows, e.row);
  });
  return b;
}

bool Inside(const Bounds& b, int c, int r) { return c >= 0 && c <= b.cols && r >= 0 && r <= b.rows; }

std::int64_t Priority(const UiElement& e) {
  // A higher tabIndex comes first, and within one tabIndex the lower tabId: index 2 with id 5
  // gives 1999995, ahead of id 6 with 1999994.
  return static_cast<std::int64_t>(e.tabIndex) * 1000000 - e.tabId;
}

// The group's keyboard order, the highest priority first.
std::vector<UiElement*> KeyboardOrder(int group) {
  std::vector<UiElement*> order;
  W().Each<UiElement>([&](UiElement& e) {
    if (e.group == group && e.focusable && !e.navSkip && !e.ignoreKbFocus) order.push_back(&e);
  });
  std::stable_sort(order.begin(), order.end(),
                   [](const UiElement* a, const UiElement* b) { return Priority(*a) > Priority(*b); });
  return order;
}

// A direct element link wins over an id; null when neither leads anywhere.
UiElement* Resolve(const NavTarget& t) {
  if (UiElement* e = t.element.Get()) return e;
  if (!t.id.empty()) return ElementById(t.id);
  return nullptr;
}

// The element of the column-wrapping list above or below the current one.
UiElement* ColumnNeighbour(const UiElement& cur, int group, bool up) {
  int lastRow = 0;
  W().Each<UiElement>([&](UiElement& e) {
    if (e.group == group && e.navGrid && e.navCol == cur.navCol) lastRow = std::max(lastRow, e.navRow);
  });
  int want = cur.navRow + (up ? -1 : 1);
  // Wraps within the column: with last row 3, up from 0 gives 3 and down from 3 gives 0. A gap in
  // the rows finds nothing, and the focus stays.
  if (want < 0) want = lastRow;
  if (want > lastRow) want = 0;
  UiElement* found = nullptr;
  W().Each<UiElement>([&](UiElement& e) {
    if (!found && e.group == group && e.navGrid && e.navCol == cur.navCol && e.navRow == want)
      found = &e;
  });
  return found;
}

}  // namespace

// Returns true for any grid group, false when the focus is pinned or the group has no keyboard
// order, and no value otherwise, whether or not the focus moved.
std::optional<bool> UiMoveToElement(int d) {
  UiElement* cur = UiFindFocused();
  int group = 0;
  if (cur) {
    group = cur->group;
    if (cur->keepFocused) return false;
  }
  const Bounds bounds = GridBounds();

  if (cur && cur->groupDir == kGroupGrid) {
    const int dc = d == kDirRight ? 1 : d == kDirLeft ? -1 : 0;
    const int dr = d == kDirDown ? 1 : d == kDirUp ? -1 : 0;
    // The bounds span all groups, so a smaller grid reaches its navBreak only at the edge of the
    // largest one.
    if (!Inside(bounds, cur->col + dc, cur->row + dr)) {
      if (d == cur->navBreak || cur->navBreak == kGroupAny) UiChangeGroup(cur);
    } else {
      UiMoveToGridPos(group, cur->col, cur->row, dc, dr);
    }
    return true;
  }

  UiElement* target = nullptr;
  if (cur && (d == kDirUp || d == kDirDown)) {
    if (!cur->navGrid) {
      target = Resolve(d == kDirUp ? cur->navUp : cur->navDown);
      // Without a link, up and down become previous and next in the keyboard order below.
      if (!target) d = d == kDirUp ? kDirPrevious : kDirNext;
    } else {
      target = ColumnNeighbour(*cur, group, d == kDirUp);
    }
  }

  const std::vector<UiElement*> order = KeyboardOrder(group);
  if (order.empty()) return false;
  const auto at = std::find(order.begin(), order.end(), cur);
  if (d == kDirPrevious || d == kDirLeft) {
    // A current element outside the order, or none at all, leads to the last entry in both
    // directions.
    if (at == order.end()) target = order.back();
    else if (at != order.begin()) target = *(at - 1);
    else target = order.back();
  } else if (d == kDirNext || d == kDirRight) {
    if (at == order.end()) target = order.back();
    else if (at + 1 != order.end()) target = *(at + 1);
    else target = order.front();
  }
  if (target) UiFocusItem(target);
  return std::nullopt;
}

// Prefers a selected element of another group, else the interactive one with the lowest
// elementIndex. Group -1 is never entered.
bool UiChangeGroup(UiElement* element, int) {
  if (!element) return false;
  const int own = element->group;
  UiElement* pick = nullptr;
  W().Each<UiElement>([&](UiElement& e) {
    if (!pick && e.group != own && e.group != -1 && e.selected) pick = &e;
  });
  if (!pick) {
    int lowest = 99999;
    W().Each<UiElement>([&](UiElement& e) {
      if (e.interactive && e.group != own && e.group != -1 && e.elementIndex < lowest) {
        lowest = e.elementIndex;
        pick = &e;
      }
    });
  }
  if (!pick) return false;
  UiFocusItem(pick);
  // On the phone the old group keeps its focus and, met first, stays the current element; on
  // the desktop the keys must follow the focus into the new group.
  if (ReleaseIs(kReleaseDesktopStore) && pick != element) element->focused = false;
  return true;
}

// Walks in steps of (dc, dr) past empty and skipped cells: from column 0 going right, an empty
// column 1 leads on to column 2. Leaving the bounds ends the walk with the focus unchanged.
void UiMoveToGridPos(int group, int c, int r, int dc, int dr) {
  const Bounds bounds = GridBounds();
  UiElement* found = nullptr;
  if (dc == 0 && dr == 0) return;  // a walk that stands still finds nothing new
  while (!found) {
    c += dc;
    r += dr;
    if (!Inside(bounds, c, r)) break;
    W().Each<UiElement>([&](UiElement& e) {
      if (!found && e.group == group && e.col == c && e.row == r && !e.navSkip) found = &e;
    });
  }
  if (!found) return;
  // Clears the focus in every group, not just this one.
  W().Each<UiElement>([](UiElement& e) { e.focused = false; });
  UiFocusItem(found);
}

UiElement* FindNextUiElementInGrid(int, int) { return nullptr; }
