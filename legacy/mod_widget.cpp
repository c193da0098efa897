/*
 * Moves numbers between the custom game's settings record and a panel of arrow rows.
 * ModWidgetsShow builds the panel and calls Setup on each row, which reads the stored setting and
 * picks the matching option. A changed row goes through Changed, which packs it into a ModChange,
 * and ModWidgetValueChanged writes the result back. The stored value is the shown number times
 * valueMod, so Setup has to divide by the same factor that the write multiplies by.
 */
#include "legacy/mod_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/view.h"
#include "frame/game.h"
#include "frame/game_restart.h"
#include "frame/sound.h"
#include "frame/strings.h"
#include "ui/info_bar.h"
#include "ui/panel.h"
#include "ui/screens/settings_menu.h"

namespace {

engine::World& W() { return engine::GetWorld(); }

constexpr int kInfoFrames = 60;
constexpr double kPanelWidth = 512;
constexpr const char* kPanelId = "menuCustomMode";

void Store(Json& custom, const std::string& key, const Json& value) {
  ModSet(custom, key, value, true);
}

std::string ModNumberText(double v) { return std::string(StrArg(v).View()); }

}  // namespace

void ModWidgetValueChanged(const ModChange& w) {
  Json& custom = GameCustomEnsure();
  if (!custom.is_object()) return;  // no game yet
  const double stored = w.value * w.valueMod;
  const std::string& id = w.ID;
  if (id == "mPlayerSpeedMax" || id == "mPlayerDmgMod" || id == "mEnemyDmgMod" ||
      id == "mPlayerCount") {
    Store(custom, id, stored);
  } else if (id == "mSpawnValueBase" || id == "mSpawnCountBase") {
    Store(custom, id, stored);
    if (stored == 0) InfoBarShow(_s("info_enemies_no_spawn"), kInfoFrames);
    // The top step doubles as a flag: with valueMax 10, a value of 10 sets it to true and any
    // lower step sets it back to false.
    if (id == "mSpawnCountBase") Store(custom, "mSpawnCountUnlimited", w.value == w.valueMax);
  } else if (id == "mPlayerMaxHp") {
    Store(custom, id, stored);
    Store(custom, "mPlayerInvulnerable", w.value == w.valueMax);
    if (Mod(custom, "mPlayerInvulnerable") == Json(true))
      InfoBarShow(_s("info_player_invulnerable"), kInfoFrames);
  }
  if (id == kModEnemyPicker) {
    Json set = Json::array();
    // Capped by the array's real size, so a larger count cannot index past the end.
    const int n = w.items.is_array() ? std::min(w.count, static_cast<int>(w.items.size())) : 0;
    for (int i = 0; i < n; ++i) {
      const Json& entry = w.items[static_cast<std::size_t>(i)];
      if (engine::JsonBool(entry, "keySelected", false))
        set.push_back(engine::JsonString(entry, "itemId"));
    }
    // The whole set is replaced, so a picker with nothing selected stores an empty array.
    custom["mEnemySet"] = std::move(set);
    GameModSave(custom);
  } else if (id == kModStartButton) {
    GameStartCustom();
  }
}

// ---------------------------------------------------------------- the row

void ModWidget::OnCreate() {
  WidgetSelect::OnCreate();
  // A press on an arrow steps the number and applies it; a press between them does nothing.
  UiElement::callback = [](UiElement& e) {
    auto& row = static_cast<ModWidget&>(e);
    const int before = row.value;
    row.ArrowPressed();
    if (row.value != before) row.Changed();
  };
}

void ModWidget::OptionStep(int step) {
  WidgetSelect::OptionStep(step);
  // Has to follow the base step, because Changed reads the number the row holds at that moment.
  Changed();
}

void ModWidget::Setup(const std::string& modId, const std::string& caption, int min, int max,
                      double mod, int fallback) {
  ID = modId;
  label = caption;
  valueMin = min;
  // A max below min collapses to the single option min.
  valueMax = std::max(min, max);
  valueMod = mod;
  options.clear();
  for (int n = valueMin; n <= valueMax; ++n) {
    const bool top = n == valueMax && (modId == "mPlayerMaxHp" || modId == "mSpawnCountBase");
    WidgetAddOption(*this, {std::to_string(n), top ? _s("label_unlimited") : ModNumberText(n * mod)});
  }
  int number = fallback;
  const Json stored = Mod(GameCustomEnsure(), modId);
  // A stored 60 with mod 20 gives number 3. A missing setting, a zero mod or a non-finite value
  // leaves the fallback in place.
  if (stored.is_number() && mod != 0 && std::isfinite(stored.get<double>()))
    number = static_cast<int>(std::lround(stored.get<double>() / mod));
  // A stored 200 with mod 20 and max 5 gives 10 and lands on 5, so the key below matches an option
  // built above.
  number = std::clamp(number, valueMin, valueMax);
  WidgetSelectOptionByKey(*this, std::to_string(number));
}

void ModWidget::Changed() {
  ModChange change;
  change.ID = ID;
  change.value = Number();
  change.valueMod = valueMod;
  change.valueMax = valueMax;
  ModWidgetValueChanged(change);
}

void ModWidget::DumpFields(Json& out) const {
  WidgetSelect::DumpFields(out);
  out["number"] = Number();
  out["valueMax"] = valueMax;
  out["valueMod"] = valueMod;
}

// ---------------------------------------------------------------- the panel

void ModWidgetsShow() {
  if (Menu* open = MenuById(kPanelId); open && !open->hide) {
    MenuHide(*open);
    return;
  }
  // Runs before the new panel is created, which would otherwise be hidden with the rest.
  W().Each<Menu>([](Menu& m) { m.hide = true; });
  PlaySound("snd_fu");
  const engine::gfx::ViewState& v = engine::gfx::View();
  // Placed one panel width left of the view's edge, so it begins outside the view.
  auto* panel = W().Create<MenuSettings>(v.viewX - kPanelWidth, v.viewY);
  panel->ID = kPanelId;
  panel->width = kPanelWidth;
  panel->padd = 0;
  panel->valign = kVAlignTop;
  panel->animation = kSlideLeft;
  panel->bottomStr = _s("mode_custom");
  struct Row {
    const char* id;
    const char* label;
    int min, max;
    double mod;
    int start;
  };
  // The last number is a step, not a stored value: speed's 2 at mod 0.5 stands for 1.0.
  for (const Row& r : {Row{"mPlayerMaxHp", "label_player_hp_max", 1, 5, 20, 5},
                       Row{"mPlayerSpeedMax", "label_player_speed", 1, 4, 0.5, 2},
                       Row{"mSpawnValueBase", "label_wave_power_limit", 0, 5, 10, 3},
                       Row{"mSpawnCountBase", "label_enemies_in_wave", 0, 10, 1, 5}}) {
    auto* row = W().Create<ModWidget>(panel->x, panel->y);
    row->Setup(r.id, _s(r.label), r.min, r.max, r.mod, r.start);
    MenuAddItem(*panel, row);
  }
}
