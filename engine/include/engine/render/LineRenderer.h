#pragma once
// A line through a list of points, its width and colour running linearly from the first point
// to the last: finger trails, ropes, aiming guides. Points are world units, or the object's
// local units with useWorldSpace off.

#include <vector>

#include "engine/view/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  // "positions", "startWidth", "endWidth", "startColor", "endColor", "useWorldSpace", "loop",
  // "sortingOrder".
  void Fields(FieldVisitor& fields) override;
  Rect Bounds() const override;
  void Draw(DrawContext& context) const override;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or the origin), or drops points off the end.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (Get gives the origin).
  void SetPosition(int index, Vec2 position);
  Vec2 GetPosition(int index) const;
  const std::vector<Vec2>& Positions() const { return positions_; }
  void SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }
  // The points in world units.
  std::vector<Vec2> WorldPositions() const;

  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  Color StartColor() const { return startColor_; }
  Color EndColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

 private:
  std::vector<Vec2> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_{};
  Color endColor_{};
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
