#pragma once
// The statistics panel: a titled column of stat rows sliding in from the right, where a value
// that beats the best so far lights a star, one row after another.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "ui/panel.h"

class UiElement;

// The run stat of the time the tenth wave took.
inline constexpr const char* STAT_WAVE_10_TIME = "wave10Time";

class MenuStatsItem : public engine::Instance {
  FD_KIND(MenuStatsItem, engine::Instance)

 public:
  engine::Json value = 0;  // the number, or its text
  std::string label;
  std::string unit;
  double width = 300, height = 70;
  double scale = 0.8;
  bool compared = false;
  bool better = false;
  bool star = false;
  double starBounce = 0;
  int starDelay = 0;
  engine::Ref<Menu> menu;

  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
  // The caption's scale; the panel gives its rows one scale, the smallest that fits them all.
  double labelScale = 0.76;

  // The value and its unit as the row shows them.
  std::string ValueText() const;
  // The largest caption scale (up to the usual one) that leaves the value its room.
  double LabelFitScale() { return Fitted().labelScale; }

 private:
  // The texts and their scales as last fitted into the row, redone when they change.
  struct Fit {
    engine::Json value;
    std::string unit, label, text;
    double width = -1;
    double labelScale = 0.76, valueScale = 0.96;
  } fit_;
  const Fit& Fitted();
};

class MenuStats : public Menu {
  FD_KIND(MenuStats, Menu)

 public:
  double top = 0;  // the title bar's top edge
  engine::Ref<engine::Instance> shareBtn;
  double topPadd = 200;
  double height = 0;  // the rows' column
  // The rows, in order; a row is no interface element of its own.
  std::vector<engine::Ref<MenuStatsItem>> rows;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(engine::Json& out) const override;
};

// Closes the statistics panels, gives the focus to the button alone and opens an empty panel.
// The button's value names a mode, which is not used.
MenuStats* MenuShowStats(UiElement* button);
void MenuHideStats();
// A row of the panel for the key of the record. An absent label is the key's name.
MenuStatsItem* MenuAddStatsItem(MenuStats& panel, const engine::Json& stats,
                                const std::string& key, bool compared = false,
                                std::optional<std::string> label = std::nullopt,
                                bool lowerIsBetter = false);
