#pragma once
// The HUD as the camera hosts it: its record, laid out, animated and drawn at fixed points of
// the camera's frame. Stand-ins until the interface builds the HUD.
#include "engine/io/json.h"

class Camera;

// Fills the empty record with the HUD's layout, clickables and counters; returns it.
engine::Json GuiSetup(engine::Json record);
// Lays out the clickables, runs a pressed one and writes Camera.uiHovered.
void GuiUpdateClickables(Camera& cam);
void GuiUpdate(Camera& cam);
void GuiAnimate(Camera& cam);
// Draws the HUD on the GUI layer; nothing while the record's shouldDraw is false.
void DrawGui(const engine::Json& record);
// The HUD record follows a new screen size or orientation.
void GuiUpdateAfterScale(Camera& cam);
// The experience bar follows the XP level.
void GuiUpdateXpBar(Camera& cam);
