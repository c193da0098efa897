// The settings rows: check boxes and selectors pressed through the input loop, their values
// written to the settings and the data file, and the option wrap-around.
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/draw.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "frame/settings.h"
#include "frame/translation.h"
#include "tests/ui/ui_fixture.h"
#include "ui/services.h"

namespace {

class WidgetsTest : public fdtest::UiTest {
 protected:
  // A press and a release inside the row's rectangle, then the loop's rest.
  void Tap(double x, double y) {
    PressAt(x, y);
    ReleaseAt(x, y);
    Frames(12);
  }
};

TEST_F(WidgetsTest, ACheckboxTogglesOncePerPressAndStoresItsSetting) {
  CfgSet("cfgScreenShake", true);
  auto* box = static_cast<WidgetCheckbox*>(WidgetCreateSetting(kWidgetScreenShake, 100, 100));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->checked);
  int calls = 0;
  box->callback = [&calls](UiElement& e) {
    ++calls;
    WidgetValueChanged(e);
  };
  Frames(30);
  ASSERT_NEAR(box->scale, 1, 1e-6);  // grown in from 0.1
  Tap(box->x + 300, box->y + box->height / 2);
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(box->value, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Cfg("cfgScreenShake"), false);
  // The change reaches the data file.
  ASSERT_TRUE(DataSave());
  engine::FileWritesFlush();
  const auto text = engine::FileReadText(engine::DataPath("fennodrip.json"));
  ASSERT_TRUE(text.has_value());
  const auto data = engine::JsonParse(*text);
  ASSERT_TRUE(data && data->contains("cfg"));
  EXPECT_EQ((*data)["cfg"]["cfgScreenShake"], false);
  // A second press turns it back on.
  Tap(box->x + 300, box->y + box->height / 2);
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Cfg("cfgScreenShake"), true);
  DataSave();
  engine::FileWritesFlush();
}

TEST_F(WidgetsTest, TheWindowRowsActOnTheWindowAndAreStored) {
  engine::gfx::SetFullscreen(false);
  auto* full = static_cast<WidgetCheckbox*>(WidgetCreateSetting(kWidgetFullscreen, 100, 100));
  auto* vsync = static_cast<WidgetCheckbox*>(WidgetCreateSetting(kWidgetVsync, 100, 300));
  ASSERT_TRUE(full && vsync);
  EXPECT_FALSE(full->checked) << "from the window";
  EXPECT_FALSE(vsync->checked) << "nothing stored yet";
  Frames(30);
  Tap(full->x + 300, full->y + full->height / 2);
  EXPECT_TRUE(engine::gfx::IsFullscreen());
  EXPECT_EQ(Cfg("cfgFullscreen"), true);
  Tap(vsync->x + 300, vsync->y + vsync->height / 2);
  EXPECT_EQ(Cfg("cfgVsync"), true);
  Tap(full->x + 300, full->y + full->height / 2);
  EXPECT_FALSE(engine::gfx::IsFullscreen());
  EXPECT_EQ(Cfg("cfgFullscreen"), false);
  engine::FileWritesFlush();
}

TEST_F(WidgetsTest, AnIgnoredRowAnswersAgainOnceTheIgnoreRunsOut) {
  auto* box = static_cast<WidgetCheckbox*>(WidgetCreateSetting(kWidgetScreenShake, 100, 100));
  Frames(20);
  box->ignore = 5;
  const bool before = box->checked;
  Tap(box->x + 300, box->y + box->height / 2);  // the press lands while it is deaf
  EXPECT_EQ(box->checked, before);
  Tap(box->x + 300, box->y + box->height / 2);
  EXPECT_NE(box->checked, before);
}

TEST_F(WidgetsTest, SelectorArrowsWrapAndAMissingKeyChangesNothing) {
  // Clear of the HUD's buttons, which are drawn over the rows and would take the presses.
  auto* s = W().Create<WidgetSelect>(300, 300);
  struct Case {
    int options, start, step, value;
    bool shown;
  };
  const Case cases[] = {
      {3, 0, -1, 2, true},   // left from the first shows the last
      {3, 2, 1, 0, true},    // right from the last shows the first
      {1, 0, 1, 0, true},    // one option stays
      {0, 0, 1, 0, false},   // none: right sets 0 and shows nothing
      {0, 0, -1, -1, false}, // left sets -1
  };
  for (const Case& c : cases) {
    s->options.clear();
    for (int i = 0; i < c.options; ++i) {
      // Appended: GCC 12 at -O2 misreads "k" + ... as an overlapping copy.
      std::string key = "k";
      key += std::to_string(i);
      WidgetAddOption(*s, {key, "v"});
    }
    s->value = c.start;
    WidgetOptionChange(*s, c.step);
    EXPECT_EQ(s->value, c.value) << c.options << " " << c.start << " " << c.step;
    EXPECT_EQ(s->option.has_value(), c.shown) << c.options;
  }
  s->options.clear();
  s->option.reset();
  s->value = 0;
  WidgetAddOption(*s, {"en", "English"});
  WidgetAddOption(*s, {"fi", "Suomi"});
  WidgetSelectOptionByKey(*s, "de");
  EXPECT_FALSE(s->option.has_value());
  WidgetSelectOptionByKey(*s, "fi");
  ASSERT_TRUE(s->option.has_value());
  EXPECT_EQ(s->value, 1);
  // The arrows by the pointer: the right arrow's cell, then the left one's.
  Frames(20);
  Tap(s->x + s->width - 10, s->y + 30);
  EXPECT_EQ(s->value, 0);
  Tap(s->x + 10, s->y + 30);
  EXPECT_EQ(s->value, 1);
}

TEST_F(WidgetsTest, TheLanguageRowListsOnlyFullLanguagesAndStartsOnTheSetting) {
  C().languages = engine::Json::array();
  LanguageAdd(Language("en", "English", "", "", "en", true));
  LanguageAdd(Language("xx", "Half done", "", "", "xx", false));
  LanguageAdd(Language("fi", "Suomi", "", "", "fi", true));
  CfgSet("cfgLanguage", "fi");
  auto* s = static_cast<WidgetSelect*>(WidgetCreateSetting(kWidgetLanguage, 0, 0));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->options.size(), 2u);
  EXPECT_EQ(s->options[0].key, "en");
  EXPECT_EQ(s->options[1].key, "fi");
  ASSERT_TRUE(s->option.has_value());
  EXPECT_EQ(s->option->key, "fi");
  WidgetOptionChange(*s, 1);
  EXPECT_EQ(Cfg("cfgLanguage"), "en");
}

TEST_F(WidgetsTest, TheSeparatorTakesNoPressAndBackUnselectsASelector) {
  auto* sep = WidgetCreateSetting(kWidgetSeparator, 0, 0);
  ASSERT_NE(sep, nullptr);
  EXPECT_FALSE(sep->interactive);
  EXPECT_TRUE(sep->navSkip);
  auto* s = W().Create<WidgetSelect>(100, 300);
  s->selected = true;
  EXPECT_TRUE(WidgetEscUnselect());
  EXPECT_FALSE(s->selected);
  EXPECT_FALSE(WidgetEscUnselect());
}

}  // namespace
