#include "objects/Remote.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/view/FrameAnimator.h"
#include "objects/ChestControl.h"
#include "objects/ObjectInterfaces.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void Remote::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_play", _play);
  fields.Field("objectRemote", objectRemote);
}

void Remote::Awake() {
  // The skeleton sets itself up on its own Awake; only the lookup is ours.
  if (!_animation) _animation.BindFirstOn(gameObject());
  if (_animation || _play.empty()) return;
  // A drawn switch shows its pressed art through a frame animator; levels that write the switch
  // out by hand need not add one.
  auto* animator = gameObject().GetComponent<engine::FrameAnimator>();
  if (!animator) {
    animator = &gameObject().AddComponent<engine::FrameAnimator>();
    animator->AddState(std::string(kUpState), 1.0f, true);
    animator->Play(kUpState);
  }
  if (!animator->HasState(_play)) animator->AddState(_play, kPressSeconds, false);
  _animator.BindFirstOn(gameObject());
}

bool Remote::Presses(const engine::GameObject& object) {
  return IsTrapVictim(object) || object.Layer() == Layer::PressesRemote ||
         object.CompareTag(ObjectTag::StoneDrop) || object.GetComponent<ChestControl>() != nullptr;
}

void Remote::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Presses(other.gameObject())) Press();
}

void Remote::Press() {
  if (auto* animation = _animation.Get(); animation && !_play.empty()) {
    animation->SetAnimation(0, _play, false);
  } else if (auto* animator = _animator.Get(); animator && !_play.empty()) {
    animator->Play(_play);
  }
  for (const auto& target : objectRemote) {
    engine::GameObject* object = target.Get();
    if (!object) continue;
    if (auto* active = object->GetComponent<IActive>()) active->ActiveObject();
  }
}

}  // namespace zorvik
