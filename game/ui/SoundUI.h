#pragma once
// The sound-effects switch of the settings panels: a click on the button of its object turns
// GameData::Sound() over, and the switch shows `onSound` or `offSound` after the setting,
// wherever it was changed. MusicManager hears the change through its own subscription.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class SoundUI : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  engine::ObjectRef onSound;
  engine::ObjectRef offSound;

 private:
  void Toggle();

  engine::ComponentRef<engine::Button> _btn;
  engine::DisposableBag _disposable;
};

}  // namespace zorvik
