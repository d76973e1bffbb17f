/*
 * Keeps one process-wide set of frame clock values and serves them through static accessors.
 * BeginFrame advances the clock once per frame, and the getters then return the stored results
 * until the next call. Scaled and unscaled time run side by side, so code can choose whether to
 * follow the time scale.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 1.0 / Time::kDefaultFrameRate;
  double timeScale = 1;
  double now = 0;
  double unscaledNow = 0;
  std::int64_t frameCount = 0;
  int targetFrameRate = Time::kDefaultFrameRate;
};

TimeState& State() {
  static TimeState state;
  return state;
}

}  // namespace

double Time::DeltaTime() {
  return State().deltaTime;
}
double Time::UnscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
double Time::FixedDeltaTime() {
  return State().fixedDeltaTime;
}
// Zero or negative steps are ignored and the previous one stays, so the step remains positive.
void Time::SetFixedDeltaTime(double seconds) {
  if (seconds > 0) State().fixedDeltaTime = seconds;
}
double Time::TimeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(double scale) {
  State().timeScale = scale < 0 ? 0 : scale;
}
double Time::Now() {
  return State().now;
}
double Time::UnscaledNow() {
  return State().unscaledNow;
}
std::int64_t Time::FrameCount() {
  return State().frameCount;
}
int Time::TargetFrameRate() {
  return State().targetFrameRate;
}
// Below 1 falls back to the default; above kMaxFrameRate is capped.
void Time::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps < 1 ? kDefaultFrameRate : std::min(fps, kMaxFrameRate);
}

// With a scale of 0.5, a frame of 0.02 s gives deltaTime 0.01 and moves now by 0.01, but
// unscaledNow by 0.02. A scale set later in the frame first counts at the next call.
void Time::BeginFrame(double unscaledSeconds) {
  auto& s = State();
  s.unscaledDeltaTime = unscaledSeconds;
  s.deltaTime = unscaledSeconds * s.timeScale;
  s.unscaledNow += unscaledSeconds;
  s.now += s.deltaTime;
  ++s.frameCount;
}

void Time::Reset() {
  State() = TimeState{};
}

}  // namespace engine
