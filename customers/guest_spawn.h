#pragma once
// Spawning customers: a pooled Guest set up afresh for a new life.
class Guest;

// A new customer at x, y (its ordinal is the run's new "guestsSpawned"), dressed and set up to
// head for an entrance.
Guest* SpawnGuest(double x, double y);
// Resets a customer for a new life: order, goal, bag, triggers and a fresh mover.
void GuestSetup(Guest& guest);
// The customer controller's spawn alarm, so the first customer check comes soon.
void GuestControlSetSpawnAlarm(int frames);
