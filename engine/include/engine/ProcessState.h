#pragma once
// One call that puts the engine's process-wide state back where a new process has it, so that
// start-up and every test begin from the same place and nothing of one run leaks into the next:
// the world and its scenes (and with them the physics world, the scheduler, tweens and game time),
// the message broker's subscriptions and watchers, the pointer, the screen size, the random
// sources (default seed), every asset cache (prefabs and data assets, skeletons, clips, vector art,
// stand-in materials), and the settings store (none is current, the fallback one is emptied).
//
// Left alone on purpose: the resource root (configuration the caller sets), registered types
// (registration is idempotent and the same for every run), the wall clock (a test's FakeClock owns
// it while it lives) and the logger. The game adds its own statics on top in
// zorvik::ResetProcessState (app/ProcessReset.h).

namespace engine {

void ResetProcessState();

}  // namespace engine
