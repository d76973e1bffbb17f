#pragma once
// Measures of the level screen that more than one part of the game keeps clear: the bottom
// banner advert takes a strip of this height along the bottom of the 1080 x 1920 reference
// screen, so nothing the player must see or touch is placed there.

namespace zorvik {

inline constexpr float kReferenceScreenWidth = 1080.0f;
inline constexpr float kReferenceScreenHeight = 1920.0f;
// Reference pixels; scaled with the screen like the interface.
inline constexpr float kBottomBannerHeight = 150.0f;

}  // namespace zorvik
