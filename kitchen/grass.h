#pragma once
// Grass: tufts dressing the map around zones and stations. A tuft grows in, and a chef walking
// into it cuts it: it wobbles for a moment, vanishes and sometimes leaves a coin.
#include "frame/game_object.h"

class Character;

constexpr int kGrassCutFrames = 15;  // from the cut (or the end of growing in) to vanishing
constexpr int kGrassKnifeFrames = 30;

class Grass : public GameObject {
  FD_KIND(Grass, GameObject)

 public:
  double targetScale = 1;
  bool appear = true;  // still growing in
  int destroyIn = 0;   // frames until a cut tuft vanishes

  void OnCreate() override;
  void OnStep() override;
  void OnOverlap(engine::Instance& other) override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};

// Cuts the tuft for the character: leaves, a whoosh and a knife in hand. Nothing when it is
// already cut.
void GrassCut(Grass& grass, Character& chr);
