#pragma once
// Unlock banners and short notices. A banner waits its turn (banners made together are spaced
// apart), slides down from above the view with an icon, a label and a title, shakes and sparkles
// on arrival, holds, and slides back up. A text banner (PopupText) has no icon. The centred text
// pops are floating texts sliding in at the view's bottom or top.
#include <string>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/mission_record.h"

using Json = engine::Json;
class PopDmgText;

class PopupUnlock : public engine::Instance {
  FD_KIND(PopupUnlock, engine::Instance)

 public:
  engine::gfx::SpriteHandle iconSet{"sprite_item_icons"};
  double icon = 1;
  double iconAngle = 0;     // turns towards 360 on arrival
  double iconScale = 1;     // 1.6 on arrival, shrinking back
  double iconScaleMod = 1;  // the item's own icon factor
  bool iconBumped = false;  // the arrival has run
  double iconBump = 0;      // slow pulse once arrived
  engine::Ref<engine::Instance> parts;
  bool hide = false;
  Json data;  // the item record, when the banner is for an item
  int mDelay = 0;
  int hold = 90;
  double yStart = -128, yPos = 192, yOff = -128;  // below the view's top
  std::string label;
  double labelHeight = 0;
  std::string title;
  int tShake = 0;
  double shakeX = 0, shakeY = 0;
  double width = 400, height = 100;
  double top = 0, left = 0, right = 0, bott = 0;
  std::string grantSound = "snd_swords";  // empty: none
  bool showParts = true;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void OnDestroy() override;
  void DumpFields(Json& out) const override;

 protected:
  // The box at the current alpha.
  void DrawBox() const;
  // Where the texts start from the box's left edge: past the icon, or centred text.
  virtual double TextInset() const { return 128; }
};

// A banner of text only, centred: network messages and quick notices.
class PopupText : public PopupUnlock {
  FD_KIND(PopupText, PopupUnlock)

 public:
  void OnCreate() override;
  void OnDrawEnd() override;

 protected:
  double TextInset() const override { return 32; }
};

// The sparkle ring that follows a banner's icon.
class ParticleCircle : public engine::Instance {
  FD_KIND(ParticleCircle, engine::Instance)

 public:
  int step = 0;
  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
};

// A banner for the item; nullptr (and nothing shown) for an id without a record.
PopupUnlock* PopUnlockItem(const std::string& id);
// One banner per record, 90 frames apart.
void PopUnlocks(const Json& records);
// One banner per reward of the mission.
void PopMissionCompleted(const MissionRecord& mission);
// A banner at once for one of a few ids picked at random.
PopupUnlock* TestUnlockPop();
// A text banner; quiet plays no sound.
PopupText* PopMessage(const std::string& label, const std::string& title = "", bool quiet = false);
// A quiet text banner after one frame.
PopupText* PopQuickInfo(const std::string& label, const std::string& title);

// Large centred text pops. Each first sends away the centred and sticky texts still showing.
PopDmgText* PopUnlock(const std::string& text, double x);
PopDmgText* PopUnlock(const std::string& text);
PopDmgText* PopUnlockTop(const std::string& text, int wave = -1, int waveCount = 0);
// The boost of a rune for that many seconds (the rune's uses when seconds is below 0).
PopDmgText* ShowBoostPopup(const std::string& runeId, double seconds = -1);
