#include "kitchen/zones.h"

#include "engine/gfx/draw.h"
#include "frame/standin.h"

void Zone::OnCreate() {
  Interactive::OnCreate();
  type = 0;  // an input zone unless the spawner says otherwise
  icon = engine::gfx::kNoSprite;
}

void Zone::OnBeginStep() {
  if (actStep % 3 == 0) StationTriggersPrepare(*this);
}

void Zone::OnEndStep() {
  // A locked, hidden or departing zone takes no one.
  if (visible && enabled && !isRemoved) StationTriggersFinalize(*this);
  ++actStep;
}

void Zone::OnDraw() {
  if (icon == engine::gfx::kNoSprite) return;
  const double a = enabled ? 1 : (isTease ? 0.6 : 0.3);
  engine::gfx::DrawSpriteExt(icon, 0, x, y, 1, 1, iconAngle, engine::gfx::kWhite, a);
}

void Zone::DumpFields(engine::Json& out) const {
  Interactive::DumpFields(out);
  out["type"] = type;
  out["col"] = col;
  out["row"] = row;
  out["price"] = price;
  out["priceType"] = priceType;
  out["targetId"] = targetId;
  out["enabled"] = enabled;
  out["isTease"] = isTease;
  out["reqs"] = static_cast<int>(reqs.size());
}

int ZoneType(const GameObject& zone) {
  return zone.type.is_number() ? zone.type.get<int>() : -1;
}

void ZonePurchased(Zone& zone) {
  StandIn("ZonePurchased");
  zone.paid = zone.price;
  zone.priceStr = "0";
}
