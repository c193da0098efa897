/*
 * Keeps, times and draws what a character carries. The items list is the source; count, isFull and
 * isEmpty are derived from it. Changes to goods end in PlayerBagChanged, which refreshes those
 * values, the stations' marks for a chef, the MAX label and the soft-lock flag, while changes to
 * tools alone update only count. BagUpdate advances the timers and animation that DrawBag then
 * reads. Questions about customers' orders go through the function pointers set by
 * BagSetOrderQueries.
 */
#include "kitchen/bag.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/clocks.h"
#include "engine/core/log.h"
#include "frame/stats.h"
#include "frame/ui_hooks.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "engine/core/angle.h"

namespace {
// A function-local static is built on the first call, so it is ready whenever it is asked for. Its
// pointers start null, which is why callers test each one before using it.
BagOrderQueries& Orders() {
  static BagOrderQueries queries;
  return queries;
}
}  // namespace

void BagSetOrderQueries(const BagOrderQueries& queries) { Orders() = queries; }

namespace {
using engine::gfx::SpriteId;


bool IsChef(const Character& c) { return c.IsA<Player>(); }

double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0.0;
}

using engine::gfx::SpriteHandle;
const SpriteHandle kCoin("sprite_item_coin");
const SpriteHandle kTrashcan("sprite_icon_trashcan");
const SpriteHandle kHandPig("sprite_hand_pig");
const SpriteHandle kMaxTag("sprite_max_tag");
const SpriteHandle kPointedBubble("sprite_pointed_bubble");
const SpriteHandle kApple("sprite_ing_apple");

void RefreshCounts(Bag& bag) {
  bag.count = static_cast<int>(bag.items.size());
  // At or above, because the capacity can be set below what is carried: three items with a
  // capacity of 2 are still full.
  bag.isFull = bag.count >= bag.capacity;
  bag.isEmpty = bag.count == 0;
}
}  // namespace

BagItem::BagItem(std::string id, int expireIn) : ID(std::move(id)), expire(expireIn) {
  // Reads the member, not the parameter, whose text has already been moved away.
  icon = ContentIcon(ID);
}

bool BagHasBlockingItem(const Character& c) {
  for (const BagItem& it : c.bag.items)
    if (it.isSpecial && it.isBlocking) return true;
  return false;
}

bool BagHasSpecialItem(const Character& c) {
  for (const BagItem& it : c.bag.items)
    if (it.isSpecial) return true;
  return false;
}

bool PlayerCanPickItem(Character& c, const Item* item) {
  if (BagHasBlockingItem(c)) return false;
  if (item && !item->isBaggable) return true;
  // Measured on the list itself, as isFull is not refreshed when a tool comes or goes.
  if (static_cast<int>(c.bag.items.size()) < c.bag.capacity) return true;
  c.bag.drawMax = true;
  c.bag.drawMaxTime = 60;
  // The bag is full here, so the refresh keeps the label on and sets its time to 120 frames.
  PlayerBagChanged(c);
  return false;
}

void PlayerAddItemToBag(Character& c, Item& item) {
  if (IsChef(c)) {
    // Only non-blocking tools are dropped to make way for the good; a blocking one stays.
    BagRemoveSpecialItems(c, "", false);
    StatInc("itemsPicked");
  }
  if (engine::Instance* owner = item.owner.Get(); owner && owner->IsA<GameObject>())
    StationTakeItemFromOutputs(static_cast<GameObject&>(*owner), item.ID);
  c.bag.items.emplace_back(item.ID);
  // With the default pickupFreq of 15 this gives a cooldown of 25.
  c.bag.cooldown = c.bag.pickupFreq + 10;
  PlayerBagChanged(c);
}

// Unlike a pick-up from the ground, this leaves held tools, the cooldown and the statistics alone.
void CharAddItemToBag(Character& c, const std::string& ID, int expire) {
  c.bag.items.emplace_back(ID, expire);
  PlayerBagChanged(c);
}

void CharBagRemoveItemByIndex(Character& c, int i) {
  if (i < 0 || i >= static_cast<int>(c.bag.items.size())) {
    engine::LogOnce("bag_remove_range", "Bag: no item at index " + std::to_string(i));
    return;
  }
  // Read before the erase, after which the index names another item or none.
  const bool wasTool = c.bag.items[static_cast<std::size_t>(i)].isSpecial;
  c.bag.items.erase(c.bag.items.begin() + i);
  if (!wasTool) PlayerBagChanged(c);
  // Removing a tool skips the refresh above, so the count is set here for both cases.
  c.bag.count = static_cast<int>(c.bag.items.size());
}

void CharClearBag(Character& c) {
  c.bag.items.clear();
  PlayerBagChanged(c);
}

void BagRemoveSpecialItems(Character& c, const std::string& keepId, bool includeBlocking) {
  auto& items = c.bag.items;
  // Walks down so that an erase shifts only places already visited. With a knife at 0, a good at 1
  // and a clock at 2, the clock goes first, the good is passed over, and the knife at 0 is still
  // reached.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const BagItem& it = items[static_cast<std::size_t>(i)];
    if (!it.isSpecial || it.ID == keepId) continue;
    if (it.isBlocking && !includeBlocking) continue;
    items.erase(items.begin() + i);
  }
  c.bag.count = static_cast<int>(items.size());
}

BagItem* CharTakeSpecialItem(Character& c, const std::string& tool, int expire, bool flipped) {
  BagItem* held = BagItemById(c, tool);
  const bool isNew = held == nullptr;
  BagItem fresh(tool, expire);
  // Names either the carried tool, renewed where it lies, or the local one, which enters the bag
  // only at the end.
  BagItem& it = isNew ? fresh : *held;
  c.bag.drawMax = false;
  it.expire = expire;
  it.isSpecial = true;
  if (tool == "wrench") {
    it.isBlocking = true;
    it.altitude = 5;
    it.ySpeed = 5;
    it.rotAngle = flipped ? 270 : 30;
  } else if (tool == "knife") {
    it.isBlocking = false;
    // Renewing a knife already held changes its time but does not restart its toss and spin.
    if (isNew) {
      it.altitude = 5;
      it.ySpeed = 0;
      it.rotAngle = 140;
      it.rotSpeed = 15;
    }
  } else if (tool == "clock") {
    it.isBlocking = true;
    it.rotAngle = 0;
  } else {
    engine::LogOnce("bag_tool_" + tool, "Bag: unknown tool \"" + tool + "\", held as a knife");
    it.isBlocking = false;
  }
  if (!isNew) return held;
  // Tools go under the goods and skip the refresh: they never change what customers see.
  c.bag.items.insert(c.bag.items.begin(), std::move(fresh));
  c.bag.count = static_cast<int>(c.bag.items.size());
  // Taken from the list after the insertion, since "it" still names the local item whose contents
  // were moved out.
  return &c.bag.items.front();
}

bool PlayerHasItemForStation(const Character& c, const GameObject& station) {
  for (const BagItem& it : c.bag.items)
    if (!it.isSpecial && StationTakesInput(station, it.ID)) return true;
  return false;
}

int PlayerCountBagItems(const Character& c, const std::string& ID) {
  int n = 0;
  for (const BagItem& it : c.bag.items)
    if (it.ID == ID) ++n;
  return n;
}

int PlayerCountBagItems(const engine::KindInfo& kind, const std::string& ID) {
  int n = 0;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    // The kind is checked for each instance before the cast, so a kind that also covers other
    // objects adds nothing for them.
    if (i.IsA<Character>()) n += PlayerCountBagItems(static_cast<const Character&>(i), ID);
  });
  return n;
}

// With duplicates the lowest one is returned. The pointer goes stale once the list grows or loses
// items.
BagItem* BagItemById(Character& c, const std::string& ID) {
  for (BagItem& it : c.bag.items)
    if (it.ID == ID) return &it;
  return nullptr;
}

void PlayerBagChanged(Character& c) {
  if (IsChef(c)) {
    if (Orders().markBagItems) Orders().markBagItems(c);
    engine::GetWorld().Each<Station>([&](Station& s) {
      for (Input& in : s.inputs) {
        if (in.IsCharInput()) continue;
        // Assigned, not added up: the marks describe the bag of the chef passed in.
        in.playerHas = PlayerCountBagItems(c, in.ID);
        in.isInPlayerBag = in.playerHas > 0;
      }
    });
  }
  Bag& bag = c.bag;
  ++bag.changes;
  // Must come before the label and the soft-lock check, as both read isFull.
  RefreshCounts(bag);
  if (bag.isFull) {
    bag.drawMax = true;
    bag.drawMaxTime = 120;
  } else {
    bag.drawMax = false;
  }
  BagCheckSoftlock(c);
}

bool BagCheckSoftlock(Character& c) {
  Bag& bag = c.bag;
  // Cleared first, so each early return below leaves the bag unlocked.
  bag.isLocked = false;
  if (!bag.isFull) return false;
  // Before the first completed order, or with nobody waiting, a full bag does not count as stuck.
  if (StatRun("ordersCompleted") == 0 || !Orders().waitingForFood || Orders().waitingForFood() == 0)
    return false;
  for (const BagItem& it : bag.items) {
    // "any" inputs are left out, so the trash can never counts as a use.
    if (StationTakesInput(Station::StaticKind(), it.ID, true)) return false;
    if (Orders().itemOrdered && Orders().itemOrdered(it.ID)) return false;
  }
  bag.isLocked = true;
  return true;
}

void BagUpdateSize(Character& c, int capacity) {
  c.bag.capacity = capacity;
  // A new capacity changes isFull without touching the goods: two goods with a capacity of 2 are
  // full, and raising it to 3 clears the flag and the label.
  PlayerBagChanged(c);
}

void BagSetAnim(Character& c, int) { c.bag.anim = kBagAnimEating; }

void BagSetHands(Character& c, const std::string& sprite) {
  c.bag.handSprite = SpriteHandle::Named(sprite);
}

void CharShowBubble(Character& c, std::optional<Bubble> bubble) {
  if (!bubble) {
    c.bubble.reset();
  } else if (c.bubble && c.bubble->icon == bubble->icon) {
    // Only the time is renewed, so a bubble already open keeps its size instead of growing again
    // from 0.1.
    c.bubble->time = bubble->time;
  } else {
    c.bubble = bubble;
    if (bubble->icon == kCoin.Get()) UiClickableBump(6);
  }
  c.hasBubble = c.bubble.has_value();
}

void CharShowBubble(Character& c, SpriteId icon, int time, double iconScale) {
  CharShowBubble(c, Bubble{icon, time, 0.1, 1, iconScale});
}

void BagUpdate(Character& c) {
  Bag& bag = c.bag;
  for (std::size_t i = 0; i < bag.items.size(); ++i) {
    BagItem& it = bag.items[i];
    if (it.expire <= 0) continue;
    // Only the lowest timed item runs down: two served dishes are eaten one after the other.
    if (--it.expire == 0) CharBagRemoveItemByIndex(c, static_cast<int>(i));
    // Stops after one timed item, and also because a removal shifts the list under the reference.
    // Two dishes of 100 frames each are gone after 100 and 200 frames.
    break;
  }

  if (bag.isLocked) {
    ++bag.lockedTime;
    // The first multiple of 300 above 180 is 300 itself, so the hint comes after 300 locked
    // frames, then at 600, 900 and so on.
    if (IsChef(c) && bag.lockedTime > 180 && bag.lockedTime % 300 == 0)
      CharShowBubble(c, kTrashcan, 120);
  } else {
    bag.lockedTime = 0;
  }

  if (c.bubble) {
    Bubble& b = *c.bubble;
    if (b.time > 0) {
      --b.time;
      b.scale = reach(b.scale, b.scaleTarget, 0.1);
    } else {
      b.scale = reach(b.scale, 0.1, 0.1);
      // The reset ends the life of the bubble that b refers to, so the flag below is read from
      // c.bubble.
      if (b.scale <= 0.1) c.bubble.reset();
    }
    c.hasBubble = c.bubble.has_value();
  }

  // The animation runs here rather than in the draw, so it keeps time with the logic.
  bag.yOff = reach(bag.yOff, 0, 1);
  for (BagItem& it : bag.items) {
    // Speed is added before gravity lowers it: a new item at altitude 30 with speed 6 goes to 36,
    // then 41.5. On landing the altitude becomes 0, which ends the toss, and yOff pushes the stack
    // down by 15 to ease back by 1 a frame.
    if (it.altitude > 0) {
      it.altitude += it.ySpeed;
      it.ySpeed -= 0.5;
      if (it.altitude <= 0) {
        it.altitude = 0;
        it.isMidAir = false;
        bag.yOff += 15;
      }
    }
    it.rotAngle = reach(it.rotAngle, 0, it.rotSpeed);
  }
  if (bag.drawMax && bag.shouldDrawMax) {
    bag.maxLabelScale = reach(bag.maxLabelScale, 1, 0.1);
    if (--bag.drawMaxTime <= 0) {
      // Back to the starting size, so the label grows afresh the next time it is shown.
      bag.maxLabelScale = 0.1;
      bag.drawMax = false;
    }
  }
}

namespace {
// One good of the stack at place i, from the bag's base point.
void DrawStackGood(SpriteId icon, int i, double x, double y, double altitude, double spin,
                   double bob, double tilt) {
  // The sway grows with the place: the bottom good stays still and the top one moves most.
  const double wiggle = Sin01() * i;
  const bool odd = i % 2 == 1;
  // Neighbours are mirrored and set apart sideways. With no sway, place 1 is drawn at x + 2, y -
  // 30 and place 2 at x - 2, y - 60, facing the other way.
  const double mirror = odd ? 1 : -1;
  const double dx = x + 3 * wiggle + (odd ? 2 : -2);
  const double dy = y - 30 * i - 2 * wiggle - altitude - bob;
  engine::gfx::DrawSpriteExt(icon, 0, dx, dy, mirror, 1, (-3 * wiggle + spin + tilt) * mirror,
                             engine::gfx::kWhite, 1);
}
}  // namespace

void DrawBag(Character& c) {
  const Bag& bag = c.bag;
  const double s = Sin01();
  const double baseY = c.y + bag.yOff;
  const int n = static_cast<int>(bag.items.size());
  // A sleeping character hides its stack and label, but the bubble further down is still drawn.
  if (!c.sleeping) {
    for (int i = 0; i < n; ++i) {
      const BagItem& it = bag.items[static_cast<std::size_t>(i)];
      if (it.isSpecial) {
        // A held tool hides whatever sits above it.
        const double ty = baseY - 30 * i - it.altitude - std::abs(s) * 20;
        const double face = c.bdir < 0 ? -1 : 1;
        engine::gfx::DrawSpriteExt(it.icon, 0, c.x, ty, face, 1, (s * 30 + it.rotAngle) * face,
                                   engine::gfx::kWhite, 1);
        engine::gfx::DrawSpriteExt(kHandPig, 0, c.x, ty, face, 1, 0,
                                   engine::gfx::kWhite, 1);
        break;
      }
      const bool eating = bag.anim == kBagAnimEating;
      DrawStackGood(it.icon, i, c.x, baseY, it.altitude, it.rotAngle,
                    eating ? std::abs(s) * 10 : 0, eating ? s * 10 : 0);
      // Drawn after the bottom good, so the hands lie over it. An empty bag draws no hands.
      if (i == 0) engine::gfx::DrawSprite(bag.handSprite, 0, c.x, baseY + 15);
    }
    if (bag.drawMax && bag.shouldDrawMax) {
      const double sc = 1.2 * bag.maxLabelScale;
      engine::gfx::DrawSpriteExt(kMaxTag, 0, c.x, baseY - 30 * n - 40 + s * 4,
                                 sc, sc, 0, engine::gfx::kWhite, 1);
    }
  }
  if (c.bubble) {
    const Bubble& b = *c.bubble;
    // Rises with the stack but never sits lower than 150: one item gives 130, raised to 150, and
    // two give 160.
    const double by = c.y - std::max(30.0 * n + 100, 150.0) + s * 5;
    engine::gfx::DrawSpriteExt(kPointedBubble, 0, c.x, by, b.scale, b.scale, 0,
                               engine::gfx::kWhite, 1);
    const double is = b.scale * b.iconScale;
    engine::gfx::DrawSpriteExt(b.icon, 0, c.x, by, is, is, 0, engine::gfx::kWhite, 1);
  }
}

void DrawBagFake(Bag& bag, double x, double y, int count, SpriteId icon, bool juggle,
                 double speed) {
  if (icon == engine::gfx::kNoSprite) icon = kApple;
  const double s = Sin01();
  if (juggle) {
    for (int k = 0; k < count; ++k) {
      // Spreads the goods evenly around the circle: three sit 120 degrees apart. The lower bound
      // of 1 keeps the divisor from being 0.
      const double a = bag.juggleAngle + 360.0 * k / std::max(count, 1);
      engine::gfx::DrawSpriteExt(icon, 0, x + 50 * engine::dcos(a), y - 100 + (60 + 30) * engine::dsin(a), 1, 1,
                                 a, engine::gfx::kWhite, 1);
    }
    // The angle moves on with each draw, so the caller must pass the same bag every frame for the
    // juggling to continue.
    bag.juggleAngle += speed;
  } else {
    for (int i = 0; i < count; ++i) DrawStackGood(icon, i, x, y, 0, 0, 0, 0);
  }
  engine::gfx::DrawSprite(bag.handSprite, 0, x, y - std::abs(s) * 10);
}
