/*
 * Slides an accepted pin out of view and reports when the win pins are out. Once canMove is set,
 * Update moves the pin unless isKeyPov is set, until OnBecameInvisible ends the slide, switches
 * the object off and looks at the map's two pin lists. Both lists are judged by which objects are
 * still active, so the pin must be off before they are read.
 */
#include "level/KeyControl.h"

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "level/MapController.h"
#include "level/TutorialManager.h"

namespace zorvik {
namespace {
void PublishWithdrawAllKeyMove() {
  engine::MessageBroker::Default().Publish(
      HeroControllerMessage{HeroMessageType::WithdrawAllKeyMove});
}
}  // namespace

bool KeyControl::IsPinTag(std::string_view tag) {
  return tag == kTagTop || tag == kTagBottom || tag == kTagLeft || tag == kTagRight;
}

void KeyControl::Fields(engine::FieldVisitor& fields) {
  fields.Field("allAnim", allAnim);
  fields.Field("isKeyPov", isKeyPov);
}

void KeyControl::Start() {
  if (!allAnim) {
    engine::GameObject* parent = gameObject().Parent();
    if (!parent || !allAnim.BindFirstOn(*parent)) allAnim.BindFirstOn(gameObject());
  }
  // Progress 0 or 1 falls back to 0, so a tutorial left after its first step starts over; 2 and
  // above is kept.
  if (DataParam::tutorial < 2) DataParam::tutorial = 0;
  engine::SettingsStore::Current().SetInt(DataParam::TUTORIAL, DataParam::tutorial);
}

void KeyControl::Update() {
  if (isKeyPov || !canMove) return;
  // The author turns each pin so that its local down points at the way out.
  const engine::Vec2 down = transform().LocalToWorld().ApplyVector({0, -1}).Normalized();
  transform().Translate(down * (kSlideSpeed * static_cast<float>(engine::Time::DeltaTime())));
}

void KeyControl::OnBecameInvisible() {
  // Tested before canMove is cleared below: only a pin that was sliding steps the tutorial.
  if (canMove && GameData::Instance().CurrentLv().Value() == 0) {
    if (auto* tutorial = TutorialManager::Instance()) {
      if (DataParam::tutorial == 0) {
        tutorial->Step1();
      } else if (DataParam::tutorial == 1) {
        tutorial->Step2();
      }
    }
  }
  canMove = false;
  gameObject().SetActive(false);
  CheckKeyPriority();

  MapController* map = MapController::Instance();
  // An empty lstKeyWin counts as all gone, so the message then goes out for each pin that leaves;
  // an empty lstKeyWin2 publishes nothing.
  if (!map || MapController::AnyKeyActive(map->lstKeyWin)) return;
  PublishWithdrawAllKeyMove();
}

void KeyControl::CheckKeyPriority() {
  MapController* map = MapController::Instance();
  if (!map || map->lstKeyWin2.empty() || MapController::AnyKeyActive(map->lstKeyWin2)) return;
  PublishWithdrawAllKeyMove();
}

void KeyControl::PlayAnim(std::string_view state) {
  if (auto* animator = allAnim.Get()) animator->Play(state);
}

}  // namespace zorvik
