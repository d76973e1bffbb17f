#pragma once
// The game loop without a window: the run loop's frames of game time as fast as the machine
// allows, then one JSON result line on standard output.

#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace zorvik {

class LevelRun;

int RunHeadless(const Options& options);

// Loads the --input file of the options into `script`; false after printing the error.
bool LoadScript(const Options& options, std::vector<InputAction>& script);

// The length of the run the options ask for: true while `run` should play another frame.
// Without --frames or --seconds a run lasts one second of game time; it never passes
// kMaxRunFrames.
bool WantsAnotherFrame(const Options& options, const LevelRun& run);

// The end of a run, the same in a window and headless: writes the --screenshot, shuts the game
// down, prints the result line; returns the exit code.
int FinishRun(const Options& options, LevelRun& game);

// A level that could not be built ended the run: prints it, shuts the game down; exit code 2.
int FailRun(LevelRun& game);

}  // namespace zorvik
