#pragma once
// A filled shape drawn without any art: a rectangle, a rounded rectangle, an ellipse filling
// `size`, or a polygon of local points, optionally with an outline. For interface panels, debug
// marks and simple level pieces.

#include <vector>

#include "engine/view/Renderer.h"

namespace engine {

class ShapeRenderer : public Renderer {
 public:
  enum class Shape { Rectangle, RoundedRectangle, Ellipse, Polygon };

  // "shape" (Rectangle, RoundedRectangle, Ellipse, Polygon), "size", "offset", "color",
  // "cornerRadius", "points" (Polygon, local units), "outlineColor", "outlineWidth" (world
  // units; 0 for none), "sortingOrder".
  void Fields(FieldVisitor& fields) override;
  Rect Bounds() const override;
  void Draw(DrawContext& context) const override;

  Shape GetShape() const { return shape_; }
  void SetShape(Shape shape) { shape_ = shape; }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
  Color OutlineColor() const { return outlineColor_; }
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }

 private:
  Shape shape_ = Shape::Rectangle;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  Color color_{};
  float cornerRadius_ = 0.1f;
  std::vector<Vec2> points_;
  Color outlineColor_{0, 0, 0, 1};
  float outlineWidth_ = 0;
};

}  // namespace engine
