#pragma once
// The HUD's clickable buttons, as the kitchen pokes them.

// Bumps the clickable with the index (6: the coins-for-an-advert button).
void ClickableBump(int index);
