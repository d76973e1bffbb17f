#pragma once
// Tweens: values moved from where they stand to a target over a duration along an easing curve,
// for transforms (position, scale, rotation, jump arcs, punches and shakes) and for any value
// reached through a getter and a setter. Tweens chain into sequences.
//
// Timing. Every running tween advances once a frame, after the components' Update (the world's
// timers pass), by the frame's scaled time, or its unscaled time when it ignores the time scale.
// A tween made during a frame first moves in that frame's pass if it exists before the pass
// starts, otherwise in the next one. Start values are read when the tween first moves (after its
// delay), so a tween may be set up before its start value is. The delay runs once, before the
// first loop. Every transform tween is linked to its object: a tween whose linked object (or
// component, SetLink) is destroyed stops for good at its next step, without callbacks.
//
// Handles are weak: dropping one leaves the tween running; a handle to a finished or killed
// tween does nothing. World::Reset() (through Scheduler::Clear()) ends every tween.
//
// Sequences lay tweens, intervals and callbacks on one timeline. A tween placed in a sequence is
// driven by it alone; an endless nested tween counts as one loop there. Sequences are built
// before they first move; their own ease is always linear.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/Disposable.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/view/Renderer.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace tweening {
class Node;
}

// How a tween with several loops plays them: each from the start, back and forth, or each one
// carrying on from where the last ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reads its target angle: the shortest way to that angle, all the way to
// that number of degrees (a target of 360 from 0 is one full turn), or by that many degrees.
enum class RotateMode { Fast, FastBeyond360, Add };

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<tweening::Node> node) : node_(std::move(node)) {}

  // Exists and has been neither killed nor completed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction ease);
  // Seconds before the first loop starts; only before the tween first moves.
  Tween& SetDelay(double seconds);
  // loops: 1 plays once, -1 for ever; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on unscaled time: unaffected by the time scale, also while it is 0.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // The target is an offset from the start value rather than a value.
  Tween& SetRelative(bool relative = true);
  // Stops the tween when this object or component is destroyed.
  Tween& SetLink(GameObject& object);
  Tween& SetLink(Component& component);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // After each loop.
  Tween& OnStepComplete(std::function<void()> callback);
  // When the last loop ends (never for an endless tween unless completed by hand).
  Tween& OnComplete(std::function<void()> callback);
  // When it stops for any reason but its link's destruction: completion or a kill.
  Tween& OnKill(std::function<void()> callback);

  // Stops it where it is, or first sends it to its end (running OnComplete) when `complete`.
  // An endless tween completes at the end of its current loop.
  void Kill(bool complete = false);
  // The same as Kill(true).
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Seconds it has run, its delay included.
  double Elapsed() const;
  // Delay plus all loops; infinite for an endless tween.
  double Duration() const;

  // A handle for a DisposableBag: disposing it kills the tween (without completing it).
  [[nodiscard]] Disposable AsDisposable() const;

 protected:
  friend class Sequence;
  std::shared_ptr<tweening::Node> Lock() const { return node_.lock(); }

  std::weak_ptr<tweening::Node> node_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<tweening::Node> node) : Tween(std::move(node)) {}

  // Places the tween after everything already there.
  Sequence& Append(const Tween& tween);
  // Places the tween at the start of the last thing appended or joined.
  Sequence& Join(const Tween& tween);
  // Places the tween at `seconds` from the start.
  Sequence& Insert(double seconds, const Tween& tween);
  Sequence& AppendInterval(double seconds);
  // Moves everything already there later by `seconds`.
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(double seconds, std::function<void()> callback);
};

// Where tweens are made, and the calls that act on all of them.
class Tweens {
 public:
  // World position, and one axis of it.
  static Tween Move(Transform& target, Vec2 to, double duration);
  static Tween MoveX(Transform& target, float to, double duration);
  static Tween MoveY(Transform& target, float to, double duration);
  static Tween LocalMove(Transform& target, Vec2 to, double duration);
  static Tween LocalMoveX(Transform& target, float to, double duration);
  static Tween LocalMoveY(Transform& target, float to, double duration);
  // Local scale.
  static Tween Scale(Transform& target, Vec2 to, double duration);
  static Tween Scale(Transform& target, float to, double duration);
  // World and local rotation in degrees.
  static Tween Rotate(Transform& target, float degrees, double duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& target, float degrees, double duration,
                           RotateMode mode = RotateMode::Fast);
  // World position along `jumps` arcs of height `power` to `to`.
  static Tween Jump(Transform& target, Vec2 to, float power, int jumps, double duration);

  // A swing out by `punch` and back, `vibrato` swings a second, each the last one's size, or
  // `elasticity` times it on the far side; ends where it started.
  static Tween PunchPosition(Transform& target, Vec2 punch, double duration, int vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(Transform& target, Vec2 punch, double duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchRotation(Transform& target, float degrees, double duration, int vibrato = 10,
                             float elasticity = 1);
  // A shake around the start value, `vibrato` moves a second of up to `strength`; `randomness`
  // (0-180 degrees) varies each move's direction, `fadeOut` shrinks them to 0. Ends where it
  // started. Random parts come from Random::Presentation() when the tween is made.
  static Tween ShakePosition(Transform& target, double duration, float strength = 1,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& target, double duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& target, double duration, float strength = 90,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);

  // Any value through a getter and a setter; link the tween to what they touch (SetLink).
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to,
                  double duration);
  static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  double duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                  double duration);
  // A number from `from` to `to`, handed to `onValue` at every step.
  static Tween Value(float from, float to, double duration, std::function<void(float)> onValue);

  static Sequence NewSequence();

  // Kills every running tween linked to `target` (not those inside sequences); the count.
  static int Kill(const GameObject& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const GameObject& target);
  // Running tweens, sequences counting as one.
  static std::size_t ActiveCount();
};

}  // namespace engine
