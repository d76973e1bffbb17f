/*
 * Watches for the hero and reacts once. Idle casts the sight line each frame and the first hit
 * moves the thief to Escape, where the treasure record decides between giving up and running off.
 * No other state looks for the hero, so the check ends there. States act through the shared thief
 * and its animation child.
 */
#include "characters/Thief.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "characters/ThiefAnimation.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "services/MusicManager.h"

namespace zorvik {

Thief::Thief() = default;
Thief::~Thief() = default;

void Thief::Fields(engine::FieldVisitor& fields) {
  fields.Field("_direction", _direction, {"Right", "Left"});
  fields.LayerMaskField("_layerHero", _layerHero);
  fields.Field("disanceRay", disanceRay, engine::FieldRange{0, 100});
}

void Thief::Awake() {
  Anim = gameObject().GetComponentInChildren<ThiefAnimation>(true);
  if (!Anim) spdlog::warn("{}: the thief has no ThiefAnimation child", gameObject().Path());
  // Registered in Awake because Start already enters Idle.
  _thiefStates.Add<ThiefIdle>(State::Idle, *this);
  _thiefStates.Add<ThiefEscape>(State::Escape, *this);
  _thiefStates.Add<ThiefLose>(State::Lose, *this);
  _thiefStates.Add<ThiefRun>(State::Run, *this);
}

void Thief::OnEnable() {
  // The art faces left at scale +1.
  transform().SetLocalScale(_direction == Enemy::Direction::Left ? engine::Vec2{1, 1}
                                                                 : engine::Vec2{-1, 1});
}

void Thief::Start() {
  ChangeState(State::Idle);
  engine::MessageBroker::Default().Publish(ThiefMessage{true});
}

void Thief::Update() {
  _thiefStates.Update();
}

void Thief::OnDestroy() {
  _thiefStates.Clear();
}

bool Thief::HasHero() const {
  const engine::Vec2 p = transform().Position();
  // Looking left from x = 10 with a length of 4, the line ends at x = 6.
  const float reach = _direction == Enemy::Direction::Right ? disanceRay : -disanceRay;
  const engine::Vec2 from{p.x, p.y + kSightHeight};
  return static_cast<bool>(
      engine::PhysicsWorld::Instance().Linecast(from, {from.x + reach, from.y}, _layerHero));
}

void ThiefIdle::Start() {
  if (_thief.Anim) _thief.Anim->PlayIdle();
}

void ThiefIdle::Update() {
  if (_thief.HasHero()) _thief.ChangeState(Thief::State::Escape);
}

void ThiefEscape::Start() {
  ModeGamePlay& treasure = GameData::Instance().ModeTreasure();
  const auto& completed = treasure.LvComplete();
  const int level = treasure.CurrentLvl().Value();
  auto* music = MusicManager::Instance();
  // Giving up is played out inside Escape instead of changing to Lose, because Escape is final and
  // would refuse the change. CurrentState() therefore reads Escape in both outcomes, and only the
  // message, sound and animation tell them apart.
  if (std::find(completed.begin(), completed.end(), level) != completed.end()) {
    engine::MessageBroker::Default().Publish(ThiefLoseMessage{});
    if (music) music->ThiefLose();
    if (_thief.Anim) _thief.Anim->PlayLose();
    return;
  }
  if (music) music->ThiefEscape();
  // The empty callback also replaces any earlier one, so nothing further runs when this animation
  // completes.
  if (_thief.Anim) _thief.Anim->PlayEscape({});
}

void ThiefLose::Start() {
  engine::MessageBroker::Default().Publish(ThiefLoseMessage{});
  if (_thief.Anim) _thief.Anim->PlayLose();
}

void ThiefRun::Start() {
  if (_thief.Anim) _thief.Anim->PlayRun();
}

}  // namespace zorvik
