/*
 * Turns a set of round drops into smooth, merged triangle meshes. Each drop adds a bump to a grid
 * of samples, and Contour then walks the grid cells and covers the part where the sum reaches a
 * threshold. Drops close together add up, which is what joins them into one body.
 * BuildLiquidMeshes fills the grid once and contours it for each threshold, and LiquidField gives
 * the same sum at a single point.
 */
#include "engine/render/LiquidMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Past this many grid points the step grows, so a liquid spread over the whole level stays
// cheap.
constexpr std::size_t kMaxGridPoints = 400000;

// Samples at grid points, stored row by row from the lowest y. `nx` and `ny` count points, so
// there is one cell fewer each way.
struct Field {
  float x0 = 0;
  float y0 = 0;
  float cell = 1;
  int nx = 0;
  int ny = 0;
  std::vector<float> values;

  float At(int ix, int iy) const {
    return values[static_cast<std::size_t>(iy) * static_cast<std::size_t>(nx) +
                  static_cast<std::size_t>(ix)];
  }
  Vec2 Point(int ix, int iy) const {
    return {x0 + static_cast<float>(ix) * cell, y0 + static_cast<float>(iy) * cell};
  }
};

// Falls smoothly from 1 at the centre to 0 at the reach; halfway out it is (1 - 0.25)^2 = 0.5625.
// A reach of zero returns 0 before the division.
float Kernel(float distanceSquared, float reachSquared) {
  if (distanceSquared >= reachSquared) return 0;
  const float q = 1 - distanceSquared / reachSquared;
  return q * q;
}

// Needs at least one drop and a positive cell, which BuildLiquidMeshes checks.
void BuildField(const std::vector<LiquidDrop>& drops, float cell, float reach, Field& field) {
  float minX = drops.front().center.x;
  float maxX = minX;
  float minY = drops.front().center.y;
  float maxY = minY;
  float largest = 0;
  for (const LiquidDrop& d : drops) {
    minX = std::min(minX, d.center.x);
    maxX = std::max(maxX, d.center.x);
    minY = std::min(minY, d.center.y);
    maxY = std::max(maxY, d.center.y);
    largest = std::max(largest, d.radius);
  }
  // Room for the largest drop's full reach plus a cell, so the samples on the border stay 0 and
  // the surface closes inside the grid for a positive threshold.
  const float margin = largest * reach + cell;
  minX -= margin;
  minY -= margin;
  maxX += margin;
  maxY += margin;
  const float area = (maxX - minX) * (maxY - minY);
  if (area / (cell * cell) > static_cast<float>(kMaxGridPoints)) {
    // Picks the step that gives about the limit: an area of 1000 x 1000 at step 1 would need a
    // million points, so the step becomes sqrt(2.5), about 1.58.
    cell = std::sqrt(area / static_cast<float>(kMaxGridPoints));
  }
  field.x0 = minX;
  field.y0 = minY;
  field.cell = cell;
  field.nx = static_cast<int>(std::ceil((maxX - minX) / cell)) + 1;
  field.ny = static_cast<int>(std::ceil((maxY - minY) / cell)) + 1;
  field.values.assign(static_cast<std::size_t>(field.nx) * static_cast<std::size_t>(field.ny),
                      0.0f);
  for (const LiquidDrop& d : drops) {
    const float r = d.radius * reach;
    const float r2 = r * r;
    // Only the grid points in the box around the drop are visited, since its kernel is 0 beyond;
    // the limits are clamped to the grid.
    const int ix0 = std::max(0, static_cast<int>(std::floor((d.center.x - r - minX) / cell)));
    const int ix1 =
        std::min(field.nx - 1, static_cast<int>(std::ceil((d.center.x + r - minX) / cell)));
    const int iy0 = std::max(0, static_cast<int>(std::floor((d.center.y - r - minY) / cell)));
    const int iy1 =
        std::min(field.ny - 1, static_cast<int>(std::ceil((d.center.y + r - minY) / cell)));
    for (int iy = iy0; iy <= iy1; ++iy) {
      const float dy = minY + static_cast<float>(iy) * cell - d.center.y;
      float* row = &field.values[static_cast<std::size_t>(iy) * static_cast<std::size_t>(field.nx)];
      for (int ix = ix0; ix <= ix1; ++ix) {
        const float dx = minX + static_cast<float>(ix) * cell - d.center.x;
        row[ix] += Kernel(dx * dx + dy * dy, r2);
      }
    }
  }
}

// Splits a convex polygon into count - 2 triangles around its first point. `base` shifts the
// indices past the points already in the mesh.
void AddFan(LiquidMesh& out, const Vec2* polygon, int count) {
  const int base = static_cast<int>(out.points.size());
  out.points.insert(out.points.end(), polygon, polygon + count);
  for (int i = 1; i + 1 < count; ++i)
    out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
}

void Contour(const Field& field, float threshold, LiquidMesh& out) {
  out.points.clear();
  out.indices.clear();
  for (int iy = 0; iy + 1 < field.ny; ++iy) {
    // Full cells side by side in a row are gathered and drawn as one quad: ten of them take 2
    // triangles instead of 20.
    int runStart = -1;
    // `endIx` is the column just after the last full cell, which is also the grid point at its
    // right edge.
    auto flushRun = [&](int endIx) {
      if (runStart < 0) return;
      const Vec2 a = field.Point(runStart, iy);
      const Vec2 b = field.Point(endIx, iy + 1);
      const Vec2 quad[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
      AddFan(out, quad, 4);
      runStart = -1;
    };
    for (int ix = 0; ix + 1 < field.nx; ++ix) {
      // Corners counter-clockwise from the bottom left.
      const float v[4] = {field.At(ix, iy), field.At(ix + 1, iy), field.At(ix + 1, iy + 1),
                          field.At(ix, iy + 1)};
      const Vec2 p[4] = {field.Point(ix, iy), field.Point(ix + 1, iy), field.Point(ix + 1, iy + 1),
                         field.Point(ix, iy + 1)};
      int inside = 0;
      for (float value : v) inside += value >= threshold ? 1 : 0;
      if (inside == 4) {
        if (runStart < 0) runStart = ix;
        continue;
      }
      flushRun(ix);
      if (inside == 0) continue;
      // Walking round the cell and cutting each edge that crosses the surface gives one convex
      // polygon (saddles join the two inside corners).
      Vec2 polygon[8];
      int count = 0;
      for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        const bool in = v[k] >= threshold;
        if (in) polygon[count++] = p[k];
        if (in != (v[next] >= threshold)) {
          // Places the cut by linear interpolation: from 0.25 to 0.75 with threshold 0.5, t is
          // 0.5. One end is below the threshold and the other is not, so the divisor is not zero.
          const float t = (threshold - v[k]) / (v[next] - v[k]);
          polygon[count++] = p[k] + (p[next] - p[k]) * t;
        }
      }
      if (count >= 3) AddFan(out, polygon, count);
    }
    // A run that reaches the end of the row has no later cell to close it.
    flushRun(field.nx - 1);
  }
}

}  // namespace

float LiquidField(const std::vector<LiquidDrop>& drops, float reach, Vec2 p) {
  float sum = 0;
  for (const LiquidDrop& d : drops) {
    const float r = d.radius * reach;
    sum += Kernel((p - d.center).LengthSquared(), r * r);
  }
  return sum;
}

void BuildLiquidMeshes(const std::vector<LiquidDrop>& drops, float cell, float reach,
                       const std::vector<float>& thresholds, std::vector<LiquidMesh>& out) {
  // One mesh per threshold, in the same order. Meshes already in `out` are cleared and refilled,
  // so their storage can be reused.
  out.resize(thresholds.size());
  if (drops.empty() || cell <= 0) {
    for (LiquidMesh& mesh : out) {
      mesh.points.clear();
      mesh.indices.clear();
    }
    return;
  }
  Field field;
  BuildField(drops, cell, reach, field);
  for (std::size_t i = 0; i < thresholds.size(); ++i) Contour(field, thresholds[i], out[i]);
}

void BuildLiquidMesh(const std::vector<LiquidDrop>& drops, const LiquidMeshOptions& options,
                     LiquidMesh& out) {
  std::vector<LiquidMesh> meshes(1);
  // Swapping lends the caller's buffers to the list and then takes them back, so repeated calls
  // can reuse them without copying the mesh.
  std::swap(meshes[0], out);
  BuildLiquidMeshes(drops, options.cell, options.reach, {options.threshold}, meshes);
  std::swap(meshes[0], out);
}

}  // namespace engine
