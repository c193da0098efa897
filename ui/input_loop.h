#pragma once
// The one place where pointer, keyboard and gamepad input reaches the interface elements, once
// a frame from Config's begin step; and the small input helpers around it.

class UiElement;

// One pass of the loop (Config's begin step, while its inputDelay is spent).
void InterfaceControls();
// Neither the loop nor any chef's own controls react for that many frames.
void UiInputDelay(int frames);
// Activates the element when its activateWith is the action; true then.
bool UiConsumes(UiElement* element, int action);
// The left button held, pressed or released with the pointer inside the view's side padding.
bool mouse_check_with_padding();
bool mouse_pressed_with_padding();
bool mouse_released_with_padding();

// Frames the loop and the chefs rest after any activation.
inline constexpr int kUiInputRest = 10;
// A held pointer that travels farther than this is a drag, not a tap.
inline constexpr double kDragDistance = 15;
