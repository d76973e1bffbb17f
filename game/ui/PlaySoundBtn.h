#pragma once
// The click sound of a button: put it beside any Button and each click plays
// MusicManager::ClickBtn (nothing while there is no MusicManager). When it goes, it takes every
// click listener of that button with it.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class PlaySoundBtn : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ComponentRef<engine::Button> _btn;
};

}  // namespace zorvik
