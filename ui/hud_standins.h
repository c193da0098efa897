#pragma once
// What the fighting code's XP chain needs of the HUD's XP bar.

// The HUD bar's XP progress target, 0 to 1 (its star bounces and turns).
void GuiUpdateXp(double target);
