#pragma once
// Sleep and energy: hired workers tire, fall asleep and are woken by the chef walking up.
class Character;
class GameObject;
struct Trigger;

// Lies the character down and gives it a wake trigger; nothing for a sleeper.
void CharSleep(Character& c);
// Stands a sleeper up with a hop and a spin; a worker's energy refills.
void CharWakeUp(Character& c);
// Energy down by amount; at 0 a worker may schedule its next sleep.
void CharEnergyDrain(Character& c, int amount = 1);
// The wake trigger: a chef walking up to a hired sleeper wakes it.
void WakeUpTriggerActivated(GameObject& sleeper, Character& chr, Trigger& trigger);
