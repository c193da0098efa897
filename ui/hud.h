#pragma once
// The HUD over the restaurant: eight clickable buttons, the coin and stock counters and the XP
// values, all in one record of the HUD's own, laid out, hit-tested and drawn on the GUI layer.
// The camera's events drive it (game/camera_events.cpp).
#include "engine/io/json.h"
#include "ui/hud_record.h"

class Camera;

// The HUD's record while a camera exists, else a spare one.
HudRecord& Hud();
// Lays the record out afresh for the current view; run by the camera's creation.
void GuiReset();

// Fills the record with the HUD's layout, clickables and counters; returns it.
HudRecord GuiSetup(HudRecord record);
// Creates the eight clickables with their sprites, scales and presses.
void SetupClickables(HudRecord& record);
// Places the clickables, decides which are active, writes uiHovered.
void GuiUpdateClickables(Camera& cam);
// The active clickable under the GUI point, -1 for none; the input loop gives it the press
// when nothing drawn over the HUD lies there.
int HudClickableAt(double guiX, double guiY);
// Runs the clickable's press.
void HudClickablePress(int index);
void GuiUpdate(Camera& cam);
// The front player notice comes into the record and counts its time on screen.
void GuiUpdateNotice(HudRecord& record);
// Eases the XP bar's fill and star.
void GuiAnimate(Camera& cam);
// The HUD on the GUI layer; nothing while shouldDraw is false.
void DrawGui(HudRecord& record);
// The front player notice, over everything on the GUI layer: a white box with a red rim at the
// bottom middle, fading in and out.
void DrawGuiNotice(const HudRecord& record);
void GuiDrawXpBar(HudRecord& record);
// The record follows a new screen size or orientation.
void GuiUpdateAfterScale(Camera& cam);
// The XP bar has something to show: a chef with XP, or upgrades.
void GuiUpdateXpBar(Camera& cam);
// The XP bar's fill moves toward the target (0..1) with a kick of the star.
void GuiUpdateXp(double target);
// The gates that change only with stats and settings.
void GuiUpdateRare();
// Counter 0 coins, 1 stocks: its value, text with leading zeros, width and box.
GuiString& GuiStringUpdate(int index, double value, int lead = 2);
std::array<GuiString, 3>& GuiCounters();
void GuiValueUpdate(int index, double value, double valueAlt = 0);
// What the one-second tick arms the boost offer with.
GuiBoostOffer& GuiBoostButton();
// Context 3 shows the coin background, 4 hides the HUD; any other shows it.
void HudSetContext(int context);

// The coin counter's background flash: `times` phases of the colour, `frames` frames each,
// starting at once; stepped once a frame.
void CoinBgFlash(CoinBg& bg, int colour, int times, int frames);
void CoinFlashing(CoinBg& bg);

// The record in the state dump: counters, each clickable's state, the XP values.
void HudDumpFields(const HudRecord& record, engine::Json& out);

// The presses.
void ClickablePause(Clickable& c);
void CoopClickableClicked(Clickable& c);
void ClickableBoostClicked(Clickable& c);
void ClickableShowCoinAd(Clickable& c);
void ZoomToggle(Clickable& c);
