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
#include "frame/sound.h"
#include "kitchen/trigger_callbacks.h"
#include "kitchen/zones.h"
#include "ui/button.h"
#include "ui/confirm.h"
#include "ui/element.h"
#include "ui/nav.h"

namespace in = engine::input;

namespace {

engine::World& W() { return engine::GetWorld(); }

bool PointerInZone(const Zone& z, double px, double py) {
  return px >= z.left && px <= z.right && py >= z.top && py <= z.bottom;
}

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

void TrackDrag(Config& c, double px, double py) {
  if (in::PointerPressed(0)) {
    c.isDragging = false;
    c.xMouseStart = px;
    c.yMouseStart = py;
  } else if (in::PointerDown(0) && !c.isDragging) {
    if (std::hypot(px - c.xMouseStart, py - c.yMouseStart) > kDragDistance) c.isDragging = true;
  }
}

// True when a bubble took the press.
bool PressConfirmBubbles(double px, double py) {
  bool taken = false;
  W().Each<ConfirmPop>([&](ConfirmPop& pop) {
    if (taken || !pop.interactive) return;
    pop.hovered = !pop.hide && px >= pop.left && px <= pop.right && py >= pop.top && py <= pop.bottom;
    if (!pop.hovered || !in::PointerPressed(0)) return;
    taken = true;
    UiElement* owner = pop.owner.Get();
    if (owner && owner->onConfirm) {
      const auto run = owner->onConfirm;
      run(*owner, true);
    }
  });
  return taken;
}

// True when an element took the pointer and the pass stops.
bool PointerOnElements(const Config& c, double px, double py) {
  const double gx = in::PointerGuiX(0), gy = in::PointerGuiY(0);
  std::vector<UiElement*> elements;
  W().Each<UiElement>([&](UiElement& e) { elements.push_back(&e); });
  for (UiElement* e : elements) {
    if (!e->Exists()) continue;
    const double ex = e->isGuiElement ? gx : px, ey = e->isGuiElement ? gy : py;
    e->hovered = e->visible && e->canBeHovered && e->ignore == 0 && e->Contains(ex, ey);
    if (!e->interactive || !e->hovered) continue;
    e->hoverHorDir = ex >= e->left && ex < e->x ? -1 : 1;
    if (!e->isScrollable) {
      if (!in::PointerPressed(0)) continue;
      if (e->focusable && !e->focused) UiFocusItem(e);
      if (e->selectable) e->selected = true;
      ButtonActivated(e);
      return true;
    }
    if (c.isDragging || !in::PointerReleased(0)) continue;
    bool confirm = true;
    if (e->focusable && !e->focused) {
      UiFocusItem(e);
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
  return false;
}

void ConfirmKey(UiElement& e) {
  if (e.grabsKbInput && e.active && !e.locked) {
    e.userAction = true;
    if (e.selectable) {
      e.selected = !e.selected;
    } else if (e.onEnter) {
      PlaySoundSingle("snd_click");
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
  if (!cur) cur = UiFocusByIndex(0, true);

  if (cur && cur->selected && cur->TakesOptionKeys() && (left || right)) {
    cur->OptionStep(static_cast<int>(right) - static_cast<int>(left));
    PlaySoundSingle("snd_click");
    return;
  }

  if (left || right || up || down) {
    const int axis = left || right ? kGroupHorizontal : kGroupVertical;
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
  W().Each<UiElement>([&](UiElement& e) { anyActive = anyActive || e.active; });
  const bool pressed = in::PointerPressed(0);
  const bool keyPressed = in::AnyKeyPressed();
  if (c->firstTouch && (pressed || keyPressed)) c->firstTouch = false;

  const double px = in::PointerWorldX(0), py = in::PointerWorldY(0);
  // Zones come before the no-element stop, so select mode's exit can be tapped on an empty
  // screen.
  if (pressed) TapClickableZones(px, py);
  if (!anyActive) return;
  if (pressed) c->lastInput = kLastInputPointer;
  else if (keyPressed) c->lastInput = kLastInputKeys;

  if (in::KeyPressed(SDLK_w) && (in::KeyDown(SDLK_LCTRL) || in::KeyDown(SDLK_RCTRL))) {
    W().Each<Player>([](Player& p) { p.drawWeapon = !p.drawWeapon; });
  }
  TrackDrag(*c, px, py);
  if (PressConfirmBubbles(px, py)) return;
  if (PointerOnElements(*c, px, py)) return;
  Keys();
  c->xMousePrev = px;
  c->yMousePrev = py;
}

void UiInputDelay(int frames) {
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
  return px > v.viewX + pad && px < v.viewX + v.viewW - pad;
}
}  // namespace

bool mouse_check_with_padding() { return in::MouseDown(0) && InsidePadding(); }
bool mouse_pressed_with_padding() { return in::MousePressed(0) && InsidePadding(); }
bool mouse_released_with_padding() { return in::MouseReleased(0) && InsidePadding(); }
