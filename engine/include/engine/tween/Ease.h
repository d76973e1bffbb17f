#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) is turned into the share
// of the way its value has gone. Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot
// in between. Tweens (engine/tween/Tween.h) use them; components author them by name.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Unset stands for the tween facility's default, OutQuad.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The names of the curves in enumeration order, for authored fields ("OutBack").
const std::vector<std::string_view>& EaseNames();

// The eased share for progress t; t outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

// A curve given as code, for shapes the list lacks.
using EaseFunction = std::function<float(float)>;

// A curve through authored (time, value) keys, straight between keys and flat beyond the first
// and last; keys are sorted by time. No keys gives the straight line.
EaseFunction CurveEase(std::vector<Vec2> keys);

}  // namespace engine
