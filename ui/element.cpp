/*
 * Runs the per-step state of interface elements and moves focus and selection between them.
 * OnEndStep derives the edges from the centre and size, and the hit test in ElementIsHovered reads
 * those edges, so it sees the last end step's rectangle. UiFocusByIndex hands its match to
 * UiFocusItem, which changes flags on the other elements too.
 */
#include "ui/element.h"

#include <algorithm>
#include <limits>

#include "frame/particles.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/release.h"
#include "frame/sound.h"
#include "ui/legacy_hooks.h"

namespace {
engine::World& W() { return engine::GetWorld(); }
}  // namespace

void UiElement::OnCreate() {
  elementIndex = W().Count<UiElement>() - 1;
  // The counter only rises here, while elementIndex follows the number of elements at creation.
  if (Config* c = GetConfig()) tabId = c->uiElementCount++;
  focusable = !Mobile();
}

void UiElement::OnEndStep() {
  left = x - width / 2;
  right = x + width / 2;
  top = y - height / 2;
  bottom = y + height / 2;
  ++step;
  if (ignore > 0) --ignore;
  // Moves towards 0 from either side without crossing it; a bump of 0.5 lasts about ten steps.
  bump = bump > 0 ? std::max(0.0, bump - 0.05) : std::min(0.0, bump + 0.05);
  if (shake > 0) --shake;
  // Hiding pauses the countdown, and the effects run once, on the step that reaches 0.
  if (appearIn > 0 && !hide && --appearIn == 0) {
    visible = true;
    bump = 0.5;
    shake = 10;
    PartCircle("psFront", x, y, "cloudParticle", 3);
  }
  if (hideIn > 0 && !hide && --hideIn == 0) hide = true;
}

void UiElement::OnDrawGui() {
  if (!isGuiElement) return;
  inGuiPass_ = true;
  OnDrawEnd();
  inGuiPass_ = false;
}

void UiElement::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["kind"] = KindName();
  out["focused"] = focused;
  out["selected"] = selected;
  out["group"] = group;
  out["visible"] = visible;
  out["active"] = active;
  out["hovered"] = hovered;
  out["hide"] = hide;
  out["locked"] = locked;
  out["rect"] = {left, top, right, bottom};
  out["gui"] = isGuiElement;
}

bool UiFocusItem(UiElement* target) {
  if (!target || !target->Exists()) return false;
  UiElement& t = *target;
  W().Each<UiElement>([&](UiElement& e) {
    if (e.group == t.group) e.focused = e.confirmed = e.selected = false;
    // Reaches into other groups as well. In the target's own group the line above has already
    // cleared the selection, whatever keepSelected says.
    if (t.selectOnFocus && !e.keepSelected && !(e.keepSelectGroup && e.group != t.group))
      e.selected = false;
    if (!t.locked) e.bounce = false;
  });
  t.focusPadd -= 5;
  if (t.depthOnFocus) {
    W().Each<UiElement>([&](UiElement& e) {
      if (&e != &t && e.depthOnFocus) e.depth = e.baseDepth;
    });
    t.depth = t.baseDepth - 1;
  }
  t.confirmed = false;
  t.focused = true;
  if (!t.locked && t.active) t.bounce = true;
  if (t.onFocus) {
    // A copy, so the callback may replace or clear onFocus while it runs.
    const std::function<void()> run = t.onFocus;
    run();
  }
  // Only the earlier game's item grid has pages; it turns to the focused one's.
  if (!t.visible && t.paged && UiLegacy().changePage) UiLegacy().changePage(t.page);
  // The loop cleared the target's own selection too, so focusing a selected element again runs
  // onSelect again.
  if (t.selectOnFocus && !t.selected) {
    t.selected = true;
    if (t.onSelect) {
      const UiCallback run = t.onSelect;
      run(t);
    }
  }
  PlaySoundSingle("snd_click");
  return true;
}

UiElement* UiFindFocused(std::optional<int> group) {
  UiElement* found = nullptr;
  W().Each<UiElement>([&](UiElement& e) {
    if (!found && e.focused && (!group || e.group == *group)) found = &e;
  });
  return found;
}

UiElement* UiFocusByIndex(int index, bool fallback) {
  UiElement* found = nullptr;
  int lowest = std::numeric_limits<int>::max();
  W().Each<UiElement>([&](UiElement& e) {
    lowest = std::min(lowest, e.elementIndex);
    if (!found && e.elementIndex == index && e.focusable) found = &e;
  });
  if (found) {
    UiFocusItem(found);
    return found;
  }
  // The retry passes false, so it happens once at most. The lowest index may belong to an element
  // that is not focusable, and then the result is still null.
  if (fallback && lowest != std::numeric_limits<int>::max()) return UiFocusByIndex(lowest, false);
  return nullptr;
}

UiElement* UiFind(const std::string& ID) {
  UiElement* found = nullptr;
  W().Each<UiElement>([&](UiElement& e) {
    if (!found && e.ID == ID) found = &e;
  });
  return found;
}

UiElement* ElementById(const std::string& ID) { return UiFind(ID); }

bool ElementIsHovered(const UiElement* e) {
  if (!e || !e->Exists()) return false;
  return e->Contains(engine::input::PointerWorldX(0), engine::input::PointerWorldY(0));
}

bool UiAnyHovered() {
  bool any = false;
  W().Each<UiElement>([&](UiElement& e) { any = any || (e.hovered && e.visible); });
  return any;
}

