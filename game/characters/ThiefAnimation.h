#pragma once
// The thief's animation front, on the child of "Prefab/Thief" that carries his skeleton: plays
// his animations by the asset's names on track 0 and smiles (ThiefSmile) whenever his standing
// loop starts and at the end of each of its rounds. Driven by the thief's states; talks to the
// SkeletonAnimation on its own object and to MusicManager.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

class ThiefAnimation : public engine::Component {
 public:
  // "_idle", "_run", "_lose", "_escape".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void PlayIdle();
  void PlayRun();
  // Hands up, looping.
  void PlayLose();
  // Runs off with the loot, once; `complete` runs each time the escape ends (it is kept).
  void PlayEscape(std::function<void()> complete);

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _idle, _run, _lose, _escape;
  std::function<void()> completeEscapte;

 private:
  engine::DisposableBag _disposable;
};

}  // namespace zorvik
