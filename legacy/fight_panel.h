#pragma once
// The plain rounded panel that the fight room's developer keys put behind the earlier game's
// pieces they show (a grid, the shop counters, the cards), so that texts sit on a panel and not
// on the sky.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class FightPanel : public engine::Instance {
  FD_KIND(FightPanel, engine::Instance)

 public:
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string title;  // drawn inside along the top edge, empty for none

  void OnCreate() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// Where the panel goes and its title.
FightPanel* FightPanelShow(double x1, double y1, double x2, double y2,
                           const std::string& title = "");
void FightPanelsClear();
