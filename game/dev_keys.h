#pragma once
// Developer keys (only with --dev) and secret keys.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void DevControls();
void SecretControls();
