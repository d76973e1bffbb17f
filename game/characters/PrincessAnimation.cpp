#include "characters/PrincessAnimation.h"

namespace zorvik {
namespace {
constexpr int kTrack = 0;
}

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
  if (auto* animation = _animation.Get()) animation->Initialize();
}

void PrincessAnimation::Play(const std::string& name, bool loop) {
  if (auto* animation = _animation.Get()) animation->SetAnimation(kTrack, name, loop);
}

void PrincessAnimation::PlayIdle() {
  Play(_idle, true);
}
void PrincessAnimation::PlayRun() {
  Play(_run, true);
}
void PrincessAnimation::PlayHanging() {
  Play(_hanging, true);
}
void PrincessAnimation::PlayDie2() {
  Play(_dieNoCuffs, false);
}
void PrincessAnimation::PlayWin2() {
  Play(_winNoCuffs, true);
}
void PrincessAnimation::PlayIdleCuffsHand() {
  Play(_idleCuffs, true);
}
void PrincessAnimation::PlayDie() {
  Play(_die, false);
}
void PrincessAnimation::PlayWin() {
  Play(_win, true);
}

}  // namespace zorvik
