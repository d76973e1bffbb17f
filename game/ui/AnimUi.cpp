/*
 * Turns broker messages into FrameAnimator states: Awake finds the animator on the component's own
 * object and subscribes, and each message then picks the off or on state by its offUI flag.
 */
#include "ui/AnimUi.h"

#include "core/Messages.h"
#include "engine/MessageBroker.h"

namespace zorvik {
namespace {

engine::ComponentRef<engine::FrameAnimator> OwnAnimator(engine::GameObject& object) {
  engine::ComponentRef<engine::FrameAnimator> animator;
  animator.BindFirstOn(object);
  return animator;
}

void PlayOn(const engine::ComponentRef<engine::FrameAnimator>& animator, const char* state) {
  // An object without an animator ignores the message.
  if (auto* playing = animator.Get()) playing->Play(state);
}

}  // namespace

void AnimUiNormal::Awake() {
  _animator = OwnAnimator(gameObject());
  // The handler captures `this`, so its subscription is held in the component's Disposables.
  Disposables() += engine::MessageBroker::Default().Receive<AnimUiNormalMessage>(
      [this](const AnimUiNormalMessage& m) { PlayOn(_animator, m.offUI ? kOffState : kOnState); });
}

void AnimUiTreasure::Awake() {
  _animator = OwnAnimator(gameObject());
  Disposables() += engine::MessageBroker::Default().Receive<AnimUiTreasureMessage>(
      [this](const AnimUiTreasureMessage& m) {
        PlayOn(_animator, m.offUI ? kOffState : kOnState);
      });
}

}  // namespace zorvik
