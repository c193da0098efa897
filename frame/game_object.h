#pragma once
// The common parent of every object placed on the map: identity, grid cell, level, per-object
// stats and upgrades, drawing state and an axis-aligned rectangle.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/goods.h"

using Json = engine::Json;

struct CacheInfo;

// What an object is within its family: a number for characters and zones (kChar*, kZone*), a
// name for the earlier game's objects ("fighter", "shopButton"), "none" until set. Held typed:
// the triggers read a character's every frame.
class ObjectType {
 public:
  ObjectType() = default;
  ObjectType(int number) : number_(number), isNumber_(true) {}  // NOLINT: set as a plain number
  ObjectType(const char* name) : name_(name) {}                 // NOLINT: or as a plain name
  ObjectType(std::string name) : name_(std::move(name)) {}      // NOLINT

  bool IsNumber() const { return isNumber_; }
  // The number, or the fallback for a name.
  int NumberOr(int fallback) const { return isNumber_ ? number_ : fallback; }
  const std::string& Name() const { return name_; }  // a number's is "none"
  bool operator==(int number) const { return isNumber_ && number_ == number; }
  bool operator==(std::string_view name) const { return !isNumber_ && name_ == name; }
  bool operator==(const char* name) const { return *this == std::string_view(name); }
  bool operator==(const std::string& name) const { return *this == std::string_view(name); }

 private:
  std::string name_ = "none";
  int number_ = 0;
  bool isNumber_ = false;
};
// For the dump and the earlier game's records: the number or the name.
void to_json(Json& j, const ObjectType& type);

// A game object's state before its kind gives it one of its own.
inline constexpr int kObjectStateNone = 5;
// What the online sync sends of an object (`sync`); the numbers go over the wire.
inline constexpr int kSyncNone = 0;
inline constexpr int kSyncPlayer = 1;
inline constexpr int kSyncCharacter = 2;  // every other character, customers and workers too
inline constexpr int kSyncProjectile = 3;

class GameObject : public engine::Instance {
  FD_KIND(GameObject, engine::Instance)

 public:
  std::string ID;  // empty until the spawner sets it
  int uid = 0;
  int index = 0;
  int actStep = 0;
  double spawnx = 0, spawny = 0;
  engine::Ref<engine::Instance> owner;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
  ObjectType type;
  std::string name;
  bool isCached = false;
  CacheInfo* cache = nullptr;  // owned by the pool group
  double beamAngle = 0;
  Json boosts = Json::object();
  std::vector<Output> outputs;
  std::vector<Input> inputs;
  Json resources = Json::array();
  bool isBroken = false;
  std::string bagSizeUpgrade = "bagSize";
  double basey = 0, basex = 0;
  int bdir = 1;
  int dir = 1;
  double col = 0, row = 0;  // cells may be fractional
  double spawnCol = 0, spawnRow = 0;
  bool isPlayer = false;
  bool active = true;
  int level = 1, maxLevel = 1;
  Json stats = Json::object();
  Json upgrades = Json::object();
  Json upgradeOptions = Json::array();
  bool isStatic = false;
  bool inView = true;
  int state = kObjectStateNone;
  bool destroyed = false;
  double depthOffset = 0;
  bool isSquished = false;
  double squish = 0, squishiness = 0;
  double scale = 1, scaleBump = 0;
  bool hide = false;
  bool hasRect = false;
  double left = 0, right = 0, top = 0, bottom = 0;
  double width = 128, height = 128;
  double halfWidth = 64, halfHeight = 64;
  bool dead = false;
  bool bumped = false;
  double bumpScale = 0;
  // Expected by the earlier game's systems on every placed object.
  Json uuid = 0;
  bool remote = true;
  bool isOnline = false;
  int sync = kSyncNone;
  bool isEnemy = false, isFollower = false;
  engine::Ref<engine::Instance> hookedTo;
  double hookedAngle = 0, hookedLen = 0;
  std::shared_ptr<Stack> stack;  // the stack a pooled good sits in, or none

  // Creation asks whether an online game runs, the dump adds the upgrades: defined in
  // game/game_object_events.cpp.
  void OnCreate() override;
  void DumpFields(Json& out) const override;
};

void ObjectSetSize(GameObject& obj, double width, double height, bool isStatic = true);
void ObjectUpdateRect(GameObject& obj);
// The point lies in the camera's cached view shrunk by the margin on every side.
bool InView(double x, double y, double margin = 0);
bool ObjectInView(const GameObject& obj);
