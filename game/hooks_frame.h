#pragma once
// The hooks through which the base floor reaches the floors above it: the screen's rescale
// (the HUD and the trackers follow) and the instance pool (the shadows layer counts creations,
// a parked good leaves its stack). Setting them again changes nothing.
void InstallFrameHooks();
