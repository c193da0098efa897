#pragma once
// Spawning customers, as the map calls it. Least forms until the customers are built.
class Guest;

// A new customer at x, y; the least form spawns none and returns nullptr.
Guest* SpawnGuest(double x, double y);
// The customer controller's spawn alarm, so the first customer check comes soon.
void GuestControlSetSpawnAlarm(int frames);
