#include "game/boot.h"

#include "engine/engine.h"
#include "frame/config.h"
#include "game/hooks_frame.h"
#include "game/hooks_legacy.h"
#include "game/hooks_notices.h"
#include "game/hooks_ui.h"
#include "legacy/test_room.h"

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
