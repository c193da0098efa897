/*
 * Turns one mission record, the entry with ID MISSION_DAILY in the missions list, into day cards
 * and moves it on from day to day. DailiesLoad takes that record from the file,
 * MissionDailyRestart swaps a finished day for the next waiting one, and both DailyShowCurrent and
 * DialogShowDailies build DailyItem cards from it. A card copies what it needs when it is made and
 * then counts down by itself, so a later change to the record shows only on cards made afterwards.
 * Code that changes the record's state or day saves the list itself.
 */
#include "legacy/dailies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "progress/onboarding.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/upgrade_dialog.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kDisc("sprite_button_circles");
const gfx::SpriteHandle kQuestion("sprite_icon_question");
const gfx::SpriteHandle kCheck("sprite_checkmark");
const gfx::SpriteHandle kBoostIcons("sprite_boost_icons");

// Colours are packed blue, green, red from the high byte down, so #FF9B00 is written 0x009BFF.
constexpr gfx::Color kSilver = 0xC0C0C0;
constexpr gfx::Color kGreen = 0x00AA88;   // #88AA00
constexpr gfx::Color kOrange = 0x009BFF;  // #FF9B00
constexpr int kCoinIconFrame = 5;

constexpr double kCardWidth = 140, kCardHeight = 180;
// The main menu's card stands at the left, under the settings buttons.
constexpr double kCurrentCardX = 150, kCurrentCardY = 270;
constexpr double kCurrentDepth = -9999999;
// Frames per step of a card's countdown; the timer keeps real seconds only at 60 frames a second.
constexpr int kSecondFrames = 60;

constexpr double kPopupWidth = 800, kPopupHeight = 440;
// The cards stand clear of the done button on the box's bottom edge.
constexpr double kPopupCardsAbove = 80;

engine::World& W() { return engine::GetWorld(); }

double Now() { return static_cast<double>(unix_timestamp()); }

// Starts from the mission's general record and sets the daily's own fields. The wait start is left
// at 0, so a caller making a waiting day must set it, as MissionDailyRestart does; otherwise the
// whole Unix time would count as already waited.
MissionRecord DailyMission(int index, int state) {
  MissionRecord m = Mission(MISSION_DAILY);
  m.index.SetWhole(index);
  m.state.SetWhole(state);
  m.waitStart.SetWhole(0);
  m.waitSeconds.SetWhole(kDailyWaitSeconds);
  return m;
}

// The reward record as the missions file keeps it.
Json RewardJson(const RewardTest& r) { return Json{{"type", r.type}, {"value", r.value}}; }

// A kept reward read back; the mystery for anything this game cannot show.
RewardTest RewardFrom(const Json& r) {
  // Starting from the mystery reward means a non-object or an unknown type needs no branch of its
  // own.
  RewardTest out = DailyGetReward(0);
  if (!r.is_object()) return out;
  const int type = TaskInt(r, "type");
  if (type == kRewardCoins || type == kRewardMystery) {
    out.type = type;
    // A coin reward kept without a value reads as 0.
    out.value = r.value("value", Json(0));
  }
  return out;
}

void DestroyCurrentCards() {
  // The cards are gathered first and destroyed after the walk, so the world's instances do not
  // change while Each goes through them. The pop-up's cards carry another ID and stay.
  std::vector<DailyItem*> cards;
  W().Each<DailyItem>([&](DailyItem& d) {
    if (d.ID == "btnCurrentDaily") cards.push_back(&d);
  });
  for (DailyItem* d : cards) W().Destroy(d);
}

}  // namespace

RewardTest MakeRewardTest(int type, Json value) { return RewardTest{type, std::move(value)}; }

RewardTest DailyGetReward(int) { return MakeRewardTest(kRewardMystery, 0); }

// The time left is the wait minus the time since its start, held within 0 and the wait. A wait of
// 82800 begun 3600 seconds ago leaves 79200; a start 100 seconds ahead would give 82900 and is cut
// to 82800.
double DailySecondsLeft(const MissionRecord& m) {
  const double start = m.waitStart.get();
  // A wait read from the file is at most a day's; a start in the future (a clock set back)
  // waits no longer than that either.
  double wait = m.waitSeconds.get(kDailyWaitSeconds);
  // This test must come before the clamp, because std::clamp hands NaN back unchanged.
  if (!std::isfinite(wait)) wait = kDailyWaitSeconds;
  wait = std::clamp(wait, 0.0, static_cast<double>(kDailyWaitSeconds));
  const double left = wait - (Now() - start);
  // A start that is not a finite number ends the wait instead of holding the day shut.
  return std::isfinite(left) ? std::clamp(left, 0.0, wait) : 0.0;
}

// The day here counts from 0 like the mission's index, unlike DailyItem's day, which counts from
// 1. With current index 2 waiting and 100 seconds left, day 1 is completed, day 2 shows the
// countdown without label or beams, and day 3 shows just its label. At 0 seconds day 2 gets its
// label and beams.
DailyCardLook DailyLookFor(int day, int currentIndex, int state, double secondsLeft) {
  DailyCardLook look;
  look.completed = day < currentIndex || (day == currentIndex && state == kMissionCompleted);
  look.current = day == currentIndex;
  look.waiting = look.current && state == kMissionWaiting && secondsLeft > 0;
  look.countdown = look.waiting;
  look.dayLabel = !look.waiting;
  look.beams = look.current && !look.waiting && !look.completed;
  return look;
}

// ---------------------------------------------------------------- DailyItem

void DailyItem::OnCreate() {
  UiElement::OnCreate();
  width = kCardWidth;
  height = kCardHeight;
  depth = -999999;
  // Started for cards without a wait too; their first alarm finds no time left and is not set
  // again. A waiting card therefore needs its secondSpan before this first alarm.
  alarm[5] = kSecondFrames;
}

// Takes one second off per alarm and sets the alarm again while time was left. A span of 1.5 goes
// to 0.5, then to 0, and the next alarm ends the chain.
void DailyItem::OnAlarm(int n) {
  if (n != 5) return;
  if (secondSpan > 0) {
    secondSpan = std::max(0.0, secondSpan - 1);
    alarm[5] = kSecondFrames;
  }
}

// The main menu's card is placed before the visibility test, so it follows the view even while
// hidden.
void DailyItem::OnDrawEnd() {
  if (!popup) {
    // The main menu's card keeps its place in the view.
    const gfx::ViewState& v = gfx::View();
    x = v.viewX + kCurrentCardX;
    y = v.viewY + kCurrentCardY;
  }
  if (!visible) return;
  const double s = scale + bump;
  gfx::Color border = kSilver;
  if (isCompleted) border = kGreen;
  // Tested after completion, so orange wins over green: a finished fifth day that is still current
  // has an orange border and a check mark.
  if (isCurrent) border = kOrange;
  if (isCurrent) depth = kCurrentDepth;
  const double hw = width / 2 * s, hh = height / 2 * s;
  DrawRoundedCorners(x - hw, y - hh, x + hw, y + hh, gfx::kWhite, border);
  // Must come before the pulse, beams and label below, which read the flag: in the frame where the
  // time is found run out, the card already looks open. The mission record is not touched.
  if (isWaiting && secondSpan <= 0) isWaiting = false;
  const Misc* misc = GetMisc();
  const double pulse = isCurrent && !isWaiting && misc ? 0.1 * misc->sin01 : 0;
  // Beams and disc are drawn ahead of the reward, so its icon lands on top of them.
  if (isCurrent && !isWaiting && !isCompleted) {
    DrawBeams(beamAngle, x, y - 10 * s, 0.45 * s);
    gfx::DrawSpriteExt(kDisc, 0, x, y - 10 * s, 0.75 * s, 0.75 * s, 0, gfx::kWhite, 1);
  }
  // The pulse enlarges just the reward's icon; texts and card keep to s.
  const double r = (1 + pulse) * s;
  switch (reward.type) {
    case kRewardCoins:
      gfx::DrawSpriteExt(kBoostIcons, kCoinIconFrame, x, y - 10 * s, 0.6 * r, 0.6 * r, 0,
                         gfx::kWhite, 1);
      gfx::SetHAlign(gfx::HAlign::Center);
      gfx::SetVAlign(gfx::VAlign::Middle);
      draw_stroked(x, y + 25 * s, engine::JsonDump(reward.value), 0.5 * s, 0x009BFF);
      break;
    case kRewardMystery:
      gfx::DrawSpriteExt(kQuestion, 0, x, y - 10 * s, 0.6 * r, 0.6 * r, -10, gfx::kWhite, 1);
      break;
    default:
      break;
  }
  // Above the reward, at the card's upper right, clear of its icon.
  if (isCompleted)
    gfx::DrawSpriteExt(kCheck, 0, x + 0.3 * width * s, y - 0.33 * height * s, 0.5 * s, 0.5 * s, 0,
                       gfx::kWhite, 1);
  // Set again here because only the coin reward set the alignment above; a mystery card would
  // otherwise use whatever was left by earlier drawing.
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  if (isWaiting) {
    gfx::SetColor(gfx::kWhite);
    draw_stroked(x, y + 55 * s, TimeFormat(secondSpan), 0.55 * s, static_cast<int>(border));
  } else {
    gfx::SetColor(gfx::kWhite);
    draw_stroked(x, y + 55 * s, _s("label_day_X", day), 0.6 * s, static_cast<int>(border));
  }
  gfx::SetColor(gfx::kWhite);
}

void DailyItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["day"] = day;
  out["isCurrent"] = isCurrent;
  out["isCompleted"] = isCompleted;
  out["isWaiting"] = isWaiting;
  out["secondSpan"] = secondSpan;
  out["reward"] = RewardJson(reward);
  out["popup"] = popup;
}

// ---------------------------------------------------------------- the series

MissionRecord* MissionDailyRestart(MissionRecord& finished) {
  // Read before the record is overwritten below. Index 3 leads to a waiting index 4, while index 4
  // returns null with the list and the file unchanged.
  const int index = finished.index.getInt();
  // After the fifth day the series is over.
  if (index >= kDailyLastIndex) return nullptr;
  MissionRecord next = DailyMission(index + 1, kMissionWaiting);
  next.waitStart.SetReal(Now());
  std::vector<MissionRecord>& list = MissionsGet();
  MissionRecord* placed = nullptr;
  for (MissionRecord& m : list) {
    // Compared by address, not by ID: the caller must pass the list's own element to have it
    // replaced. A record held elsewhere is appended instead.
    if (&m != &finished) continue;
    // The element keeps its place, so the caller's reference now reads as the next day.
    m = std::move(next);
    placed = &m;
    break;
  }
  if (!placed) {
    list.push_back(std::move(next));
    // Taken after the push, which may move the whole vector and leave older pointers to its
    // records dangling.
    placed = &list.back();
  }
  MissionsSave();
  return placed;
}

void DailyShowCurrent() {
  // Old cards go first, so repeated calls leave one card, and none when there is no daily.
  DestroyCurrentCards();
  MissionRecord* m = MissionById(MISSION_DAILY);
  if (!m) return;
  // Showing the card is what moves a finished day on. After the fifth day there is no next record,
  // so m stays and the card shows the day as completed.
  if (m->state.getInt() == kMissionCompleted) {
    if (MissionRecord* next = MissionDailyRestart(*m)) m = next;
  }
  const int state = m->state.getInt();
  auto* card = W().Create<DailyItem>(0, 0);
  card->isCurrent = true;
  card->isCompleted = state == kMissionCompleted;
  card->secondSpan = state == kMissionWaiting ? DailySecondsLeft(*m) : 0;
  // A waiting record whose time has run out gives an open card at once.
  card->isWaiting = state == kMissionWaiting && card->secondSpan > 0;
  card->reward = DailyGetReward(m->index.getInt());
  card->day = m->index.getInt() + 1;
  card->ID = "btnCurrentDaily";
  card->group = -1;
  card->focusable = false;
  card->OnDrawEnd();  // in place at once, so a press this frame meets it where it is drawn
}

void DialogShowDailies() {
  if (W().RoomName() == "RoomGame") GamePauseSilent();
  else MenuHideAll();
  const gfx::ViewState& v = gfx::View();
  // Created two view heights below the view's top, so it begins out of sight.
  auto* popup = W().Create<MenuPopup>(v.viewX + v.viewW / 2, v.viewY + v.viewH * 2);
  popup->ID = "popupDailes";
  popup->title = _s("label_dailies");
  popup->info = string_upper(_s("info_dailies"));
  popup->width = kPopupWidth;
  popup->height = kPopupHeight;
  popup->itemSpacing = 10;
  popup->itemWidth = kCardWidth;
  popup->itemHeight = kCardHeight;
  popup->canBeSkipped = true;
  popup->bottomPadd = kPopupCardsAbove;
  // However it closes (its done button, Escape, the card again), the main menu it covered comes
  // back in the main-menu room.
  popup->onHide = [] {
    if (W().RoomName() != "RoomMain") return;
    // The main menu is built again only if its row is missing or hidden, which avoids a second one
    // over a row still showing.
    const Menu* row = MenuById("menuMain");
    if (!row || row->hide) MenuShowMainMenu();
  };
  popup->yOffHide = v.viewH / 2 + popup->height;
  popup->yOff = popup->yOffHide;
  const MissionRecord* m = MissionById(MISSION_DAILY);
  // Without a daily record the pop-up still opens, with day 1 as current and no day completed.
  const int current = m ? m->index.getInt() : 0;
  const int state = m ? m->state.getInt() : kMissionActive;
  for (int i = 0; i < kDailyDays; ++i) {
    auto* card = W().Create<DailyItem>(popup->x, popup->y);
    card->day = i + 1;
    card->isCompleted = i < current || (m && i == current && state == kMissionCompleted);
    card->isCurrent = i == current;
    card->isWaiting = false;
    card->reward = DailyGetReward(i);
    if (m && card->isCurrent) {
      if (state == kMissionWaiting) {
        card->secondSpan = DailySecondsLeft(*m);
        card->isWaiting = card->secondSpan > 0;
      }
      // For the current day, the first reward kept in the record takes the place of the series'
      // default.
      const Json* rewards = m->Rewards();
      if (rewards && !rewards->empty())
        card->reward = RewardFrom(rewards->front());
    }
    // Marks the card as the pop-up's: its draw then leaves the position alone, and DailyItemsShow
    // never makes it interactive.
    card->popup = true;
    card->selectable = false;
    card->interactive = false;
    card->focusable = false;
    card->group = -1;
    card->index = i;
    card->ID = "dailyItem";
    card->menu = popup;
    popup->items.emplace_back(card);
  }
  Button* done = DialogDoneButton(true);
  popup->subItems.emplace_back(done);
  // The day cards take no focus, so it goes to the done button.
  UiFocusItem(done);
}

void DailyItemsShow(bool shown) {
  W().Each<DailyItem>([shown](DailyItem& d) {
    d.visible = shown;
    d.interactive = shown && !d.popup;
  });
}

// Takes the pop-up's cards as well as the main menu's, unlike DestroyCurrentCards.
void DailyItemsDestroy() {
  std::vector<DailyItem*> cards;
  W().Each<DailyItem>([&](DailyItem& d) { cards.push_back(&d); });
  for (DailyItem* d : cards) W().Destroy(d);
}

void DailiesLoad() {
  std::vector<MissionRecord>& list = MissionsGet();
  // Whatever the file holds replaces the series; the other missions are rebuilt by their owners.
  for (auto it = list.begin(); it != list.end();) {
    if (it->ID.get() == MISSION_DAILY) it = list.erase(it);
    else ++it;
  }
  for (MissionRecord& m : MissionsLoad()) {
    if (m.ID.get() != MISSION_DAILY) continue;
    const int index = m.index.getInt();
    // A day outside 0 to 4 is skipped and the search goes on, so a later valid daily in the file
    // can still be taken.
    if (index < 0 || index > kDailyLastIndex) {
      Log("missions: a daily of day " + std::to_string(index) + " is no day of the series; dropped");
      continue;
    }
    list.push_back(std::move(m));
    // The restart needs this reference to the list's element: given the file's copy, it would
    // append a second daily instead of replacing this one.
    MissionRecord& taken = list.back();
    if (taken.state.getInt() == kMissionCompleted) {
      (void)DailyGetReward(index);
      MissionDailyRestart(taken);
    }
    break;  // one current day
  }
}

void DailyDevCreateFirst() {
  std::vector<MissionRecord>& list = MissionsGet();
  // Old dailies are removed first, so the list holds a single one after the push.
  for (auto it = list.begin(); it != list.end();) {
    if (it->ID.get() == MISSION_DAILY) it = list.erase(it);
    else ++it;
  }
  list.push_back(DailyMission(0, kMissionActive));
  MissionsSave();
  Log("dailies: day 1 created");
}

void DailyDevCompleteCurrent() {
  MissionRecord* m = MissionById(MISSION_DAILY);
  if (!m) {
    Log("dailies: no daily to complete");
    return;
  }
  if (m->state.getInt() != kMissionActive) {
    Log("dailies: the current day is not open yet");
    return;
  }
  // Only the state changes here; the next day is set up when DailyShowCurrent or DailiesLoad next
  // meets the completed record.
  m->state.SetWhole(kMissionCompleted);
  Log("dailies: day " + std::to_string(m->index.getInt() + 1) + " completed");
  MissionsSave();
}
