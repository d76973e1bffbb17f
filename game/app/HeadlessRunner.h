#pragma once
// The game loop without a window: fixed 1/60 s frames of game time, as fast as the machine
// allows, then one JSON result line on standard output.

#include "app/CommandLine.h"

namespace zorvik {

int RunHeadless(const Options& options);

}  // namespace zorvik
