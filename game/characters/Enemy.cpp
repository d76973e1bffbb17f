/*
 * Gives enemies their shared senses, facing and death, while the behaviour of each moment lives in
 * state objects run by a state machine. Awake gathers the components and registers the states,
 * Start picks the first one, and Update forwards each frame to it. States can use the horizontal
 * line casts to look for the hero, walls and boxes. A deadly contact leads to the Die state, which
 * reports the death and plays its animation.
 */
#include "characters/Enemy.h"

#include <spdlog/spdlog.h>

#include "characters/EnemyAnimation.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/physics/Collision2D.h"
#include "level/MapController.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
// The sign of `reach` picks the side: from x = 2, a reach of -5 ends at x = -3.
engine::RaycastHit2D Line(engine::Vec2 from, float reach, engine::LayerMask mask) {
  return engine::PhysicsWorld::Instance().Linecast(from, {from.x + reach, from.y}, mask);
}
}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

void Enemy::Fields(engine::FieldVisitor& fields) {
  fields.LayerMaskField("_layerMaskAttack", _layerMaskAttack);
  fields.LayerMaskField("_layerMaskBoxMove", _layerMaskBoxMove);
  fields.LayerMaskField("_layerMaskWall", _layerMaskWall);
  fields.Field("_distanceFaceBoxMove", _distanceFaceBoxMove);
}

void Enemy::Awake() {
  Ri2d = gameObject().GetComponent<engine::Rigidbody2D>();
  Anim = gameObject().GetComponentInChildren<EnemyAnimation>(true);
  if (!Anim) spdlog::warn("{}: the enemy has no EnemyAnimation child", gameObject().Path());
  BoxEne = gameObject().GetComponentShared<engine::BoxCollider2D>();
  _disposable += engine::MessageBroker::Default().Receive<GameStateMessage>(
      [this](const GameStateMessage& m) { GameState = m.StateGame; });
  // Has to happen before Start, because a change to an unregistered state is refused and the enemy
  // would be left with none.
  RegisterStates();
}

void Enemy::Start() {
  // Only an x scale of exactly 1 counts as Left; -1 or 1.2 gives Right, and the scale is then
  // rewritten to 1 or -1.
  SetCurrentDirection(transform().LocalScale().x == 1.0f ? Direction::Left : Direction::Right);
  ChangeState(checkMoveIdle ? State::Move : State::Idle);
}

void Enemy::Update() {
  _enemyStates.Update();
}

void Enemy::OnDestroy() {
  _disposable.Clear();
  _enemyStates.Clear();
}

void Enemy::DieByContact(const engine::GameObject& other) {
  if (_isDie) return;
  if (other.Layer() != Layer::Lava && !other.CompareTag("StoneDrop") && !other.CompareTag("Gas"))
    return;
  // Set before the state change, so further contacts return early and cannot start the death
  // again.
  _isDie = true;
  ChangeState(State::Die);
  if (Ri2d) Ri2d->SetSimulated(false);
  if (auto* box = BoxEne.Get()) box->SetEnabled(false);
}

void Enemy::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) DieByContact(*collision.gameObject);
}

// Gas clouds and lava may be triggers in some assets; they kill the same.
void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
  DieByContact(other.gameObject());
}

// The artwork faces left at scale 1 and is mirrored for right; y is put back to 1 as well.
void Enemy::SetCurrentDirection(Direction direction) {
  _curDir = direction;
  transform().SetLocalScale(direction == Direction::Left ? engine::Vec2{1, 1}
                                                         : engine::Vec2{-1, 1});
}

void Enemy::ChangeDirection() {
  SetCurrentDirection(_curDir == Direction::Left ? Direction::Right : Direction::Left);
}

// Uses the hits stored by the last DetectTarget, so call that first. Right wins if both sides were
// hit, and with no hit the enemy turns left.
void Enemy::ChangeDirectionToTarget() {
  SetCurrentDirection(HasHeroRight ? Direction::Right : Direction::Left);
}

bool Enemy::DetectTarget() {
  // Cleared on each look, so a weapon seen earlier is not remembered; PosTarget, in contrast,
  // keeps its last value when nothing is hit.
  HeroHasWeapon = false;
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + kTargetHeight};
  HasHeroRight = Line(from, kTargetRange, _layerMaskAttack);
  HasHeroLeft = Line(from, -kTargetRange, _layerMaskAttack);
  for (const auto* hit : {&HasHeroRight, &HasHeroLeft}) {
    if (!*hit) continue;
    const engine::GameObject& owner = hit->collider->gameObject();
    if (const auto* armed = owner.GetComponentInParent<IPickUpWeapon>()) {
      HeroHasWeapon = armed->PickOneWeapon();
    }
    PosTarget = owner.GetTransform().Position();
  }
  return HasHeroRight || HasHeroLeft;
}

bool Enemy::FaceToWall() {
  const engine::Vec2 p = transform().Position();
  return static_cast<bool>(Line({p.x, p.y + kFaceHeight}, Sign() * kWallReach, _layerMaskWall));
}

// Independent of FaceToWall: the mask differs and the reach is a field that can be set per enemy.
bool Enemy::FaceToBoxMove() {
  const engine::Vec2 p = transform().Position();
  return static_cast<bool>(
      Line({p.x, p.y + kFaceHeight}, Sign() * _distanceFaceBoxMove, _layerMaskBoxMove));
}

// Relies on Die being the final state: it cannot be entered twice, so the map counts each enemy
// once.
void EnemyDie::Start() {
  if (auto* map = MapController::Instance()) map->AddEnemyDied();
  if (auto* music = MusicManager::Instance()) music->SoundEneDie();
  // Repeated here because a death that did not come from a contact never passes through
  // DieByContact.
  if (auto* body = _enemy.Ri2d) {
    body->SetBodyType(engine::BodyType::Kinematic);
    body->SetSimulated(false);
  }
  if (auto* box = _enemy.BoxEne.Get()) box->SetEnabled(false);
  if (_enemy.Anim) _enemy.Anim->PlayDied();
}

}  // namespace zorvik
