/*
 * Covers the screen with rings of dots, changes the room behind them and opens them again.
 * RoomTransition checks the target room, creates a Transition and fills its fields; the first
 * begin step then builds the dots from those fields, and end steps move the logo and the dots. The
 * flags canTransition and canDestroy decide when the room changes and when the wipe turns round or
 * ends. Drawing leaves its dot count in drawn, which TransitionIsActive reads. TestObject takes no
 * part in the wipe.
 */
#include "frame/transition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "frame/draw.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprButtonCircles("sprite_button_circles");
const engine::gfx::SpriteHandle kSprSplashLogo("sprite_splash_logo");
}  // namespace

namespace {
using engine::kDegToRad;
constexpr double kRingSpacing = 60;
constexpr int kDotsPerRingStep = 5;
constexpr double kCoveredScale = 0.92;  // dots of this scale close the screen
constexpr double kGrowSpeed = 0.15;
constexpr double kShrinkSpeed = 0.05;
// Taken off a dot's value per frame, so neighbouring rings, whose values differ by 1, start two
// frames apart.
constexpr double kCountSpeed = 0.5;
constexpr int kFreezeFrames = 5;
constexpr double kDrawMargin = 20;
constexpr int kActiveDotCount = 100;
constexpr double kDepth = -100000;  // over every other GUI drawing
constexpr double kGridSpacing = 64;

double GuiCentreX() { return engine::gfx::View().guiW / 2; }
double GuiCentreY() { return engine::gfx::View().guiH / 2; }
}  // namespace

// BuildDots overwrites value and scale to suit the wipe's direction; circle keeps the ring number,
// which StepLogo copies back into value when a covered screen is to open.
TransDotCircle::TransDotCircle(int ring, double angleDeg, double distance, int dotIndex,
                               double dotScale)
    : index(dotIndex),
      circle(ring),
      value(ring),
      angle(angleDeg),
      dist(distance),
      scale(dotScale) {}

TransDot::TransDot(int col, int row, int)
    : i(col),
      j(row),
      circle(std::max(std::abs(col), std::abs(row))),
      x(GuiCentreX() + col * kGridSpacing),
      y(GuiCentreY() + row * kGridSpacing) {}

void Transition::OnCreate() {
  // The wipe covers the room change and reveals the next room.
  persistent = true;
  depth = kDepth;
}

void Transition::OnDestroy() { TransitionOver(roomFrom, roomTo); }

void Transition::BuildDots() {
  const int rings = std::max(0, circleCount);
  // Ring i holds 5i + 1 dots, so n rings hold n + 5n(n - 1)/2: 20 rings make 20 + 5 * 190 = 970
  // dots.
  dots.reserve(static_cast<std::size_t>(rings + kDotsPerRingStep * rings * (rings - 1) / 2));
  for (int i = 0; i < circleCount; ++i) {
    const int count = kDotsPerRingStep * i + 1;
    for (int k = 0; k < count; ++k) {
      TransDotCircle dot(i + 1, 360.0 * k / count, kRingSpacing * i, dotCount);
      if (enter) {
        // Outer rings grow in first.
        dot.scale = 0;
        // With 20 rings the outermost (i = 19) gets 1 and the centre dot 20; at half a point per
        // frame they wait 2 and 40 frames.
        dot.value = circleCount - i;
      } else {
        // The screen starts covered; inner rings open first.
        dot.scale = kCoveredScale;
        dot.value = i + 1;
      }
      dots.push_back(dot);
      ++dotCount;
    }
  }
  TransitionUpdate();
}

void Transition::OnBeginStep() {
  // RoomTransition sets enter after the instance exists, so the dots, which depend on it, cannot
  // be built in OnCreate. The count keeps them from being built twice.
  if (dotCount == 0) BuildDots();
}

void Transition::StepLogo() {
  if (!hide) {
    logoAngle += (0 - logoAngle) * 0.15;
    logoScale = reach(logoScale, logoScaleMax, 0.1);
    if (logoScale == logoScaleMax) scaleBounce = std::abs(GetMisc() ? GetMisc()->sin01 : 0) * 0.05;
    return;
  }
  logoScale -= 0.1;
  if (logoScale < 0.2) alpha -= 0.1;
  // StepDots runs after this method, so the flag read here comes from an earlier step.
  if (!canDestroy) return;
  if (enter) {
    // Covered: now open the dots over the new room.
    hide = false;
    // With hide and enter both cleared, OnEndStep starts its freeze again later in this same step,
    // this time for the opening. Values go back to the ring numbers, so the centre opens first.
    enter = false;
    for (TransDotCircle& dot : dots) dot.value = dot.circle;
  } else {
    engine::GetWorld().Destroy(this);
  }
}

void Transition::StepDots() {
  if (dotWait > 0) {
    --dotWait;
    return;
  }
  // Both flags start true and a dot that is still counting down or growing clears them. Shrinking
  // dots do not, so the end of an opening wipe depends on the countdowns, not on the scales.
  canDestroy = true;
  canTransition = true;
  for (TransDotCircle& dot : dots) {
    if (dot.value > 0) {
      dot.value -= kCountSpeed;
      canDestroy = false;
      canTransition = false;
    } else if (enter) {
      // Growth takes seven steps of 0.15: six reach about 0.9, still under 0.92, and the seventh
      // ends near 1.05.
      if (dot.scale < kCoveredScale) {
        dot.scale += kGrowSpeed;
        canDestroy = false;
        canTransition = false;
      }
    } else if (dot.scale > 0) {
      dot.scale -= kShrinkSpeed;
    }
  }
}

void Transition::OnEndStep() {
  if (freezeFor > 0) {
    --freezeFor;
    logoScale += 0.075;
    return;
  }
  StepLogo();
  // StepLogo may just have destroyed this wipe; the rest must not run for it then.
  if (!Exists()) return;
  StepDots();
  if (delayFfs > 0) {
    --delayFfs;
  } else if (!hide) {
    logoScale += 0.1;
    // The frozen frames swell the logo by 5 * 0.075 = 0.375. One more frame uses up dotWait, whose
    // large starting value had held the dots until now, and then they move. Setting hide keeps
    // this branch closed until StepLogo clears it.
    freezeFor = kFreezeFrames;
    hide = true;
    dotWait = 1;
  }
  if (canTransition && !transitioned) {
    engine::World& world = engine::GetWorld();
    if (world.RoomIndex(roomTo) >= 0)
      world.GotoRoom(roomTo);
    else
      engine::LogOnce("transition-room:" + roomTo, "Transition: no room named \"" + roomTo + "\"");
    transitioned = true;  // once, even when the room was missing
  }
  // The covering wipe changes the room on the next frame that gets this far.
  if (!enter) canTransition = true;
}

void Transition::OnDrawGuiEnd() {
  using namespace engine::gfx;
  drawn = 0;
  const ViewState& v = View();
  const SpriteId dotSprite = kSprButtonCircles;
  for (const TransDotCircle& dot : dots) {
    if (dot.scale <= 0) continue;
    if (dot.x < -kDrawMargin || dot.x > v.guiW + kDrawMargin || dot.y < -kDrawMargin ||
        dot.y > v.guiH + kDrawMargin)
      continue;
    DrawSpriteExt(dotSprite, 0, dot.x, dot.y, dot.scale, dot.scale, 0,
                  static_cast<Color>(dot.color), 1);
    ++drawn;
  }
  if (logoScale > 0.2 && showLogo) {
    const double s = logoScale + scaleBounce;
    DrawSpriteExt(kSprSplashLogo, 0, GuiCentreX(), GuiCentreY(), s, s, logoAngle,
                  kWhite, alpha);
  }
}

void Transition::DumpFields(engine::Json& out) const {
  out["roomFrom"] = roomFrom;
  out["roomTo"] = roomTo;
  out["delayFfs"] = delayFfs;
  out["enter"] = enter;
  out["hide"] = hide;
  out["freezeFor"] = freezeFor;
  out["dotWait"] = dotWait;
  out["dotCount"] = dotCount;
  out["logoScale"] = logoScale;
  out["canTransition"] = canTransition;
  out["canDestroy"] = canDestroy;
  out["transitioned"] = transitioned;
  out["drawn"] = drawn;
}

Transition* RoomTransition(const std::string& room, int delay, bool showLogo, bool enter) {
  engine::World& world = engine::GetWorld();
  if (world.RoomIndex(room) < 0) {
    engine::LogOnce("transition-room:" + room, "RoomTransition: no room named \"" + room + "\"");
    return nullptr;
  }
  auto* t = InstanceCreate<Transition>(0, 0);
  t->roomFrom = world.RoomName();
  t->roomTo = room;
  t->delayFfs = delay;
  t->showLogo = showLogo;
  t->enter = enter;
  return t;
}

void TransitionUpdate() {
  const double cx = GuiCentreX(), cy = GuiCentreY();
  engine::GetWorld().Each<Transition>([cx, cy](Transition& t) {
    for (TransDotCircle& dot : t.dots) {
      dot.x = cx + std::cos(dot.angle * kDegToRad) * dot.dist;
      // GUI y grows downward, so the sine is subtracted: a dot at 90 degrees and distance 60 lands
      // 60 above the centre.
      dot.y = cy - std::sin(dot.angle * kDegToRad) * dot.dist;
    }
  });
}

bool TransitionIsActive() {
  bool active = false;
  engine::GetWorld().Each<Transition>([&active](Transition& t) {
    if (t.drawn > kActiveDotCount) active = true;
  });
  return active;
}

void TransitionOver(const std::string&, const std::string&) {}

void TestObject::OnCreate() { text = ""; }

void TestObject::OnStep() {
  // The chefs' kind by name: the marker sits below the characters.
  static const engine::KindInfo* chefs = nullptr;
  // Looked up again on later steps until the kind is found, then shared by all markers.
  if (!chefs) chefs = engine::KindByName("Player");
  // The y difference is negated for the same downward axis: a chef straight above the marker gives
  // 90 degrees.
  if (const engine::Instance* chef = chefs ? engine::GetWorld().First(*chefs) : nullptr)
    angle = NormalizedAngle(std::atan2(-(chef->y - y), chef->x - x) / kDegToRad);
  depth = -100;
}

void TestObject::OnDrawEnd() {
  using namespace engine::gfx;
  DrawSelf();
  if (!text.empty()) {
    SetHAlign(HAlign::Center);
    SetVAlign(VAlign::Middle);
    SetTextOutline(2, kBlack);
    SetColor(kWhite);
    DrawTextExt(x, y + 64, text, -1, -1, 0.8, 0.8);
    TextStyleBase();
  }
  const ViewState& v = View();
  DrawLine(x, v.viewY, x, v.viewY + v.viewH);
}

void TestObject::DumpFields(engine::Json& out) const { out["text"] = text; }
