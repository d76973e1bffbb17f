/*
 * Runs a ground enemy as a state machine fed by horizontal line casts. Update hands each frame to
 * the current state, which asks the senses on Spider and then moves it or changes state. Idle
 * leads to a bite or a chase, Move falls back to Idle, and a bite returns to Idle when its
 * animation completes. The senses share the current direction and leave their findings in public
 * fields, so the order in which a state calls them matters. Death can be entered from outside the
 * states, by contact or by damage.
 */
#include "characters/Spider.h"

#include <spdlog/spdlog.h>

#include "characters/SpiderAnimation.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "level/MapController.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
// The sign of `reach` picks the side: from x = 3, a reach of -5 casts to x = -2.
engine::RaycastHit2D Line(engine::Vec2 from, float reach, engine::LayerMask mask) {
  return engine::PhysicsWorld::Instance().Linecast(from, {from.x + reach, from.y}, mask);
}
}  // namespace

Spider::Spider() = default;
Spider::~Spider() = default;

void Spider::Fields(engine::FieldVisitor& fields) {
  fields.LayerMaskField("_layerMaskTarget", _layerMaskTarget);
  fields.Field("_rangeAttack", _rangeAttack);
  fields.LayerMaskField("_layerStatic", _layerStatic);
  fields.Field("_boxAttack", _boxAttack);
}

void Spider::Awake() {
  Anim = gameObject().GetComponentInChildren<SpiderAnimation>(true);
  if (!Anim) spdlog::warn("{}: the spider has no SpiderAnimation child", gameObject().Path());
  Rb2d = gameObject().GetComponent<engine::Rigidbody2D>();
  SpiderBox = gameObject().GetComponentShared<engine::BoxCollider2D>();
  // The bite box hurts on contact, so it stays off except while the attack state holds it on.
  SetAtk(false);
  // The handler captures this spider, so OnDestroy has to clear the bag that holds the
  // subscription.
  _disposable += engine::MessageBroker::Default().Receive<GameStateMessage>(
      [this](const GameStateMessage& m) { GameState = m.StateGame; });
}

void Spider::Start() {
  // Faces the way its spawn point turned it, so that a patrol walks the way its art looks.
  SetCurrentDirection(transform().LocalScale().x == 1.0f ? Direction::Left : Direction::Right);
  _spidersState.Add<SpiderIdle>(State::Idle, *this);
  _spidersState.Add<SpiderAttack>(State::Atk, *this);
  _spidersState.Add<SpiderDeath>(State::Death, *this);
  _spidersState.Add<SpiderMove>(State::Move, *this);
  // The states must all be added before this first change, which needs the chosen one to exist.
  ChangeStateTo(InitMoveAround ? State::Move : State::Idle);
}

void Spider::Update() {
  _spidersState.Update();
}

void Spider::OnDestroy() {
  _disposable.Clear();
  _spidersState.Clear();
}

void Spider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Solid contacts go through the same hazard test as triggers, so lava or a stone kills whichever
  // kind of collider it has.
  if (collision.gameObject) OnTriggerEnter2D(*collision.collider);
}

void Spider::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& o = other.gameObject();
  if (_isDie) return;
  if (o.Layer() != Layer::Lava && !o.CompareTag("StoneDrop") && !o.CompareTag("Gas")) return;
  // Latched so that touching several hazards, or one hazard repeatedly, asks for death only once.
  _isDie = true;
  ChangeStateTo(State::Death);
}

void Spider::SetAtk(bool atk) {
  if (auto* box = _boxAttack.Get()) box->SetEnabled(atk);
}

void Spider::SetCurrentDirection(Direction direction) {
  _curDir = direction;
  transform().SetLocalScale(direction == Direction::Left ? engine::Vec2{1, 1}
                                                         : engine::Vec2{-1, 1});
}

// Turning here changes Sign(), which aims the other two senses, so a wall or prey check made
// afterwards looks towards the hero just found. With the hunted on both sides the later left test
// decides.
bool Spider::DetectTarget() {
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + kSenseHeight};
  HasHeroRight = Line(from, kTargetRange, _layerMaskTarget);
  HasHeroLeft = Line(from, -kTargetRange, _layerMaskTarget);
  if (HasHeroRight) SetCurrentDirection(Direction::Right);
  if (HasHeroLeft) SetCurrentDirection(Direction::Left);
  return HasHeroRight || HasHeroLeft;
}

bool Spider::FaceToStaticObject() {
  const engine::Vec2 p = transform().Position();
  return static_cast<bool>(Line({p.x, p.y + kSenseHeight}, Sign() * kStaticReach, _layerStatic));
}

bool Spider::PreyInRange() {
  // Cleared on each call so that a weapon seen earlier does not hold back a bite at an unarmed
  // target.
  CharacterHasWeapon = false;
  const engine::Vec2 p = transform().Position();
  const auto hit = Line({p.x, p.y + kSenseHeight}, Sign() * _rangeAttack, _layerMaskTarget);
  if (!hit) return false;
  // The collider hit may sit on a child object, so the weapon holder is searched for up the
  // hierarchy.
  if (const auto* armed = hit.collider->gameObject().GetComponentInParent<IPickUpWeapon>()) {
    CharacterHasWeapon = armed->PickOneWeapon();
  }
  return true;
}

void SpiderIdle::Start() {
  if (_spider.Anim) _spider.Anim->PlayIdle();
}

// An armed hero within reach keeps the spider standing: it neither bites nor chases. Beyond reach
// it sets off only if no static object lies within 0.8 ahead, since Move would drop straight back
// to Idle there. After a win or a loss it does nothing.
void SpiderIdle::Update() {
  if (_spider.GameState == StateGame::Win || _spider.GameState == StateGame::Lose) return;
  if (_spider.PreyInRange()) {
    if (!_spider.CharacterHasWeapon) _spider.ChangeStateTo(Spider::State::Atk);
  } else if (_spider.DetectTarget() && !_spider.FaceToStaticObject()) {
    _spider.ChangeStateTo(Spider::State::Move);
  }
}

void SpiderMove::Start() {
  if (_spider.Anim) _spider.Anim->PlayMove();
}

void SpiderMove::Update() {
  const float s = _spider.Sign();
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (_spider.DetectTarget()) {
    _spider.transform().Translate({Spider::kChaseSpeed * s * dt, 0});
    if (_spider.PreyInRange() && !_spider.FaceToStaticObject()) {
      _spider.ChangeStateTo(Spider::State::Idle);
      return;
    }
  }
  // The patrol step adds to the chase step: a patrolling spider that sees the hero covers 2.0 +
  // 0.8 = 2.8 units a second, one that only patrols 0.8.
  if (_spider.InitMoveAround && !_spider.FaceToStaticObject()) {
    _spider.transform().Translate({Spider::kPatrolSpeed * s * dt, 0});
  }
  // Checked again after moving. A wall ends the patrol rather than turning it round; Idle resumes
  // moving only once a hero is seen.
  if (_spider.PreyInRange() || _spider.FaceToStaticObject()) {
    _spider.ChangeStateTo(Spider::State::Idle);
  }
}

void SpiderAttack::Start() {
  _spider.SetAtk(true);
  if (!_spider.Anim) return;
  Spider& spider = _spider;
  _spider.Anim->PlayAttack([&spider] { spider.ChangeStateTo(Spider::State::Idle); });
}

// Switching the box off on leaving, not in the animation callback, also covers a bite cut short by
// death.
void SpiderAttack::End() {
  _spider.SetAtk(false);
}

// Death is the machine's final state, so a bite callback arriving later cannot bring the spider
// back to Idle. The body leaves the simulation and its box is disabled, so the corpse neither
// falls nor blocks while it fades.
void SpiderDeath::Start() {
  if (auto* map = MapController::Instance()) map->AddEnemyDied();
  if (auto* body = _spider.Rb2d) {
    body->SetBodyType(engine::BodyType::Kinematic);
    body->SetSimulated(false);
  }
  if (auto* box = _spider.SpiderBox.Get()) box->SetEnabled(false);
  if (_spider.Anim) _spider.Anim->PlayDeath();
  if (auto* music = MusicManager::Instance()) music->SpiderDeath();
}

}  // namespace zorvik
