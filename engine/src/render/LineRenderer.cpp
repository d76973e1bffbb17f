/*
 * Holds a list of points and draws them as a line whose width and colour run from start to end
 * values. Points are stored as authored, and WorldPositions converts them for both Bounds and
 * Draw, so the two agree on where the line lies.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Painter.h"
#include "engine/view/Renderer.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& fields) {
  Renderer::Fields(fields);
  fields.Field("positions", positions_);
  fields.Field("startWidth", startWidth_);
  fields.Field("endWidth", endWidth_);
  ColorField(fields, "startColor", startColor_, "LineRenderer");
  ColorField(fields, "endColor", endColor_, "LineRenderer");
  fields.Field("useWorldSpace", useWorldSpace_);
  fields.Field("loop", loop_);
}

void LineRenderer::SetPositionCount(int count) {
  count = std::max(count, 0);
  // New points repeat the last one, so growing the line does not pull it to the origin; an empty
  // line starts from a default Vec2.
  const Vec2 fill = positions_.empty() ? Vec2{} : positions_.back();
  positions_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vec2 position) {
  // An index out of range is ignored here, and GetPosition answers it with a default Vec2. Neither
  // grows the list.
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const Affine2 toWorld = transform().LocalToWorld();
  std::vector<Vec2> world;
  world.reserve(positions_.size());
  for (Vec2 p : positions_) world.push_back(toWorld.Apply(p));
  return world;
}

Rect LineRenderer::Bounds() const {
  const std::vector<Vec2> points = WorldPositions();
  if (points.empty()) {
    // With no points, the bounds shrink to the object's own position.
    const Vec2 at = transform().Position();
    return {at, at};
  }
  Rect bounds{points.front(), points.front()};
  for (Vec2 p : points) bounds = bounds.Union({p, p});
  // The stroke reaches half its width to either side, so the wider end sets the padding: widths
  // 0.2 and 0.6 add 0.3 all round.
  const float pad = std::max(startWidth_, endWidth_) * 0.5f;
  bounds.min -= Vec2{pad, pad};
  bounds.max += Vec2{pad, pad};
  return bounds;
}

void LineRenderer::Draw(DrawContext& context) const {
  context.painter.StrokePolyline(WorldPositions(), StartWidth(), EndWidth(),
                                 Greyed(StartColor(), context.grey),
                                 Greyed(EndColor(), context.grey), Loop());
}

}  // namespace engine
