#pragma once
// What the interface draws: images and text labels on a canvas (Canvas.h). Each has a colour
// and may be a raycast target, something the pointer hits: a press on it goes to the nearest
// Selectable at or above it (Selectable.h) and is kept from the level. The drawing pass reads
// them through BuildUiDrawList() (UiDrawList.h); their rectangle is their object's placement.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/view/Renderer.h"

namespace engine {

class Material;

// How text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Where in a box the anchor sits: (0, 0) bottom-left to (1, 1) top-right.
inline Vec2 AnchorPoint(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

class Graphic : public Component {
 public:
  // "color" ([r, g, b] or [r, g, b, a], 0-1), "raycastTarget".
  void Fields(FieldVisitor& fields) override;

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Color color_{};
  bool raycastTarget_ = true;
};

// A sprite stretched over the rectangle.
class Image : public Graphic {
 public:
  // Graphic's fields plus "sprite" (an art name) and "material" (a resource path).
  void Fields(FieldVisitor& fields) override;

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  // Null draws the plain sprite.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

 private:
  std::string sprite_;
  std::shared_ptr<Material> material_;
};

// A label. The font size is the line height in canvas units.
class Text : public Graphic {
 public:
  static constexpr float kDefaultFontSize = 40;

  // Graphic's fields plus "text", "fontSize", "alignment" (a TextAnchor name), "font".
  void Fields(FieldVisitor& fields) override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Empty for the game's font.
  const std::string& Font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

 private:
  std::string text_;
  float fontSize_ = kDefaultFontSize;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  std::string font_;
};

// Names of TextAnchor values in order, for authored fields.
const std::vector<std::string_view>& TextAnchorNames();

}  // namespace engine
