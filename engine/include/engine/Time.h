#pragma once
// Game time. The loop advances it once a frame; components read it. Scaled time stops while the
// time scale is 0 (a pause or a full-screen advert); unscaled time always runs.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of the current frame.
  static double DeltaTime();
  // Seconds of the current frame whatever the time scale.
  static double UnscaledDeltaTime();
  // The physics step, in scaled seconds.
  static double FixedDeltaTime();
  static void SetFixedDeltaTime(double seconds);
  static double TimeScale();
  static void SetTimeScale(double scale);
  // Scaled seconds since start.
  static double Now();
  // Unscaled seconds since start.
  static double UnscaledNow();
  static std::int64_t FrameCount();
  // Frames a second the loop runs at: each frame is 1 / TargetFrameRate() seconds of game time,
  // and the physics steps once a frame. A scene may set its own rate when it starts.
  static int TargetFrameRate();
  // A rate below 1 means the default; one above kMaxFrameRate is held there.
  static void SetTargetFrameRate(int fps);
  static constexpr int kDefaultFrameRate = 60;
  static constexpr int kMaxFrameRate = 1000;

  // Used by the loop: starts a frame of the given real length.
  static void BeginFrame(double unscaledSeconds);
  // Back to the state of a new process.
  static void Reset();
};

}  // namespace engine
