#pragma once
// An axis-aligned rectangle in world units: camera views and the visual bounds of renderers.

#include <algorithm>

#include "engine/Math.h"

namespace engine {

struct Rect {
  Vec2 min{};
  Vec2 max{};

  static constexpr Rect FromCenterSize(Vec2 center, Vec2 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  constexpr Vec2 Center() const { return (min + max) * 0.5f; }
  constexpr Vec2 Size() const { return max - min; }
  // Edges count as inside, so a tap on the border of a sprite hits it.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Rectangles that only touch along an edge do not overlap; a point-sized rectangle strictly
  // inside another does.
  constexpr bool Overlaps(const Rect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  // The smallest rectangle holding both.
  Rect Union(const Rect& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
