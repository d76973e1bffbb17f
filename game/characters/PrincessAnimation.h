#pragma once
// The princess's animation front for the princess escape mode: plays her animations by the
// asset's names on track 0, replacing what plays, for the free princess (idle, run, hanging from
// a rope, dying, cheering) and for the handcuffed one (idle, dying, cheering). Talks only to her
// SkeletonAnimation.

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

class PrincessAnimation : public engine::Component {
 public:
  // "_animation" (her skeleton), "_idleCuffs", "_idle", "_die", "_dieNoCuffs", "_run",
  // "_hanging", "_win", "_winNoCuffs".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void PlayIdle();
  void PlayRun();
  void PlayHanging();
  // Dies once, free.
  void PlayDie2();
  void PlayWin2();
  // The handcuffed princess.
  void PlayIdleCuffsHand();
  void PlayDie();
  void PlayWin();

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _idleCuffs, _idle, _die, _dieNoCuffs, _run, _hanging, _win, _winNoCuffs;
};

}  // namespace zorvik
