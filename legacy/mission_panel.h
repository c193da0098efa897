#pragma once
// The earlier game's mission panel: a column at the right edge of the screen with one bar per
// running mission (its title and its reward or a to-do mark). A press on a bar unfolds the
// mission's next tasks, each as "label (value/goal)". When the mission's last task is done a
// check mark drops onto the bar with a thud and the bar leaves 150 frames later.
//
// The panel shows, never owns: the missions stay in Config.missions and the task engine's
// notices tell the panel what moved (a count lights its line up, a completion moves the list
// on, the end of the list completes the bar). What a bar and a line show is copied out of the
// records when a notice comes, so no frame reads a record.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/stats.h"
#include "ui/element.h"

class MissionItem;
class TaskItem;

// Layout of the column, in GUI pixels.
inline constexpr double kMissionColumnIn = -180;    // the bars' centre, from the right edge
inline constexpr double kMissionColumnOut = 256;    // where a closing column is gone
inline constexpr double kMissionColumnTop = 128;    // the first bar's centre below the top
inline constexpr double kMissionGap = 10;
inline constexpr double kMissionHideSlide = 400;    // a hiding bar's offset: off the screen
inline constexpr int kMissionLeaveFrames = 150;     // from the check mark's landing to leaving
inline constexpr int kTaskLightUpFrames = 60;       // a line stays yellow after its count moved
inline constexpr int kMissionTasksShown = 3;        // lines an unfolded bar lists at most

class MissionControl : public engine::Instance {
  FD_KIND(MissionControl, engine::Instance)

 public:
  std::vector<engine::Ref<MissionItem>> items;  // top to bottom
  bool hide = false;
  double xOff = 0;  // the column's offset from the right edge of the GUI

  void OnCreate() override;
  void OnEndStep() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

class MissionItem : public UiElement {
  FD_KIND(MissionItem, UiElement)

 public:
  // What the bar shows of its mission, copied from the record.
  std::string missionId;
  std::string missionTitle;
  engine::gfx::SpriteHandle icon;  // the first reward's; none names no sprite
  int iconIndex = 0;
  double iconScaleMod = 1;
  bool hasReward = false;
  int rewardType = 0;
  std::string rewardText;  // a coin reward's amount
  std::string progressText;  // "done/total" of its tasks, shown when it has no reward

  std::vector<engine::Ref<TaskItem>> items;
  double contentHeight = 0;  // the unfolded task list
  double paddBottom = 0;
  bool completed = false;
  double checkScale = 1.5;
  bool checkInPlace = false;
  bool destroyReady = false;
  double yTarget = 0;
  double xOff = 0;
  double xOffHide = kMissionHideSlide;
  bool expanded = false;
  bool tempHide = false;  // hidden for one end step (an open item sheet sets it every frame)

  void OnCreate() override;
  void OnEndStep() override;
  void OnDestroy() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

class TaskItem : public UiElement {
  FD_KIND(TaskItem, UiElement)

 public:
  // What the line shows of its task, copied from the record.
  std::string missionId;
  int taskIndex = -1;  // the task's place in its mission; -1: no task, nothing drawn
  std::string label;
  double value = 0, goal = 0;
  bool done = false;
  std::string text;  // "label (value/goal)"
  int lightUp = 0;   // frames of highlight left

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// Fills the panel's column: one bar per mission of Config.missions that is running or done
// (the restaurant's tutorial, the current daily), in list order.
void MissionItemsReload(MissionControl& panel);
// The panel, made when none is showing.
MissionControl* MissionPanelShow();
// Every panel closes (the end of a game).
void MissionControlsHide();
// Every bar stays out of the way for this frame (an open item sheet).
void MissionItemsTempHide();
// Copies the task's record into its line again; false when the record is gone.
bool TaskItemRefresh(TaskItem& line);
// The line's text for a task: "label (3/5)".
std::string TaskItemText(const std::string& label, double value, double goal);
// The task engine's notices: counts light lines up, completions move a bar's list on, the
// end of a list completes its bar.
void MissionPanelHearNotice(const Notice& notice);
