/*
 * Turns one frame of pointer and key state into at most one pointer receiver and the key actions
 * that follow. InterfaceControls asks TopReceiver what is drawn topmost under the pointer; zones,
 * the HUD and press areas act at once, while bubbles and elements act only if some element is
 * active. Keys run last, and only when neither a bubble nor an element took the pointer. The
 * passes share Config's drag and last-input state, so their order matters.
 */
#include "ui/input_loop.h"

#include <cmath>
#include <vector>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/controls.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/press.h"
#include "frame/sound.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/zones.h"
#include "ui/button.h"
#include "ui/confirm.h"
#include "ui/element.h"
#include "ui/hud.h"
#include "ui/nav.h"

namespace in = engine::input;

namespace {

engine::World& W() { return engine::GetWorld(); }

bool PointerInZone(const Zone& z, double px, double py) {
  return px >= z.left && px <= z.right && py >= z.top && py <= z.bottom;
}

// Runs the first trigger of every clickable zone under the point, so overlapping zones all answer
// one tap. Without a player character nothing happens.
void TapClickableZones(double px, double py) {
  Character* player = dynamic_cast<Character*>(GameGetPlayer());
  if (!player) return;
  std::vector<Zone*> hit;
  W().Each<Zone>([&](Zone& z) {
    if (z.clickable && PointerInZone(z, px, py) && !z.triggers.empty()) hit.push_back(&z);
  });
  for (Zone* z : hit)
    if (z->Exists()) ZoneTriggerActivated(*z, *player, *z->triggers.front());
}

// Once set, isDragging lasts until the next press, so it can still be read on the frame of the
// release. From a press at (100,100), (109,112) is exactly 15 away and still a tap; (110,112) is a
// drag.
void TrackDrag(Config& c, double px, double py) {
  if (in::PointerPressed(0)) {
    c.isDragging = false;
    c.xMouseStart = px;
    c.yMouseStart = py;
  } else if (in::PointerDown(0) && !c.isDragging) {
    if (std::hypot(px - c.xMouseStart, py - c.yMouseStart) > kDragDistance) c.isDragging = true;
  }
}

// What lies on top under the pointer: the one receiver of a press there.
struct Receiver {
  enum Kind { kNone, kZone, kHud, kArea, kBubble, kElement } kind = kNone;
  PressRank rank;
  // Null for zones and the HUD, which are not reached through an instance.
  engine::Instance* inst = nullptr;
  PressArea* area = nullptr;
  int part = 0;  // the area's part or the HUD clickable's index
};

// Unlike the mark set in Hovering, this also needs interactive: an element can look hovered and
// still let the press through to what lies below.
bool ElementHit(const UiElement& e, const PressPoint& p) {
  const double ex = e.isGuiElement ? p.guiX : p.worldX, ey = e.isGuiElement ? p.guiY : p.worldY;
  return e.Exists() && e.visible && e.canBeHovered && e.ignore == 0 && e.interactive &&
         e.Contains(ex, ey);
}

// A bubble that is on its way out takes no press.
bool BubbleHit(const ConfirmPop& pop, const PressPoint& p) {
  return pop.Exists() && pop.visible && pop.interactive && !pop.hide && p.worldX >= pop.left &&
         p.worldX <= pop.right && p.worldY >= pop.top && p.worldY <= pop.bottom;
}

Receiver TopReceiver(const PressPoint& p) {
  Receiver top;
  auto offer = [&](Receiver r) {
    if (PressAbove(r.rank, top.rank)) top = r;
  };
  // Clickable zones lie on the floor, under everything else.
  bool zone = false;
  W().Each<Zone>([&](Zone& z) {
    // All zones under the point share one receiver; TapClickableZones looks them up again when it
    // wins.
    zone = zone || (z.clickable && PointerInZone(z, p.worldX, p.worldY) && !z.triggers.empty());
  });
  if (zone) {
    Receiver r;
    r.kind = Receiver::kZone;
    r.rank = {static_cast<int>(PressPass::Draw), 1e300, 0, true};
    offer(r);
  }
  if (const Camera* cam = GetCamera()) {
    // Index 0 is a real clickable here, whereas part 0 of a press area below means a miss.
    if (const int i = HudClickableAt(p.guiX, p.guiY); i >= 0) {
      Receiver r;
      r.kind = Receiver::kHud;
      // The HUD's buttons are no instances, so they rank as the camera's GUI drawing.
      r.rank = PressRankOf(*cam, PressPass::DrawGui);
      r.part = i;
      offer(r);
    }
  }
  for (PressArea* a : PressAreas()) {
    // An area that is not also an instance cannot be ranked and is skipped.
    auto* inst = dynamic_cast<engine::Instance*>(a);
    if (!inst || !inst->Exists() || !inst->visible) continue;
    const int part = a->PressHit(p);
    if (part == 0) continue;
    Receiver r;
    r.kind = Receiver::kArea;
    r.rank = PressRankOf(*inst, a->PressDrawPass());
    r.inst = inst;
    r.area = a;
    r.part = part;
    offer(r);
  }
  W().Each<ConfirmPop>([&](ConfirmPop& pop) {
    if (!BubbleHit(pop, p)) return;
    Receiver r;
    r.kind = Receiver::kBubble;
    r.rank = PressRankOf(pop, PressPass::DrawEnd);
    r.inst = &pop;
    offer(r);
  });
  W().Each<UiElement>([&](UiElement& e) {
    if (!ElementHit(e, p)) return;
    Receiver r;
    r.kind = Receiver::kElement;
    r.rank = PressRankOf(e, e.isGuiElement ? PressPass::DrawGui : PressPass::DrawEnd);
    r.inst = &e;
    offer(r);
  });
  return top;
}

// Marks everything under the pointer, covered or not; only the press is limited to the topmost
// receiver.
void Hovering(const PressPoint& p) {
  W().Each<ConfirmPop>([&](ConfirmPop& pop) {
    if (pop.interactive) pop.hovered = BubbleHit(pop, p);
  });
  W().Each<UiElement>([&](UiElement& e) {
    const double ex = e.isGuiElement ? p.guiX : p.worldX;
    const double ey = e.isGuiElement ? p.guiY : p.worldY;
    e.hovered = e.visible && e.canBeHovered && e.ignore == 0 && e.Contains(ex, ey);
    // The side of e.x the pointer is on: with left 100 and x 150, 120 gives -1 and 150 gives 1. It
    // keeps its last value once the pointer leaves.
    if (e.interactive && e.hovered) e.hoverHorDir = ex >= e.left && ex < e.x ? -1 : 1;
  });
}

// The press of a receiver that is not an element; elements wait for the element pass.
void PressOutsideElements(const Receiver& top, const PressPoint& p) {
  switch (top.kind) {
    case Receiver::kZone:
      TapClickableZones(p.worldX, p.worldY);
      break;
    case Receiver::kHud:
      HudClickablePress(top.part);
      break;
    case Receiver::kArea:
      top.area->PressTake(top.part);
      break;
    // Bubbles wait as well; InterfaceControls runs them through PressBubble after the check for
    // active elements.
    default:
      break;
  }
}

void PressBubble(ConfirmPop& pop) {
  UiElement* owner = pop.owner.Get();
  if (owner && owner->onConfirm) {
    // The callback runs from a copy, since it may destroy the owner or replace onConfirm while
    // running.
    const auto run = owner->onConfirm;
    run(*owner, true);
  }
}

// True when the top element took the press or the release and the pass stops.
bool PointerOnElements(const Config& c, const Receiver& top, const PressPoint& p) {
  if (top.kind != Receiver::kElement) return false;
  auto* e = static_cast<UiElement*>(top.inst);
  if (!e->Exists()) return false;
  const double ex = e->isGuiElement ? p.guiX : p.worldX, ey = e->isGuiElement ? p.guiY : p.worldY;
  // Plain elements act on the press. Scrollable ones act on the release, and only if the pointer
  // did not drag, so that scrolling a list activates nothing.
  if (!e->isScrollable) {
    if (!in::PointerPressed(0)) return false;
    if (e->focusable && !e->focused) UiFocusItem(e);
    if (e->selectable) e->selected = true;
    // Activation may destroy the element; the reference then turns empty and PressOwn is skipped.
    engine::Ref<UiElement> keep(e);
    ButtonActivated(e);
    if (keep) e->PressOwn(ex, ey);
    return true;
  }
  if (c.isDragging || !in::PointerReleased(0)) return false;
  bool confirm = true;
  if (e->focusable && !e->focused) {
    UiFocusItem(e);
    // A first tap that only brings the focus reaches onRelease with confirm false. Without
    // onRelease the element is activated all the same.
    confirm = false;
  }
  if (!e->ignoreRelease) {
    if (e->onRelease) {
      const auto run = e->onRelease;
      run(*e, confirm);
    } else {
      ButtonActivated(e);
    }
  }
  return true;
}

// The first match wins: toggling a selectable, then onEnter, then callback, then plain activation.
// A locked element with a message complains instead.
void ConfirmKey(UiElement& e) {
  if (e.grabsKbInput && e.active && !e.locked) {
    e.userAction = true;
    if (e.selectable) {
      e.selected = !e.selected;
    } else if (e.onEnter) {
      PlaySoundSingle("snd_click");
      // Copied before the user event, which may change or clear onEnter.
      const UiCallback run = e.onEnter;
      W().FireUser(e, 0);
      run(e);
    } else if (e.callback) {
      PlaySoundSingle("snd_click");
      const UiCallback run = e.callback;
      run(e);
    } else {
      ButtonActivated(&e);
    }
  } else if (e.locked && e.lockedMsg) {
    Chat(e, *e.lockedMsg);
    PlaySound("snd_buzz", 0.3);
    e.shake = 10;
  }
}

// Keys: option change, focus moves and the confirm key.
void Keys() {
  const bool left = InputPressed(kInputLeft), right = InputPressed(kInputRight);
  const bool up = InputPressed(kInputUp), down = InputPressed(kInputDown);
  engine::Ref<UiElement> cur = UiFindFocused();
  // With nothing focused, index 0 is tried on each pass that gets here, key or no key, so the keys
  // below have an element to start from.
  if (!cur) cur = UiFocusByIndex(0, true);

  if (cur && cur->selected && cur->TakesOptionKeys() && (left || right)) {
    // Right gives 1, left -1, both together 0. The return keeps the same key from also moving the
    // focus.
    cur->OptionStep(static_cast<int>(right) - static_cast<int>(left));
    PlaySoundSingle("snd_click");
    return;
  }

  if (left || right || up || down) {
    const int axis = left || right ? kGroupHorizontal : kGroupVertical;
    // A key across a one-axis group leaves it: left or right in a vertical group goes to another
    // group.
    if (cur && cur->groupDir != kGroupGrid && cur->groupDir != kGroupAny && cur->groupDir != axis) {
      UiChangeGroup(cur.Get());
    } else if (left && !UiConsumes(cur.Get(), kInputLeft)) {
      UiMoveToElement(kDirLeft);
    } else if (right && !UiConsumes(cur.Get(), kInputRight)) {
      UiMoveToElement(kDirRight);
    } else if (up && !UiConsumes(cur.Get(), kInputUp)) {
      UiMoveToElement(kDirUp);
    } else if (down && !UiConsumes(cur.Get(), kInputDown)) {
      UiMoveToElement(kDirDown);
    }
  }

  // cur is still the element from before any move, so a confirm in the same frame goes to the old
  // one.
  if (InputPressed(kInputConfirm) && cur) ConfirmKey(*cur);
}

}  // namespace

void InterfaceControls() {
  Config* c = GetConfig();
  if (!c) return;
  const Camera* cam = GetCamera();
  if (c->showingAd || (cam && cam->shotMode)) return;
  if (in::KeyPressed(SDLK_p)) GamePause();
  bool anyActive = false;
  // Taken before the press runs, so elements that the press opens or closes do not change this
  // pass.
  W().Each<UiElement>([&](UiElement& e) { anyActive = anyActive || e.active; });
  const bool pressed = in::PointerPressed(0);
  const bool released = in::PointerReleased(0);
  const bool keyPressed = in::AnyKeyPressed();
  if (c->firstTouch && (pressed || keyPressed)) c->firstTouch = false;

  const double px = in::PointerWorldX(0), py = in::PointerWorldY(0);
  const PressPoint point{in::PointerGuiX(0), in::PointerGuiY(0), px, py};
  // One receiver per press: whatever is drawn on top where it lands. Zones, the HUD and press
  // areas take theirs before the no-element stop, so select mode's exit can be tapped on an
  // empty screen.
  Receiver top;
  // The release needs a receiver too, because scrollable elements act on it.
  if (pressed || released) top = TopReceiver(point);
  if (pressed) {
    // The camera stands in for the HUD as the holder of the press; a zone leaves none. The holder
    // stays until the pointer is up.
    PressHoldSet(top.kind == Receiver::kHud ? static_cast<const engine::Instance*>(cam) : top.inst);
    PressOutsideElements(top, point);
  } else if (!in::PointerDown(0)) {
    PressHoldSet(nullptr);
  }
  if (!anyActive) return;
  if (pressed) c->lastInput = kLastInputPointer;
  else if (keyPressed) c->lastInput = kLastInputKeys;

  if (in::KeyPressed(SDLK_w) && (in::KeyDown(SDLK_LCTRL) || in::KeyDown(SDLK_RCTRL))) {
    W().Each<Player>([](Player& p) { p.drawWeapon = !p.drawWeapon; });
  }
  // Must come before PointerOnElements, which reads isDragging on the release.
  TrackDrag(*c, px, py);
  Hovering(point);
  if (pressed && top.kind == Receiver::kBubble) {
    PressBubble(*static_cast<ConfirmPop*>(top.inst));
    return;
  }
  if (PointerOnElements(*c, top, point)) return;
  Keys();
  // Reached only when no bubble or element took the pointer, so these can be older than one frame.
  c->xMousePrev = px;
  c->yMousePrev = py;
}

void UiInputDelay(int frames) {
  // Replaces the running delay rather than adding to it: 10 during a rest of 30 leaves 10.
  if (Config* c = GetConfig()) c->inputDelay = frames;
  W().Each<Player>([frames](Player& p) { p.inputDelay = frames; });
}

bool UiConsumes(UiElement* e, int action) {
  if (!e || !e->Exists() || e->activateWith != action) return false;
  ButtonActivated(e);
  return true;
}

namespace {
bool InsidePadding() {
  const Config* c = GetConfig();
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double pad = c ? c->padding : 16;
  const double px = in::PointerWorldX(0);
  // Only the sides count, and the edges are outside: a view from 0 to 1280 with padding 16 accepts
  // positions between 16 and 1264.
  return px > v.viewX + pad && px < v.viewX + v.viewW - pad;
}
}  // namespace

bool mouse_check_with_padding() { return in::MouseDown(0) && InsidePadding(); }
bool mouse_pressed_with_padding() { return in::MousePressed(0) && InsidePadding(); }
bool mouse_released_with_padding() { return in::MouseReleased(0) && InsidePadding(); }
