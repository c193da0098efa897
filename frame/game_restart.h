#pragma once
// Going on after the end of a game: playing on endlessly, or starting afresh.

// The game goes on past its end.
void GameEndless();
// The game starts again from the beginning.
void GameRestart();
