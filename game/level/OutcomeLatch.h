#pragma once
// How a level ended, as everything that ends a level sees it: the first Win or Lose of
// GameStateMessage in the level scene, kept, and every later state message ignored. It listens
// on the message broker, so it knows no level controller and serves every mode alike. A new
// scene starts a new latch. It also keeps the first LevelLoadErrorMessage of its life: a level
// that exists but cannot be built. Used by the run loop (headless runs, the window, the tools)
// and the test fixtures.

#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "engine/Disposable.h"

namespace engine {
class Scene;
}

namespace zorvik {

class OutcomeLatch {
 public:
  OutcomeLatch();
  OutcomeLatch(const OutcomeLatch&) = delete;
  OutcomeLatch& operator=(const OutcomeLatch&) = delete;

  // Call after every frame: notices a scene that was loaded in it.
  void AfterFrame();

  // Win or Lose, once the active scene has latched one.
  std::optional<StateGame> Outcome() const { return _outcome; }
  // The active scene's state: its latched outcome, else the last state it announced; none
  // before its first state message.
  std::optional<StateGame> State() const { return _outcome ? _outcome : _last; }
  // The first level that could not be built, as one line; empty while there is none.
  const std::string& LoadError() const { return _loadError; }

 private:
  // Forgets an earlier scene's states when the active scene is another one.
  void FollowScene();

  engine::Disposable _states;
  engine::Disposable _errors;
  const engine::Scene* _scene = nullptr;
  std::optional<StateGame> _outcome;
  std::optional<StateGame> _last;
  std::string _loadError;
};

}  // namespace zorvik
