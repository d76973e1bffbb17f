/*
 * Passes the fields of graphics, images and both kinds of text to a FieldVisitor, and measures
 * world text. Image and Text visit the shared Graphic fields first, whereas WorldText builds on
 * Renderer.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/WorldText.h"
#include "ui/UiPrivate.h"

namespace engine {

const std::vector<std::string_view>& TextAnchorNames() {
  // The order matters: WorldText::Bounds reads an alignment index as row times 3 plus column, so
  // MiddleRight, at 5, is row 1, column 2.
  static const std::vector<std::string_view> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
  return names;
}

void Graphic::Fields(FieldVisitor& fields) {
  ColorField(fields, "color", color_, "Graphic");
  fields.Field("raycastTarget", raycastTarget_);
}

void Image::Fields(FieldVisitor& fields) {
  Graphic::Fields(fields);
  fields.Field("sprite", sprite_);
  // The visitor fills in a path, not the material itself; if it leaves the path empty, the current
  // material stays.
  std::string path;
  fields.Field("material", path);
  if (!path.empty()) material_ = Material::Load(path);
}

void Text::Fields(FieldVisitor& fields) {
  Graphic::Fields(fields);
  fields.Field("text", text_);
  fields.Field("fontSize", fontSize_);
  fields.Field("alignment", alignment_, TextAnchorNames());
  fields.Field("font", font_);
}

void WorldText::Fields(FieldVisitor& fields) {
  Renderer::Fields(fields);
  fields.Field("text", text_);
  fields.Field("fontSize", fontSize_);
  ColorField(fields, "color", color_, "WorldText");
  fields.Field("alignment", alignment_, TextAnchorNames());
  fields.Field("font", font_);
}

Rect WorldText::Bounds() const {
  // The longest line sets the width.
  std::size_t longest = 0;
  // Text without a newline is still one line. "ab\nabcd" gives 2 lines with a longest of 4.
  std::size_t lines = 1;
  std::size_t current = 0;
  for (char c : text_) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  const Vec2 size{static_cast<float>(longest) * fontSize_ * kCharacterWidth,
                  static_cast<float>(lines) * fontSize_};
  const int index = static_cast<int>(alignment_);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  // Shifts the box so the aligned point sits at the local origin. A 4x2 box with MiddleRight has
  // column 2 and row 1, so min is (-4, -1).
  const Vec2 min{-size.x * 0.5f * static_cast<float>(column), -size.y * (1.0f - 0.5f * row)};
  const Affine2 toWorld = transform().LocalToWorld();
  const Vec2 corners[] = {toWorld.Apply(min), toWorld.Apply(min + Vec2{size.x, 0}),
                          toWorld.Apply(min + size), toWorld.Apply(min + Vec2{0, size.y})};
  // All four corners are needed because a rotated transform can make any of them the extreme one.
  Rect bounds{corners[0], corners[0]};
  for (const Vec2& c : corners) bounds = bounds.Union({c, c});
  return bounds;
}

}  // namespace engine
