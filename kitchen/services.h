#pragma once
// The kitchen, as the frame calls it.
#include <string>

#include "engine/io/json.h"
#include "kitchen/catalogue.h"  // CookingInit

using Json = engine::Json;

#include "kitchen/coins.h"  // the coin count and the restart stocks
