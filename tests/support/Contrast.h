#pragma once
// Contrast of two colours as the web's accessibility guidelines define it: the ratio of their
// relative luminances, each lifted by 0.05, from 1 (the same) to 21 (black on white). Text
// should reach 4.5.

#include <algorithm>
#include <cmath>

#include "engine/view/Renderer.h"

namespace testsupport {

// Of an sRGB colour (channels 0-1); alpha is ignored.
inline double RelativeLuminance(const engine::Color& c) {
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double ContrastRatio(const engine::Color& a, const engine::Color& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testsupport
