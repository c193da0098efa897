/*
 * Draws a column of mission bars at the right edge of the GUI and keeps it in step with the
 * mission records. The panel slides the column and stacks the bars by setting each one's target
 * height, while a bar eases towards that target, places its own lines and runs its check mark.
 * Records are copied into bars and lines on a reload or a notice, and the end steps and draws work
 * from those copies. Notices find bars by mission id, and a finished bar flags itself with
 * destroyReady so that the panel's next pass removes it and closes the gap.
 */
#include "legacy/mission_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "legacy/dailies.h"
#include "progress/onboarding.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kExpand("sprite_icon_expand");
const gfx::SpriteHandle kCheckmark("sprite_checkmark");
const gfx::SpriteHandle kBubble("sprite_bubble_mission");
const gfx::SpriteHandle kItemBgs("sprite_shop_item_bgs");

// The colour value keeps red in its low byte, so #88AA00 is written 0x00AA88, the reverse of the
// usual web order.
constexpr gfx::Color kGreen = 0x00AA88;     // #88AA00
constexpr gfx::Color kYellow = 0x2AD4FF;    // #FFD42A
// A done line's text: the bar's green lightened, to read on the darkened list.
constexpr gfx::Color kDoneText = 0x8CF0B4;  // #B4F08C
constexpr int kOutlineBrown = 0x154162;     // #624115

// A bar: 300 wide, its drawn band 44 high about its centre.
constexpr double kBarWidth = 300, kBarHeight = 64, kBandHalf = 22;
constexpr double kBarRadius = 14;
constexpr double kIconFromLeft = 34;
constexpr int kBgDone = 0, kBgOpen = 2;  // frames of the shop-item discs
constexpr double kTitleFromLeft = 72;
constexpr double kTitleScale = 0.5;
constexpr double kExpandFromRight = 24;
// The unfolded list: lines start 64 below the bar's top; its first 32 px are the band's.
constexpr double kListStart = 64, kListBase = 32;
constexpr double kLineGap = 10;
// A line: 280 wide, its bubble 42 right of the bar's left end, its text wrapped at 220.
constexpr double kLineWidth = 280, kLineFromBarLeft = 20;
constexpr double kBubbleFromLeft = 22, kTextFromLeft = 48;
constexpr double kLineScale = 0.42, kLineSep = 68, kLineWrap = 220;
constexpr double kLineMinHeight = 30;
// The check mark shrinks onto the bar's icon.
constexpr double kCheckFrom = 1.5, kCheckTo = 0.65, kCheckStep = 0.1;
constexpr double kEase = 0.1, kRiseEase = 0.15;
constexpr double kColumnStep = 10;
constexpr double kLeftWithin = 20;  // a hiding completed bar this close to its hide offset goes

engine::World& W() { return engine::GetWorld(); }

double GuiRight() { return gfx::View().guiW; }

bool IsDaily(const std::string& id) { return id == MISSION_DAILY; }

// The first labelled task not done yet, and the ones after it; all done: the last few.
std::vector<int> ShownTasks(const MissionRecord& mission) {
  // Holds indices into mission.tasks, while first and from count places among the labelled tasks
  // alone. The window is pulled back to stay full near the end: with 5 labelled tasks and the
  // first open one at place 3, from is min(3, 2) = 2, so places 2, 3 and 4 show and a done task
  // leads the list.
  std::vector<int> labelled;
  const std::vector<TaskRecord>& tasks = mission.tasks;
  int first = -1;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const TaskRecord& t = tasks[i];
    if (t.label.get().empty()) continue;
    if (first < 0 && t.state.getInt(-1) != kTaskCompleted)
      first = static_cast<int>(labelled.size());
    labelled.push_back(static_cast<int>(i));
  }
  const int n = static_cast<int>(labelled.size());
  const int shown = std::min(n, kMissionTasksShown);
  const int from = first < 0 ? n - shown : std::min(first, n - shown);
  return {labelled.begin() + from, labelled.begin() + from + shown};
}

bool MissionAllDone(const MissionRecord& mission) {
  if (mission.state.getInt() == kMissionCompleted) return true;
  const std::vector<TaskRecord>& tasks = mission.tasks;
  // std::all_of is true for an empty range, so without this test a mission with no tasks would
  // count as done at once.
  if (tasks.empty()) return false;
  return std::all_of(tasks.begin(), tasks.end(), [](const TaskRecord& t) {
    return t.state.getInt(-1) == kTaskCompleted;
  });
}

void DestroyLines(MissionItem& bar) {
  // A line may already be gone, in which case its ref gives null and is just dropped. A bar owns
  // its lines, so this runs both before a rebuild and when the bar is destroyed.
  for (auto& ref : bar.items)
    if (TaskItem* line = ref.Get()) W().Destroy(line);
  bar.items.clear();
}

// The bar's lines made anew for the tasks it now shows.
void BuildLines(MissionItem& bar, const MissionRecord& mission) {
  DestroyLines(bar);
  for (int index : ShownTasks(mission)) {
    // The bar's position is only a starting point, as the bar's next end step sets the line's real
    // place. The refresh below gives the line its text and the height that this layout needs.
    auto* line = W().Create<TaskItem>(bar.x, bar.y);
    line->missionId = bar.missionId;
    line->taskIndex = index;
    line->visible = bar.expanded;
    TaskItemRefresh(*line);
    bar.items.emplace_back(line);
  }
}

// "done/total" of the mission's tasks; nothing for a mission without tasks.
void CopyProgress(MissionItem& bar, const MissionRecord& mission) {
  // Unlabelled tasks count here although they get no line, so a bar can read "2/5" while its list
  // has fewer than five tasks to show.
  const std::vector<TaskRecord>& tasks = mission.tasks;
  bar.progressText.clear();
  if (tasks.empty()) return;
  const auto done = std::count_if(tasks.begin(), tasks.end(), [](const TaskRecord& t) {
    return t.state.getInt(-1) == kTaskCompleted;
  });
  bar.progressText = std::to_string(done) + "/" + std::to_string(tasks.size());
}

// Title, icon and reward as the bar shows them.
void CopyMission(MissionItem& bar, const MissionRecord& mission) {
  bar.missionId = mission.ID.get();
  // The stored index starts at 0 and the title counts from 1, so index 0 reads as day 1.
  bar.missionTitle = IsDaily(bar.missionId) ? _s("label_day_X", mission.index.getInt() + 1)
                                            : mission.title.get();
  const std::string& iconName = mission.iconName.get();
  bar.icon = iconName.empty() ? gfx::SpriteHandle() : gfx::SpriteHandle::Named(iconName);
  bar.iconIndex = mission.iconIndex.getInt();
  bar.iconScaleMod = mission.iconScaleMod.get(1);
  const Json* rewards = mission.Rewards();
  bar.hasReward = rewards && !rewards->empty();
  if (bar.hasReward) {
    // Only the first reward is shown. A value that is not a number leaves the text empty, and the
    // draw then leaves the amount out.
    const Json& r = rewards->front();
    bar.rewardType = TaskInt(r, "type");
    const Json* v = engine::JsonFind(r, "value");
    bar.rewardText = v && v->is_number() ? std::to_string(std::lround(v->get<double>())) : "";
  }
  bar.completed = MissionAllDone(mission);
  CopyProgress(bar, mission);
}

// The matching bars are gathered before f runs, because f may create and destroy lines, and that
// must not happen in the middle of the walk over the world's instances.
template <typename F>
void EachBarOf(const std::string& id, F&& f) {
  std::vector<MissionItem*> bars;
  W().Each<MissionItem>([&](MissionItem& bar) {
    if (bar.missionId == id) bars.push_back(&bar);
  });
  for (MissionItem* bar : bars) f(*bar);
}

std::string Count(double v) {
  // The small nudge keeps a sum such as 2.9999999999 from showing as 2 when it stands for 3.
  // Negative counts show as 0.
  const double whole = std::floor(v + 1e-9);
  return std::to_string(static_cast<long long>(std::max(0.0, whole)));
}

}  // namespace

// ---------------------------------------------------------------- MissionControl

void MissionControl::OnCreate() {
  // A missing config counts as "show". With showMission off the panel exists but has no bars, and
  // it stays because it closes itself only after having had some.
  const Config* c = GetConfig();
  if (!c || c->showMission) MissionItemsReload(*this);
}

void MissionControl::OnEndStep() {
  if (!hide) {
    // Moves 10 px a frame and clamps at the resting offset, so the slide from 0 to -180 takes 18
    // frames and then holds still. Either side of the target works.
    xOff = xOff > kMissionColumnIn ? std::max(kMissionColumnIn, xOff - kColumnStep)
                                   : std::min(kMissionColumnIn, xOff + kColumnStep);
  } else {
    xOff += (kMissionColumnOut - xOff) * kEase;
    // The easing covers a tenth of the remaining way each frame and would creep towards the end
    // point, so 6 px short counts as arrived. From -180 that takes about 41 frames.
    if (xOff > kMissionColumnOut - 6) {
      W().Destroy(this);
      return;
    }
  }
  const double column = GuiRight() + xOff;
  double y = kMissionColumnTop;
  // The bars still here close up in place: no list is made anew each frame.
  const bool hadBars = !items.empty();
  std::size_t kept = 0;
  for (auto& ref : items) {
    MissionItem* bar = ref.Get();
    if (!bar) continue;
    // Removed before it is given a place, so the next bar takes over this y and rises into the
    // gap.
    if (bar->destroyReady) {
      W().Destroy(bar);
      continue;
    }
    bar->x = column + bar->xOff;
    bar->yTarget = y;
    // A folded bar takes 64 + 32 + 10 = 106 px, so the first two centres sit at 128 and 234. An
    // unfolded bar pushes the ones below it down by the height of its lines.
    y += bar->height + bar->contentHeight + kMissionGap;
    // Compacts the list in place: kept never runs ahead of the entry being read, so no unread ref
    // is overwritten. The erase below cuts off the leftover tail.
    items[kept++] = ref;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  // Once the last bar has left there is nothing to show.
  if (kept == 0 && hadBars) hide = true;
}

// Its own bars only: a panel shown again while this one slides out keeps its new ones.
void MissionControl::OnDestroy() {
  for (auto& ref : items)
    if (MissionItem* bar = ref.Get()) W().Destroy(bar);
}

void MissionControl::DumpFields(engine::Json& out) const {
  out["hide"] = hide;
  out["xOff"] = xOff;
  out["items"] = static_cast<int>(std::count_if(items.begin(), items.end(),
                                                [](const auto& r) { return !r.Empty(); }));
}

// ---------------------------------------------------------------- MissionItem

void MissionItem::OnCreate() {
  UiElement::OnCreate();
  ID = "btnMission";
  isGuiElement = true;
  height = kBarHeight;
  width = kBarWidth;
  // The input loop hands presses on only while some element is active.
  active = true;
  group = -1;
  focusable = false;
  interactive = true;
  // A new bar starts at rest; it moves only once the panel gives it another target.
  yTarget = y;
  callback = [](UiElement& e) {
    auto& bar = static_cast<MissionItem&>(e);
    // A bar on its way out ignores the toggle, so it cannot unfold while sliding off.
    if (bar.hide || bar.tempHide) return;
    bar.expanded = !bar.expanded;
  };
}

void MissionItem::OnEndStep() {
  UiElement::OnEndStep();
  // The base step may have ended this bar, and nothing below may then touch it.
  if (!Exists()) return;
  contentHeight = kListBase;
  double lineTop = top + kListStart;
  for (auto& ref : items) {
    TaskItem* line = ref.Get();
    if (!line) continue;
    // Placed folded too, so a line unfolds where it is drawn.
    line->visible = expanded;
    line->x = left + kLineFromBarLeft + line->width / 2;
    line->y = lineTop + line->height / 2;
    lineTop += line->height + kLineGap;
    if (expanded) contentHeight += line->height + kLineGap;
  }
  y += (yTarget - y) * kRiseEase;
  const bool out = hide || tempHide;
  if (out) {
    xOff += (xOffHide - xOff) * kEase;
    // Only a completed bar is given up once it is off the screen; an open one waits there and
    // slides back when nothing hides it. Easing from 0 to 400 gets within 20 px after 29 frames.
    if (completed && std::abs(xOffHide - xOff) < kLeftWithin) destroyReady = true;
  } else {
    xOff += (0 - xOff) * kEase;
  }
  // A bar on its way out takes no press: the press goes to what lies under it.
  interactive = !out;
  // Cleared after use, so whoever wants the bars out of the way has to ask again every frame. The
  // lasting flag is hide.
  tempHide = false;
  // The scale falls from 1.5 by 0.1 a step and is clamped at 0.65, landing on the ninth step.
  // checkInPlace makes the sound and the leave timer happen once. A bar loaded from an already
  // finished mission goes through the same landing.
  if (completed && !checkInPlace) {
    checkScale = std::max(kCheckTo, checkScale - kCheckStep);
    if (checkScale <= kCheckTo) {
      checkInPlace = true;
      PlaySound("snd_punch", 0.2);
      hideIn = kMissionLeaveFrames;
    }
  }
}

void MissionItem::OnDestroy() { DestroyLines(*this); }

void MissionItem::OnDrawEnd() {
  if (!InDrawPass() || !visible || missionId.empty()) return;
  const double alpha = gfx::GetAlpha();
  const double l = x - width / 2, r = x + width / 2;
  // Drawn before the band, which then covers the top of this backdrop. It starts at the bar's
  // centre, so contentHeight has to include the band's 32 px.
  if (expanded) {
    gfx::SetColor(gfx::kBlack);
    gfx::SetAlpha(0.4 * alpha);
    gfx::DrawRoundRect(l, y, r, y + contentHeight, kBarRadius, false);
  }
  const double s = 1 + bump;
  const double hh = kBandHalf * s;
  gfx::SetColor(kGreen);
  gfx::SetAlpha(0.6 * alpha);
  gfx::DrawRoundRect(l, y - hh, r, y + hh, kBarRadius, false);
  gfx::SetAlpha(alpha);
  gfx::SetColor(gfx::MakeColor(0x4D, 0x30, 0x1B));
  gfx::DrawRoundRect(l, y - hh, r, y + hh, kBarRadius, true);
  gfx::SetColor(gfx::kWhite);
  gfx::DrawSpriteExt(kExpand, 0, r - kExpandFromRight, y, 1, expanded ? -1 : 1, 0, gfx::kWhite,
                     alpha);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  draw_stroked(l + kTitleFromLeft, y, missionTitle, kTitleScale);
  const double ix = l + kIconFromLeft;
  // The disc turns green under the check mark.
  gfx::DrawSpriteExt(kItemBgs, completed ? kBgDone : kBgOpen, ix, y, 0.5, 0.5, 0, gfx::kWhite,
                     alpha);
  // One thing fills the disc, in this order: the check mark, the reward's icon, the progress
  // count. An item-set reward or one without an icon falls through to the count.
  if (completed) {
    gfx::DrawSpriteExt(kCheckmark, 0, ix, y, 0.5 * checkScale, 0.5 * checkScale, 0, gfx::kWhite,
                       alpha);
  } else if (hasReward && rewardType != kRewardItemSet && !icon.Empty()) {
    const double is = 0.5 * iconScaleMod;
    gfx::DrawSpriteExt(icon, iconIndex, ix, y, is, is, 0, gfx::kWhite, alpha);
    if (rewardType == kRewardCoins && !rewardText.empty()) {
      gfx::SetHAlign(gfx::HAlign::Center);
      gfx::SetColor(kYellow);
      draw_stroked(ix, y + 20, rewardText, 0.4);
    }
  } else if (!progressText.empty()) {
    // Nothing to win: how far the mission has come.
    gfx::SetHAlign(gfx::HAlign::Center);
    draw_stroked(ix, y, progressText, 0.32);
  }
  // Alignment and colour are shared drawing state, so they are put back for whatever draws next.
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(gfx::kWhite);
}

void MissionItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["mission"] = missionId;
  out["title"] = missionTitle;
  out["expanded"] = expanded;
  out["completed"] = completed;
  out["checkScale"] = checkScale;
  out["checkInPlace"] = checkInPlace;
  out["hideIn"] = hideIn;
  out["destroyReady"] = destroyReady;
  out["xOff"] = xOff;
  out["contentHeight"] = contentHeight;
  out["progress"] = progressText;
  out["tasks"] = static_cast<int>(items.size());
}

// ---------------------------------------------------------------- TaskItem

void TaskItem::OnCreate() {
  UiElement::OnCreate();
  ID = "taskItem";
  isGuiElement = true;
  // A provisional height; a successful refresh replaces it with the measured height of the text.
  height = 48;
  width = kLineWidth;
  active = false;
  depth = -9999;
  group = -1;
  focusable = false;
  interactive = false;
}

void TaskItem::OnEndStep() {
  UiElement::OnEndStep();
  if (lightUp > 0) --lightUp;
}

void TaskItem::OnDrawEnd() {
  if (!InDrawPass() || !visible || taskIndex < 0) return;
  const double l = x - width / 2, t = y - height / 2;
  gfx::DrawSpriteExt(kBubble, 0, l + kBubbleFromLeft, y, 0.5, 0.5, 0,
                     done ? kGreen : gfx::kWhite, 1);
  // Done outranks the highlight, so a finished line keeps its light green even while lightUp is
  // running.
  gfx::SetColor(done ? kDoneText : lightUp > 0 ? kYellow : gfx::kWhite);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
  // The wrap width is given in unscaled text units: 220 / 0.42 is about 524, which comes out 220
  // px wide once drawn.
  draw_stroked_ext(l + kTextFromLeft, t, text, kLineScale, kOutlineBrown, kLineSep,
                   kLineWrap / kLineScale);
  gfx::SetColor(gfx::kWhite);
}

void TaskItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["mission"] = missionId;
  out["task"] = taskIndex;
  out["text"] = text;
  out["done"] = done;
  out["lightUp"] = lightUp;
}

// ---------------------------------------------------------------- the column

std::string TaskItemText(const std::string& label, double value, double goal) {
  // Written as a negation so that a NaN goal also gives the bare label. Below, the value is capped
  // at the goal, so 7 of 5 reads "(5/5)".
  if (!(goal > 0)) return label;
  return label + " (" + Count(std::min(value, goal)) + "/" + Count(goal) + ")";
}

bool TaskItemRefresh(TaskItem& line) {
  MissionRecord* m = MissionById(line.missionId);
  const TaskRecord* task = m ? MissionTaskAt(*m, line.taskIndex) : nullptr;
  // With the mission or task gone, the line keeps what it last showed.
  if (!task) return false;
  line.label = task->label.get();
  line.goal = task->goal.get();
  line.done = task->state.getInt(-1) == kTaskCompleted;
  // A task done by its alternative, or by a rule that counts nothing, shows as reached.
  line.value = line.done ? line.goal : task->value.get();
  line.text = TaskItemText(line.label, line.value, line.goal);
  // Measured with the same wrap and separation as the draw, then scaled. If the two differ, the
  // lines in the list overlap or gape.
  line.height = std::max(kLineMinHeight, gfx::TextHeight(line.text, -1, kLineSep,
                                                         kLineWrap / kLineScale) * kLineScale);
  return true;
}

void MissionItemsReload(MissionControl& panel) {
  // The old bars go first, and each takes its lines with it, so a reload never leaves two bars for
  // one mission in this panel.
  for (auto& ref : panel.items)
    if (MissionItem* bar = ref.Get()) W().Destroy(bar);
  panel.items.clear();
  const double column = GuiRight() + panel.xOff;
  double y = kMissionColumnTop;
  for (const MissionRecord& m : MissionsGet()) {
    if (!m.object || m.ID.get().empty()) continue;
    // A daily that waits for its day is not running yet.
    if (m.state.getInt() == kMissionWaiting) continue;
    auto* bar = W().Create<MissionItem>(column, y);
    CopyMission(*bar, m);
    BuildLines(*bar, m);
    panel.items.emplace_back(bar);
    // Matches the panel's own spacing for folded bars, so new bars are created at their targets
    // and do not drift on the first frames.
    y += bar->height + kListBase + kMissionGap;
  }
}

MissionControl* MissionPanelShow() {
  // A panel that is sliding out is not reused, since its hide flag stays set and it will destroy
  // itself. A new one is made and fills itself on creation.
  if (MissionControl* shown = W().First<MissionControl>(); shown && !shown->hide) return shown;
  return W().Create<MissionControl>(0, 0);
}

void MissionControlsHide() {
  W().Each<MissionControl>([](MissionControl& p) { p.hide = true; });
}

void MissionItemsTempHide() {
  W().Each<MissionItem>([](MissionItem& bar) { bar.tempHide = true; });
}

void MissionPanelHearNotice(const Notice& notice) {
  if (!notice.key) return;
  // For task notices the amount carries the task's index in its mission, not a count.
  const int index = static_cast<int>(notice.amount);
  switch (notice.kind) {
    case NoticeKind::kTaskChanged:
      EachBarOf(*notice.key, [&](MissionItem& bar) {
        for (auto& ref : bar.items)
          if (TaskItem* line = ref.Get(); line && line->taskIndex == index) {
            // The old value is kept for comparison, so a notice that leaves the count where it was
            // does not light the line up.
            const double before = line->value;
            TaskItemRefresh(*line);
            if (line->value != before) line->lightUp = kTaskLightUpFrames;
          }
      });
      break;
    case NoticeKind::kTaskCompleted:
      EachBarOf(*notice.key, [&](MissionItem& bar) {
        const MissionRecord* m = MissionById(bar.missionId);
        if (!m) return;
        // The old lines are destroyed here, so the loop below has to look at the new ones. The
        // completed task may not be among them: with labelled tasks 0 to 4, finishing task 0
        // leaves 1, 2 and 3.
        BuildLines(bar, *m);
        CopyProgress(bar, *m);
        for (auto& ref : bar.items)
          if (TaskItem* line = ref.Get(); line && line->taskIndex == index)
            line->lightUp = kTaskLightUpFrames;
      });
      break;
    case NoticeKind::kMissionDone:
      EachBarOf(*notice.key, [](MissionItem& bar) {
        // A repeated notice must not restart the check mark or its timer. The fields set below
        // only arm the animation, which the bar's end step then runs.
        if (bar.completed) return;
        bar.completed = true;
        bar.checkScale = kCheckFrom;
        bar.checkInPlace = false;
        Log("MISSION PANEL: " + bar.missionId + " done");
      });
      break;
    default:
      break;
  }
}
