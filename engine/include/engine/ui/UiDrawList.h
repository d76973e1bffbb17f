#pragma once
// What the drawing pass draws of the interface, after the world: every image and label of every
// enabled canvas on active objects, back to front. Canvases go by sorting order (then creation);
// within one, parents come before children, depth first, and components on one object in the
// order they were added. Hit-testing uses the same order from the front.

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/view/Rect.h"
#include "engine/view/Renderer.h"

namespace engine {

class Material;

struct UiDrawItem {
  enum class Kind { Image, Text };

  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  // Maps the item's own frame, centred on its rectangle, to screen pixels (bottom-left origin,
  // y up); the rectangle is `size` in that frame. Rotation and scale are in the map.
  Affine2 toScreen;
  Vec2 size{};
  std::array<Vec2, 4> corners{};  // screen pixels: bottom-left, bottom-right, top-right, top-left
  Rect bounds;                    // the box around the corners
  Color color{};
  int canvasOrder = 0;

  // Images.
  std::string sprite;
  const Material* material = nullptr;  // null: the plain sprite

  // Labels: the line height in screen pixels, already scaled.
  std::string text;
  float fontPixels = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;
};

std::vector<UiDrawItem> BuildUiDrawList();

}  // namespace engine
