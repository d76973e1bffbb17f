#pragma once
// Registers the component and data-asset types of the game state with the engine, so that scene
// and asset files can name them ("SaveData", "SkinHero").

namespace zorvik {

void RegisterCoreTypes();

}  // namespace zorvik
