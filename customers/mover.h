#pragma once
// A worker's or customer's path follower.
class Character;

// The character's mover holds still for that many frames.
void MoverWait(Character& chr, int frames);

// Sends the character to (x, y); on arrival a leaving customer is removed with its mover.
void MoverExitTo(Character& chr, double x, double y);
