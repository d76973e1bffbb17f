#pragma once
// What an object looks like, as far as the logic needs to know: where its visual is (Bounds), in
// what order it is drawn, and whether any camera sees it.
//
// Visibility. Once a frame, after LateUpdate, every enabled renderer on an active object is
// checked against the view of every enabled camera. When it goes from seen by no camera to seen
// by at least one, every enabled component of its object gets OnBecameVisible; the other way,
// OnBecameInvisible. A renderer starts unseen, so one that is in view on its first frame gets
// OnBecameVisible, and one that starts out of view gets nothing until it has once been seen.
// A disabled renderer, or one on an inactive object, is not checked and keeps its last state:
// every OnBecameVisible is followed by exactly one OnBecameInvisible before the next.
//
// Drawing order. A higher sorting order is drawn in front; between equal orders the one later in
// the hierarchy (depth first, parents before children, the active scene before the scene of
// lasting objects) is drawn in front, and on one object the component added later.
//
// Drawing. Each renderer draws itself (Draw): the drawing pass (render/SceneRenderer.h) calls it
// back to front with a painter mapped to the world, so a new kind of visual (a rope, a wheel, a
// drawn stroke) is a Renderer subclass anywhere, with no change to the pass.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/view/Rect.h"

namespace engine {

class GameObject;
class Painter;

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  constexpr bool operator==(const Color&) const = default;
};

// Reads a colour authored as [r, g, b] or [r, g, b, a] (0-1); another length is logged naming
// `owner` and the field, and the colour is kept.
void ColorField(FieldVisitor& fields, std::string_view name, Color& color, std::string_view owner);

// What the drawing pass hands a renderer that draws.
struct DrawContext {
  // Maps world units to the target; see render/Painter.h.
  Painter& painter;
  // How far the object's grey-out material (RendererMaterial) has greyed it, 0-1; apply it with
  // Greyed(color, grey) or Painter::ArtDraw::grey.
  float grey = 0;
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // "sortingOrder".
  void Fields(FieldVisitor& fields) override;

  // The visual's extent in world units; the pass skips a renderer whose bounds are out of view
  // (one of no extent is always drawn).
  virtual Rect Bounds() const = 0;
  // Draws the visual in world units. It only reads the game: drawing or not drawing a frame
  // gives the same run. The default draws nothing (a renderer kept for bounds and visibility).
  virtual void Draw(DrawContext& /*context*/) const {}

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Seen by some camera at the last visibility check.
  bool IsVisible() const { return visible_; }

  // True if `a` is drawn in front of `b`; false for the same renderer.
  static bool DrawnInFront(const Renderer& a, const Renderer& b);
  // Among the enabled renderers whose bounds contain the point (edges included), the one drawn
  // in front; nullptr if none.
  static Renderer* FrontmostAt(Vec2 worldPoint);
  // Orders renderers back to front, the order they are drawn in.
  static void SortBackToFront(std::vector<Renderer*>& renderers);
  // Every enabled renderer on an active object, in the order they were created.
  static std::vector<Renderer*> AllEnabled();

  // The visibility check described above. It runs by itself at the end of every frame; this is
  // for callers that need it between frames.
  static void UpdateVisibility();

 private:
  int sortingOrder_ = 0;
  bool visible_ = false;
};

// A flat image: a rectangle of `size` world units (before the transform's scale) centred on the
// object's position moved by `offset`.
class SpriteRenderer : public Renderer {
 public:
  // "sprite", "size", "offset", "color" ([r, g, b] or [r, g, b, a], 0-1), "sortingOrder",
  // "flipX", "flipY".
  void Fields(FieldVisitor& fields) override;

  Rect Bounds() const override;
  // Its art (a loud block when the art is missing), in the frame its FrameAnimator shows.
  void Draw(DrawContext& context) const override;

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

 private:
  std::string sprite_;
  Vec2 size_{1, 1};
  Vec2 offset_{};
  Color color_{};
  bool flipX_ = false;
  bool flipY_ = false;
};

// True if `a` comes after `b` in the hierarchy order described above; false for the same object.
bool IsLaterInHierarchy(const GameObject& a, const GameObject& b);

}  // namespace engine
