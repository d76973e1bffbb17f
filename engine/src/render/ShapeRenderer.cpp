/*
 * Draws a flat rectangle, rounded rectangle, ellipse or polygon with an optional outline, and
 * reports the world box around it. Fields names the stored values for a visitor, Bounds gives the
 * box and Draw paints through the Painter. Bounds and Draw both apply the offset before the
 * object's transform, so a change to one has to be made in the other.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Painter.h"
#include "engine/view/Renderer.h"

namespace engine {

void ShapeRenderer::Fields(FieldVisitor& fields) {
  Renderer::Fields(fields);
  fields.Field("shape", shape_, {"Rectangle", "RoundedRectangle", "Ellipse", "Polygon"});
  fields.Field("size", size_);
  fields.Field("offset", offset_);
  ColorField(fields, "color", color_, "ShapeRenderer");
  fields.Field("cornerRadius", cornerRadius_);
  fields.Field("points", points_);
  ColorField(fields, "outlineColor", outlineColor_, "ShapeRenderer");
  fields.Field("outlineWidth", outlineWidth_);
}

Rect ShapeRenderer::Bounds() const {
  std::vector<Vec2> local;
  // A polygon without points falls back to the size rectangle, so local is not empty when front()
  // is read.
  if (shape_ == Shape::Polygon && !points_.empty()) {
    for (Vec2 p : points_) local.push_back(p + offset_);
  } else {
    const Vec2 h = size_ * 0.5f;
    local = {offset_ - h, offset_ + Vec2{h.x, -h.y}, offset_ + h, offset_ + Vec2{-h.x, h.y}};
  }
  const Affine2 toWorld = transform().LocalToWorld();
  // Starting from a real corner keeps the world origin out of the box.
  const Vec2 first = toWorld.Apply(local.front());
  Rect bounds{first, first};
  for (Vec2 p : local) {
    const Vec2 w = toWorld.Apply(p);
    bounds = bounds.Union({w, w});
  }
  const float pad = outlineWidth_ > 0 ? outlineWidth_ : 0;
  bounds.min -= Vec2{pad, pad};
  bounds.max += Vec2{pad, pad};
  return bounds;
}

void ShapeRenderer::Draw(DrawContext& context) const {
  const Affine2 toWorld = transform().LocalToWorld();
  const Affine2 placed = toWorld * Affine2::Translation(Offset());
  const Color color = Greyed(GetColor(), context.grey);
  const Color outline = Greyed(OutlineColor(), context.grey);
  const float w = OutlineWidth();
  switch (GetShape()) {
    case ShapeRenderer::Shape::Rectangle:
    case ShapeRenderer::Shape::RoundedRectangle: {
      const float corner = GetShape() == ShapeRenderer::Shape::Rectangle ? 0.0f : CornerRadius();
      if (w > 0) {
        // The outline is a larger shape underneath: a 1 x 1 box with w 0.1 gets one of 1.2 x 1.2.
        context.painter.FillRoundedRect(placed, Size() + Vec2{2 * w, 2 * w}, corner + w, outline);
      }
      context.painter.FillRoundedRect(placed, Size(), corner, color);
      break;
    }
    case ShapeRenderer::Shape::Ellipse:
      if (w > 0) context.painter.FillEllipse(placed, Size() + Vec2{2 * w, 2 * w}, outline);
      context.painter.FillEllipse(placed, Size(), color);
      break;
    case ShapeRenderer::Shape::Polygon: {
      std::vector<Vec2> points;
      for (Vec2 p : Points()) points.push_back(placed.Apply(p));
      context.painter.FillPolygon(points, color);
      // Stroked after the fill, which would otherwise cover part of the line.
      if (w > 0) context.painter.StrokePolyline(points, w, w, outline, outline, true);
      break;
    }
  }
}

}  // namespace engine
