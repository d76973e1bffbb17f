#pragma once
// A scene's own frame rate: when its object is created it sets the engine's target frame rate
// (engine::Time), which the run loop follows from the next frame on. A scene without one runs at
// whatever rate was set last (the game's start-up sets the default).

#include "engine/Component.h"

namespace engine {

class FrameRate : public Component {
 public:
  void Fields(FieldVisitor& fields) override;
  void Awake() override;

  int FramesPerSecond() const { return framesPerSecond_; }

 private:
  int framesPerSecond_ = 60;
};

}  // namespace engine
