// Least form of the pop-up window until the interface's own lands: it rises to the centre of
// the view, lays out its two rows, sinks when hidden and resumes the game once none is left.
#include "ui/popup.h"

#include <algorithm>

#include "characters/services.h"
#include "customers/dialogs.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/game.h"
#include "frame/standin.h"
#include "ui/draw.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

void DestroyAll(std::vector<engine::Ref<UiElement>>& list) {
  for (const engine::Ref<UiElement>& ref : list)
    if (UiElement* e = ref.Get()) W().Destroy(e);
  list.clear();
}

void Row(std::vector<engine::Ref<UiElement>>& list, double cx, double y, double pitch,
         double depth) {
  const double n = static_cast<double>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    UiElement* e = list[i].Get();
    if (!e) continue;
    e->x = cx - n * pitch / 2 + pitch / 2 + static_cast<double>(i) * pitch;
    e->y = y;
    e->depth = depth;
  }
}

}  // namespace

void MenuPopup::OnCreate() {
  StandIn("MenuPopup");
  UiElement::OnCreate();
  width = 600;
  height = 340;
  depth = -999999;
  interactive = false;
  group = -1;
  yOffHide = gfx::View().viewH / 2 + height;
  yOff = yOffHide;
}

double MenuPopup::RestY() const {
  const gfx::ViewState& v = gfx::View();
  return v.viewY + v.viewH / 2 + yOff + 60;
}

void MenuPopup::Backdrop() const {
  const gfx::ViewState& v = gfx::View();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(bgAlpha);
  gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10, false);
  gfx::SetAlpha(1);
  gfx::SetColor(gfx::kWhite);
}

bool MenuPopup::SinkAndResume() {
  yOffHide = gfx::View().viewH / 2 + height;
  bgAlpha = std::max(0.0, bgAlpha - 0.05);
  yOff += (yOffHide - yOff) * 0.15;
  depth += 0.1;
  if (!unPauseAttempt && yOff > yOffHide - 20) {
    unPauseAttempt = true;
    if (!PopupIsActive()) {
      CameraTrackPlayer();
      GameUnpause();
    }
  }
  return yOff > yOffHide - 4;
}

void MenuPopup::OnStep() {
  if (wait > 0) {
    --wait;
    return;
  }
  if (closeIn > 0 && --closeIn == 0) hide = true;
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2;
  y = RestY();
  left = x - width / 2;
  right = x + width / 2;
  top = y - height / 2;
  bottom = y + height / 2;
  itemCount = static_cast<int>(items.size());
  const double pitch = itemWidth + itemSpacing;
  Row(items, x, bottom - itemHeight / 2 - bottomPadd, pitch, depth - 1);
  Row(subItems, x, bottom, pitch, depth - 2);
  if (hide) {
    if (SinkAndResume()) {
      if (onHide) onHide();
      W().Destroy(this);
    }
    return;
  }
  bgAlpha = std::min(0.7, bgAlpha + 0.05);
  if (!inPosition && yOff < 2) {
    inPosition = true;
    shake = 25;
  }
  yOff += (0 - yOff) * 0.15;
}

void MenuPopup::OnDrawEnd() {
  Backdrop();
  DrawRoundedCorners(left, top, right, bottom, gfx::kWhite, gfx::kBlack);
  DrawRoundedCorners(left + 200, top - 35, right - 200, top + 35, 0x00CCFF, 0x00CCFF);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked(x, top, title, 0.8, 0x2C2CA0);
}

void MenuPopup::OnDestroy() {
  DestroyAll(items);
  DestroyAll(subItems);
}

void MenuPopup::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["title"] = title;
  out["items"] = static_cast<int>(items.size());
  out["subItems"] = static_cast<int>(subItems.size());
  out["closeIn"] = closeIn;
  out["inPosition"] = inPosition;
}

void MenuPopupList::OnCreate() { MenuPopup::OnCreate(); }
void MenuPopupList::OnStep() { MenuPopup::OnStep(); }
void MenuPopupList::OnDrawEnd() { MenuPopup::OnDrawEnd(); }

MenuPopup* PopupById(const std::string& id) {
  MenuPopup* found = nullptr;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    if (!found && !p.hide && p.ID == id) found = &p;
  });
  return found;
}
