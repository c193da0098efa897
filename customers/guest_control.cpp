/*
 * Runs the customer controller on two clocks: alarms send customers in and drive the onboarding
 * mission, while the end step moves the task bar and the station reveal that OnDrawGui paints. A
 * task passes through three copies: GuestControlTaskRefresh fills active from the mission,
 * TaskBarStep carries it into nextTask, and SwitchTask makes it the shown task. The handover
 * between tasks is timed by alarm 3 and then alarm 2, with taskCompleted and taskHide as its
 * state, so these must change together.
 */
#include "customers/guest_control.h"
#include "frame/utils.h"

#include <algorithm>
#include <cctype>

#include "characters/chef.h"
#include "customers/guest.h"
#include "customers/guest_spawn.h"
#include "progress/interest.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/pool.h"
#include "frame/screen.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "frame/draw.h"

namespace {

namespace gfx = engine::gfx;

constexpr int kTick = 60;
constexpr double kBarHidden = 120;
constexpr gfx::Color kBrown = gfx::MakeColor(0x78, 0x44, 0x21);
constexpr gfx::Color kCheckBrown = gfx::MakeColor(0xA0, 0x5A, 0x2C);
constexpr gfx::Color kOutline = gfx::MakeColor(0x4D, 0x30, 0x1B);
constexpr gfx::Color kSilhouette = gfx::MakeColor(0x62, 0x41, 0x15);
constexpr gfx::Color kPanel = gfx::MakeColor(0xFF, 0xF6, 0xE5);
// A running boost's time text under its disc, in the game's text style (a 4-pixel outline).
constexpr double kTextOutline = 4;
constexpr double kTimeDrop = 18, kTimeScale = 0.3, kTimeMargin = 4;
// The task bar's middle above the bottom edge (before it slides), and its half height.
constexpr double kBarLiftPortrait = 60, kBarLiftLandscape = 35, kBarHalfH = 30;
// Between the lowest boost time and the top of the task bar.
constexpr double kBarGap = 8;

// The callers treat both ends as possible results: R(0, 2) picks from a table of three.
int R(int lo, int hi) { return static_cast<int>(engine::Rng().IntRange(lo, hi)); }

const gfx::SpriteHandle kGift("sprite_icon_gift");
const gfx::SpriteHandle kCheckmark("sprite_checkmark");
const gfx::SpriteHandle kBoostBg("sprite_boost_bg");

// Without a Misc instance the wobble rests at 0, so the drawing code needs no check of its own.
double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0.0;
}

// Holds a reveal raised while there is no controller; GuestControlCreate moves it out.
std::optional<DiscoveryInfo>& SpareDiscovery() {
  static std::optional<DiscoveryInfo> spare;
  return spare;
}

// Null when the first player is missing or is no Character. It may still not be a Player, so
// OnboardingTick tests that before its cast.
Character* FirstChef() {
  engine::Instance* p = GameGetPlayer(0);
  return p && p->IsA<Character>() ? static_cast<Character*>(p) : nullptr;
}

// Tasks are told apart by their place in the list: the records change as their progress does,
// and several tasks share an ID ("pause").
bool SameTask(const TaskView& a, const TaskView& b) { return TaskViewSame(a, b); }


void OnboardingTick(GuestControl& gc) {
  const Character* chef = FirstChef();
  if (!GameRunning() || !gc.isOnboarding || !chef || !chef->IsA<Player>() ||
      !PlayerIsPlaying(static_cast<const Player&>(*chef)))
    return;
  MissionRecord* mission = GuestControlMission(gc);
  if (!mission) {
    // A cleared map takes the missions with it; the list is then built anew.
    gc.onboarding = MissionCreate("tutorial").ID.get();
    MissionStart(gc.onboarding);
    MissionsUpdateWithLoadedStats();
    // Looked up again by ID after the start and the stat update, so the tick works on the record
    // that is in the list now.
    mission = GuestControlMission(gc);
    if (!mission) return;
  }
  // The pointer follows only a task still in progress, not one ticked off or sliding out. The
  // index may no longer be in the list, hence the null test.
  if (gc.task.exists && !gc.taskCompleted && !gc.taskHide)
    if (TaskRecord* live = MissionTaskAt(*mission, gc.task.index)) MissionUpdateTaskPointer(*live);
  // The check comes before the refresh, so active already holds its outcome when the bar next
  // reads it.
  MissionTasksCheck(*mission);
  // Whatever changed the records outside the engine is taken up once a second.
  GuestControlTaskRefresh(gc);
}

// Runs on alarm 2, once the old task has slid out. Bar and apple highlight start switched off, so
// a task with an empty label leaves both off.
void SwitchTask(GuestControl& gc) {
  gc.task = gc.nextTask;
  gc.taskHidden = true;
  gc.highlightApples = false;
  // The waits between tasks carry a null label: no word, no bar.
  const std::string& label = gc.task.label;
  if (!label.empty()) {
    gc.taskLabel = string_upper(label);
    // The label is measured in capitals, as it is drawn, and counts as at least 150 wide: a
    // 90-wide label still gets 150.
    gc.taskLabelWidth = std::max(
        150.0, gc.task.labelWidthKept ? gc.task.labelWidth : gfx::TextWidth(gc.taskLabel));
    gc.taskHidden = !gc.task.showProgress;
    gc.isGiftTask = gc.task.hasGift;
    const std::string& id = gc.task.ID;
    gc.highlightApples = id == "pick-apple" || id == "serve-more-apples";
    PlaySound("snd_swing", 0.1);
  }
  // Sets the flag both ways, so moving on to a task without apples also clears the old highlight.
  engine::GetWorld().Each<Item>([&](Item& item) {
    if (item.ID == "apple") item.highlight = gc.highlightApples;
  });
  // Lets TaskBarStep notice the next change of task; while this is true it starts no new handover.
  gc.taskCompleted = false;
}

void TaskBarStep(GuestControl& gc) {
  if (!gc.isOnboarding) return;
  // The stored record pointer may outlive its mission, so the bar stands still until a refresh
  // supplies a record that is listed.
  if (!MissionRecordListed(gc.missionRecord)) return;
  // Holds the whole bar, easing included; it keeps the last finished task in view for 60 frames
  // before the slide.
  if (gc.wait > 0) {
    --gc.wait;
    return;
  }
  if (gc.taskHide) {
    gc.yOffTask += (kBarHidden - gc.yOffTask) * 0.2;
    // Each frame covers a fifth of the remaining way, so 120 is approached but not reached. From
    // fully shown the offset goes 24, 43.2 and so on, and passes 118 on the 19th frame, within the
    // 30 frames that alarm 2 allows.
    if (gc.yOffTask > 118) {
      gc.taskHide = false;
      gc.taskHidden = true;
      // An empty nextTask means the mission has no active task left. This stops the bar and makes
      // later onboarding ticks return early.
      if (!gc.nextTask.exists) gc.isOnboarding = false;
    }
  } else if (StatRun("timePlayed") > 1) {
    const TaskView& active = gc.active;
    if (!active.exists) TaskViewFill(gc.nextTask, nullptr);
    else if (!SameTask(active, gc.nextTask)) gc.nextTask = active;
    if (active.exists) {
      // A new active task means the shown one is over: it is ticked off, slides out after alarm 3
      // and is replaced on alarm 2. Without the taskCompleted test alarm 3 would be set back to 30
      // every frame and would not run out. The very first task takes the same path, with the bar
      // still hidden.
      if (!SameTask(gc.nextTask, gc.task) && !gc.taskCompleted) {
        gc.taskCompleted = true;
        gc.alarm[3] = 30;
        gc.checkScale = 2.2;
        gc.taskBarTarget = 1;
      }
      if (gc.taskCompleted) {
        gc.taskBarTarget = 1;
      } else if (gc.task.exists) {
        // The shown task is the active one here: read its progress as it is now.
        const TaskView& now = active;
        const double goal = now.goal;
        if (goal != 0) {
          const double progress = now.progress;
          // A task's own progress wins when it is not 0; otherwise it is worked out, so value 3 of
          // goal 4 fills the bar to 0.75.
          gc.taskBarTarget = progress != 0 ? progress : now.value / goal;
        } else if (now.state == kTaskCompleted) {
          gc.taskBarTarget = 1;
        }
      }
      if (!gc.taskHidden) gc.yOffTask += (0 - gc.yOffTask) * 0.2;
    } else if (!gc.taskHide) {
      // No active task is left. No alarm is needed here: taskHide is set at once, but wait delays
      // the slide, after which the empty nextTask ends the onboarding.
      gc.taskCompleted = true;
      gc.checkScale = 2.2;
      gc.wait = 60;
      gc.taskBarTarget = 1;
      gc.taskHide = true;
      if (Character* chef = FirstChef()) PointToInterest(*chef, nullptr);
    }
  }
  gc.checkScale = reach(gc.checkScale, 1, 0.075);
  gc.taskBarFill = reach(gc.taskBarFill, gc.taskBarTarget, 0.1);
}

// The reveal runs on the step clock, so it also ends in runs that draw no frames.
void DiscoveryStep(GuestControl& gc) {
  // The reveal has three phases: hideTime opens the band over a silhouette, time shows the icon
  // with turning beams, and then the band closes. Both counters are spent in that order.
  if (!gc.discovery) return;
  DiscoveryInfo& d = *gc.discovery;
  d.scaleBump = reach(d.scaleBump, 0, 0.05);
  if (d.hideTime > 0) {
    d.bgScale = reach(d.bgScale, 1, 0.2);
    if (--d.hideTime == 0) {
      d.scaleBump = 0.5;
      PlaySound("snd_shimmer", 0.2);
    }
  } else if (d.time > 0) {
    --d.time;
    d.beamAngle += 1;
  } else {
    d.bgScale = reach(d.bgScale, 0, 0.2);
    // The test is for exactly 0, so reach has to land on its target. Here d refers into the
    // optional and must not be used after the reset.
    if (d.bgScale == 0) gc.discovery.reset();
  }
}

// Shared by OnDrawGui and DrawBoostList, so the boost column moves up exactly when the bar is
// drawn.
bool TaskBarShown(const GuestControl& gc) {
  return gc.isOnboarding && !gc.taskHidden && GameRunning() && !InSelectMode();
}

void DrawDiscovery(const DiscoveryInfo& d, double w, double h, bool portrait) {
  const double k = portrait ? 1.5 : 1;
  const double cx = w / 2, cy = h * 0.2;
  // Everything scales with bgScale, so the band opens from nothing to 200 high, or 300 in
  // portrait.
  const double band = 200 * k * d.bgScale;
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(0.5);
  gfx::DrawRect(0, cy - band / 2, w, cy + band / 2, false);
  gfx::SetAlpha(1);
  gfx::SetColor(gfx::kWhite);
  const double s = k * d.bgScale;
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  // Only the first two teases have a place, one on each side of the icon.
  for (std::size_t i = 0; i < d.teases.size() && i < 2; ++i) {
    const double tx = cx + (i == 0 ? -80 : 80) * k;
    gfx::DrawSpriteSilhouette(d.teases[i], 0, tx, cy, s * 0.8, s * 0.8, 0, kSilhouette, 1);
    gfx::DrawTextExt(tx, cy, "?", -1, -1, s, s);
  }
  if (d.hideTime > 0) {
    const double shake = 2 * Sin01();
    gfx::DrawSpriteSilhouette(d.icon, 0, cx + shake, cy, s, s, 10 * Sin01(), kSilhouette, 1);
  } else {
    DrawBeamsAt(d.beamAngle, cx, cy, s);
    const double pulse = s * (1 + d.scaleBump + 0.05 * Sin01());
    gfx::DrawSpriteExt(d.icon, 0, cx, cy, pulse, pulse, 0, gfx::kWhite, 1);
  }
  // Alignment is shared drawing state. DrawTaskBar sets no horizontal alignment itself and counts
  // on Left.
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

void DrawTaskBar(const GuestControl& gc, double w, double h, bool portrait) {
  // Half the panel's width: the minimum label width of 150 gives 74. The factors here and in the
  // track length below belong together, so that the track ends inside the panel.
  const double half = 0.36 * gc.taskLabelWidth + 20;
  const double cx = portrait ? w / 2 : half + 10;
  // At the hidden offset of 120 the panel's top lies below the screen edge in both layouts: 30
  // pixels in portrait, 55 in landscape.
  const double cy = h - (portrait ? kBarLiftPortrait : kBarLiftLandscape) + gc.yOffTask;
  gfx::SetColor(kPanel);
  gfx::DrawRoundRect(cx - half, cy - kBarHalfH, cx + half, cy + kBarHalfH, 14, false);
  gfx::SetColor(kOutline);
  gfx::DrawRoundRect(cx - half, cy - kBarHalfH, cx + half, cy + kBarHalfH, 14, true);
  const double ix = cx - half + 24;
  if (gc.isGiftTask) {
    const double s = 0.5 * gc.checkScale;
    gfx::DrawSpriteExt(kGift, 0, ix, cy, -s, s, 10 * Sin01(), gfx::kWhite, 1);
  } else {
    const double s = 0.4 * gc.checkScale;
    gfx::DrawSpriteExt(kCheckmark, 0, ix, cy, s, s, 0,
                       gc.taskCompleted ? gfx::kWhite : kCheckBrown, gc.taskCompleted ? 1 : 0.3);
  }
  const double tx = ix + 26;
  gfx::SetColor(kBrown);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::DrawTextExt(tx, cy - 8, gc.taskLabel, -1, -1, 0.45, 0.45);
  gfx::SetVAlign(gfx::VAlign::Top);
  const double len = 0.55 * gc.taskLabelWidth;
  gfx::SetColor(kOutline);
  gfx::DrawRect(tx, cy + 12, tx + len, cy + 18, false);
  gfx::SetColor(gfx::MakeColor(0x88, 0xAA, 0x00));
  // The clamp keeps the fill inside its track when a value exceeds its goal.
  gfx::DrawRect(tx, cy + 12, tx + len * std::clamp(gc.taskBarFill, 0.0, 1.0), cy + 18, false);
  gfx::SetColor(gfx::kWhite);
}

void DrawBoostList(const GuestControl& gc, double h, bool portrait) {
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(gfx::kWhite);
  // The lowest timer's text, outline included, stays inside the bottom edge.
  const double textBottom =
      kTimeDrop + (gfx::TextHeight("00:00") + 2 * kTextOutline) * kTimeScale + kTimeMargin;
  double lowest = portrait ? 60 : 35;
  // The bar reaches the left edge in landscape and, with a long label, in portrait too: the
  // column then starts above the bar's top, so no time sits on it.
  if (TaskBarShown(gc)) {
    const double barTop = (portrait ? kBarLiftPortrait : kBarLiftLandscape) + kBarHalfH;
    // The text's edge margin is taken off again because kBarGap replaces it. With a text height of
    // 40, textBottom is 36.4 and the column starts 130.4 above the edge in portrait, 105.4 in
    // landscape.
    lowest = std::max(portrait ? lowest : 100.0, barTop + kBarGap + textBottom - kTimeMargin);
  }
  double y = h - std::max(lowest, textBottom);
  // The first boost sits lowest and each further one 55 higher. One without an icon still shows
  // its disc and time.
  for (const ListedBoost& entry : gc.boosts) {
    gfx::DrawSpriteExt(kBoostBg, 0, 30, y, 1, 1, 0, gfx::kWhite, 1);
    if (!entry.icon.Empty())
      gfx::DrawSpriteExt(entry.icon, 0, 30, y, 0.7, 0.7, 0, gfx::kWhite, 1);
    gfx::DrawTextExt(30, y + kTimeDrop, entry.timeStr, -1, -1, kTimeScale, kTimeScale);
    y -= 55;
  }
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

}  // namespace

void GuestControl::OnCreate() {
  // The bar's copy of the active task follows the engine's notices.
  NoticeListen(&GuestControlHearNotice);
  depth = -999999;
  alarm[0] = kTick;
  alarm[1] = 60;
  TextStyleBase();
}

void GuestControl::OnAlarm(int n) {
  switch (n) {
    case 0:
      OnboardingTick(*this);
      // Set again even when the tick returned early, so the onboarding goes on by itself once a
      // chef is playing.
      alarm[0] = kTick;
      break;
    case 1: {
      // A check that falls while the game is not running is skipped, not saved up; the alarm is
      // set again either way.
      if (GameRunning()) SpawnGuestIfNeeded();
      static constexpr int kGaps[] = {240, 480, 360};
      alarm[1] = kGaps[R(0, 2)];
      break;
    }
    case 2:
      SwitchTask(*this);
      break;
    case 3:
      taskHide = true;
      alarm[2] = 30;
      break;
    default:
      break;
  }
}

void GuestControl::OnEndStep() {
  TaskBarStep(*this);
  DiscoveryStep(*this);
}

void GuestControl::OnDrawGui() {
  const gfx::ViewState& v = gfx::View();
  const bool portrait = IsPortrait();
  if (discovery) DrawDiscovery(*discovery, v.guiW, v.guiH, portrait);
  if (TaskBarShown(*this)) DrawTaskBar(*this, v.guiW, v.guiH, portrait);
  if (GameRunning() && !InSelectMode()) DrawBoostList(*this, v.guiH, portrait);
}

void GuestControl::DumpFields(Json& out) const {
  out["spawnAlarm"] = alarm[1];
  out["needsVipSpawn"] = needsVipSpawn;
  out["guests"] = GuestsCount();
  out["guestsSpawned"] = StatRun("guestsSpawned");
  out["isOnboarding"] = isOnboarding;
  out["taskHidden"] = taskHidden;
  out["discovery"] = discovery.has_value();
  out["boosts"] = boosts.size();
  out["taskCompleted"] = taskCompleted;
  out["taskLabel"] = taskLabel;
  out["shownTask"] = task.exists ? Json(task.index) : Json(nullptr);
  if (const MissionRecord* m = GuestControlMission(*this)) {
    out["mission"] = {{"ID", m->ID.get()}, {"state", m->state.getInt()}, {"total", m->total.getInt()}};
    if (const TaskRecord* t = MissionGetActiveTask(*m))
      out["activeTask"] = {{"ID", t->ID.get()},       {"index", t->index.getInt()},
                           {"type", t->type.getInt()},   {"key", t->KeyJson()},
                           {"value", t->value.get()}, {"goal", t->goal.get()},
                           {"progress", t->progress.get()}};
    else
      out["activeTask"] = nullptr;
  }
  const engine::Instance* chef = GameGetPlayer(0);
  out["pointOfInterest"] =
      chef && chef->IsA<Character>()
          ? InterestDump(static_cast<const Character*>(chef)->pointOfInterest.Get())
          : Json(nullptr);
}

// Null until the onboarding has an ID. The record is found anew on each call, so callers need not
// keep a pointer across changes to the list.
MissionRecord* GuestControlMission(const GuestControl& gc) {
  return gc.onboarding.empty() ? nullptr : MissionGetById(gc.onboarding);
}

void GuestControlTaskRefresh(GuestControl& gc) {
  MissionRecord* mission = GuestControlMission(gc);
  gc.missionRecord = mission;
  TaskViewFill(gc.active, mission ? MissionGetActiveTask(*mission) : nullptr);
}

void GuestControlHearNotice(const Notice& notice) {
  if (notice.kind != NoticeKind::kTaskChanged && notice.kind != NoticeKind::kTaskCompleted &&
      notice.kind != NoticeKind::kMissionDone)
    return;
  GuestControl* gc = GetGuestControl();
  // Notices of other missions are ignored. A matching one refreshes the copy at once instead of at
  // the next tick.
  if (gc && notice.key && *notice.key == gc->onboarding) GuestControlTaskRefresh(*gc);
}

GuestControl* GetGuestControl() { return engine::GetWorld().First<GuestControl>(); }

GuestControl* GuestControlCreate() {
  engine::Instance* game = GetGame();
  GuestControl* gc = engine::GetWorld().Create<GuestControl>(game ? game->x : 0, game ? game->y : 0);
  // A reveal raised before the controller existed is shown by it.
  if (SpareDiscovery()) {
    // A moved-from optional still counts as filled, so the spare is reset too; otherwise the next
    // controller would take up a hollow reveal.
    gc->discovery = std::move(SpareDiscovery());
    SpareDiscovery().reset();
  }
  return gc;
}

void SpawnGuestIfNeeded() {
  const Camera* cam = GetCamera();
  const double bottom = cam ? cam->gameBottom : 4096;
  Station* entrance = GuestChooseInputStation(nullptr, 2, "entrance");
  if (entrance) SpawnGuest(entrance->x + (R(0, 1) == 0 ? 200 : -200), bottom);
  Station* stand = StationFindById("stand");
  // Counted after the entrance customer was sent, so that one is included. A full entrance also
  // counts as a crowd, and then a shopper comes one time in three.
  const bool crowd = GuestsCount() > 2 || !entrance;
  if (crowd && R(0, 2) == 0 && stand) {
    // SpawnGuest leaves the goal at the entrance, so the shop goal can only be set after it
    // returns.
    if (Guest* shopper = SpawnGuest(stand->x + (R(0, 1) == 0 ? 400 : -400), bottom))
      shopper->goalIndex = kGoalShop;
  }
}

// The reference belongs to the current controller or to the spare, so fetch it again after a
// controller is made or removed.
std::optional<DiscoveryInfo>& GuestControlDiscovery() {
  GuestControl* gc = GetGuestControl();
  return gc ? gc->discovery : SpareDiscovery();
}

bool GuestControlHighlightApples() {
  const GuestControl* gc = GetGuestControl();
  return gc && gc->highlightApples;
}

void GuestControlClearBoosts() {
  // Emptied in place every second: a new array is a new container.
  if (GuestControl* gc = GetGuestControl()) gc->boosts.clear();
}
