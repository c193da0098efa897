#pragma once
// The fixed table of button IDs: what an element without a callback does when activated.
class UiElement;

// Runs the element's row; an ID with no row only writes a debug line. True when a row ran.
bool ButtonDispatch(UiElement& element);
