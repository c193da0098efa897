#pragma once
// Screen scaling: window size to view and GUI sizes.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void ScreenCheck(bool force = false);
