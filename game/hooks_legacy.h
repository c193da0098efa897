#pragma once
// The earlier game's parts that the restaurant's floors call through hooks.

// Sets every such hook; running it again changes nothing.
void InstallLegacyHooks();
