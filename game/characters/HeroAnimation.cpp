/*
 * Plays the hero's animations on one track and chains what must follow them. The Play methods
 * start an animation by its authored name, and OnComplete and OnEvent, subscribed in Awake,
 * compare the reported name with those same fields to run stored callbacks, vary the standing
 * animation or go from the chest opening to the win. Starting an animation replaces the current
 * one, so a callback belongs to the latest request of its kind.
 */
#include "characters/HeroAnimation.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "core/GameData.h"
#include "core/SkinHero.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "services/MusicManager.h"

namespace zorvik {
namespace {
constexpr int kTrack = 0;

// Runs a one-shot callback once: it is cleared before it runs, so it may set a new one.
void RunOnce(std::function<void()>& callback) {
  if (!callback) return;
  auto run = std::exchange(callback, {});
  run();
}
}  // namespace

void HeroAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_idle", _idle);
  fields.Field("_idle2", _idle2);
  fields.Field("_idle3", _idle3);
  fields.Field("_idle4", _idle4);
  fields.Field("_idle5", _idle5);
  fields.Field("_idle6", _idle6);
  fields.Field("_run", _run);
  fields.Field("_jump", _jump);
  fields.Field("_sad", _sad);
  fields.Field("_atk", _atk);
  fields.Field("_die", _die);
  fields.Field("_win1", _win1);
  fields.Field("_win2", _win2);
  fields.Field("_win3", _win3);
  fields.Field("_win4", _win4);
  fields.Field("_angry", _angry);
  fields.Field("_pickUpWeapon", _pickUpWeapon);
  fields.Field("_openChest", _openChest);
  fields.Field("_idleAxe", _idleAxe);
  fields.Field("_runAxe", _runAxe);
  fields.Field("_jumpAxe", _jumpAxe);
  fields.Field("_sadAxe", _sadAxe);
  fields.Field("_dieAxe", _dieAxe);
  fields.Field("_winAxe", _winAxe);
  fields.Field("_angryAxe", _angryAxe);
  fields.Field("skin1", skin1);
  fields.Field("skin2", skin2);
  fields.Field("skin3", skin3);
  fields.Field("skin4", skin4);
  fields.Field("skin5", skin5);
  fields.Field("skin6", skin6);
  fields.Field("skin7", skin7);
  fields.Field("skin8", skin8);
  fields.Field("skin9", skin9);
  fields.Field("skin10", skin10);
  fields.Field("_atkEvent", _atkEvent);
}

void HeroAnimation::Awake() {
  _animation = gameObject().GetComponentShared<engine::SkeletonAnimation>();
  engine::SkeletonAnimation* animation = _animation.Get();
  if (!animation) {
    spdlog::warn("{}: the hero's animation object has no skeleton", gameObject().Path());
    return;
  }
  animation->Initialize();
  // No cross-fades: every switch is immediate, the skeleton's own mixes included.
  animation->ClearMixes();
  // The names come from the asset, so both are looked up before a mix is set between them.
  if (animation->HasAnimation(_idle) && animation->HasAnimation(_idleAxe)) {
    animation->SetMix(_idle, _idleAxe, 0);
  }
  SetSkin();
  _callbacks += animation->Complete().Subscribe(
      [this](const engine::SkeletonCompleteEvent& event) { OnComplete(event); });
  _callbacks += animation->Event().Subscribe(
      [this](const engine::SkeletonNamedEvent& event) { OnEvent(event); });
}

void HeroAnimation::OnDestroy() {
  _callbacks.Clear();
  // The stored callbacks are dropped along with the subscriptions, so nothing they captured is
  // held or called after this point.
  _completePickUp = {};
  _completeAttack = {};
  _startAttackEvent = {};
}

const std::string& HeroAnimation::SkinName(HeroSkin skin) const {
  switch (skin) {
    case HeroSkin::skin_1:
      return skin1;
    case HeroSkin::skin_2:
      return skin2;
    case HeroSkin::skin_3:
      return skin3;
    case HeroSkin::skin_4:
      return skin4;
    case HeroSkin::skin_5:
      return skin5;
    case HeroSkin::skin_6:
      return skin6;
    case HeroSkin::skin_7:
      return skin7;
    case HeroSkin::skin_8:
      return skin8;
    case HeroSkin::skin_9:
      return skin9;
    case HeroSkin::skin_10:
      return skin10;
  }
  return skin1;
}

void HeroAnimation::SetSkin() {
  engine::SkeletonAnimation* animation = _animation.Get();
  if (!animation) return;
  // Without a current hero in the game data the skeleton wears the first skin. The pose is reset
  // only once the new skin is in place.
  auto hero = GameData::Instance().CurrentSkinHero();
  const std::string& name = SkinName(hero ? hero->skin : HeroSkin::skin_1);
  animation->SetSkin(name);
  animation->SetToSetupPose();
}

void HeroAnimation::Play(const std::string& name, bool loop) {
  if (auto* animation = _animation.Get()) animation->SetAnimation(kTrack, name, loop);
}

void HeroAnimation::PlayIdle() {
  Play(_idle, true);
}
void HeroAnimation::PlayIdle(bool axe) {
  Play(axe ? _idleAxe : _idle, true);
}
void HeroAnimation::PlayMove(bool axe) {
  Play(axe ? _runAxe : _run, true);
}
void HeroAnimation::PlayJump(bool axe) {
  Play(axe ? _jumpAxe : _jump, false);
}
void HeroAnimation::PlaySad(bool axe) {
  Play(axe ? _sadAxe : _sad, false);
}
void HeroAnimation::PlayDie(bool axe) {
  Play(axe ? _dieAxe : _die, false);
}

void HeroAnimation::PlayAngry(bool axe) {
  if (auto* music = MusicManager::Instance()) music->HeroSad();
  Play(axe ? _angryAxe : _angry, true);
}

void HeroAnimation::PlayAttack(std::function<void()> complete, std::function<void()> startAtk) {
  // Both callbacks are stored before the animation starts and overwrite those of an unfinished
  // strike, which then never run.
  _completeAttack = std::move(complete);
  _startAttackEvent = std::move(startAtk);
  Play(_atk, false);
}

void HeroAnimation::PlayPickWeapon(std::function<void()> complete) {
  _completePickUp = std::move(complete);
  Play(_pickUpWeapon, false);
}

void HeroAnimation::PlayOpenChest() {
  Play(_openChest, false);
}

void HeroAnimation::PlayWin(bool axe) {
  if (auto* music = MusicManager::Instance()) music->HeroWinSound();
  if (axe) {
    Play(_winAxe, true);
  } else if (_mapType == MapType::Gold) {
    Play(_win2, true);
  } else {
    const std::string* wins[] = {&_win1, &_win3, &_win4};
    // The index must stay within 0 to 2 for the three names, so the upper bound 3 is itself never
    // drawn.
    Play(*wins[engine::Random::Presentation().Range(0, 3)], true);
  }
}

void HeroAnimation::PlayWin(bool axe, MapType kind) {
  // Both values are stored before anything plays: PlayWin(axe) reads _mapType to choose the
  // animation, and after an opening OnComplete needs _hasAxe to start the win. For a chest without
  // the axe, that later win is drawn from the three random ones, as the kind is not Gold.
  _hasAxe = axe;
  _mapType = kind;
  if (kind == MapType::Princess || kind == MapType::Chest) {
    PlayOpenChest();
  } else {
    PlayWin(axe);
  }
}

void HeroAnimation::OnComplete(const engine::SkeletonCompleteEvent& event) {
  if (event.track != kTrack) return;
  // A copy: the callbacks below start other animations.
  const std::string name = event.animation;
  if (name == _pickUpWeapon) RunOnce(_completePickUp);
  if (name == _atk) RunOnce(_completeAttack);
  if (name == _openChest) PlayWin(_hasAxe);
  // A variant is started as a loop, but its first completion lands here and brings back the plain
  // standing animation, so it is seen once.
  if (name == _idle2 || name == _idle3 || name == _idle4 || name == _idle5 || name == _idle6) {
    PlayIdle();
  }
  if (name == _idle) {
    // Counts completed loops of the unarmed standing animation. From 0, the first completion makes
    // it 1, the second 2, and the third resets it to 0 and starts a variant. Other animations in
    // between leave the count as it is.
    if (_countIdle >= kIdleLoopsBeforeVariant) {
      _countIdle = 0;
      const int variant = engine::Random::Presentation().Range(2, 7);
      // The name is built from _idle plus a digit from 2 to 6, while the check above compares with
      // the fields _idle2 to _idle6. The authored names must therefore follow that pattern, or the
      // variant is not recognised when it completes and keeps looping.
      Play(_idle + std::to_string(variant), true);
    } else {
      ++_countIdle;
    }
  }
}

void HeroAnimation::OnEvent(const engine::SkeletonNamedEvent& event) {
  // The event must come from the strike itself on the main track; an event of the same name in
  // another animation is ignored.
  if (event.track != kTrack || event.animation != _atk || event.name != _atkEvent) return;
  RunOnce(_startAttackEvent);
}

}  // namespace zorvik
