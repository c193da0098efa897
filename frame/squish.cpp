/*
 * Flags the object and stores the amount, replacing any earlier one.
 */
#include "frame/squish.h"

void Squish(GameObject& obj, double amount) {
  obj.isSquished = true;
  obj.squish = amount;
}
