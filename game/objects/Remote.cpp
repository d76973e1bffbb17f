#include "objects/Remote.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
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
  }
  for (const auto& target : objectRemote) {
    engine::GameObject* object = target.Get();
    if (!object) continue;
    if (auto* active = object->GetComponent<IActive>()) active->ActiveObject();
  }
}

}  // namespace zorvik
