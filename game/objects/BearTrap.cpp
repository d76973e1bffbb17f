/*
 * Springs once on a victim and delays its own shutdown by a frame through a per-update callback.
 * _sprung guards the scheduling, and _nextFrame holds the callback so that it can be ended from
 * inside itself or on destruction.
 */
#include "objects/BearTrap.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void BearTrap::Fields(engine::FieldVisitor& fields) {
  fields.Field("_anim", _anim);
}

void BearTrap::Start() {
  if (!_anim) _anim.BindFirstOn(gameObject());
  if (auto* anim = _anim.Get()) anim->Play("idle");
}

void BearTrap::OnDestroy() {
  _nextFrame.Dispose();
}

void BearTrap::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsTrapVictim(other.gameObject())) return;
  if (auto* anim = _anim.Get()) anim->Play("action");
  // A second victim in the same frame restarts the animation but schedules nothing more.
  if (_sprung) return;
  _sprung = true;
  const std::int64_t sprungFrame = engine::Time::FrameCount();
  _nextFrame = engine::Scheduler::Instance().EveryUpdate([this, sprungFrame] {
    // The scheduler may still run this in the frame of the contact: sprung in frame 120, it
    // returns in 120 and goes inert in 121.
    if (engine::Time::FrameCount() == sprungFrame) return;
    _nextFrame.Dispose();
    GoInert();
  });
}

void BearTrap::GoInert() {
  PlayObjectSound(ObjectSound::BearTrap);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
  if (auto* trigger = gameObject().GetComponent<engine::Collider2D>()) trigger->SetEnabled(false);
}

}  // namespace zorvik
