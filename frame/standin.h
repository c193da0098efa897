#pragma once
// Functions whose real body lives with a later part of the game answer here with the least
// that keeps the caller working; each says so in the log the first time it runs.
// `name` is a string literal: calls are told apart by its address, then by its text.
void StandIn(const char* name);
