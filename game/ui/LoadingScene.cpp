#include "ui/LoadingScene.h"

#include "engine/World.h"

namespace zorvik {

LoadingScene& LoadingScene::Instance() {
  static LoadingScene instance;
  return instance;
}

void LoadingScene::Show(std::string_view sceneName) {
  _lastRequested = sceneName;
  ++_requestCount;
  engine::World::Instance().LoadScene(std::string(sceneName));
}

void LoadingScene::ResetForTesting() {
  _lastRequested.clear();
  _requestCount = 0;
}

}  // namespace zorvik
