#pragma once
// The scene component that flushes the settings store to disk when the application quits, goes
// into the background or loses focus, together with the tutorial and rating counters of
// DataParam. The first one created survives scene loads; a copy brought in by a later scene
// removes itself at once.

#include "engine/Component.h"

namespace zorvik {

class SaveData : public engine::Component {
 public:
  // The surviving instance, or nullptr.
  static inline SaveData* sa = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { Save(); }
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  void Save();
};

}  // namespace zorvik
