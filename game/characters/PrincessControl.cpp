/*
 * Lets the princess cheer when the hero touches her and lose the level when she is harmed. Trigger
 * and solid contacts meet in HarmedBy, while Damage comes in directly; both paths need a running
 * level before Die publishes the loss.
 */
#include "characters/PrincessControl.h"

#include "characters/SkeletonFront.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "level/GameController.h"
#include "services/MusicManager.h"

namespace zorvik {
void PrincessControl::Fields(engine::FieldVisitor& fields) {
  fields.Field("_anim", _anim);
  fields.Field("_idle", _idle);
  fields.Field("_win", _win);
  fields.Field("_die", _die);
  fields.Field("_run", _run);
  fields.Field("_hanging", _hanging);
}

void PrincessControl::Awake() {
  _instance = this;
  if (auto* anim = _anim.Get()) anim->Initialize();
}

// She is pooled, so each reuse must bring her back to life here; Awake and Start do not reset
// isDie.
void PrincessControl::OnEnable() {
  PlayOnFront(_anim, _idle, true);
  isDie = false;
}

void PrincessControl::Start() {
  _rewardType = ::zorvik::RewardType::Princess;
}

void PrincessControl::OnDestroy() {
  // If another princess has already taken over _instance, destroying this one must not clear it.
  if (_instance == this) _instance = nullptr;
}

void PrincessControl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isDie) return;
  const engine::GameObject& o = other.gameObject();
  if (o.CompareTag("Hero")) {
    if (auto* music = MusicManager::Instance()) music->RescuePrincess();
    // Only the cheer happens here; the win itself is published by the hero's Win state.
    PlayOnFront(_anim, _win, true);
  }
  HarmedBy(o);
}

void PrincessControl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (isDie || !collision.collider) return;
  HarmedBy(collision.collider->gameObject());
}

void PrincessControl::HarmedBy(const engine::GameObject& other) {
  if (other.Layer() != Layer::Lava && !other.CompareTag("StoneDrop")) return;
  if (LevelRuns()) Die();
}

void PrincessControl::Damage() {
  if (!isDie && LevelRuns()) Die();
}

bool PrincessControl::LevelRuns() {
  const StateGame state = GameController::stateGame;
  // Any state other than Win and Lose counts as running, so she can already die in Begin.
  return state != StateGame::Win && state != StateGame::Lose;
}

void PrincessControl::Die() {
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(AnimUiTreasureMessage{true});
  broker.Publish(GameStateMessage{StateGame::Lose});
  isDie = true;
  PlayOnFront(_anim, _die, false);
  if (auto* music = MusicManager::Instance()) music->PrincessDie();
}

}  // namespace zorvik
