#pragma once
// Which level objects are traps (the objects that hurt whoever walks into them): fire traps,
// spike traps, bear traps, saws, bombs, cannons, arrow walls, falling axes and falling stones.
// The level checks (tools/check) keep every trap in view; a new trap joins with one line in
// TrapKinds.cpp.

#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace zorvik {

// What kind of trap `object` is itself ("a fire trap"), or empty when it is none. The chest,
// which may carry the falling-stone component, is a reward, not a trap.
std::string_view TrapKindOf(const engine::GameObject& object);

}  // namespace zorvik
