#pragma once
// Keyboard and gamepad moves of the focus: within a group in keyboard order, along explicit up
// and down targets, down a column-wrapping list, cell by cell in a grid, and across groups.
#include <optional>

class UiElement;

// Moves the focus in a direction (kDirLeft .. kDirDown). False when nothing can move; true
// after a grid move attempt; empty otherwise.
std::optional<bool> UiMoveToElement(int direction);
// Focuses an element of another group: a selected one first, else the interactive one with
// the lowest elementIndex. The second argument is kept for callers and unused.
bool UiChangeGroup(UiElement* element, int unused = 1);
// Walks from the cell by the step until an element of the group stands in a cell, or the walk
// leaves the bounds; the found element takes the focus after every focus is cleared.
void UiMoveToGridPos(int group, int col, int row, int colStep = 0, int rowStep = 0);
UiElement* FindNextUiElementInGrid(int, int);
