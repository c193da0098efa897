#pragma once
// The goods records that stations, customers and every placed object share: what an object
// accepts (Input) and what it makes (Output). Their constructors look the good's icon up in the
// kitchen's catalogue and are defined in kitchen/catalogue.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite_info.h"
#include "engine/world/instance.h"
#include "engine/world/ref.h"

struct Stack;  // kitchen/stacks.h

// Character types (a character's `type`, an input's charType); 0 is no character.
inline constexpr int kCharNone = 0, kCharChef = 1, kCharCustomer = 2, kCharWorker = 3;
inline constexpr int kCharUntyped = -1;  // a character before its kind gives it a type

// One accepted good of a station, or one line of a customer's order. A character-type input
// (ObjectInput) has charType set and holds the instances in items.
struct Input {
  Input() = default;
  explicit Input(std::string id, int count = 0, int uses = 0, int limit = 0);

  std::string ID;            // good ID, or "any"; empty for a character-type input
  int charType = kCharNone;  // kCharNone for goods
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  int baseLimit = 0, limit = 0;  // 0: unlimited
  int count = 0;
  int uses = 0;  // deliveries still expected; 0: open-ended
  bool optional = false;
  std::shared_ptr<Stack> stack;
  engine::Ref<engine::Instance> owner;
  int type = 0;
  bool hasItems = false;
  int freeRoom = 0;
  int playerHas = 0;
  bool isGuestInput = false;
  bool isInPlayerBag = false;
  bool lacking = false;
  bool completed = false;
  bool isEmpty = true;
  bool isFull = false;
  int waitTime = 0;
  std::vector<engine::Ref<engine::Instance>> items;  // character-type inputs only

  bool IsCharInput() const { return charType != kCharNone; }
  // Good inputs match by ID, character inputs by their type number.
  bool Matches(std::string_view id) const { return !IsCharInput() && ID == id; }
};

// An output's `type`: set at creation and never read.
inline constexpr int kOutputTypeUnread = 1;

struct Output {
  Output() = default;
  explicit Output(std::string id, int timeMax = 60, int limit = 3);

  std::string ID;  // good ID, or "any" for a stand
  int type = kOutputTypeUnread;
  int freeRoom = 0;
  int time = 0;
  int timeMax = 60;
  std::shared_ptr<Stack> stack;
  bool canBeUpgraded = true;
  bool isGenerating = true;
  int limit = 3, baseLimit = 3;
  int count = 0;
  int uses = 0;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  bool hasItems = false;
  bool isEmpty = true;
  bool isFull = false;
  bool completed = false;
};
