#include "level/OutcomeLatch.h"

#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/World.h"

namespace zorvik {

OutcomeLatch::OutcomeLatch() {
  auto& broker = engine::MessageBroker::Default();
  _scene = &engine::World::Instance().ActiveScene();
  _states = broker.Receive<GameStateMessage>([this](const GameStateMessage& m) {
    FollowScene();
    if (_outcome) return;
    _last = m.StateGame;
    if (m.StateGame == StateGame::Win || m.StateGame == StateGame::Lose) _outcome = m.StateGame;
  });
  _errors = broker.Receive<LevelLoadErrorMessage>([this](const LevelLoadErrorMessage& m) {
    if (_loadError.empty()) _loadError = m.error;
  });
}

void OutcomeLatch::AfterFrame() {
  FollowScene();
}

void OutcomeLatch::FollowScene() {
  // Checked every frame, so the scene compared with is still alive: a new scene never shares
  // its address.
  const engine::Scene* active = &engine::World::Instance().ActiveScene();
  if (active == _scene) return;
  _scene = active;
  _outcome.reset();
  _last.reset();
}

}  // namespace zorvik
