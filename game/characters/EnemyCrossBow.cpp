/*
 * Drives an enemy that shoots pooled arrows at the hero it sees. A walker that sees him first
 * drops to standing; standing turns and starts the attack; the attack launches its arrow at once
 * and returns to standing when the animation completes, so the animation's length paces the shots.
 * The arrow's collision with the shooter's box is switched off when it leaves the pool and back on
 * by the callback handed to Arrow.
 */
#include "characters/EnemyCrossBow.h"

#include "characters/EnemyAnimation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "objects/Arrow.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"

namespace zorvik {

void EnemyCrossBow::RegisterStates() {
  _enemyStates.Add<AttackState>(State::Attack, *this);
  _enemyStates.Add<DieState>(State::Die, *this);
  _enemyStates.Add<IdleState>(State::Idle, *this);
  _enemyStates.Add<MoveState>(State::Move, *this);
}

engine::GameObject* EnemyCrossBow::GetArrow() {
  auto* pool = ObjectPooler::sharedInstance;
  engine::GameObject* arrow = pool ? pool->GetPooledObject("Arrow") : nullptr;
  if (!arrow) return nullptr;
  auto* own = BoxEne.Get();
  auto* flying = arrow->GetComponent<engine::Collider2D>();
  // The arrow starts at the shooter's own position, so the pair is ignored while the arrow is
  // still inactive, before a contact can arise.
  if (own && flying) engine::PhysicsWorld::Instance().IgnoreCollision(*own, *flying);
  return arrow;
}

void EnemyCrossBow::IdleState::Start() {
  if (_enemy.Anim) _enemy.Anim->PlayIdle();
}

void EnemyCrossBow::IdleState::Update() {
  if (_enemy.GameState == StateGame::Win || _enemy.GameState == StateGame::Lose) return;
  if (_enemy.DetectTarget() && !_enemy.FaceToBoxMove()) {
    _enemy.ChangeDirectionToTarget();
    // The turn may have changed which side is ahead, so the box check is repeated for the new
    // facing before he shoots.
    if (!_enemy.FaceToBoxMove()) _enemy.ChangeState(State::Attack);
  }
}

void EnemyCrossBow::MoveState::Start() {
  if (_enemy.Anim) _enemy.Anim->PlayWalk();
}

void EnemyCrossBow::MoveState::Update() {
  const float s = _enemy.Sign();
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (_enemy.DetectTarget() && !_enemy.FaceToBoxMove()) {
    _enemy.ChangeState(State::Idle);
    return;
  }
  const bool wall = _enemy.FaceToWall();
  const bool box = _enemy.FaceToBoxMove();
  if (_enemy.checkMoveIdle && !wall && !box) {
    _enemy.transform().Translate({kPatrolSpeed * s * dt, 0});
  } else if (box || wall) {
    // Reached only at a wall or a box; he turns on the spot and walks the other way from the next
    // frame.
    _enemy.ChangeDirection();
  }
}

void EnemyCrossBow::AttackState::Start() {
  if (auto* music = MusicManager::Instance()) music->PlayBowdraw();
  EnemyCrossBow& enemy = _enemy;
  if (_enemy.Anim) _enemy.Anim->PlayAttack([&enemy] { enemy.ChangeState(State::Idle); });
  // The turn must come before the launch, because the facing picks both the arrow's rotation and
  // the sign of its impulse: right gives 180 degrees and +5, left gives 0 and -5.
  _enemy.ChangeDirectionToTarget();
  engine::GameObject* arrow = _enemy.GetArrow();
  if (!arrow) return;
  arrow->SetActive(true);
  const bool right = _enemy.CurrentDirection() == Direction::Right;
  // The arrow's art points left at no rotation.
  arrow->GetTransform().SetRotation(right ? 180.0f : 0.0f);
  const engine::Vec2 at = _enemy.transform().Position();
  if (auto* body = arrow->GetComponent<engine::Rigidbody2D>()) {
    body->SetPose({at.x, at.y + kArrowHeight}, right ? 180.0f : 0.0f);
    // A pooled arrow may still carry speed from its last flight; clearing it makes the impulse
    // alone decide the new one.
    body->SetVelocity({0, 0});
    body->AddImpulse({right ? speed : -speed, 0});
  } else {
    arrow->GetTransform().SetPosition({at.x, at.y + kArrowHeight});
  }
  if (auto* shot = arrow->GetComponent<Arrow>()) {
    engine::ObjectRef shooter(&_enemy.gameObject());
    engine::ComponentRef<engine::BoxCollider2D> own = _enemy.BoxEne;
    engine::ObjectRef flying(arrow);
    // The callback keeps references it checks when it runs, since the shooter or the arrow may be
    // gone by then. Restoring the collision matters because the same arrow can later be shot by
    // another enemy.
    shot->Init([shooter, own, flying] {
      auto* box = own.Get();
      engine::GameObject* a = flying.Get();
      auto* collider = a ? a->GetComponent<engine::Collider2D>() : nullptr;
      if (shooter.Get() && box && collider) {
        engine::PhysicsWorld::Instance().IgnoreCollision(*box, *collider, false);
      }
    });
  }
}

}  // namespace zorvik
