#pragma once
// The game in a window: a phone-shaped SDL window (540 x 960 points, resizable) showing the
// 1080 x 1920 logical screen letterboxed, the mouse and touch as the pointer, and the same run
// loop as headless (so an --input replay ends the same way) stepped at the game's frame rate of
// real time (60 a second unless a scene sets another), drawn after each tick. Going to the
// background pauses the game and saves the settings store (World::SendApplicationPause). Talks to
// LevelRun for the run itself, to the engine's Window, EventPump and SceneRenderer for the screen,
// and shares its end with the headless loop.

#include "app/CommandLine.h"

namespace engine {
class SceneRenderer;
}

namespace zorvik {

class LevelRun;

// Runs until the window is closed (or --frames / --seconds have passed); the exit code. Without
// a display: a message pointing to --headless, exit code 1.
int RunWindowed(const Options& options);

// How the game looks to the drawing pass: the level background and the styles of water, lava
// and the other particle layers. Used by the window and by headless screenshots alike.
void ConfigureLook(engine::SceneRenderer& pass);

}  // namespace zorvik
