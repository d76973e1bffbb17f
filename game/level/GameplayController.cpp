#include "level/GameplayController.h"

#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "level/GameController.h"
#include "level/LevelLoading.h"
#include "services/MusicManager.h"

namespace zorvik {

void GameplayController::Awake() {
  _modeGame = &GameData::Instance().ModeGame();
  // The level objects read the shared state (a chest in lava loses only while the level is
  // open); a normal level won before must not leave its Win there.
  GameController::stateGame = StateGame::Begin;
  Disposables() +=
      engine::MessageBroker::Default().Receive<GameStateMessage>([this](const GameStateMessage& m) {
        if (_gameState == StateGame::Win || _gameState == StateGame::Lose) return;
        _gameState = m.StateGame;
        GameController::stateGame = m.StateGame;
      });
}

void GameplayController::Start() {
  Disposables() +=
      engine::Scheduler::Instance().Timer(kSpawnDelay, [this] { SpawnLevelAndHero(); });
  if (auto* music = MusicManager::Instance()) music->SetMusicBg();
  auto& current = _modeGame->CurrentLvl();
  current.SetValue(ShippedLevelAtMost(current.Value(), _modeGame->TOTALMAP(), TreasureLevelPath));
  engine::MessageBroker::Default().Publish(CurrentLvMessage{current.Value()});
}

void GameplayController::SpawnLevelAndHero() {
  auto& scene = *gameObject().GetScene();
  _level = SpawnLevel(scene, TreasureLevelPath(_modeGame->CurrentLvl().Value()));
  _objPlayer = SpawnHero(scene, nullptr);
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(GameStateMessage{StateGame::Begin});
  broker.Publish(AnimUiTreasureMessage{false});
}

}  // namespace zorvik
