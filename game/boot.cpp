#include "game/boot.h"

#include <algorithm>
#include <optional>

#include "engine/engine.h"
#include "frame/config.h"
#include "game/hooks_frame.h"
#include "game/hooks_legacy.h"
#include "game/hooks_notices.h"
#include "game/hooks_ui.h"
#include "legacy/steam.h"
#include "legacy/test_room.h"
#include "legacy/xp_chain.h"

namespace {
std::string gStartRoom;
}  // namespace

void GameSetStartRoom(const std::string& room) { gStartRoom = room; }
const std::string& GameStartRoom() { return gStartRoom; }

void GameInstall() {
  InstallFrameHooks();
  InstallLegacyHooks();
  InstallNoticeListeners();
  InstallUiHooks();
  engine::World& world = engine::GetWorld();
  // The splash room makes the configuration object and lasts one frame.
  world.AddRoom({"RoomSplash", 1280, 720, [] { engine::GetWorld().Create<Config>(0, 0); }});
  world.AddRoom({"RoomGame", 5120, 4096, {}});
  // The earlier game's menu room; nothing goes there.
  world.AddRoom({"RoomMain", 1280, 720, {}});
  // The earlier game's side-view test room; only --room goes there.
  world.AddRoom(FightTestRoomDef());
}

void GameSetChosenImages(const std::vector<std::string>& paths) {
  if (paths.empty()) {
    ImageChooserSet(nullptr);
    return;
  }
  ImageChooserSet([paths, next = std::size_t{0}](const std::string&, const std::string&,
                                                 const std::string&) mutable {
    const std::string& chosen = paths[std::min(next, paths.size() - 1)];
    ++next;
    return std::optional<std::string>(chosen);
  });
}

void GameSetLeaderboardFile(const std::string& path) { SteamLeaderboardLoad(path); }
