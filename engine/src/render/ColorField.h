#pragma once
// Reads a colour field authored as [r, g, b] or [r, g, b, a] (0-1), the way SpriteRenderer does.

#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "engine/view/Renderer.h"
#include "spdlog/spdlog.h"

namespace engine {

inline void ColorField(FieldVisitor& fields, std::string_view name, Color& color,
                       std::string_view owner) {
  std::vector<float> rgba{color.r, color.g, color.b, color.a};
  fields.Field(name, rgba);
  if (rgba.size() == 3 || rgba.size() == 4) {
    color = {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f};
  } else {
    spdlog::warn("{}.{} needs 3 or 4 numbers, got {}; kept the previous colour", owner, name,
                 rgba.size());
  }
}

}  // namespace engine
