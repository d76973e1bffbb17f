#pragma once
// The controller of the treasure level scene "GamePlayTreasure": loads the level of the chosen
// extra mode's current level, spawns the hero 0.1 s after the start, announces the start of
// play once he is there, and latches the first Win or Lose of GameStateMessage in its own copy.
// It also keeps the shared GameController::stateGame, which the level objects read, to this
// level's state: Begin at its start, whatever the level played before it ended in.

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zorvik {

class IModeGame;

class GameplayController : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  StateGame State() const { return _gameState; }
  engine::GameObject* objPlayer() const { return _objPlayer.Get(); }
  engine::GameObject* level() const { return _level.Get(); }

  static constexpr double kSpawnDelay = 0.1;

 private:
  void SpawnLevelAndHero();

  engine::ObjectRef _objPlayer;
  engine::ObjectRef _level;
  StateGame _gameState = StateGame::Begin;
  IModeGame* _modeGame = nullptr;
};

}  // namespace zorvik
