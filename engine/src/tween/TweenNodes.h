#pragma once
// Private to the tweens: the timeline objects behind the handles of engine/tween/Tween.h. A node
// is either a tweener (one value) or a sequence (nodes on a timeline). The frame driver in
// Tweens.cpp owns the running top-level nodes; sequences own their children.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine::tweening {

// Frame times add up a hair short of whole seconds; this much short still counts as there.
inline constexpr double kEpsilon = 1e-6;

// Silent moves place values without running callbacks (rewinding a restarted sequence).
enum class Mode { Play, Silent };

class Node : public std::enable_shared_from_this<Node> {
 public:
  virtual ~Node() = default;

  // One loop, without the delay.
  virtual double Duration() const = 0;
  // Loops as played: -1 for ever at the top level; inside a sequence an endless node plays once.
  int Loops() const { return loops < 0 ? (nested ? 1 : -1) : loops; }
  bool Endless() const { return Loops() < 0; }
  // Delay plus every loop; infinite when endless.
  double Span() const;
  bool LinksAlive() const;
  float Eased(double t) const;

  // Shows the node at `position` seconds from its own start (delay included).
  void Goto(double position, Mode mode);
  // Sends it to its end and runs its completion.
  void CompleteNow();
  // Marks it stopped and runs OnKill once.
  void Stop();

  double delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  EaseFunction customEase;
  bool relative = false;
  bool ignoreTimeScale = false;

  bool nested = false;
  bool paused = false;
  bool killed = false;
  bool started = false;
  double elapsed = 0;   // the top-level clock
  double position = 0;  // where it was last shown

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  bool hasLinkObject = false;
  std::weak_ptr<GameObject> linkObject;
  bool hasLinkComponent = false;
  std::weak_ptr<Component> linkComponent;

 protected:
  // Reads start values; runs once, when the node first moves.
  virtual void Begin() {}
  // Shows loop `loop` at `time` seconds into it (0 to Duration(), before any yoyo turn).
  virtual void Render(int loop, double time, Mode mode) = 0;

 private:
  void Locate(double position, int& loop, double& time) const;
  int LoopsDone(double position) const;
  int lastLoop_ = 0;
};

// A value moved by a getter and a setter, shaped by ValueAt.
template <typename T>
class Tweener : public Node {
 public:
  Tweener(std::function<T()> get, std::function<void(const T&)> set, T target, double duration)
      : get_(std::move(get)), set_(std::move(set)), target_(target), duration_(duration) {}

  double Duration() const override { return duration_; }
  // Lets a rotation pick its way once the start is known.
  std::function<void(T& start, T& end)> adjust;

 protected:
  void Begin() override {
    start_ = get_ ? get_() : T{};
    end_ = relative ? start_ + target_ : target_;
    if (adjust) adjust(start_, end_);
  }
  void Render(int loop, double time, Mode /*mode*/) override {
    double t = duration_ > 0 ? time / duration_ : 1.0;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    T value = ValueAt(t);
    if (loopType == LoopType::Incremental)
      value = value + (end_ - start_) * static_cast<float>(loop);
    if (set_) set_(value);
  }
  // The value at raw progress t (0..1).
  virtual T ValueAt(double t) const { return start_ + (end_ - start_) * Eased(t); }

  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T target_;
  double duration_;
  T start_{};
  T end_{};
};

// Up `jumps` arcs of height `power` while the eased progress carries it to the end.
class JumpTweener : public Tweener<Vec2> {
 public:
  JumpTweener(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 to, float power,
              int jumps, double duration)
      : Tweener(std::move(get), std::move(set), to, duration),
        power_(power),
        jumps_(jumps < 1 ? 1 : jumps) {}

 protected:
  Vec2 ValueAt(double t) const override;

 private:
  float power_;
  int jumps_;
};

// Through offsets from the start value, one equal slice of time each, eased within the slice;
// the last offset is zero, so it ends where it started.
template <typename T>
class PathTweener : public Tweener<T> {
 public:
  PathTweener(std::function<T()> get, std::function<void(const T&)> set, std::vector<T> offsets,
              double duration)
      : Tweener<T>(std::move(get), std::move(set), T{}, duration), offsets_(std::move(offsets)) {}

 protected:
  void Begin() override {
    this->start_ = this->get_ ? this->get_() : T{};
    this->end_ = this->start_;
  }
  T ValueAt(double t) const override {
    if (offsets_.empty()) return this->start_;
    const double scaled = t * static_cast<double>(offsets_.size());
    std::size_t index = static_cast<std::size_t>(scaled);
    if (index >= offsets_.size()) return this->start_ + offsets_.back();
    const T from = index == 0 ? T{} : offsets_[index - 1];
    const float share = this->Eased(scaled - static_cast<double>(index));
    return this->start_ + from + (offsets_[index] - from) * share;
  }

 private:
  std::vector<T> offsets_;
};

class SequenceNode : public Node {
 public:
  struct Child {
    double start = 0;
    std::shared_ptr<Node> node;      // null for a callback
    std::function<void()> callback;  // set for a callback
  };

  double Duration() const override;
  // Keeps the children in order of start time, later additions after earlier ones at a tie.
  void Add(Child child);
  void ShiftAll(double seconds);
  double LastStart() const { return lastStart_; }
  void SetLastStart(double start) { lastStart_ = start; }
  const std::vector<Child>& Children() const { return children_; }

 protected:
  void Render(int loop, double time, Mode mode) override;

 private:
  static double SpanOf(const Child& child) { return child.node ? child.node->Span() : 0.0; }
  // Moves the timeline from `from` to `to` within one pass; `fromIncluded` fires a callback
  // lying exactly at `from` (the start of a pass).
  void Sweep(double from, double to, bool fromIncluded, Mode mode);

  std::vector<Child> children_;
  double lastStart_ = 0;
  bool rendered_ = false;
  int lastLoop_ = 0;
  double lastTime_ = 0;  // timeline time of the last render, after any yoyo turn
};

}  // namespace engine::tweening
