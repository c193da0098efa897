/*
 * Holds the single shared hook set, all null until one is set.
 */
#include "ui/legacy_hooks.h"

namespace {
UiLegacyHooks gHooks;
}  // namespace

void UiSetLegacyHooks(const UiLegacyHooks& hooks) { gHooks = hooks; }
const UiLegacyHooks& UiLegacy() { return gHooks; }
