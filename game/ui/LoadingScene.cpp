/*
 * Runs each scene change as a chain of real-time timers keyed by a sequence number: Loading covers
 * the screen, StartLoad checks the scene exists, Activate loads it, AfterActivation decides
 * whether a closing plays, and Finish drops the sequence. Overlapping sequences share `scenes`,
 * `_requests` and `_running`, so a later Show redirects those that have not activated yet. The
 * newest sequence alone plays the idle and closing states, and the last one to finish hides the
 * panel.
 */
#include "ui/LoadingScene.h"

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/World.h"

namespace zorvik {

LoadingScene& LoadingScene::Instance() {
  if (_instance) return *_instance;
  auto& world = engine::World::Instance();
  engine::LoadError error;
  if (auto prefab = engine::Resources::LoadPrefab(kPrefab, &error)) {
    prefab->Instantiate(world.PersistentScene(), nullptr, &error);
  }
  // Awake is what sets _instance, so this catches a prefab that failed to load as well as one that
  // came without this component.
  if (!_instance) {
    spdlog::error("loading overlay: {}; scenes change without it", error.ToString());
    world.PersistentScene().CreateObject("CanvasLoading").AddComponent<LoadingScene>();
  }
  return *_instance;
}

bool LoadingScene::IsShowing() {
  return _instance && _instance->Covering();
}

void LoadingScene::ResetForTesting() {
  _lastRequested.clear();
  _requestCount = 0;
}

void LoadingScene::Fields(engine::FieldVisitor& fields) {
  fields.Field("anim", anim);
  fields.Field("panel", panel);
}

void LoadingScene::Awake() {
  if (_instance && _instance != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  _instance = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
  if (panel.Get()) SetCovering(false);
}

void LoadingScene::OnDestroy() {
  // The pending steps capture `this`, so they must not outlive the overlay.
  _steps.clear();
  Disposables().Clear();
  // A duplicate destroyed by Awake must leave the pointer to the surviving overlay alone.
  if (_instance == this) _instance = nullptr;
}

void LoadingScene::OnApplicationQuit() {
  GameData::Instance().Dispose();
}

void LoadingScene::Show(std::string_view sceneName) {
  scenes = std::string(sceneName);
  _lastRequested = scenes;
  ++_requestCount;
  Loading();
}

// For a level scene StartLoad runs at 0.5 s, Activate at 0.7 s, the closing starts at 1.4 s and
// Finish comes at 1.9 s; the menu finishes at 0.9 s.
void LoadingScene::Loading() {
  ++_running;
  ++_requests;
  const std::uint64_t sequence = ++_newestSequence;
  LoadingAnimOpen();
  After(sequence, wait1, [this, sequence] { StartLoad(sequence); });
}

void LoadingScene::LoadingAnimOpen() {
  SetCovering(true);
  Play(kOpenState);
}

void LoadingScene::LoadingAnimClose() {
  SetCovering(true);
  Play(kCloseState);
}

bool LoadingScene::Covering() const {
  const engine::GameObject* shown = panel.Get();
  return shown && shown->ActiveInHierarchy();
}

void LoadingScene::Play(const char* state) {
  if (auto* animator = anim.Get()) animator->Play(state);
}

void LoadingScene::SetCovering(bool covering) {
  if (auto* shown = panel.Get()) shown->SetActive(covering);
}

void LoadingScene::After(std::uint64_t sequence, double seconds, std::function<void()> step) {
  _steps[sequence] =
      engine::Scheduler::Instance().Timer(seconds, std::move(step), engine::TimeKind::Real);
}

void LoadingScene::StartLoad(std::uint64_t sequence) {
  // Only the newest sequence animates: an overtaken one waits out its steps behind it.
  if (sequence == _newestSequence) Play(kIdleState);
  if (!engine::Resources::Exists("Scenes/" + scenes)) {
    spdlog::error("loading overlay: no scene {} (Scenes/{}.json); staying in {}", scenes, scenes,
                  engine::World::Instance().ActiveScene().Name());
    // Counts the request as handled, so another sequence that reaches Activate after this does not
    // try to load the missing scene.
    _activatedRequest = _requests;
    Finish(sequence);
    return;
  }
  // Scene assets load within the frame, so the background load has finished here.
  After(sequence, wait2, [this, sequence] { Activate(sequence); });
}

void LoadingScene::Activate(std::uint64_t sequence) {
  const std::string target = scenes;
  // With a second Show 0.1 s after the first, `_requests` is 2 when the first sequence arrives: it
  // loads the second scene and stores 2, and the second sequence then finds them equal and skips
  // the load.
  if (_activatedRequest != _requests) {
    _activatedRequest = _requests;
    engine::World::Instance().LoadScene(target);
  }
  After(sequence, wait2, [this, sequence, target] { AfterActivation(sequence, target); });
}

void LoadingScene::AfterActivation(std::uint64_t sequence, std::string target) {
  if (target == DataParam::SCENE_MENU) {
    Finish(sequence);
    return;
  }
  After(sequence, wait1, [this, sequence] {
    if (sequence == _newestSequence) Play(kCloseState);
    After(sequence, wait1, [this, sequence] { Finish(sequence); });
  });
}

void LoadingScene::Finish(std::uint64_t sequence) {
  _steps.erase(sequence);
  if (--_running > 0) return;
  _running = 0;
  SetCovering(false);
}

}  // namespace zorvik
