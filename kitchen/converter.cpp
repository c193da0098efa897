/*
 * A converter is a small state machine over its recipes: idle, it looks at intervals for a recipe
 * whose goods are all there, and cooking, it counts stateTime up to the cooking time and puts the
 * dish on the stack of its first output. Both states use stateTime, so each change of state has to
 * reset it. With no recipes it works as a display that moves given goods from its inputs to the
 * stack. Each finished dish also wears the station, and a broken converter holds its count until
 * it is repaired. The draw methods read this state and, apart from running down the "MAX" label,
 * leave it alone.
 */
#include "kitchen/converter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "frame/particles.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/core/log.h"
#include "frame/clocks.h"
#include "frame/stats.h"
#include "kitchen/breakdown.h"
#include "kitchen/map.h"
#include "kitchen/stacks.h"
#include "frame/draw.h"

namespace {

namespace gfx = engine::gfx;

constexpr int kCheckEvery = 30;  // the idle check runs once stateTime exceeds this
constexpr gfx::Color kIconTint = gfx::MakeColor(186, 225, 246);
constexpr gfx::Color kYellow = gfx::MakeColor(255, 212, 42);
constexpr gfx::Color kPink = gfx::MakeColor(222, 135, 135);
constexpr gfx::Color kBrokenRed = gfx::MakeColor(255, 91, 97);

// Falls back to a default-built record, so drawing needs no null check while there is no Misc.
const Misc& Clock() {
  static const Misc none{};
  const Misc* m = GetMisc();
  return m ? *m : none;
}

const gfx::SpriteHandle kBanner("sprite_input_banner");
const gfx::SpriteHandle kWrench("sprite_icon_wrench");
const gfx::SpriteHandle kPlus("sprite_icon_plus");
const gfx::SpriteHandle kBar("sprite_prog_bar");

// Short texts stay within the small-string buffer, so these allocate nothing per frame.
void DrawCentred(double x, double y, std::string_view text, double scale) {
  gfx::SetColor(gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Center);
  draw_stroked_ext(x, y, text, scale);
  gfx::SetHAlign(gfx::HAlign::Left);
}

}  // namespace

// The base runs first so that the values set here win. A stackFirstPos of -1 matches no place, and
// OnDrawEnd then switches the stack alert off until something sets a real position.
void Converter::OnCreate() {
  Station::OnCreate();
  state = kConverterIdle;
  drawStackAlert = true;
  stackAlertTime = 60;
  stackFirstPos = -1;
  // Goods reach a converter through the floor zone below it.
  SpawnInputZone(x, y + 200, *this);
}

// Returns nullptr for -1, which means no recipe, and for an index past the end. The pointer leads
// into recipes, so it must not be kept across a change of that list.
const Recipe* Converter::CookingRecipe() const {
  if (recipe < 0 || static_cast<std::size_t>(recipe) >= recipes.size()) return nullptr;
  return &recipes[static_cast<std::size_t>(recipe)];
}

void Converter::OnStep() {
  // Cleared on each step and set again only in StepCooking while the count is running, so a pause
  // or an idle step leaves it false.
  canProcessInputs = false;
  if (state == kConverterCooking)
    StepCooking();
  else
    StepIdle();
}

void Converter::StepIdle() {
  if (stateTime > kCheckEvery) {
    Output* out = outputs.empty() ? nullptr : &outputs.front();
    if (out && out->stack && StackHasFreePosition(*out->stack)) {
      if (!recipes.empty()) {
        // The first recipe with all its goods wins, so the order of recipes is their priority.
        for (std::size_t i = 0; i < recipes.size(); ++i) {
          if (!StationHasEverythingFor(*this, recipes[i])) continue;
          StationStartCooking(*this, static_cast<int>(i));
          break;
        }
      } else {
        // The stand: each good it was given goes on display, while there is room for it, so
        // a good it cannot show stays in its input.
        for (std::size_t i = 0; i < inputs.size(); ++i) {
          if (inputs[i].IsCharInput()) continue;
          // Asked again for each good, since the one shown before it may have taken the last
          // place.
          if (!StackHasFreePosition(*out->stack)) break;
          // A copy, so the name stays usable whatever taking the good does to inputs.
          const std::string good = inputs[i].ID;
          if (!StationTakeItemFromInputs(*this, good, 1)) continue;
          SpawnOutputToStackSpecial(*out, out->stack, good);
          StationCheckStackCapacity(*this, *out->stack);
        }
      }
    } else if (out && !out->stack) {
      engine::LogOnce("Converter no stack:" + ID, "Converter " + ID + ": output has no stack");
    }
    // The increment below follows at once, so the next round begins at 1, and so does the count of
    // a recipe just started. An idle converter therefore checks every 31 steps.
    stateTime = 0;
  }
  ++stateTime;
}

void Converter::StepCooking() {
  const Recipe* r = CookingRecipe();
  Output* out = outputs.empty() ? nullptr : &outputs.front();
  // Broken or full: the counter stands still and the recipe waits.
  if (isBroken || !r || !out || !out->stack || !StackHasFreePosition(*out->stack)) {
    // Only a missing recipe sends it back to idle; the other causes can pass, and cooking then
    // goes on from the same stateTime.
    if (!r && !isBroken) {
      engine::LogOnce("Converter lost recipe:" + ID,
                      "Converter " + ID + ": cooking without a recipe; back to idle");
      state = kConverterIdle;
      stateTime = 0;
      progBar = 0;
    }
    return;
  }
  // At least 1, so the division below can't be by zero.
  const int cookingTime = std::max(r->cookingTime, 1);
  progBar = static_cast<double>(stateTime) / cookingTime;
  if (stateTime > cookingTime) {
    // The dish is counted and the wear charged only once it is on the stack. If the spawn fails,
    // recipe and state stay as they are and the next step tries again.
    if (SpawnOutputToStack(*out, out->stack)) {
      StatOutChange(out->ID, 1);
      // Comes after the spawn, so a break caused by this dish doesn't cost the dish itself.
      StationDecay(*this, 1);
      recipe = -1;
      stateTime = 0;
      state = kConverterIdle;
      progBar = 0;
      StationCheckStackCapacity(*this, *out->stack);
    }
  } else {
    canProcessInputs = true;
  }
  if (timeProgress) ++stateTime;
}

void Converter::OnDraw() {
  if (!inView) return;
  Station::OnDraw();
  if (outputIcon != gfx::kNoSprite && !isBroken)
    gfx::DrawSpriteExt(outputIcon, 0, x + 9, y - 15, 0.8, 0.8, 0, kIconTint, 0.8);
  if (progBar > 0.01 && kBar.Get() != gfx::kNoSprite) {
    const gfx::SpriteInfo* bar = gfx::SpriteGet(kBar);
    const double w = bar ? bar->width : 32, h = bar ? bar->height : 32;
    // The bar grows from its centre to both sides: with a 32 pixel sprite at half progress it is
    // 80 wide and starts at x - 40.
    const double bw = 5 * progBar * w, bh = h / 2;
    gfx::DrawSpriteStretched(kBar, 0, x - bw / 2, y + 40 - bh / 2, bw, bh, kYellow, 1);
  }
}

void Converter::OnDrawEnd() {
  if (!inView) return;
  if (drawStackAlert) {
    // Looks for the place whose index is stackFirstPos. The label's time runs down only in frames
    // where the converter is in view, because of the early return above.
    const ObjPos* place = nullptr;
    if (stackFirstPos >= 0 && !outputs.empty() && outputs.front().stack)
      for (const ObjPos& p : outputs.front().stack->positions)
        if (p.index == stackFirstPos) {
          place = &p;
          break;
        }
    if (place && stackAlertTime > 0) {
      DrawCentred(x + place->x, y + place->y + 60, "MAX", 0.6);
      --stackAlertTime;
    } else {
      drawStackAlert = false;
    }
  }
  if (isBroken) {
    const Misc& clock = Clock();
    const double by = y - 185 + 200 * squish - 10 * std::abs(clock.sin01);
    gfx::DrawSpriteExt(kBanner, 0, x, by, 1.3, 1.3, 0, kBrokenRed, 1);
    gfx::DrawSpriteExt(kWrench, 0, x, by + 5, 1, 1, 15 * clock.sin01, gfx::kWhite, 1);
    if (clock.step % 40 == 0) PartCircle("psFront", basex + 50, basey - 80, "cloudParticle", 3);
    // A broken converter shows the wrench in place of its input banners.
    return;
  }
  DrawBanners();
}

void Converter::DrawBanners() {
  const Misc& clock = Clock();
  const double n = static_cast<double>(indicators.size());
  const double baseY = y - inputIconOffset + 200 * squish;
  // Enough for a plus sign, the ten digits of the largest int and the terminator.
  char label[16];
  for (std::size_t k = 0; k < indicators.size(); ++k) {
    const InputIndicator& ind = indicators[k];
    if (ind.input < 0 || static_cast<std::size_t>(ind.input) >= inputs.size()) continue;
    const Input& in = inputs[static_cast<std::size_t>(ind.input)];
    // Centres the row on x at 100 per banner: three of them land at x - 100, x and x + 100.
    const double bx = x - 50 * n + 50 + 100 * static_cast<double>(k);
    double by = baseY;
    gfx::Color tint = gfx::kWhite;
    if (in.count <= ind.index) {
      // Banners from index count upwards stand for goods still to be delivered, and this asks
      // whether the player carries enough to reach this one. With count 1 and playerHas 1, index 1
      // gives 1 > 0 and turns yellow, while index 2 gives 1 > 1 and stays pink.
      const bool accepts = in.playerHas > ind.index - in.count && !in.isFull;
      tint = accepts ? kYellow : kPink;
      if (accepts) by -= 5 * std::abs(clock.sin01);
    }
    if (k > 0 && !in.optional)
      gfx::DrawSpriteExt(kPlus, 0, bx - 50, baseY, 1.4, 1.4, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kBanner, 0, bx, by, 1, 1, 0, tint, 1);
    if (ind.icon != gfx::kNoSprite)
      // A full input's faded icon is baked: a fade changing from copy to copy costs SDL work.
      gfx::DrawSpriteExt(in.isFull ? gfx::SpriteBaked(ind.icon, gfx::kWhite, 0.75) : ind.icon, 0, bx,
                         by + 10, 0.8, 0.8, 0, gfx::kWhite, 1);
    if (in.isFull) {
      DrawCentred(bx, by - 40, "MAX", 0.6);
    } else if (ind.index == 0 && in.count > 0) {
      std::snprintf(label, sizeof label, "+%d", in.count);
      DrawCentred(bx, by - 40, label, 0.8);
    }
  }
}

void Converter::DumpFields(Json& out) const {
  Station::DumpFields(out);
  out["state"] = state;
  out["cooking"] = state == kConverterCooking;
  out["stateTime"] = stateTime;
  // Goes through CookingRecipe so that an index with no recipe behind it is dumped as null.
  out["recipe"] = CookingRecipe() ? Json(CookingRecipe()->ID) : Json(nullptr);
  out["progBar"] = progBar;
}
