/*
 * Drives the life of objects and components: waking, enabling, starting, per-frame callbacks,
 * scene changes and destruction. Tick runs a frame in fixed order: pending starts, fixed steps,
 * Update, the scheduler, LateUpdate, end-of-frame hooks, then EndFrame. Awoken components sit in
 * live_ as raw pointers, each remembering its slot. Destroying one empties its slot, while the
 * memory waits in a graveyard until EndFrame, so callbacks may destroy anything, themselves
 * included, while a pass is running.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {
// A frame that falls this far behind drops the rest of its physics backlog.
constexpr int kMaxFixedStepsPerFrame = 8;
// Lets a step run when rounding leaves the accumulator a hair short; the accumulator may then dip
// just below zero.
constexpr double kStepEpsilon = 1e-9;

template <typename Visit>
void ForSubtree(GameObject& object, Visit&& visit) {
  visit(object);
  const auto children = object.Children();
  for (const auto& child : children) ForSubtree(*child, visit);
}
}  // namespace

World& World::Instance() {
  static World world;
  return world;
}

World::World()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

// The slot in live_ is taken before Awake runs, so a component destroyed inside its own Awake can
// still clear it. The second destroyed_ check covers that same case and keeps OnEnable from
// running afterwards.
void World::Awaken(Component& component) {
  if (component.awoken_ || component.destroyed_) return;
  component.awoken_ = true;
  component.worldIndex_ = live_.size();
  live_.push_back(&component);
  component.Awake();
  if (component.destroyed_) return;
  if (component.enabled_ && component.owner_->ActiveInHierarchy() &&
      !component.owner_->IsDestroyed()) {
    Enable(component);
  }
}

// The flag is set before the callback, so nested calls cannot repeat OnEnable and each OnDisable
// answers an earlier OnEnable. Start is only queued here; RunPendingStarts calls it later.
void World::Enable(Component& component) {
  if (component.enabledCalled_ || component.destroyed_) return;
  component.enabledCalled_ = true;
  component.OnEnable();
  if (!component.started_) pendingStarts_.push_back(component.weak_from_this());
}

void World::Disable(Component& component) {
  if (!component.enabledCalled_) return;
  component.enabledCalled_ = false;
  component.OnDisable();
}

void World::ActivityChanged(GameObject& object, bool nowActive) {
  // Below the object whose state changed, children that are inactive themselves keep theirs.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (o.IsDestroyed()) return;
    // Iterating over a copy keeps the loop valid, and its components alive, when a callback adds
    // or removes some.
    const auto components = o.components_;
    for (const auto& c : components) {
      if (c->destroyed_) continue;
      if (nowActive) {
        // A component on an object that was inactive until now wakes here for the first time;
        // Awaken enables it as well.
        if (!c->awoken_) {
          Awaken(*c);
        } else if (c->enabled_) {
          Enable(*c);
        }
      } else {
        Disable(*c);
      }
      // A callback that flipped the activity again has already handled the rest.
      if (o.IsDestroyed() || o.ActiveInHierarchy() != nowActive) return;
    }
    const auto children = o.children_;
    for (const auto& child : children) {
      if (child->activeSelf_) walk(*child);
    }
  };
  walk(object);
}

void World::AwakenSubtree(GameObject& object) {
  if (!object.ActiveInHierarchy()) return;
  ActivityChanged(object, true);
}

void World::MoveToScene(GameObject& object, Scene* scene) {
  ForSubtree(object, [scene](GameObject& o) { o.scene_ = scene; });
}

// Only roots are listed in a scene, so the object leaves its parent first. The extra reference
// keeps it alive between leaving one root list and joining the other, and then the whole subtree
// is pointed at the new scene.
void World::DontDestroyOnLoad(GameObject& object) {
  if (object.parent_) object.SetParent(nullptr);
  GameObject* root = &object;
  if (root->scene_ == persistent_.get()) return;
  auto& roots = root->scene_->roots_;
  auto it =
      std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
  if (it == roots.end()) return;
  std::shared_ptr<GameObject> keep = *it;
  roots.erase(it);
  persistent_->roots_.push_back(std::move(keep));
  MoveToScene(*root, persistent_.get());
}

// Listeners hear the new name while the old scene still stands. The old scene object is retired
// rather than freed, because code up the call stack may still use it; EndFrame releases it. On
// failure the new scene stays active with whatever the loader put in it, and the old one does not
// come back.
bool World::LoadSceneNow(const std::string& name, std::string* error) {
  sceneChange_.Notify(name);
  // Copied because DestroyImmediate removes each root from the original list.
  const auto roots = active_->roots_;
  for (const auto& root : roots) DestroyImmediate(*root);
  retiredScenes_.push_back(std::move(active_));
  active_ = std::make_unique<Scene>(name);
  std::string message;
  if (!sceneLoader_) {
    message = "no scene loader is installed";
  } else if (sceneLoader_(name, *active_, message)) {
    return true;
  }
  // A caller that asks for the error reports it itself.
  if (error) {
    *error = message;
  } else {
    spdlog::error("scene \"{}\" could not be loaded: {}", name, message);
  }
  return false;
}

// Only marks and queues; the object stays in place until EndFrame. The weak reference lets an
// object that is freed earlier drop out of the queue.
void World::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  object.destroyPending_ = true;
  pendingObjectDestroys_.push_back(object.Weak());
}

// A component may be queued twice; the second DestroyImmediate returns at its destroyed_ check.
void World::Destroy(Component& component) {
  if (component.destroyed_) return;
  pendingComponentDestroys_.push_back(component.weak_from_this());
}

// Callbacks run first for the whole subtree, then the top object alone is unlinked. Descendants
// stay attached to it and are released with it.
void World::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  std::shared_ptr<GameObject> keep = object.shared_from_this();
  DestroySubtree(object);
  Detach(object);
}

void World::DestroyImmediate(Component& component) {
  if (component.destroyed_) return;
  DestroyComponentNow(component);
  GameObject& owner = *component.owner_;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it != owner.components_.end()) {
    // The component may be the one whose callback is running, so the graveyard holds it until
    // EndFrame.
    graveyardComponents_.push_back(*it);
    owner.components_.erase(it);
  }
}

// Order matters: OnDisable comes before OnDestroy, and disposables are released last so that
// OnDestroy can still use them. A component that never woke gets no OnDestroy.
void World::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  Disable(component);
  component.destroyed_ = true;
  if (component.awoken_) component.OnDestroy();
  component.disposables_.Clear();
  if (component.awoken_ && component.worldIndex_ < live_.size() &&
      live_[component.worldIndex_] == &component) {
    // The slot is emptied, not erased, so indexes used by a running ForEachLive and by other
    // components stay right.
    live_[component.worldIndex_] = nullptr;
  }
}

// Flags are set before any callback, so a nested destroy of the same object returns at once. An
// object's components go before its children.
void World::DestroySubtree(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyPending_ = true;
  object.destroyed_ = true;
  const auto components = object.components_;
  for (const auto& c : components) DestroyComponentNow(*c);
  const auto children = object.children_;
  for (const auto& child : children) DestroySubtree(*child);
}

void World::Detach(GameObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& s) { return s.get() == &object; });
  if (it == siblings.end()) return;
  graveyardObjects_.push_back(*it);
  siblings.erase(it);
}

// Start may enable further components, so batches repeat until the queue is empty. An inactive
// component is dropped here without starting; Enable queues it again when it is next enabled.
// Setting started_ before the call makes duplicate entries harmless.
void World::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& weak : batch) {
      auto c = weak.lock();
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <typename Call>
void World::ForEachLive(Call&& call) {
  // Components awoken during this pass wait for the next one.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index each time, since a callback that wakes components can grow live_ and move its
    // storage.
    Component* c = live_[i];
    if (c && c->IsActiveAndEnabled()) call(*c);
  }
}

void World::Tick(double unscaledSeconds) {
  Time::BeginFrame(unscaledSeconds);
  RunPendingStarts();

  // Read once, so a step length changed during the frame applies from the next Tick.
  const double step = Time::FixedDeltaTime();
  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  // With a step of 0.02 and 0.05 s accumulated, two steps run and about 0.01 carries over. With
  // 0.3 s, fifteen would be due, but eight run and the remainder is discarded. A time scale of 0
  // adds nothing to the accumulator.
  while (fixedAccumulator_ + kStepEpsilon >= step) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= step;
    ++steps;
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    if (fixedStepHook_) fixedStepHook_(step);
    // Components enabled during this step get their Start before the next step or Update.
    RunPendingStarts();
  }

  ForEachLive([](Component& c) { c.Update(); });
  Scheduler::Instance().Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
  ForEachLive([](Component& c) { c.LateUpdate(); });
  // By index: a hook may add another.
  for (std::size_t i = 0; i < endOfFrameHooks_.size(); ++i) {
    // Copied because adding a hook can move the vector's storage while this one runs.
    auto hook = endOfFrameHooks_[i];
    hook();
  }
  EndFrame();
}

// Queued destruction comes first, then a requested scene change, then cleanup of live_, and memory
// is released last.
void World::EndFrame() {
  // OnDestroy callbacks can queue more destruction, so this repeats until both queues are empty.
  while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& weak : components) {
      if (auto c = weak.lock()) DestroyImmediate(*c);
    }
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& weak : objects) {
      if (auto o = weak.lock()) DestroyImmediate(*o);
    }
  }
  if (!pendingScene_.empty()) {
    const std::string name = std::move(pendingScene_);
    // Cleared before loading, so a scene requested while this one loads is kept for the next
    // EndFrame.
    pendingScene_.clear();
    LoadSceneNow(name);
  }
  std::erase(live_, nullptr);
  // Each index must match its slot again, or DestroyComponentNow would not find the entry to
  // clear.
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->worldIndex_ = i;
  // Freeing may run destructors that release more objects; loop until nothing is left.
  while (!graveyardObjects_.empty() || !graveyardComponents_.empty()) {
    auto objects = std::move(graveyardObjects_);
    auto components = std::move(graveyardComponents_);
    graveyardObjects_.clear();
    graveyardComponents_.clear();
  }
  retiredScenes_.clear();
}

void World::SendApplicationPause(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
  ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
  ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

// Roots are destroyed with their callbacks first; anything those callbacks queued is then dropped,
// and EndFrame frees the remains. Hooks, scheduler and clock are cleared as well, but sceneLoader_
// stays installed.
void World::Reset() {
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    const auto roots = scene->roots_;
    for (const auto& root : roots) DestroyImmediate(*root);
  }
  pendingStarts_.clear();
  pendingObjectDestroys_.clear();
  pendingComponentDestroys_.clear();
  pendingScene_.clear();
  EndFrame();
  live_.clear();
  active_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  fixedStepHook_ = nullptr;
  endOfFrameHooks_.clear();
  fixedAccumulator_ = 0;
  Scheduler::Instance().Clear();
  Time::Reset();
}

}  // namespace engine
