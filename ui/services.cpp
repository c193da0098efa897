#include "ui/services.h"


#include <cmath>
#include <vector>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/utils.h"
#include "ui/screens/upgrade_card.h"

// No panel of the game makes a "random" button; when one does, it activates one of its cards
// that can still take a tier, each equally likely. A panel with none left does nothing.
void UpgradeChooseRandom(engine::Instance* menu) {
  if (!menu) return;
  std::vector<UpgradeItem*> open;
  engine::GetWorld().Each<UpgradeItem>([&](UpgradeItem& card) {
    if (card.menu.Get() == menu && card.tier < card.maxTiers) open.push_back(&card);
  });
  if (open.empty()) return;
  ButtonActivated(engine::Rng().Choose(open));
}
