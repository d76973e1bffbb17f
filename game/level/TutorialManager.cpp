/*
 * Moves the tutorial through three states by switching two hands and the colliders of the second
 * pin and its mask. Start chooses between the opening and the finished state from the stored
 * setting, while Step1 and Step2 advance the run and count in DataParam::tutorial. Start and Step1
 * always give key2 and maskKey2 opposite collider states.
 */
#include "level/TutorialManager.h"

#include "core/DataParam.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"

namespace zorvik {

void TutorialManager::Fields(engine::FieldVisitor& fields) {
  fields.Field("key2", key2);
  fields.Field("maskKey2", maskKey2);
  fields.Field("handTuto1", handTuto1);
  fields.Field("handTuto2", handTuto2);
}

void TutorialManager::Awake() {
  _instance = this;
}

void TutorialManager::OnDestroy() {
  // A newer manager may already have taken the slot in Awake, and its pointer must survive this
  // one's end.
  if (_instance == this) _instance = nullptr;
}

void TutorialManager::SetColliderEnabled(const engine::ObjectRef& object, bool enabled) {
  if (engine::GameObject* o = object.Get()) {
    if (auto* collider = o->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(enabled);
  }
}

void TutorialManager::SetShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void TutorialManager::Start() {
  if (engine::SettingsStore::Current().GetInt(DataParam::TUTORIAL, 0) <= 0) {
    SetShown(handTuto2, false);
    SetShown(handTuto1, true);
    SetColliderEnabled(maskKey2, true);
    SetColliderEnabled(key2, false);
  } else {
    SetColliderEnabled(key2, true);
    SetColliderEnabled(maskKey2, false);
    SetShown(handTuto1, false);
    SetShown(handTuto2, false);
  }
}

void TutorialManager::Step1() {
  DataParam::tutorial += 1;
  SetColliderEnabled(key2, true);
  SetColliderEnabled(maskKey2, false);
  SetShown(handTuto1, false);
  SetShown(handTuto2, true);
}

void TutorialManager::Step2() {
  DataParam::tutorial += 1;
  SetShown(handTuto1, false);
  SetShown(handTuto2, false);
  // Counting from 0, both steps give 2, which is stored and ends the tutorial; Step2 alone gives
  // 1, stores 0, and the next Start shows it again.
  engine::SettingsStore::Current().SetInt(DataParam::TUTORIAL,
                                          DataParam::tutorial < 2 ? 0 : DataParam::tutorial);
}

}  // namespace zorvik
