/*
 * Drives a chest from falling to opened, using the object's tag as the state that the callbacks
 * share. Collisions switch the tag between falling and landed, and the hero's trigger acts only on
 * the landed tag. From there the steps run in a chain: a per-frame turn to upright, a delay timer,
 * then the opening animation. The isWin and isDie flags close off the trigger once either outcome
 * is set.
 */
#include "objects/ChestControl.h"

#include <algorithm>
#include <cmath>

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {
namespace {
// Fast start, soft landing.
float EaseOutQuad(float t) {
  // Maps 0 to 0 and 1 to 1, and runs ahead in between: t = 0.5 gives 0.75.
  return 1 - (1 - t) * (1 - t);
}
}  // namespace

void ChestControl::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_open", _open);
  fields.Field("_idleClose", _idleClose);
  fields.Field("_idleOpen", _idleOpen);
  fields.Field("_delayOpen2", _delayOpen2);
}

void ChestControl::Awake() {
  // The skeleton sets itself up on its own Awake; only the lookup is ours.
  if (!_animation) _animation.BindFirstOn(gameObject());
}

void ChestControl::Start() {
  _rewardType = ::zorvik::RewardType::BigGold;
  isDie = false;
  PlayIdleClose();
  Disposables() += engine::Scheduler::Instance().Timer(kQuietSeconds, [this] { playSound = true; });
}

// Both callbacks capture this, so neither may outlive the chest.
void ChestControl::OnDestroy() {
  _tween.Dispose();
  _openTimer.Dispose();
}

void ChestControl::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->Layer() == Layer::Block) {
    gameObject().SetTag(std::string(ObjectTag::StoneDrop));
  }
}

void ChestControl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (!other) return;
  auto& self = gameObject();
  const int layer = other->Layer();
  const bool onRope = other->CompareTag(ObjectTag::Cord) || layer == Layer::Rope;
  // A falling chest lands on anything but a rope, while ground and blocks reset the tag whatever
  // it was before.
  if ((self.CompareTag(ObjectTag::StoneDrop) && !onRope) || layer == Layer::Ground ||
      layer == Layer::Block) {
    self.SetTag(std::string(ObjectTag::Untagged));
  }
  if (!isDie && layer == Layer::Lava && !LevelIsOver()) {
    // Set first: the loss is reported once, even if the report leads back here.
    isDie = true;
    PublishLevelLost();
  }
  if (playSound && layer != Layer::Water) PlayObjectSound(ObjectSound::Chest_Drop);
}

void ChestControl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjectTag::Hero)) return;
  // isWin is set on the first accepted entry, so another contact cannot restart the turn while the
  // chest is still opening.
  if (!gameObject().CompareTag(ObjectTag::Untagged) || isWin || isDie) return;
  isWin = true;
  LaidChestOnGround();
}

void ChestControl::LaidChestOnGround() {
  // For example, from 270 degrees the remainder is 90, so the chest ends at 360 instead of turning
  // back through 270.
  const float start = transform().LocalRotation();
  // Upright is any whole turn; the shortest way there is at most half a turn.
  const float turn = std::remainder(-start, 360.0f);
  // The counter lives on the heap because it must survive this call and keep its sum between
  // updates.
  auto elapsed = std::make_shared<double>(0);
  _tween = engine::Scheduler::Instance().EveryUpdate([this, start, turn, elapsed] {
    *elapsed += engine::Time::DeltaTime();
    const float t = static_cast<float>(std::min(1.0, *elapsed / kTurnSeconds));
    transform().SetLocalRotation(start + turn * EaseOutQuad(t));
    if (t < 1) return;
    _tween.Dispose();
    _openTimer = engine::Scheduler::Instance().Timer(_delayOpen2, [this] { PlayOpen(); });
  });
}

void ChestControl::PlayIdleClose() {
  if (auto* animation = _animation.Get()) animation->SetAnimation(0, _idleClose, true);
}

void ChestControl::PlayIdleOpen() {
  if (auto* animation = _animation.Get()) animation->SetAnimation(0, _idleOpen, true);
}

void ChestControl::PlayOpen() {
  // Set before the skeleton lookup, so a chest without a skeleton still counts as open.
  _opened = true;
  auto* animation = _animation.Get();
  if (!animation) return;
  animation->SetAnimation(0, _open, false);
  // Queued behind the opening on the same track, so the open idle starts looping when the opening
  // has played.
  animation->AddAnimation(0, _idleOpen, true);
}

}  // namespace zorvik
