/*
 * Builds convex polygons from loose points in two ways: MakeConvexPiece wraps a point set in its
 * hull, while DecomposePolygon keeps the outline's dents and cuts it into several convex pieces.
 * Both depend on the sign of Cross, which is positive for a left turn, so the polygons they work
 * on must run counter-clockwise. DecomposePolygon cleans the outline, rejects crossings, fixes the
 * winding, clips ears into triangles and then joins those triangles back into larger pieces.
 * Vertices are copied unchanged between these steps, which lets shared edges be found by exact
 * comparison.
 */
#include "physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::physics_detail {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise: the unit square (0,0), (1,0), (1,1), (0,1) gives 2
// * 0.5 = 1. For an empty list the first j wraps round, but the loop body never runs.
float SignedArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    area += p[j].x * p[i].y - p[i].x * p[j].y;
  }
  return area * 0.5f;
}

// Drops repeated neighbours and points on a straight line with their neighbours.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  for (Vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || Vec2::Distance(out.back(), p) > kWeldDistance) out.push_back(p);
  }
  while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) <= kWeldDistance) out.pop_back();
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const Vec2 prev = out[(i + out.size() - 1) % out.size()];
      const Vec2 next = out[(i + 1) % out.size()];
      const float scale = std::max(Vec2::Distance(prev, out[i]), Vec2::Distance(out[i], next));
      // Cross grows with the square of the lengths, so the tolerance does too: edges of length 10
      // allow about 1e-4. The small constant keeps the test meaningful for tiny edges.
      if (std::fabs(Cross(prev, out[i], next)) <= 1e-6f * scale * scale + 1e-9f) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        // Removing a point gives its neighbours a new corner, and the index has already moved past
        // one of them, so another pass is needed.
        changed = true;
      }
    }
  }
  return out;
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Touching ends and overlapping collinear segments give a zero and do not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfIntersects(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Edges next to each other share a vertex, including the last edge and the first, so they
      // are not compared.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  }
  return false;
}

// Needs a, b, c counter-clockwise. Points on an edge or corner count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vec2>& poly) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The small negative limit lets straight corners through, which rounding could otherwise turn
    // into a slight right turn.
    if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
  }
  return true;
}

// Joins two counter-clockwise polygons that share the edge a->b of `p` (b->a of `q`).
std::vector<Vec2> Join(const std::vector<Vec2>& p, std::size_t pa, const std::vector<Vec2>& q,
                       std::size_t qb) {
  std::vector<Vec2> out;
  // p from b round to a, then q from a (after b) round to just before b.
  const std::size_t np = p.size(), nq = q.size();
  // The shared a and b are taken from p only, so the result has np + nq - 2 points: two triangles
  // make a quadrilateral, with q adding just its far corner.
  for (std::size_t k = 1; k <= np; ++k) out.push_back(p[(pa + k) % np]);
  for (std::size_t k = 2; k < nq; ++k) out.push_back(q[(qb + k) % nq]);
  return out;
}

bool SamePoint(Vec2 a, Vec2 b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

bool MakeConvexPiece(const std::vector<Vec2>& points, ShapePiece& out) {
  std::vector<Vec2> p;
  for (Vec2 v : points) {
    // One non-finite point fails the whole call, unlike CleanOutline, which skips such points.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    const bool near = std::any_of(p.begin(), p.end(),
                                  [&](Vec2 q) { return Vec2::Distance(q, v) <= kWeldDistance; });
    if (!near) p.push_back(v);
  }
  if (p.size() < 3) return false;
  // The chain needs points ordered by x, then y, so that it can sweep left to right for the lower
  // side and back for the upper.
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain; collinear points are left out.
  std::vector<Vec2> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  // Starting t at k + 1 keeps the second sweep from popping the finished lower chain.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  // The return sweep ends by adding the starting point again, so the last entry is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  // The hull must fit the fixed array in `out`. Nothing is written to `out` until these checks
  // pass, so a failure leaves it unchanged.
  if (hull.size() < 3 || hull.size() > out.points.size()) return false;
  if (SignedArea(hull) <= kMinArea) return false;
  out.kind = ShapePiece::Kind::Polygon;
  out.count = static_cast<int>(hull.size());
  std::copy(hull.begin(), hull.end(), out.points.begin());
  return true;
}

bool DecomposePolygon(const std::vector<Vec2>& points, std::vector<std::vector<Vec2>>& out) {
  out.clear();
  std::vector<Vec2> outline = CleanOutline(points);
  if (outline.size() < 3 || SelfIntersects(outline)) return false;
  // Ear clipping takes a positive Cross as a convex corner, so a clockwise outline is turned round
  // first.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  if (std::fabs(SignedArea(outline)) <= kMinArea) return false;

  // Ear clipping into triangles.
  std::vector<std::vector<Vec2>> pieces;
  std::vector<Vec2> rest = outline;
  // Each clip removes one vertex and yields one triangle, so an outline of 6 points with no
  // dropped corners ends as 4 triangles.
  while (rest.size() > 3) {
    const std::size_t n = rest.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        const Vec2 p = rest[j];
        // The ear's own corners would count as inside it. Comparing by value also skips other
        // vertices at the same position.
        if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      pieces.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // What is left has a straight corner; drop it and look again.
      bool dropped = false;
      for (std::size_t i = 0; i < n && !dropped; ++i) {
        const Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
        if (std::fabs(Cross(a, b, c)) <= 1e-9f) {
          rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
        }
      }
      // `pieces` is local, so giving up here leaves `out` empty.
      if (!dropped) return false;
    }
  }
  pieces.push_back(rest);

  // Hertel-Mehlhorn: join neighbours across shared diagonals while the result stays convex and
  // within Box2D's 8 points.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
      // Every join removes one piece and restarts the search, so the loop ends. `merged` also
      // stops the inner loops before q, whose element the erase has shifted, is used again.
      for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        const auto& p = pieces[i];
        const auto& q = pieces[j];
        for (std::size_t pa = 0; pa < p.size() && !merged; ++pa) {
          const Vec2 a = p[pa], b = p[(pa + 1) % p.size()];
          for (std::size_t qb = 0; qb < q.size(); ++qb) {
            // Both polygons run counter-clockwise, so a shared diagonal appears as a->b in one and
            // b->a in the other.
            if (!SamePoint(q[qb], b) || !SamePoint(q[(qb + 1) % q.size()], a)) continue;
            auto joined = Join(p, pa, q, qb);
            if (joined.size() <= 8 && IsConvex(joined)) {
              pieces[i] = std::move(joined);
              pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
  out = std::move(pieces);
  return true;
}

}  // namespace engine::physics_detail
