#pragma once
// Registers the level-play components with the engine, so that scenes and level assets can name
// them.

namespace zorvik {

void RegisterLevelTypes();

}  // namespace zorvik
