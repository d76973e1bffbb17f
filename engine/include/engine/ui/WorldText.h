#pragma once
// A text label placed in the world rather than on a canvas (a score popping over a chest): a
// renderer, so it sorts, is seen by cameras and draws with the world. The font size is the line
// height in world units. Its bounds estimate the text's width from its length (half a line
// height a character); the drawing pass measures the real glyphs.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/view/Renderer.h"

namespace engine {

class WorldText : public Renderer {
 public:
  static constexpr float kCharacterWidth = 0.5f;  // of the font size

  // "text", "fontSize" (1), "color", "alignment", "font", "sortingOrder".
  void Fields(FieldVisitor& fields) override;
  // The text's box around the object's position, placed by the alignment (MiddleCenter centres
  // it, UpperLeft hangs it below and right of the position) and scaled with the object.
  Rect Bounds() const override;
  void Draw(DrawContext& context) const override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  const std::string& Font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

 private:
  std::string text_;
  float fontSize_ = 1;
  Color color_{};
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  std::string font_;
};

}  // namespace engine
