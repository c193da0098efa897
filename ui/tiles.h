#pragma once
// The floor: a grid of the camera's bgTile over the game area, and the part of it in view.
// Run with the camera; the no-argument forms use the one camera and do nothing without it.
class Camera;

// Rebuilds the grid from the tile sprite's width and the game area.
void TilesRetile(Camera& cam);
void TilesRetile();
// The range of tiles in view; sets checkSides when the view reaches the outer tiles.
void TilesUpdate(Camera& cam);
void TilesUpdate();
// Draws the tiles in view once the grid is built.
void DrawTiles(const Camera& cam);
