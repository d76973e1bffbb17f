#pragma once
// The loading overlay every change of scene goes through. Show(scene) covers the screen, plays
// the opening ("LoadingAnim", 0.5 s), idles ("IdleLoad") while the scene loads, lets it become
// active, and uncovers the new scene: at once for the menu, after "LoadingAnim_Close" for a level
// scene. The overlay is the prefab "Prefab/CanvasLoading", made the first time anyone asks for
// Instance() and kept across scene changes; a second copy destroys itself.
//
// Its waits count real (unscaled) time, so a scene change asked for while the game is frozen
// (a pause, an advert) still completes; headless a frame is 1/60 s of it, so loads are
// deterministic. A second Show while a load runs does not cancel it: both sequences run, the
// scene asked for last is the one each loads, it loads once, and the overlay stays until the
// last sequence ends. The overlay's picture takes every press while it shows.
//
// Talks to the world (scene loads) and GameData (disposed when the application quits).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class LoadingScene : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefab/CanvasLoading";
  static constexpr const char* kOpenState = "LoadingAnim";
  static constexpr const char* kIdleState = "IdleLoad";
  static constexpr const char* kCloseState = "LoadingAnim_Close";
  static constexpr double wait1 = 0.5;
  static constexpr double wait2 = 0.2;

  // The overlay, made from kPrefab when there is none (without the prefab, logged, a bare one
  // that switches scenes without a picture).
  static LoadingScene& Instance();
  // The overlay if one exists, else nullptr; never makes one.
  static LoadingScene* Existing() { return _instance; }
  // An overlay exists and covers the screen.
  static bool IsShowing();

  // "anim": the overlay's animator; "panel": what shows and hides (its own object when unset).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Remembers `sceneName`, shows the overlay and starts the loading sequence.
  void Show(std::string_view sceneName);
  // Starts the loading sequence again for the remembered scene.
  void Loading();
  // Shows the overlay and plays the opening.
  void LoadingAnimOpen();
  void PlayAnim() { LoadingAnimOpen(); }
  // Shows the overlay and plays the closing.
  void LoadingAnimClose();

  bool Covering() const;
  // Sequences under way.
  int Running() const { return _running; }

  // The scene asked for last, or empty, and how many were asked for in this process; read by
  // tests.
  static const std::string& LastRequested() { return _lastRequested; }
  static int RequestCount() { return _requestCount; }
  static void ResetForTesting();

  // The scene being loaded.
  std::string scenes;

 private:
  void Play(const char* state);
  void SetCovering(bool covering);
  // The steps of one sequence, each run by a timer of the one before.
  void StartLoad(std::uint64_t sequence);
  void WaitForLoad(std::uint64_t sequence, std::string target);
  void Activate(std::uint64_t sequence);
  void AfterActivation(std::uint64_t sequence, std::string target);
  void Finish(std::uint64_t sequence);
  // The next step of `sequence`, in place of the one that calls it: a sequence holds one timer at
  // a time, and none once it ends, so the overlay, which lives as long as the process, keeps
  // nothing of the changes it has made.
  void After(std::uint64_t sequence, double seconds, std::function<void()> step);

  static inline LoadingScene* _instance = nullptr;
  static inline std::string _lastRequested;
  static inline int _requestCount = 0;

  engine::ComponentRef<engine::FrameAnimator> anim;
  engine::ObjectRef panel;
  std::uint64_t _newestSequence = 0;
  // Sequences started, and the one whose scene the last activation loaded: a scene asked for is
  // loaded once however many sequences reach their activation after it.
  int _requests = 0;
  int _activatedRequest = 0;
  int _running = 0;
  std::map<std::uint64_t, engine::Disposable> _steps;
};

}  // namespace zorvik
