#pragma once
// Converter: a station that cooks its recipe from the goods handed into it (juicer, ovens, fire
// pan, board), or, without a recipe, puts each good it is given on display (the stand).
#include <vector>

#include "kitchen/station.h"
#include "kitchen/station_io.h"

constexpr int kConverterIdle = kStationIdle;
constexpr int kConverterCooking = 11;

class Converter : public Station {
  FD_KIND(Converter, Station)

 public:
  std::vector<InputIndicator> indicators;  // the banners, one per unit of each recipe line
  int recipe = -1;  // index into recipes while cooking; -1 when none
  double progBar = 0;
  double inputIconOffset = 150;
  bool canProcessInputs = false;
  bool timeProgress = true;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;

  const Recipe* CookingRecipe() const;

 private:
  void StepIdle();
  void StepCooking();
  void DrawBanners();
};
