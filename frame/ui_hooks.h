#pragma once
// What the world and the frame ask of the interface above them: two questions and a few things
// to show. The interface fills the table in at start (game/hooks_ui.cpp), the way a game
// library leaves its window manager to the program that shows it. An empty entry (a run that
// installs no interface) does nothing and answers false.
#include <string>

#include "engine/io/json.h"
#include "frame/mission_record.h"

namespace engine {
class Instance;
}

struct UiHooks {
  bool (*anyHovered)() = nullptr;
  bool (*popupOnScreen)() = nullptr;
  void (*clickableBump)(int index, double amount) = nullptr;
  void (*showCoopButton)() = nullptr;
  void (*hideCoopButton)() = nullptr;
  bool (*showClothingSelect)(engine::Instance* spot) = nullptr;
  void (*popUnlockItem)(const std::string& id) = nullptr;
  void (*popMissionCompleted)(const MissionRecord& mission) = nullptr;
};

// Replaces the whole table; setting the same table again changes nothing.
void SetUiHooks(const UiHooks& hooks);

// Some visible interface element is under the pointer.
bool UiHovered();
// A pop-up window or the settings pop-up is on screen, coming in or going out.
bool UiPopupShown();
// Kicks the drawn scale of the HUD's clickable with the index (6: coins for an advert).
void UiClickableBump(int index, double amount = 0.3);
// The co-op offer button comes (nothing shows one yet) and goes.
void UiShowCoopButton();
void HideCoopButton();
// The wardrobe opens from its spot on the map; false when it refused (a pop-up was up).
bool UiShowWardrobe(engine::Instance* spot);
// The pop-up of an item just unlocked.
void UiPopUnlockItem(const std::string& id);
// The pop-up of a mission just completed.
void UiPopMissionCompleted(const MissionRecord& mission);
