#pragma once
// The HUD's clickable buttons, as the kitchen pokes them.

// Kicks the drawn scale of the clickable with the index (6: the coins-for-an-advert button);
// the kick decays on its own. An index outside 0..7 does nothing.
void ClickableBump(int index, double amount = 0.3);
