#pragma once
// The reference screen every interface is authored for, and the strip at its bottom that the
// advert banner covers on level screens: screens keep their buttons above kBannerHeight.

namespace zorvik {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
// Height of the bottom banner strip, in pixels of the reference screen.
inline constexpr float kBannerHeight = 150;

}  // namespace zorvik
