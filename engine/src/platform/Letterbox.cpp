/*
 * Fits a logical screen of fixed shape into a drawable of another shape, centred with bars, and
 * converts positions between them. Input arrives as window points or 0-1 fractions, goes to
 * drawable pixels with y down, and from there to pointer units with y up. Fit must come first, as
 * every conversion uses the sizes and viewport it stores.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight,
                         int windowWidth, int windowHeight) {
  Letterbox box;
  // Sizes are kept at 1 or more so that no later division is by zero. An unknown window size falls
  // back on the drawable's.
  box.drawableWidth_ = std::max(drawableWidth, 1);
  box.drawableHeight_ = std::max(drawableHeight, 1);
  box.windowWidth_ = windowWidth > 0 ? windowWidth : box.drawableWidth_;
  box.windowHeight_ = windowHeight > 0 ? windowHeight : box.drawableHeight_;
  box.logicalWidth_ = std::max(logicalWidth, 1);
  box.logicalHeight_ = std::max(logicalHeight, 1);
  const float sx = static_cast<float>(box.drawableWidth_) / static_cast<float>(box.logicalWidth_);
  const float sy = static_cast<float>(box.drawableHeight_) / static_cast<float>(box.logicalHeight_);
  // The smaller ratio shows the whole logical screen: 1080x1920 in a 1080x2400 drawable gives
  // min(1, 1.25) = 1 and bars of 240 above and below.
  box.scale_ = std::min(sx, sy);
  const int w = std::clamp(static_cast<int>(std::lround(box.logicalWidth_ * box.scale_)), 1,
                           box.drawableWidth_);
  const int h = std::clamp(static_cast<int>(std::lround(box.logicalHeight_ * box.scale_)), 1,
                           box.drawableHeight_);
  // Integer halves: with 5 spare pixels, 2 go before the picture and 3 after.
  box.viewport_ = {(box.drawableWidth_ - w) / 2, (box.drawableHeight_ - h) / 2, w, h};
  return box;
}

Vec2 Letterbox::DrawableToPointerClamped(Vec2 drawable) const {
  // Divides by the rounded viewport size rather than `scale_`, so the viewport's edges land
  // exactly on 0 and the logical size.
  const float x = (drawable.x - static_cast<float>(viewport_.x)) *
                  static_cast<float>(logicalWidth_) / static_cast<float>(viewport_.w);
  const float yDown = (drawable.y - static_cast<float>(viewport_.y)) *
                      static_cast<float>(logicalHeight_) / static_cast<float>(viewport_.h);
  return {std::clamp(x, 0.0f, static_cast<float>(logicalWidth_)),
          std::clamp(static_cast<float>(logicalHeight_) - yDown, 0.0f,
                     static_cast<float>(logicalHeight_))};
}

std::optional<Vec2> Letterbox::DrawableToPointer(Vec2 drawable) const {
  const auto x0 = static_cast<float>(viewport_.x);
  const auto y0 = static_cast<float>(viewport_.y);
  // The right and bottom edges are outside, as the viewport's pixels end just before them.
  if (drawable.x < x0 || drawable.y < y0 || drawable.x >= x0 + static_cast<float>(viewport_.w) ||
      drawable.y >= y0 + static_cast<float>(viewport_.h)) {
    return std::nullopt;
  }
  return DrawableToPointerClamped(drawable);
}

Vec2 Letterbox::WindowToDrawable(Vec2 windowPoints) const {
  // The half aims at the middle of the window point: with a 400 wide window on 800 pixels, x = 10
  // becomes 10.5 * 2 = 21.
  return {(windowPoints.x + 0.5f) * static_cast<float>(drawableWidth_) /
              static_cast<float>(windowWidth_),
          (windowPoints.y + 0.5f) * static_cast<float>(drawableHeight_) /
              static_cast<float>(windowHeight_)};
}

Vec2 Letterbox::NormalizedToDrawable(Vec2 normalized) const {
  return {normalized.x * static_cast<float>(drawableWidth_),
          normalized.y * static_cast<float>(drawableHeight_)};
}

// The inverse of DrawableToPointerClamped, but without clamping, so positions off the screen stay
// off it.
Vec2 Letterbox::PointerToDrawable(Vec2 pointer) const {
  return {static_cast<float>(viewport_.x) +
              pointer.x * static_cast<float>(viewport_.w) / static_cast<float>(logicalWidth_),
          static_cast<float>(viewport_.y) + (static_cast<float>(logicalHeight_) - pointer.y) *
                                                static_cast<float>(viewport_.h) /
                                                static_cast<float>(logicalHeight_)};
}

}  // namespace engine
