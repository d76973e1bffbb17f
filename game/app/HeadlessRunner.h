#pragma once
// The game loop without a window: fixed 1/60 s frames of game time, as fast as the machine
// allows, then one JSON result line on standard output.

#include "app/CommandLine.h"

namespace zorvik {

class LevelRun;

int RunHeadless(const Options& options);

// The end of a run, the same in a window and headless: writes the --screenshot, shuts the game
// down, prints the result line; returns the exit code.
int FinishRun(const Options& options, LevelRun& game, long long frames);

}  // namespace zorvik
