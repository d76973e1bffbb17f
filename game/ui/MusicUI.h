#pragma once
// The music switch of the settings panels: a click on the button of its object turns
// GameData::Music() over, and the switch shows `onMusic` or `offMusic` after the setting,
// wherever it was changed. MusicManager hears the change through its own subscription.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class MusicUI : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  engine::ObjectRef onMusic;
  engine::ObjectRef offMusic;

 private:
  void Toggle();

  engine::ComponentRef<engine::Button> _btn;
  engine::DisposableBag _disposable;
};

}  // namespace zorvik
