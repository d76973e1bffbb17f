#pragma once
// The one reset of process-wide state, for start-up (Bootstrap) and for every test (the test
// support installs it around each test): the engine's (engine/ProcessState.h) and the game's own
// statics — GameData, the DataParam counters copied from the store, the level state
// GameController::stateGame that survives scene changes, the extra-mode flag Mode4::OpenSelectMap
// the loading overlay's record, and the advert, analytics and store stand-ins with the events
// file. The service instances (HeroController, MapController,
// MusicManager, ObjectPooler, SaveData, ...) are cleared by their objects' destruction, which the
// world reset performs.
// Whoever adds a process-wide static to the game resets it here.

namespace zorvik {

void ResetProcessState();

}  // namespace zorvik
