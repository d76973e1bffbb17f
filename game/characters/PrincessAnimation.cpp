/*
 * Maps each of the princess's actions to an animation name read from the asset and hands it to
 * PlayOnFront, which does nothing when the skeleton is missing.
 */
#include "characters/PrincessAnimation.h"

#include "characters/SkeletonFront.h"

namespace zorvik {

void PrincessAnimation::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_idleCuffs", _idleCuffs);
  fields.Field("_idle", _idle);
  fields.Field("_die", _die);
  fields.Field("_dieNoCuffs", _dieNoCuffs);
  fields.Field("_run", _run);
  fields.Field("_hanging", _hanging);
  fields.Field("_win", _win);
  fields.Field("_winNoCuffs", _winNoCuffs);
}

void PrincessAnimation::Awake() {
  // Readies the skeleton before the first Play call needs it.
  if (auto* animation = _animation.Get()) animation->Initialize();
}

void PrincessAnimation::PlayIdle() {
  PlayOnFront(_animation, _idle, true);
}
void PrincessAnimation::PlayRun() {
  PlayOnFront(_animation, _run, true);
}
void PrincessAnimation::PlayHanging() {
  PlayOnFront(_animation, _hanging, true);
}
// Both deaths pass false for loop, so she falls once; the idle, run, hanging and cheering
// animations repeat until another replaces them.
void PrincessAnimation::PlayDie2() {
  PlayOnFront(_animation, _dieNoCuffs, false);
}
void PrincessAnimation::PlayWin2() {
  PlayOnFront(_animation, _winNoCuffs, true);
}
void PrincessAnimation::PlayIdleCuffsHand() {
  PlayOnFront(_animation, _idleCuffs, true);
}
void PrincessAnimation::PlayDie() {
  PlayOnFront(_animation, _die, false);
}
void PrincessAnimation::PlayWin() {
  PlayOnFront(_animation, _win, true);
}

}  // namespace zorvik
