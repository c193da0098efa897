/*
 * Teaches the fight room's moves one at a time, then points the player onward. Tutorial::OnDrawEnd
 * runs Advance, which animates the hint for the current statKey, reads how often the move was made
 * and, at the required count, has KbStartNextSequence queue the next one. When the list runs out,
 * LessonEnd creates the markers, a closing Message and an ArrowGuide aimed at it. Pressing the
 * guide or its keys calls ZoneEndReached, which moves the camera and dismisses guide and tutorial.
 * TutorialThumb is a separate hint made by ThumbCreate.
 */
#include "legacy/tutorial.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "characters/chat.h"
#include "characters/chef.h"
#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/services/analytics.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/draw.h"
#include "frame/game.h"
#include "frame/particles.h"
#include "frame/release.h"
#include "frame/strings.h"
#include "legacy/test_room.h"

namespace gfx = engine::gfx;
namespace in = engine::input;

namespace {

const gfx::SpriteHandle kSprCircle("sprite_tut_circle");
const gfx::SpriteHandle kSprInner("sprite_tut_inner");
const gfx::SpriteHandle kSprOuter("sprite_tut_outer");
const gfx::SpriteHandle kSprFinger("sprite_indicator_finger");
const gfx::SpriteHandle kSprArrow("sprite_arrow_guide");
const gfx::SpriteHandle kSprMarker("sprite_indicator_arrow");
const gfx::SpriteHandle kSprThumb("sprite_thumb_hint");

constexpr double kHintBelowMiddle = 256;
// Room the whole gesture needs under the hint's centre: half a swipe and the finger's hand
// below its tip. A short view lifts the hint rather than cut its finger off.
constexpr double kHintRoomBelow = 350;
constexpr double kCounterY = 90;  // where the counter line settles, from the view's top
constexpr double kCounterGone = -200;
constexpr int kSwitchWait = 20;
constexpr int kHighlightFrames = 30;
constexpr gfx::Color kHighlight = 0x00FF00;  // #00FF00
constexpr double kGuideFromEdge = 128;
constexpr double kMarkerRise = 6;
constexpr double kMessageTouch = 96;    // a player this close touches a world text
constexpr double kMessageBeyond = 400;  // the closing text waits this far right of the view

double Sin01() { return GetMisc() ? GetMisc()->sin01 : 0; }

// Clamped at the target, so a step cannot overshoot: from 0.8 toward 0.9 by 0.2 gives 0.9.
double Toward(double value, double target, double step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void DrawFinger(double x, double y, double scale, bool mirrored, double angle, double alpha) {
  // A negative horizontal scale mirrors the sprite.
  gfx::DrawSpriteExt(kSprFinger, 0, x, y, mirrored ? -scale : scale, scale, angle, gfx::kWhite,
                     alpha);
}

// The hint goes to the other half of the screen.
void SwitchSide(Tutorial& t) {
  t.side = -t.side;
  // The ring goes back to full size and the swipe to its start, so the animation plays from the
  // beginning on the new side.
  t.outerScale = 2;
  t.offx = t.offy = 0;
  t.swipeDist = 0;
}

// Hold to shoot: the ring shrinks while the pointer is held.
void HoldHint(Tutorial& t, bool held, bool draw) {
  if (t.newMove) t.outerScale = 2;
  // Holding adds to the slow shrink below: above 0.6 the ring loses 0.06 a frame while held and
  // 0.01 otherwise, so from 2 it needs about 24 frames or 140. Only a hold takes it below 0.6,
  // down to 0.1.
  if (held) t.outerScale = std::max(0.1, t.outerScale - 0.05);
  const double x = t.HintX(), y = t.HintY();
  if (draw) {
    gfx::DrawSpriteExt(kSprCircle, 0, x, y, t.centerScale, t.centerScale, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kSprInner, 0, x, y, t.outerScale, t.outerScale, t.outerAngle, gfx::kWhite,
                       t.alpha);
    // The finger straightens and shrinks with the ring: at ring scale 2 it is turned 36 degrees
    // and drawn at 3, at 0.6 it is 24.8 degrees and 2.3.
    const double turn = 20 + 8 * t.outerScale;
    DrawFinger(x, y, 2 + t.outerScale / 2, t.side == 1, t.side == 1 ? -turn : turn, t.alpha / 2);
  }
  if (t.switchDelay > 0) {
    if (--t.switchDelay == 0) SwitchSide(t);
  } else if (t.outerScale > 0.6) {
    t.outerScale -= 0.01;
    t.outerAngle += t.side;
  } else if (!held) {
    // The wait before changing sides starts only once the pointer is up, so a long hold does not
    // make the hint jump away as soon as the ring is small.
    t.switchDelay = kSwitchWait;
  }
}

// Tap both sides: a ring grows out of both spots.
void TapHint(Tutorial& t, bool draw) {
  if (t.newMove) t.outerScale = 0.2;
  // Advance counts hintPause down. The ring grows from 0.2 to 2 in about 36 frames, then rests
  // before the next round.
  if (t.hintPause == 0) {
    t.outerScale += 0.05;
    if (t.outerScale >= 2) {
      t.outerScale = 0.2;
      t.hintPause = 10;
    }
  }
  if (!draw) return;
  const gfx::ViewState& v = gfx::View();
  // h is half the view's width, not a height. With a 1280 px view at x 0 and side 1, the spots
  // fall at 1120 and 192.
  const double mid = v.viewX + v.viewW / 2, h = v.viewW / 2, y = t.HintY();
  const double spots[2] = {mid + 0.75 * h * t.side, mid - 0.7 * h * t.side};
  const double fingerScale = 2.5 + std::abs(0.1 * Sin01());
  for (int i = 0; i < 2; ++i) {
    gfx::DrawSpriteExt(kSprCircle, 0, spots[i], y, t.centerScale, t.centerScale, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kSprOuter, 0, spots[i], y, t.outerScale, t.outerScale, 0, gfx::kWhite,
                       t.alpha);
    DrawFinger(spots[i], y, fingerScale, i == 0, i == 0 ? -20 : 20, t.alpha / 2);
  }
}

// Swipe up or down: the finger presses, then slides the length of a swipe.
void SwipeHint(Tutorial& t, bool draw) {
  if (t.newMove) {
    t.outerScale = 2;
    t.offx = t.offy = 0;
  }
  // Screen y grows downward, so a jump's swipe runs toward negative y.
  const double dirY = t.statKey == "anyJumps" ? -1 : 1;
  // The stroke starts half a swipe before the hint's centre, which leaves it centred on HintY once
  // offy has covered swipeRange.
  const double x = t.HintX() + t.offx, y = t.HintY() - dirY * t.swipeRange / 2 + t.offy;
  if (draw) {
    gfx::DrawSpriteExt(kSprCircle, 0, x, y, t.centerScale, t.centerScale, 0, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kSprInner, 0, x, y - dirY * 30, t.outerScale, t.outerScale, 0, gfx::kWhite,
                       t.alpha);
    DrawFinger(x, y, 2 + t.outerScale / 2, t.side == 1, t.side == 1 ? -20 : 20, t.alpha / 2);
  }
  if (t.switchDelay > 0) {
    if (--t.switchDelay == 0) {
      SwitchSide(t);
      t.hintPause = 10;
    }
  } else if (t.swipeDist < t.swipeRange) {
    if (t.hintPause > 0) return;
    // The press comes first: the ring closes from 2 to 1.5 in 17 frames, and only then does the
    // finger slide.
    if (t.outerScale > 1.5) {
      t.outerScale = std::max(1.5, t.outerScale - 0.03);
    } else {
      // The finger eases by a tenth of the remaining way and so only approaches the end. The
      // steadily growing swipeDist is what finishes the stroke, which needs swipeSpd above zero.
      t.offy += (dirY * t.swipeRange - t.offy) / 10;
      t.swipeDist += t.swipeSpd;
    }
  } else {
    t.switchDelay = kSwitchWait;
  }
}

// The lesson is over: a marker pops over each fighter, a text waits beyond the right edge and
// the arrow guide offers to go there.
void LessonEnd() {
  engine::World& w = engine::GetWorld();
  w.Each<Player>([&](Player& p) { w.Create<Indicator>(p.x, p.y - 120); });
  // A lesson taken again finds the guide of the last one still waiting.
  if (w.First<ArrowGuide>()) return;
  const gfx::ViewState& v = gfx::View();
  auto* m = w.Create<Message>(v.viewX + v.viewW + kMessageBeyond, v.viewY + v.viewH / 2);
  m->txt = "Well done!";
  auto* guide = w.Create<ArrowGuide>(0, 0);
  // The guide follows this text, and dismisses itself once the text is gone.
  guide->target = m;
}

}  // namespace

// The lesson runs in this order; the number is how many times the move must be made. A key has to
// be known both to FightTestMoveCount, or its count stays 0 and the lesson stops there, and to the
// hint choice in Advance, or no hint is shown.
const std::vector<TutorialMove>& TutorialMoves() {
  static const std::vector<TutorialMove> moves = {
      {"shotsFired", "Hold to shoot", 3},
      {"strikes", "Tap both sides to strike", 4},
      {"anyJumps", "Swipe up to jump", 3},
      {"rolls", "Swipe down to roll", 3},
  };
  return moves;
}

void TutorialBase::OnCreate() { depth = 99; }

void Tutorial::OnCreate() {
  TutorialBase::OnCreate();
  messages.assign(100, std::string());
  mobile = Mobile();
  sequence = TutorialMoves();
  engine::GetWorld().Each<Player>(
      [](Player& p) { Chat(p, _s(ChooseRand("chat_time_to_learn", "chat_lets_learn"))); });
  // Has to come after sequence is filled: with an empty list it would end the lesson at once.
  TutorialNextSequence(*this);
}

double Tutorial::HintX() const {
  const gfx::ViewState& v = gfx::View();
  // Three quarters of the way from the middle to an edge: in a 1280 px view at x 0, side 1 gives
  // 1120 and side -1 gives 160.
  return v.viewX + v.viewW / 2 + 0.75 * (v.viewW / 2) * side;
}

double Tutorial::HintY() const {
  const gfx::ViewState& v = gfx::View();
  // A 720 px high view gives 370, the lifted position; from 1212 px up the fixed distance below
  // the middle wins, as with 1280 px, which gives 896.
  return std::min(v.viewY + v.viewH / 2 + kHintBelowMiddle, v.viewY + v.viewH - kHintRoomBelow);
}

// Counts from the move's own start: value 9 with offset 7 is 2. The clamp stops extra moves from
// showing more than the required number, and holds 0 when the value drops below the offset, as it
// does once the room's run is gone.
int Tutorial::Counter() const { return std::clamp(statValue - statOffset, 0, statReq); }

// One frame of the lesson; with draw false, the timers and counting still run but nothing is
// painted. A pause or a remaining mDelay stops all of it.
void Tutorial::Advance(bool draw) {
  if (GamePaused()) return;
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  ++timer;
  if (hintPause > 0) --hintPause;
  const bool held = in::PointerDown(0);
  if (sequenceSize > 0 && !statKey.empty()) {
    if (newMove) {
      switchDelay = 0;
      hintTimes = 0;
    }
    centerScale = 2 + 0.1 * Sin01();
    alpha = held ? 1 : 0.5;
    if (statKey == "shotsFired")
      HoldHint(*this, held, draw);
    else if (statKey == "strikes")
      TapHint(*this, draw);
    else if (statKey == "anyJumps" || statKey == "rolls")
      SwipeHint(*this, draw);
    // Cleared after the hint ran, since the hint functions read it to reset their own animation.
    newMove = false;
  }
  yOff += ((hide ? kCounterGone : kCounterY) - yOff) / 10;
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2;
  y = v.viewY + yOff;
  if (!statKey.empty()) {
    // Both readings are clamped, so the highlight fires on real progress and not on moves beyond
    // the required number.
    const int before = Counter();
    statValue = TutorialStatValue(statKey);
    const int counter = Counter();
    if (counter > before) {
      hlText = kHighlightFrames;
      bumpText = 0.3;
      statStrUpdate = true;
    }
    if (statStrUpdate) {
      statStr = statTitle + " (" + std::to_string(counter) + "/" + std::to_string(statReq) + ")";
      statStrUpdate = false;
    }
    if (draw) {
      TextStyleBase();
      gfx::SetHAlign(gfx::HAlign::Center);
      gfx::SetVAlign(gfx::VAlign::Middle);
      gfx::SetColor(hlText > 0 ? kHighlight : gfx::kWhite);
      draw_stroked(x, y + 128 * scale, statStr, 0.8 + bumpText);
      gfx::SetColor(gfx::kWhite);
      gfx::SetHAlign(gfx::HAlign::Left);
      gfx::SetVAlign(gfx::VAlign::Top);
    }
    if (hlText > 0) --hlText;
    bumpText = std::max(0.0, bumpText - 0.02);
    // statReached lets this happen once per move. Without it, index would go up on every frame of
    // the wait and skip moves. The full count stays on screen until waitTrans runs out.
    if (counter >= statReq && !statReached && !hide) {
      KbStartNextSequence(*this);
      waitTrans = 15;
      statReached = true;
    }
  }
  if (next && waitTrans > 0 && --waitTrans == 0) {
    next = false;
    TutorialNextSequence(*this);
  }
  // yOff only approaches its resting place above the view, hence the margin of 10. This stays the
  // last step, as nothing may use the object after it is destroyed.
  if (hide && yOff < kCounterGone + 10) engine::GetWorld().Destroy(this);
}

void Tutorial::OnDrawEnd() { Advance(true); }

void Tutorial::DumpFields(engine::Json& out) const {
  out["statKey"] = statKey;
  out["statTitle"] = statTitle;
  out["statValue"] = statValue;
  out["statOffset"] = statOffset;
  out["statReq"] = statReq;
  out["counter"] = statKey.empty() ? 0 : Counter();
  out["statStr"] = statStr;
  out["statReached"] = statReached;
  out["index"] = index;
  out["sequenceSize"] = sequenceSize;
  out["side"] = side;
  out["outerScale"] = outerScale;
  out["swipeDist"] = swipeDist;
  out["switchDelay"] = switchDelay;
  out["hide"] = hide;
  out["finished"] = finished;
  out["logEnd"] = logEnd;
}

void TutorialNextSequence(Tutorial& t) {
  if (t.index >= static_cast<int>(t.sequence.size())) {
    // Every move was learnt: nothing to report when the game is left now.
    t.finished = true;
    t.hide = true;
    // TutorialsReportLeft skips a lesson with logEnd false.
    t.logEnd = false;
    // A size of 0 turns the hints off in Advance while the counter line slides out.
    t.sequenceSize = 0;
    LessonEnd();
    return;
  }
  const TutorialMove& m = t.sequence[static_cast<std::size_t>(t.index)];
  t.statKey = m.statKey;
  t.statTitle = m.statTitle;
  t.statReq = m.statReq;
  // Earlier moves do not count: with two jumps already made, the offset is 2 and three more are
  // needed to reach 3.
  t.statOffset = TutorialStatValue(m.statKey);
  t.statValue = t.statOffset;
  // Forces the line to be rebuilt for the new move, although its counter has not gone up.
  t.statStrUpdate = true;
  t.statReached = false;
  t.sequenceSize = static_cast<int>(t.sequence.size());
  t.newMove = true;
  t.side = 1;
  t.offx = t.offy = t.swipeDist = 0;
  t.hintPause = 0;
  t.hlText = 0;
  t.bumpText = 0.3;
}

// Only queues the change. Advance carries it out when waitTrans reaches 0, so the caller must also
// set waitTrans above 0.
void KbStartNextSequence(Tutorial& t) {
  ++t.index;
  t.next = true;
}

void ZoneEndReached() {
  engine::World& w = engine::GetWorld();
  Camera* cam = GetCamera();
  const gfx::ViewState& v = gfx::View();
  w.Each<ArrowGuide>([&](ArrowGuide& g) {
    // The view goes on to what the guide pointed at.
    if (const engine::Instance* t = g.target.Get(); t && cam) {
      // The floor of 0 keeps the clamp's bounds in order when the view is wider than the room. In
      // a 2048 px room with a 1280 px view, left stays within 0 to 768: a target at 1680 asks for
      // 1040 and gets 768.
      const double room = std::max(0.0, w.RoomWidth() - v.viewW);
      cam->left = std::clamp(t->x - v.viewW / 2, 0.0, room);
    }
    // Only marked here; the guide shrinks away in its own OnStep and then destroys itself.
    g.destroy = true;
  });
  w.Each<Tutorial>([](Tutorial& t) {
    t.logEnd = false;
    t.hide = true;
  });
}

Tutorial* TutorialStart() {
  engine::World& w = engine::GetWorld();
  // A lesson that is already sliding out is not reused; a new one is made beside it.
  if (Tutorial* t = w.First<Tutorial>(); t && !t->hide) return t;
  const gfx::ViewState& v = gfx::View();
  return w.Create<Tutorial>(v.viewX + v.viewW / 2, v.viewY + kCounterGone);
}

int TutorialStatValue(const std::string& key) { return FightTestMoveCount(key); }

void TutorialsReportLeft() {
  engine::GetWorld().Each<Tutorial>([](Tutorial& t) {
    if (t.logEnd) engine::analytics::AddErrorEvent(2, "Left the tutorial (0.0.2)");
  });
}

// ---- The arrow guide.

void ArrowGuide::OnCreate() {
  depth = -99999;
  // Starts a full view width to the right; OnStep takes off a tenth each frame, which slides the
  // arrow in.
  xOff = gfx::View().viewW;
  visible = false;
}

void ArrowGuide::OnStep() {
  const gfx::ViewState& v = gfx::View();
  show = false;
  const engine::Instance* t = target.Get();
  if (!t)
    destroy = true;
  else
    show = t->Exists() && t->x + dir * checkOffset > v.viewX + v.viewW;
  if (inputDelay > 0) --inputDelay;
  if (in::KeyPressed(SDLK_SPACE) || in::KeyPressed(SDLK_RETURN)) ZoneEndReached();
  engine::GetWorld().Each<Player>([&](const Player& p) {
    // A downed player hides the arrow without dismissing it; it comes back once no player is in
    // that state.
    if (p.state == kCharStateDown) show = false;
  });
  x = v.viewX + v.viewW - kGuideFromEdge + xOff;
  y = v.viewY + v.viewH - kGuideFromEdge;
  xOff -= xOff / 10;
  scale = Toward(scale, show && !destroy ? 0.9 : 0.1, 0.2);
  // Repeated steps of 0.2 can stop a rounding error above 0.1; the tolerance counts that as fully
  // shrunk.
  visible = scale > 0.1 + 1e-9;
  if (destroy && !visible) engine::GetWorld().Destroy(this);
}

void ArrowGuide::OnDrawEnd() {
  if (!visible) return;
  const double s = scale + 0.1 * Sin01();
  gfx::DrawSpriteExt(kSprArrow, 0, x, y, s, s, 0, gfx::kWhite, 1);
}

int ArrowGuide::PressHit(const PressPoint& p) const {
  if (inputDelay > 0 || destroy) return 0;
  // The touch area follows the arrow's size without its pulse: at scale 0.9 it reaches 57.6 units
  // each way.
  const double half = 64 * scale;
  return std::abs(p.worldX - x) <= half && std::abs(p.worldY - y) <= half ? 1 : 0;
}

void ArrowGuide::PressTake(int) { ZoneEndReached(); }

void ArrowGuide::DumpFields(engine::Json& out) const {
  out["show"] = show;
  out["destroy"] = destroy;
  out["scale"] = scale;
  out["inputDelay"] = inputDelay;
  out["hasTarget"] = static_cast<bool>(target.Get());
}

// ---- The marker.

void Indicator::OnCreate() { depth = -99999; }

// Runs in three stages: it rises 6 px a frame while time lasts, rests 5 frames at scale 1.5, then
// shrinks by 0.2 a frame and is gone in about seven. A burst of particles marks the end of the
// rise and the end of the shrinking.
void Indicator::OnStep() {
  if (mDelay > 0) {
    --mDelay;
  } else if (!hide) {
    if (time > 0) {
      --time;
      y -= kMarkerRise;
      scale = std::min(scaleMax, scale + 0.1);
    } else {
      mDelay = 5;
      hide = true;
      scale = 1.5;
      PartCircle("psFront", x, y, "pWhiteRectTiny", 5);
    }
  } else {
    scale -= 0.2;
    if (scale <= 0.1) {
      PartCircle("psFront", x, y, "pWhiteRectTiny", 5);
      engine::GetWorld().Destroy(this);
      // Leaves before the scale is written to an object already destroyed.
      return;
    }
  }
  xscale = scale * bdir;
  yscale = scale;
}

void Indicator::OnDraw() {
  gfx::DrawSpriteExt(kSprMarker, 0, x, y, scale * bdir, scale, 0, gfx::kWhite, 1);
}

void Indicator::DumpFields(engine::Json& out) const {
  out["time"] = time;
  out["hide"] = hide;
  out["scale"] = scale;
  out["mDelay"] = mDelay;
}

// ---- The world text.

void Message::OnCreate() { depth = 99; }

void Message::OnStep() {
  if (!expired) {
    engine::GetWorld().Each<Player>([&](const Player& p) {
      // A square of 96 px each way around the text, not a circle. Once touched, the text keeps
      // rising even if the player walks off.
      if (std::abs(p.x - x) < kMessageTouch && std::abs(p.y - y) < kMessageTouch) expired = true;
    });
  }
  if (!expired) return;
  y -= 1;
  // Measured in world units, not from the view: a text at y 360 takes 1385 frames to get there.
  if (y < -1024) engine::GetWorld().Destroy(this);
}

void Message::OnDraw() {
  TextStyleBase();
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked(x, y, txt);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

void Message::DumpFields(engine::Json& out) const {
  out["txt"] = txt;
  out["expired"] = expired;
}

// ---- The thumb.

void TutorialThumb::OnCreate() {
  depth = -99999;
  sprite = kSprThumb;
}

// Puts the thumb at the left edge for dir 1 and at the right edge, mirrored, otherwise, halfway
// down the view. It reads the view on each call, so the thumb stays put on screen when the camera
// moves.
void ThumbPlace(TutorialThumb& t) {
  if (t.state == "tap") {
    t.loff = std::abs(10 * Sin01()) * t.dir;
    t.yoff = 64;
    t.xoff = -10 * t.dir;
  } else if (t.state == "swipe") {
    t.loff = 0;
    t.xoff = -10 * t.dir;
  }
  const gfx::ViewState& v = gfx::View();
  const double ex = t.dir == 1 ? v.viewX : v.viewX + v.viewW;
  const double ey = v.viewY + v.viewH / 2;
  t.x = ex + engine::dcos(t.angle) * t.loff + t.xoff;
  // The sine is subtracted because screen y grows downward while angles turn counterclockwise.
  t.y = ey - engine::dsin(t.angle) * t.loff + t.yoff;
  t.xscale = t.scale * t.dir;
  t.yscale = t.scale;
}

void TutorialThumb::OnStep() {
  ++age;
  // A swipe runs 96 px along its direction, then starts again.
  if (state == "swipe" && swipeDir != 0) {
    yoff += 4 * swipeDir;
    if (std::abs(yoff) > 96) yoff = 0;
  }
  ThumbPlace(*this);
  // After life frames the thumb fades by 0.05 a frame, about 20 frames from full opacity.
  if (age > life) {
    alpha -= 0.05;
    if (alpha <= 0) engine::GetWorld().Destroy(this);
  }
}

void TutorialThumb::OnDrawEnd() {
  gfx::DrawSpriteExt(kSprThumb, 0, x, y, xscale, yscale, angle, gfx::kWhite, alpha);
}

void TutorialThumb::DumpFields(engine::Json& out) const {
  out["state"] = state;
  out["dir"] = dir;
  out["swipeDir"] = swipeDir;
  out["loff"] = loff;
  out["xoff"] = xoff;
  out["yoff"] = yoff;
}

TutorialThumb* ThumbCreate(const engine::Instance& caller, const std::string& state, int side,
                           int swipeDir) {
  auto* t = engine::GetWorld().Create<TutorialThumb>(caller.x, caller.y);
  t->state = state;
  t->dir = side;
  t->swipeDir = swipeDir;
  // The fields are set after Create, so the thumb is placed once more here; otherwise it would
  // stand at the caller's position until its first step.
  ThumbPlace(*t);
  return t;
}
