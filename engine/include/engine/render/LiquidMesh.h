#pragma once
// Turns liquid particles (circles) into one smooth blob: a metaball field summed over the
// particles and cut at a threshold with marching squares, giving triangles in world units that
// a drawing pass fills. Neighbouring particles melt together, a lone drop stays round. Plain
// geometry: no SDL, no objects, so tests and benchmarks use it directly.

#include <vector>

#include "engine/Math.h"

namespace engine {

struct LiquidDrop {
  Vec2 center;
  float radius;
};

struct LiquidMeshOptions {
  // Grid step in world units; smaller is smoother and slower.
  float cell = 0.04f;
  // Each drop reaches this many of its radii into the field.
  float reach = 2.2f;
  // Where the surface is cut, as a field value (a lone drop's centre is 1). Lower is fatter.
  float threshold = 0.35f;
};

struct LiquidMesh {
  std::vector<Vec2> points;
  std::vector<int> indices;  // three per triangle
};

// Fills `out` (emptied first) with the blob of `drops` cut at `options.threshold`.
void BuildLiquidMesh(const std::vector<LiquidDrop>& drops, const LiquidMeshOptions& options,
                     LiquidMesh& out);

// The field value at `p`, as BuildLiquidMesh sums it.
float LiquidField(const std::vector<LiquidDrop>& drops, float reach, Vec2 p);

// Builds the meshes of several cuts of the same drops (outline, body and inside) from
// one field; `thresholds` and `out` line up.
void BuildLiquidMeshes(const std::vector<LiquidDrop>& drops, float cell, float reach,
                       const std::vector<float>& thresholds, std::vector<LiquidMesh>& out);

}  // namespace engine
