#pragma once
// The onboarding tasks, as the zones report to them until the tasks are built.
#include <string>

#include "engine/io/json.h"

// Progress (0..1) of the tasks of the type aimed at the target.
void GameTasksUpdate(int type, const engine::Json& target, double progress);
