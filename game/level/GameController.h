#pragma once
// The controller of the normal level scene "PlayGame": loads the level of GameData::CurrentLv,
// spawns the hero on its spawn point 0.1 s after the start, announces the start of play, and
// latches the first Win or Lose that the hero, rewards or hazards publish as GameStateMessage.
// It also carries the level screen's buttons (home, settings, extra heart after a loss).
// Talks to GameData, the broker, the analytics, sound and advert services, and LoadingScene.

#include <string>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class GameController : public engine::Component {
 public:
  using StateGame = ::zorvik::StateGame;

  // The state of the normal level now played; reset to Begin by the next controller.
  static inline StateGame stateGame = StateGame::Begin;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;

  void BtnHome();
  void BtnSetting();
  void RewardTurn();
  void OffFinishPanel();

  engine::GameObject* objPlayer() const { return _objPlayer.Get(); }
  engine::GameObject* level() const { return _level.Get(); }
  // The text of the level label.
  const std::string& txtCurrenLevel() const { return _txtCurrenLevel; }

  static constexpr double kSpawnDelay = 0.1;

 private:
  void OnGameState(StateGame state);
  void SpawnLevelAndHero();

  engine::ObjectRef btnx2;
  engine::ObjectRef finishPanel;
  // The level screen's label and buttons, when the scene has them.
  engine::ComponentRef<engine::Text> _levelLabel;
  engine::ComponentRef<engine::Button> _btnHome;
  engine::ComponentRef<engine::Button> _btnSetting;
  engine::ObjectRef _objPlayer;
  engine::ObjectRef _level;
  std::string _txtCurrenLevel;
  bool _clickNext = false;
};

}  // namespace zorvik
