/*
 * Advances the game one frame at a time and derives game time from frame counts rather than by
 * summing frame lengths.
 */
#include "app/RunLoop.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"

namespace zorvik {

RunLoop::RunLoop(std::vector<InputAction> script)
    : _input(std::move(script)), _stretchRate(FramesPerSecond()) {}

int RunLoop::FramesPerSecond() {
  return engine::Time::TargetFrameRate();
}

double RunLoop::Seconds() const {
  return _stretchSeconds +
         static_cast<double>(_frame - _stretchFrame) / static_cast<double>(_stretchRate);
}

void RunLoop::Step() {
  const int rate = FramesPerSecond();
  if (rate != _stretchRate) {
    // Must run before the new rate is stored, as Seconds() still divides by the old one: 120
    // frames at 60 give 2 s, then 30 at 30 make 3 s.
    _stretchSeconds = Seconds();
    _stretchFrame = _frame;
    _stretchRate = rate;
  }
  const double frameSeconds = 1.0 / rate;
  _input.BeforeFrame(Seconds(), rate);
  engine::Input::Instance().BeginFrame();
  engine::Time::SetFixedDeltaTime(frameSeconds);
  engine::World::Instance().Tick(frameSeconds);
  ++_frame;
  _latch.AfterFrame();
}

}  // namespace zorvik
