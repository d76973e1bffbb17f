#pragma once
// Registers the component types of this folder with the engine, so that scenes and prefabs can
// name them.

namespace zorvik {

void RegisterObjectTypes();

}  // namespace zorvik
