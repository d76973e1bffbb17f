/*
 * Plays small looping or one-shot effects on UI objects through tweens: a pop-in scale, a repeated
 * shake and an endless spin. Each component keeps its tween handle so it can stop the motion
 * itself.
 */
#include "ui/SmallAnimations.h"

#include "engine/Fields.h"

namespace zorvik {

void AnimWhenOpenSomeBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_ease", _ease, engine::EaseNames());
  fields.Field("_duration", _duration);
}

void AnimWhenOpenSomeBtn::OnEnable() {
  // A tween left over from an earlier appearance would fight the new one.
  _tween.Kill();
  // Starts from nothing at each enabling, so the object grows to full size every time it appears.
  transform().SetLocalScale({0, 0});
  _tween = engine::Tweens::Scale(transform(), 1.0f, _duration).SetEase(_ease);
}

void AnimationSomeButton::Fields(engine::FieldVisitor& fields) {
  fields.Field("_shakeDuration", _shakeDuration);
  fields.Field("_shakeStrength", _shakeStrength);
  fields.Field("_shakeVibrato", _shakeVibrato);
  fields.Field("_loop", _loop);
  fields.Field("_delay", _delay);
}

void AnimationSomeButton::Start() {
  _sequence = engine::Tweens::NewSequence();
  _sequence.Append(engine::Tweens::ShakeRotation(transform(), _shakeDuration, _shakeStrength,
                                                 _shakeVibrato, kShakeRandomness, true));
  // The link ties the sequence to this object's life, and OnDestroy kills it as well.
  _sequence.SetDelay(_delay).SetLoops(_loop, engine::LoopType::Restart).SetLink(gameObject());
}

void AnimationSomeButton::OnDestroy() {
  _sequence.Kill();
}

void RotateEffect::Fields(engine::FieldVisitor& fields) {
  fields.Field("_eff", _eff);
}

void RotateEffect::Awake() {
  // Without an authored target the component spins its own object.
  if (!_eff) _eff = engine::ObjectRef(&gameObject());
}

void RotateEffect::OnEnable() {
  _rotate.Kill();
  engine::GameObject* eff = _eff.Get();
  if (!eff) return;
  // Each run starts at 0, so a full linear turn ends where the next loop begins and the spin shows
  // no jump.
  eff->GetTransform().SetRotation(0);
  _rotate = engine::Tweens::Rotate(eff->GetTransform(), 360, kTurnSeconds,
                                   engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void RotateEffect::OnDisable() {
  // The loop count of -1 never ends by itself, so the spin has to be stopped here.
  _rotate.Kill();
}

}  // namespace zorvik
