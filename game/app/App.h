#pragma once
// The zorvik executable: parses the command line, sets up the engine and the game, and runs the
// requested loop: headless, or in a window.

namespace zorvik {

int RunApp(int argc, char** argv);

}  // namespace zorvik
