#pragma once
// The running game: the active scene, the scene of objects that survive scene loads, the list of
// live components and the frame loop that drives them.
//
// One frame (Tick):
//   pending Starts; fixed steps (FixedUpdate, then the physics hook, which delivers contacts);
//   pending Starts; Update; timers and per-frame streams; LateUpdate; end-of-frame hooks;
//   deferred destruction; a requested scene load.
// Destruction is deferred to the end of the frame; DestroyImmediate is for the rare "remove
// myself at once" case and is safe from inside a callback of the object being destroyed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/Subject.h"

namespace engine {

class World {
 public:
  static World& Instance();

  Scene& ActiveScene() { return *active_; }
  // Holds the objects marked to survive scene loads.
  Scene& PersistentScene() { return *persistent_; }
  // Moves `object` into the persistent scene as a root of its own. A child first leaves its
  // parent, keeping its place in the world, so that one service of a shared prefab (a scene's
  // services block) can outlive the scene while its siblings stay with it.
  void DontDestroyOnLoad(GameObject& object);

  // Builds the content of the scene `name` into `into`; returns false and sets `error` for a
  // scene that does not exist or cannot be read. Installed by the resource system.
  using SceneLoader = std::function<bool(const std::string& name, Scene& into, std::string& error)>;
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
  // Replaces the active scene at the end of this frame.
  void LoadScene(std::string name) { pendingScene_ = std::move(name); }
  // Replaces the active scene now; false (with `error`) if it cannot be built, leaving an empty
  // scene of that name.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  // Runs `handler` with the new scene's name each time a scene is about to replace the active
  // one, before the old scene's objects go.
  [[nodiscard]] Disposable OnSceneChange(std::function<void(const std::string&)> handler) {
    return sceneChange_.Subscribe(std::move(handler));
  }

  // Awakens and enables every component of `object`'s subtree attached with awaken = false, in
  // depth-first order, for the parts active in the hierarchy (the prefab loader's second phase).
  void AwakenSubtree(GameObject& object);

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // One frame of `unscaledSeconds` of real time.
  void Tick(double unscaledSeconds);
  // Called after the components' FixedUpdate on every physics step; physics installs it.
  void SetFixedStepHook(std::function<void(double)> hook) { fixedStepHook_ = std::move(hook); }
  // Called once a frame after LateUpdate, before deferred destruction (visibility, drawing).
  void AddEndOfFrameHook(std::function<void()> hook) {
    endOfFrameHooks_.push_back(std::move(hook));
  }

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Destroys every object and clears hooks, time and timers: the state of a new process.
  void Reset();

 private:
  friend class GameObject;
  friend class Component;

  World();
  void Awaken(Component& component);
  void ActivityChanged(GameObject& object, bool nowActive);
  void MoveToScene(GameObject& object, Scene* scene);
  void Enable(Component& component);
  void Disable(Component& component);
  void RunPendingStarts();
  template <typename Call>
  void ForEachLive(Call&& call);
  void EndFrame();
  void DestroySubtree(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Detach(GameObject& object);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Component*> live_;  // awoken and not destroyed; null slots compacted each frame
  std::vector<std::weak_ptr<Component>> pendingStarts_;
  std::vector<std::weak_ptr<GameObject>> pendingObjectDestroys_;
  std::vector<std::weak_ptr<Component>> pendingComponentDestroys_;
  std::vector<std::shared_ptr<GameObject>> graveyardObjects_;  // freed at the end of the frame
  std::vector<std::shared_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;  // kept until the graveyard is empty
  std::string pendingScene_;
  SceneLoader sceneLoader_;
  Subject<std::string> sceneChange_;
  std::function<void(double)> fixedStepHook_;
  std::vector<std::function<void()>> endOfFrameHooks_;
  double fixedAccumulator_ = 0;
};

// Shorthands for the world's destruction calls.
inline void Destroy(GameObject& object) {
  World::Instance().Destroy(object);
}
inline void Destroy(Component& component) {
  World::Instance().Destroy(component);
}
inline void DestroyImmediate(GameObject& object) {
  World::Instance().DestroyImmediate(object);
}

}  // namespace engine
