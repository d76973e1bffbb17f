#include "engine/render/ShapeRenderer.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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
  if (shape_ == Shape::Polygon && !points_.empty()) {
    for (Vec2 p : points_) local.push_back(p + offset_);
  } else {
    const Vec2 h = size_ * 0.5f;
    local = {offset_ - h, offset_ + Vec2{h.x, -h.y}, offset_ + h, offset_ + Vec2{-h.x, h.y}};
  }
  const Affine2 toWorld = transform().LocalToWorld();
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

}  // namespace engine
