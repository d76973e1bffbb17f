#pragma once
// Geometry for building Box2D shapes from authored points: convex hulls Box2D accepts, and the
// cutting of simple polygons into convex pieces.

#include <vector>

#include "engine/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine::physics_detail {

// Points closer than this are one point; Box2D welds at half of its linear slop.
inline constexpr float kWeldDistance = 0.0025f;
// Pieces smaller than this in area are dropped: Box2D cannot give them a centroid.
inline constexpr float kMinArea = 1e-6f;

// The counter-clockwise convex hull of the points, welded and without collinear points, into a
// piece; false when it has fewer than 3 points, more than 8, or no area.
bool MakeConvexPiece(const std::vector<Vec2>& points, ShapePiece& out);

// Convex pieces of at most 8 points covering the simple polygon `points` (either winding).
// Returns false, leaving `out` empty, for fewer than 3 usable points or a crossing outline.
bool DecomposePolygon(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& out);

}  // namespace engine::physics_detail
