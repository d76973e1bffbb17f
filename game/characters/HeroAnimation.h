#pragma once
// The hero's animation front, on the child object of the hero that carries his skeleton. It plays
// the skeletal animations by the names authored in the hero asset (the code knows none of them),
// dresses the skeleton in the skin the player uses (GameData::CurrentSkinHero), reports when the
// pick-up and the strike end and when the strike lands, and follows the chest opening with a win.
// Driven by the hero's states; talks to SkeletonAnimation on its own object and to MusicManager.

#include <functional>
#include <string>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

// The kind of level, as far as it chooses the hero's win animation.
enum class MapType { Princess = 0, Chest = 1, Gold = 2, Enemy = 3, Thief = 4 };

class HeroAnimation : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // All animations play on track 0 and replace what plays there.
  void PlayIdle();
  void PlayIdle(bool axe);
  void PlayMove(bool axe);
  void PlayJump(bool axe);
  void PlaySad(bool axe);
  void PlayDie(bool axe);
  void PlayAngry(bool axe);
  // `complete` runs when the strike ends, `startAtk` at its strike event; each once.
  void PlayAttack(std::function<void()> complete, std::function<void()> startAtk);
  void PlayPickWeapon(std::function<void()> complete);
  void PlayOpenChest();
  void PlayWin(bool axe);
  // A chest or a princess is opened first; the win follows when the opening ends.
  void PlayWin(bool axe, MapType kind);
  // The skin of the hero in use, from the ten names below.
  void SetSkin();

  // The skeleton skin name for a hero skin key; skin1 for a value outside the ten.
  const std::string& SkinName(HeroSkin skin) const;

  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _idle, _idle2, _idle3, _idle4, _idle5, _idle6;
  std::string _run, _jump, _sad, _atk, _die;
  std::string _win1, _win2, _win3, _win4;
  std::string _angry, _pickUpWeapon, _openChest;
  std::string _idleAxe, _runAxe, _jumpAxe, _sadAxe, _dieAxe, _winAxe, _angryAxe;
  std::string skin1, skin2, skin3, skin4, skin5, skin6, skin7, skin8, skin9, skin10;
  std::function<void()> _completePickUp;
  std::function<void()> _completeAttack;
  std::string _atkEvent;
  std::function<void()> _startAttackEvent;
  bool _hasAxe = false;
  MapType _mapType = MapType::Princess;
  int _countIdle = 0;

  // Plain loops of the standing animation before a variant plays once.
  static constexpr int kIdleLoopsBeforeVariant = 2;

 private:
  void Play(const std::string& name, bool loop);
  void OnComplete(const engine::SkeletonCompleteEvent& event);
  void OnEvent(const engine::SkeletonNamedEvent& event);

  engine::DisposableBag _callbacks;
};

}  // namespace zorvik
