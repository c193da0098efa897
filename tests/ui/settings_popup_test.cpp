// The settings pop-up: its rows on each build, the grid it lays them in, presses through the
// input loop, the settings button that opens and closes it, and its picture.
#include "ui/screens/settings_popup.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/io/writer.h"
#include "frame/settings.h"
#include "frame/strings.h"
#include "frame/translation.h"
#include "tests/ui/game_ui_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "ui/button.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "ui/widgets.h"

namespace {

// Opens the settings pop-up over a small, known set of languages and stored settings, then checks
// its rows, grid, presses and closing. A press travels from the input loop on the GUI layer to a
// row, whose callback passes the new value on to the stored settings and, for the language, to the
// loaded texts. Rows are found by their ID, the setting's number as text. The pop-up needs frames
// to slide in before its rows can be pressed, and more to sink after it is told to hide.
class SettingsPopupTest : public fdtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Emptied first, so the language row offers nothing beyond the three added here. The last
    // argument marks a language as full; "xx" is there to be left out.
    C().languages = engine::Json::array();
    LanguageAdd(Language("en", "English", "", "", "en", true));
    LanguageAdd(Language("xx", "Half done", "", "", "xx", false));
    LanguageAdd(Language("fi", "Suomi", "", "", "fi", true));
    // The second full language is chosen, so a row that merely started on its first option would
    // be noticed.
    CfgSet("cfgLanguage", "fi");
    CfgSet("cfgScreenShake", true);
  }
  // A changed setting asks for a data-file write; it lands before the folder goes.
  void TearDown() override {
    engine::FileWritesFlush();
    UiTest::TearDown();
  }
  // Opened and slid into place.
  MenuPopupSettings& Open() {
    MenuPopupSettings* p = PopupShowSettings();
    EXPECT_NE(p, nullptr);
    Frames(60);
    EXPECT_TRUE(p->inPosition);
    return *p;
  }
  std::vector<std::string> RowIds(const MenuPopupSettings& p) {
    std::vector<std::string> ids;
    // A row that is gone still takes a place in the list, so a mismatch shows where it was.
    for (const auto& r : p.items) ids.push_back(r.Get() ? r->ID : "gone");
    return ids;
  }
  // Returns null both when no row has this setting and when the row is of another type than T.
  template <typename T>
  T* Row(MenuPopupSettings& p, int setting) {
    for (const auto& r : p.items)
      if (r.Get() && r->ID == std::to_string(setting)) return dynamic_cast<T*>(r.Get());
    return nullptr;
  }
  // A press and a release on the GUI layer, where the pop-up stands, then the interface's rest
  // after an activation.
  void Tap(double x, double y) {
    PressAt(x, y, true);
    ReleaseAt(x, y, true);
    // Twelve frames outlast the input rest, so two taps in a row both count.
    Frames(12);
  }
};

TEST_F(SettingsPopupTest, RowsOnEachBuild) {
  struct Case {
    int release;
    std::vector<std::string> rows;
  };
  // Rows in their order on screen, as setting numbers: 13 is the language and 0 the screen shake.
  // 16 and 15 come only with release 10 among these cases.
  const Case cases[] = {
      {6, {"13", "23", "0"}},
      {3, {"13", "23", "0"}},
      {10, {"13", "23", "0", "16", "15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    C().release = c.release;
    MenuPopupSettings* p = PopupShowSettings();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RowIds(*p), c.rows);
    EXPECT_EQ(p->title, Str("label_settings"));
    // The language row offers the full languages only and starts on the chosen one.
    auto* lang = Row<WidgetSelect>(*p, kWidgetLanguage);
    ASSERT_NE(lang, nullptr);
    ASSERT_EQ(lang->options.size(), 2u);
    EXPECT_EQ(lang->options[0].key, "en");
    EXPECT_EQ(lang->options[1].key, "fi");
    ASSERT_TRUE(lang->option.has_value());
    EXPECT_EQ(lang->option->key, "fi");
    // An index into the offered options, not into all languages: "fi" is 1 here because "xx" is
    // not counted.
    EXPECT_EQ(lang->value, 1);
    for (const auto& r : p->items) {
      if (auto* box = dynamic_cast<WidgetCheckbox*>(r.Get())) {
        EXPECT_TRUE(box->canBeHovered);
        // No frame has run since the pop-up was made, so its rows have not been laid out yet.
        EXPECT_LT(box->x, p->x - 900) << "waits off to the left";
      }
    }
    auto* shake = Row<WidgetCheckbox>(*p, kWidgetScreenShake);
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->checked);
    // Destroyed outright, without the slide, so the counts below show that its rows and close
    // button go in the same call.
    W().Destroy(p);
    int left = 0;
    W().Each<Widget>([&](Widget&) { ++left; });
    W().Each<CloseButton>([&](CloseButton&) { ++left; });
    EXPECT_EQ(left, 0) << "the pop-up takes its rows and close button with it";
  }
}

TEST_F(SettingsPopupTest, SlidesInAndLaysItsRowsOutTwoToALine) {
  C().release = 10;
  CfgSet("cfgVsync", true);
  MenuPopupSettings* p = PopupShowSettings();
  // Read before the first frame, while the pop-up still stands its full distance from its resting
  // place.
  const double startOff = p->yOff;
  EXPECT_GT(startOff, 0);
  Frames(60);
  EXPECT_TRUE(p->inPosition);
  EXPECT_NEAR(p->yOff, 0, 2);
  EXPECT_NEAR(p->bgAlpha, 0.7, 1e-9);
  // As wide as the GUI layer allows, with a margin each side.
  const double width = std::min(1200.0, engine::gfx::View().guiW - 80);
  // The margin is 40 on each side: a GUI layer 1000 wide gives a box of 920, and from 1280 up the
  // box stays at 1200.
  EXPECT_NEAR(p->right - p->left, width, 1e-9);
  EXPECT_TRUE(p->isGuiElement);
  struct Cell {
    int setting, col, row;
  };
  // Places follow from the row's index: column index % 2, line index / 2. The fifth row, index 4,
  // opens the third line at column 0.
  const Cell cells[] = {{kWidgetLanguage, 0, 0}, {kWidgetSeparator, 1, 0},
                        {kWidgetScreenShake, 0, 1}, {kWidgetFullscreen, 1, 1},
                        {kWidgetVsync, 0, 2}};
  // Lower than any real y, so the first line passes. Only column 0 is compared, because two rows
  // share a line.
  double lastRowY = -1e9;
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.setting);
    Widget* w = Row<Widget>(*p, c.setting);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->col, c.col);
    EXPECT_EQ(w->row, c.row);
    EXPECT_EQ(w->group, 1);
    EXPECT_NEAR(w->x, p->left + 64 + c.col * width / 2, 1e-9);
    // In a box 1200 wide the columns start 64 and 664 from the left and are 472 wide, which leaves
    // 128 between them and 64 free at the right edge.
    EXPECT_NEAR(w->width, (width - 256) / 2, 1e-9);
    EXPECT_TRUE(w->isGuiElement) << "on the pop-up's layer";
    // A lower depth is drawn later, so the rows appear on top of the box.
    EXPECT_LT(w->depth, p->depth);
    if (c.col == 0) {
      EXPECT_GT(w->y, lastRowY);
      lastRowY = w->y;
    }
    EXPECT_LT(w->bottom, p->bottom) << "inside the box";
  }
  // The setting was stored before the pop-up opened; the box reads its first state from there.
  EXPECT_TRUE(Row<WidgetCheckbox>(*p, kWidgetVsync)->checked);
  ASSERT_NE(p->closeBtn.Get(), nullptr);
  EXPECT_NEAR(p->closeBtn->x, p->x, 1e-9);
  EXPECT_NEAR(p->closeBtn->y, p->bottom, 1e-9);
}

TEST_F(SettingsPopupTest, ACheckboxInThePopupTogglesOncePerPress) {
  MenuPopupSettings& p = Open();
  auto* shake = Row<WidgetCheckbox>(p, kWidgetScreenShake);
  ASSERT_NE(shake, nullptr);
  int calls = 0;
  // This takes the place of the row's own callback, so it has to call WidgetValueChanged itself or
  // the stored setting would stay as it was.
  shake->callback = [&calls](UiElement& e) {
    ++calls;
    WidgetValueChanged(e);
  };
  const double y = shake->y + shake->height / 2;
  Tap(shake->x + 200, y);
  EXPECT_FALSE(shake->checked);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Cfg("cfgScreenShake"), false);
  Tap(shake->x + 200, y);
  EXPECT_TRUE(shake->checked);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Cfg("cfgScreenShake"), true);
  // The language arrows change the setting too.
  auto* lang = Row<WidgetSelect>(p, kWidgetLanguage);
  Tap(lang->right - 10, lang->y + lang->labelHeight);
  EXPECT_EQ(Cfg("cfgLanguage"), "en");
  EXPECT_EQ(C().language, "en") << "the chosen language is the one loaded";
  // From "en", the first option, the left arrow wraps round to "fi", the last; the right arrow
  // above wrapped the other way.
  Tap(lang->left + 10, lang->y + lang->labelHeight);
  EXPECT_EQ(Cfg("cfgLanguage"), "fi");
  EXPECT_EQ(C().language, "fi");
}

// A second full language with its own strings file: the arrows, pressed through the input loop
// on the GUI layer, step through the full languages (the half-done one is skipped) and load
// the chosen one's texts; a restart would read the stored choice.
TEST_F(SettingsPopupTest, TheArrowsLoadTheTextsOfEachFullLanguage) {
  const std::filesystem::path strings = dir_ / "strings";
  std::filesystem::create_directories(strings);
  std::filesystem::copy_file(FD_SOURCE_DIR "/strings/english.json", strings / "english.json");
  {
    // The inner scope closes the stream, so the text is on disk before anything loads it. Each
    // line is a key, a bar and the text.
    std::ofstream fi(strings / "FI.txt");
    fi << "label_settings|Asetukset\nsettings_language|Kieli\n";
  }
  // The options outlive this test, so the old folder is kept and put back at the end.
  const std::string saved = engine::Options().stringsDir;
  engine::Options().stringsDir = strings.string();
  CfgSet("cfgLanguage", "en");
  TranslationLoad("en");
  MenuPopupSettings& p = Open();
  auto* lang = Row<WidgetSelect>(p, kWidgetLanguage);
  ASSERT_NE(lang, nullptr);
  ASSERT_EQ(lang->option->key, "en");
  struct Step {
    bool right;
    const char* language;
    const char* title;
  };
  // With two full languages either arrow always leads to the other one. Starting from "en", the
  // second and third steps are the ones that wrap past an end of the list.
  const Step steps[] = {{true, "fi", "Asetukset"},
                        {true, "en", "Settings"},
                        {false, "fi", "Asetukset"},
                        {false, "en", "Settings"}};
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string("to ") += st.language);
    const double x = st.right ? lang->right - 10 : lang->left + 10;
    Tap(x, lang->y + lang->labelHeight);
    EXPECT_EQ(Cfg("cfgLanguage"), st.language);
    EXPECT_EQ(C().language, st.language);
    EXPECT_EQ(Str("label_settings"), st.title);
  }
  engine::Options().stringsDir = saved;
  // Loads the English texts again from the usual folder, so later tests do not see the ones from
  // the temporary files.
  TranslationLoad("en");
}

TEST_F(SettingsPopupTest, TheSettingsButtonOpensItAndClosesIt_PanelsClosingLeaveItAlone) {
  Button* btn = W().Create<Button>(100, 100);
  btn->ID = "btnSettings";
  btn->on = true;
  Frames(12);  // past its first deaf frames
  // Calls the activation directly, so no pointer or input rest is involved; the button's own first
  // frames still have to be over.
  ASSERT_TRUE(ButtonActivated(btn));
  Frames(1);
  MenuPopupSettings* p = SettingsPopupGet();
  ASSERT_NE(p, nullptr);
  Frames(60);
  MenuHideAll();
  EXPECT_FALSE(p->hide) << "a new screen does not close it";
  Frames(12);
  ASSERT_TRUE(ButtonActivated(btn));
  EXPECT_TRUE(p->hide);
  EXPECT_FALSE(btn->on);
  // The pop-up still exists while it sinks, but one that is hiding no longer counts as open, so a
  // second hide finds nothing.
  EXPECT_EQ(SettingsPopupGet(), nullptr);
  EXPECT_FALSE(SettingsPopupHide()) << "nothing left to hide";
  // Taken while the pop-up is still alive; p must not be used after the frames below.
  engine::Ref<MenuPopupSettings> ref(p);
  Frames(120);
  EXPECT_FALSE(ref) << "sunk and gone";
  int left = 0;
  W().Each<Widget>([&](Widget&) { ++left; });
  EXPECT_EQ(left, 0);
}

TEST_F(SettingsPopupTest, ItsCloseButtonClosesIt) {
  MenuPopupSettings& p = Open();
  engine::Ref<MenuPopupSettings> ref(&p);
  CloseButton* close = p.closeBtn.Get();
  ASSERT_NE(close, nullptr);
  Tap(close->x, close->y);
  // The frames run inside Tap may already have destroyed the pop-up, so the Ref is tested before
  // hide is read.
  EXPECT_TRUE(!ref || ref->hide);
  Frames(120);
  EXPECT_FALSE(ref);
}

TEST_F(SettingsPopupTest, TheDumpListsTheRowsAndTheirValues) {
  C().release = 10;
  MenuPopupSettings& p = Open();
  engine::Json out;
  p.DumpFields(out);
  ASSERT_TRUE(out["items"].is_array());
  ASSERT_EQ(out["items"].size(), 5u);
  EXPECT_EQ(out["items"][0]["ID"], "13");
  // The dump gives the chosen option by its key, while a checkbox gives both its checked flag and
  // the same state as a number.
  EXPECT_EQ(out["items"][0]["option"], "fi");
  EXPECT_EQ(out["items"][0]["options"], (engine::Json{"en", "fi"}));
  EXPECT_EQ(out["items"][2]["ID"], "0");
  EXPECT_EQ(out["items"][2]["checked"], true);
  EXPECT_EQ(out["items"][2]["value"], 1);
  EXPECT_EQ(out["title"], Str("label_settings"));
}

// Drawn over a running restaurant: the white box with its yellow title tab over the darkened
// view.
class SettingsPopupDrawn : public fdtest::GameUiTest {};

TEST_F(SettingsPopupDrawn, DrawsItsBoxAndTitleTab) {
  // Set before Init, because SDL reads it when video starts. The final 0 leaves a driver already
  // chosen in the environment alone.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::gfx::InitOptions o;
  o.headless = true;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  ASSERT_TRUE(engine::gfx::Init(o));
  C().release = 10;
  MenuPopupSettings* p = PopupShowSettings();
  Steps(90);
  ASSERT_TRUE(p->inPosition);
  const std::string shot = (dir_ / "settings.png").string();
  ASSERT_TRUE(engine::gfx::Screenshot(shot));
  // Naming a path in this variable keeps a copy of the picture for a person to look at.
  if (const char* keep = std::getenv("FD_KEEP_SHOT"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
  // Copied by value before Shutdown, because the pixel lookup below still needs the GUI layer's
  // size.
  const engine::gfx::ViewState v = engine::gfx::View();
  engine::gfx::Shutdown();
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr);
  // Converted to four bytes a pixel in the order red, green, blue, alpha, which is what the lookup
  // below counts on whatever format the file was loaded in.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // The pop-up's coordinates are the GUI layer's.
  auto pixel = [&](double gx, double gy) {
    // Scales from the GUI layer to the picture: in a picture twice as wide as the layer, x 100
    // lands on pixel 200. Rows are stepped by pitch, since a surface's rows may be padded.
    const int px = static_cast<int>(gx * img->w / v.guiW);
    const int py = static_cast<int>(gy * img->h / v.guiH);
    const auto* q = static_cast<const Uint8*>(img->pixels) + py * img->pitch + px * 4;
    return std::vector<int>{q[0], q[1], q[2]};
  };
  // 40 in from the bottom right corner, clear of the border and of the corner's curve.
  const auto inBox = pixel(p->right - 40, p->bottom - 40);
  EXPECT_GT(inBox[0], 245);
  EXPECT_GT(inBox[1], 245);
  EXPECT_GT(inBox[2], 245);
  const auto tab = pixel(p->left + 320, p->top + 20);
  EXPECT_GT(tab[0], 230);
  EXPECT_GT(tab[1], 180);
  EXPECT_LT(tab[2], 60) << "yellow";
  const auto backdrop = pixel(p->left - 20, p->y);
  // The three channels together stay under 270, an average below 90 of 255.
  EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 3 * 90) << "darkened";
  SDL_FreeSurface(img);
}

}  // namespace
