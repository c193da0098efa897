#pragma once
// A worker's or customer's path follower.
class Character;

// The character's mover holds still for that many frames.
void MoverWait(Character& chr, int frames);
