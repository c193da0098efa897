#pragma once
// Grass: tufts dressing the map around zones. Least form until grass is built: a tuft that
// stands and draws; cutting comes with grass itself.
#include "frame/game_object.h"

class Grass : public GameObject {
  FD_KIND(Grass, GameObject)

 public:
  void OnCreate() override;
  void OnDraw() override;
};
