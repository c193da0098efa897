#pragma once
// The custom-mode editor's settings rows: each row writes its value into the custom game's
// settings (Game.custom), which are kept in the data file, and explains two special values in
// the info bar (no enemies spawning; an invulnerable player).
#include <string>

#include "engine/io/json.h"
#include "ui/widgets.h"

using Json = engine::Json;

// Row IDs of the editor that are not settings names.
inline constexpr const char* kModEnemyPicker = "17";  // a grid of enemies to pick
inline constexpr const char* kModStartButton = "18";

// A changed row, as the editor's widgets report it.
struct ModChange {
  std::string ID;
  int value = 0;
  double valueMod = 1;
  int valueMax = 0;
  Json items = Json::array();  // the enemy picker's entries ({"itemId", "keySelected"})
  int count = 0;               // ... and how many of them count
};

// Applies the change to Game.custom (made ready first).
void ModWidgetValueChanged(const ModChange& change);

// A row with arrows that steps a number from valueMin to valueMax; the stored value is that
// number times valueMod.
class ModWidget : public WidgetSelect {
  FD_KIND(ModWidget, WidgetSelect)

 public:
  int valueMin = 0, valueMax = 0;
  double valueMod = 1;

  void OnCreate() override;
  void OptionStep(int step) override;
  void DumpFields(Json& out) const override;
  // The number the row shows now.
  int Number() const { return valueMin + value; }
  // Fills the options and picks the one the stored value stands for.
  void Setup(const std::string& modId, const std::string& caption, int min, int max, double mod,
             int fallback);
  void Changed();
};

// The editor's rows on a panel at the left, or the panel away again when it shows.
void ModWidgetsShow();
