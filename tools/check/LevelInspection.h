#pragma once
// What zorvik-check learns by playing a level headless without input for 11 s: whether what the
// player must see lies in view, whether the level rests, and its layout (for the copy check).
//
// In view. The authored view is 9:16 with orthographic size 9.95 (±5.59 by ±9.95 world units
// around the camera). Every pin's grab end (the ring end, which a pull moves towards), every
// container, hazard and reward lies inside it with 0.3 units to spare, and not under a button
// of the level screen (the Buttons of the scene's Canvases, placed as the scene lays them out on
// the 1080 x 1920 reference screen) or the bottom banner strip (kBannerHeight). Containers
// are the level's fixed walls (a solid collider on no moving body, not the ground, which is
// tagged "Floor"), except the frame: a wall as long as the whole view is wide or high.
// Hazards are traps (objects/TrapKinds.h, drawn with their skeletons), contact hazards
// (CollissionObject), lava and gas clouds; rewards are what hands the
// hero a reward (IReward: gold, chest, princess) and coin pick-ups, and the thief stands with
// them; rewards and the thief are measured by their sprites and skeletons, and the princess is
// found where the pool keeps her, outside the level's tree. A new kind of hazard or reward joins
// in CheckInView (LevelInspection.cpp), where every kind is told apart in one place.
//
// At rest. The level stays undecided for 11 s; after 1 s of settling no body moves more than
// 0.5 units from where it was (or where it appeared) during the next 10 s, except what moves by
// itself (objects/OwnMotion.h); and no liquid comes to rest more than 1 unit below the bottom of
// the area it was emitted into. That area is the emitter's own rectangle (its position and
// "area"), where the particles are placed at the start: a tank holds its liquid when the liquid
// settles within a unit of where it was poured in, whatever lies further below. (A tank without a
// floor empties within the first second, before the movement watch begins.)
//
// Layout. The level's structure: each direct child of the level root that is fixed or a pin (a
// collider on no dynamic body) or a liquid, with its kind (tag, layer, sprite or liquid) and
// world place, rotation and size.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelTarget.h"

namespace zorvik::check {

inline constexpr double kRestSeconds = 11.0;
inline constexpr double kSettleSeconds = 1.0;
inline constexpr float kMostMovement = 0.5f;
inline constexpr float kMostLiquidDrop = 1.0f;
inline constexpr float kAuthoredOrthographicSize = 9.95f;
inline constexpr float kAuthoredAspect = 9.0f / 16.0f;
inline constexpr float kViewMargin = 0.3f;

// Plays the level in this process (once per process: the game's state is not reset after it)
// and returns {"in_view": reason or null, "at_rest": reason or null, "layout": [...]}, or
// {"error": "..."} when the level cannot be played. With `layoutOnly` the level is only loaded
// and only "layout" is filled.
nlohmann::json InspectLevel(const solve::LevelTarget& target,
                            const std::filesystem::path& assetsDir,
                            const std::filesystem::path& dataDir, bool layoutOnly);

// Whether every object of `part` has its match (same kind, place, rotation and size, within
// 0.1 units and 1 degree) in `whole`, each object of `whole` matched once. An empty `part` is
// no one's copy.
bool LayoutContains(const nlohmann::json& whole, const nlohmann::json& part);

}  // namespace zorvik::check
