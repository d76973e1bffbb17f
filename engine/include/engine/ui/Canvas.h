#pragma once
// The screen-space interface: a Canvas is the root of a tree of widgets drawn over the world,
// always filling the screen. Its CanvasScaler says how many screen pixels one canvas unit is, so
// that an interface authored for 1080 x 1920 fits other screens. Widgets place themselves in
// their parent's rectangle with a RectTransform (engine/ui/RectTransform.h); UiPlacement is where
// one ended up. The event system (EventSystem.h) hit-tests these placements; the drawing pass
// reads BuildUiDrawList() (UiDrawList.h).
//
// Canvas units: origin at the bottom-left corner of the screen, y up, canvas size = screen size /
// scale factor. The canvas object's own transform is ignored.

#include <array>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/view/Rect.h"

namespace engine {

class Canvas;

// Where a widget is: its rectangle in its own frame (origin at its pivot) and the map from that
// frame to canvas units, with its and its ancestors' position, rotation and scale.
struct UiPlacement {
  Canvas* canvas = nullptr;
  Affine2 toCanvas;
  Rect local;

  // Canvas units to screen pixels is a uniform scale by the canvas's scale factor.
  Affine2 ToScreen() const;
  // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the rectangle.
  std::array<Vec2, 4> ScreenCorners() const;
  // The axis-aligned box around the corners, in screen pixels.
  Rect ScreenBounds() const;
  Vec2 ScreenCenter() const;
  // Edges count as inside; a rectangle scaled to nothing contains nothing.
  bool ContainsScreenPoint(Vec2 screenPixels) const;
  // A screen point in the widget's own frame.
  Vec2 ScreenToLocal(Vec2 screenPixels) const;
};

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  // "sortingOrder": canvases with a higher order are drawn over, and hit before, lower ones.
  void Fields(FieldVisitor& fields) override;
  // Lets the event system see this frame's pointer before the level does.
  void Update() override;

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit: from the CanvasScaler on this object, else 1.
  float ScaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 Size() const;
  Vec2 ScreenToCanvas(Vec2 screenPixels) const { return screenPixels / ScaleFactor(); }
  Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
  // The placement of the canvas itself: its whole area, in canvas units.
  UiPlacement RootPlacement() const;

  // Every enabled canvas on an active object, back to front: by sorting order, then by creation.
  static std::vector<Canvas*> AllEnabled();

 private:
  int sortingOrder_ = 0;
};

// How canvas units follow the screen. With ScaleWithScreenSize the scale factor blends the width
// ratio and the height ratio to the reference resolution: match 0 follows the width alone, 1 the
// height alone, between them a geometric blend (2 ^ lerp(log2 w, log2 h, match)).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

  // "uiScaleMode", "referenceResolution", "matchWidthOrHeight" (0-1), "scaleFactor" (for
  // ConstantPixelSize).
  void Fields(FieldVisitor& fields) override;

  ScaleMode Mode() const { return mode_; }
  void SetMode(ScaleMode mode) { mode_ = mode; }
  Vec2 ReferenceResolution() const { return reference_; }
  // Sizes below one unit are refused.
  void SetReferenceResolution(Vec2 resolution);
  float MatchWidthOrHeight() const { return match_; }
  // Clamped to 0-1.
  void SetMatchWidthOrHeight(float match);
  void SetConstantScaleFactor(float factor);

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_ = kDefaultReferenceResolution;
  float match_ = 0;
  float constantFactor_ = 1;
};

// The placement of `object` in the nearest canvas above it (or itself); nullopt when it is not
// under a canvas. Objects without a RectTransform fill their parent's rectangle.
std::optional<UiPlacement> PlacementOf(const GameObject& object);
// A child's placement from its parent's.
UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child);

}  // namespace engine
