/*
 * Maps progress from 0 to 1 onto an eased value, either through a named curve or through a
 * function built from keys. The bounce and elastic helpers describe only the Out direction, and
 * EaseValue derives In and InOut from them by mirroring. EaseValue clamps its input and pins both
 * ends, while a function from CurveEase holds its first and last key values outside the key range.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sets how far the Back curves leave the 0 to 1 range; at zero InBack would be a plain cube.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One sine cycle measured in progress, so OutElastic swings through 1 / 0.3, about 3.3 cycles.
constexpr float kElasticPeriod = 0.3f;
constexpr float kTwoPi = 2 * kPi;

// Four parabolas that meet at 1. The second, for example, bottoms out at 0.75 when t is 1.5 / d,
// and by 2 / d it has risen by 7.5625 * (0.5 / 2.75)^2 = 0.25, back to 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // At t = 1 the formula would still give about 1.0005, because the decay never quite reaches
  // zero, so the ends are returned directly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPeriod / 4) * kTwoPi / kElasticPeriod) + 1;
}

}  // namespace

const std::vector<std::string_view>& EaseNames() {
  static const std::vector<std::string_view> names = {
      "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
      "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
      "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
      "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
      "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
      "OutBounce",  "InOutBounce"};
  return names;
}

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The ends are exact whatever rounding the formulas below carry.
  if (t == 0 || t == 1) return t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    // A tween whose ease was never set slows down towards its end: halfway through it is already
    // at 0.75.
    case Ease::Unset:
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic:
      // Mirrors the Out curve in both time and value, as InBounce does further down.
      return 1 - OutElastic(1 - t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      // Each half runs a full curve at double speed and half height, and both meet at 0.5.
      return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      return t < 0.5f ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                      : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that matches none of the cases, which then behaves as linear.
  return t;
}

// The returned function owns its sorted copy of the keys, so the caller's list may go away.
// Without keys it returns t unchanged.
EaseFunction CurveEase(std::vector<Vec2> keys) {
  std::sort(keys.begin(), keys.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
  return [keys = std::move(keys)](float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // For t strictly between the first and last x, the key found has a neighbour on its left. Keys
    // (0, 0), (0.5, 1) and (1, 0) give 0.5 at t = 0.75.
    const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float value, Vec2 key) { return value < key.x; });
    const Vec2 b = *after;
    const Vec2 a = *(after - 1);
    const float span = b.x - a.x;
    return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
  };
}

}  // namespace engine
