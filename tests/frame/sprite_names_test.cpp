// Every sprite the game asks for has a manifest entry (and so its art), so the placeholder box
// never reaches a player: the names written in the code, and every name a late-game run asks
// for (names built at run time, outfits on customers, VIP tags, menus).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "customers/guest.h"
#include "engine/gfx/sprite_info.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "kitchen/coins.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "tests/frame/game_fixture.h"
#include "ui/services.h"

namespace {

namespace fs = std::filesystem;

// Sprite names written whole in the game's code ("sprite_..." literals; a literal ending in
// "_" is the start of a name built at run time and is covered by the run below).
std::set<std::string> NamesInCode() {
  static const std::regex literal("\"(sprite_[A-Za-z0-9_]*[A-Za-z0-9])\"");
  std::set<std::string> names;
  for (const char* folder :
       {"app", "frame", "kitchen", "characters", "customers", "ui", "wardrobe", "legacy"}) {
    const fs::path dir = fs::path(FD_SOURCE_DIR) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it)
        names.insert((*it)[1].str());
    }
  }
  return names;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += "\n  " + n;
  return out;
}

// Names that were asked for but have no entry: the engine gave them the placeholder. The
// engine keeps them for the whole program, so names that other tests asked for before
// (`before`) are left out.
std::vector<std::string> Placeholders(const std::set<std::string>& before = {}) {
  std::vector<std::string> out;
  for (engine::gfx::SpriteId id = 0; id < engine::gfx::SpriteCount(); ++id) {
    const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(id);
    if (info && info->placeholder && !before.count(info->name))
      out.push_back(info->name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class SpriteNames : public fdtest::GameTest {};

TEST_F(SpriteNames, EveryNameWrittenInTheCodeHasAnEntry) {
  const std::set<std::string> names = NamesInCode();
  ASSERT_GT(names.size(), 100u) << "the scan found the game's code";
  std::vector<std::string> missing;
  for (const std::string& n : names)
    if (!engine::gfx::SpriteExists(n)) missing.push_back(n);
  EXPECT_TRUE(missing.empty()) << "sprites without a manifest entry:" << Listed(missing);
}

TEST_F(SpriteNames, ALateGameRunAsksForNoNameWithoutAnEntry) {
  const std::vector<std::string> earlier = Placeholders();
  const std::set<std::string> before(earlier.begin(), earlier.end());
  Boot(3);
  for (int i = 0; i < 600 && !(G().mapId == "forest" && W().First<Player>()); ++i) Steps(1);
  ASSERT_NE(W().First<Player>(), nullptr) << "the game reached the forest";
  G().isPlaying = true;
  DevPurchaseAllZones();
  W().Each<Station>([](Station& s) {
    if (s.ID == "cashStack") CoinsPlaceToCashZone(200, s.x, s.y);
  });
  // The chef walks about; customers come, order, eat and pay; every kind of zone is on show.
  const SDL_Keycode walk[] = {SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP};
  for (int leg = 0; leg < 8; ++leg) {
    engine::input::BeginFrame();
    engine::input::InjectKey(walk[leg % 4], true);
    Steps(150);
    engine::input::BeginFrame();
    engine::input::InjectKey(walk[leg % 4], false);
    // VIP tags and the menus, drawn at least once.
    if (leg == 2) W().Each<Guest>([](Guest& g) { g.isVip = true; });
    if (leg == 4) GamePause();
    if (leg == 5) GameUnpause();
    if (leg == 6) MenuShowStatistics();
    Steps(30);
  }
  const std::vector<std::string> missing = Placeholders(before);
  EXPECT_TRUE(missing.empty()) << "the game drew placeholders for:" << Listed(missing);
}

}  // namespace
