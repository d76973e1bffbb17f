/*
 * Creates tweens, steps them every frame and implements the handles that configure them. A maker
 * builds a node, puts it on the current driver's running list and returns a handle made from a
 * weak pointer, so calls through a handle whose node is gone do nothing. The scheduler entry holds
 * the driver, which advances each running node's clock, shows it at the new position and stops it
 * at its end. Adding a tween to a sequence takes it off the running list, and from then on only
 * the sequence moves it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "spdlog/spdlog.h"
#include "tween/TweenNodes.h"

namespace engine {
namespace {

using tweening::Mode;
using tweening::Node;
using tweening::SequenceNode;
using tweening::Tweener;

// The running top-level tweens. The scheduler entry that steps them owns them, so clearing the
// scheduler (World::Reset) ends every tween with it.
struct Driver {
  // Killed nodes stay listed until the end of the next step, so readers of this list have to check
  // `killed`.
  std::vector<std::shared_ptr<Node>> running;
  // Set when the driver gives up its scheduler entry, so that a later tween gets a new driver
  // instead of joining one that is no longer stepped.
  bool retired = false;
};

struct DriverSlot {
  // Weak, so that the slot does not keep a driver alive after the scheduler has dropped its entry;
  // the next tween then creates a new one.
  std::weak_ptr<Driver> driver;
  Disposable entry;
};

// Never freed: tweens may be touched while statics are torn down at exit.
DriverSlot& Slot() {
  static auto* slot = new DriverSlot();
  return *slot;
}

// Null means that nothing is running, whether the scheduler dropped the driver or it retired by
// itself.
std::shared_ptr<Driver> CurrentDriver() {
  auto driver = Slot().driver.lock();
  return driver && !driver->retired ? driver : nullptr;
}

void Step(Driver& driver) {
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  // A copy: callbacks may start or kill tweens.
  const auto nodes = driver.running;
  for (const auto& node : nodes) {
    if (node->killed) continue;
    if (!node->LinksAlive()) {
      // A tween that lost its target is dropped quietly: Stop is not called, so neither OnKill nor
      // OnComplete runs.
      node->killed = true;
      continue;
    }
    if (node->paused) continue;
    const double dt = std::max(node->ignoreTimeScale ? unscaled : scaled, 0.0);
    // A frozen tween still takes its start values once.
    if (dt <= 0 && node->started) continue;
    node->elapsed += dt;
    double at = node->elapsed;
    const double span = node->Span();
    // Frame times may add up to 0.9999995 for a span of 1; that counts as done and is moved to
    // exactly 1, so that Goto sees the end and fires the completion. An endless node has an
    // infinite span and is never done here.
    const bool done = at + tweening::kEpsilon >= span;
    if (done) at = span;
    node->Goto(at, Mode::Play);
    // Follows Goto, so OnKill runs after the last OnUpdate and OnComplete.
    if (done) node->Stop();
  }
  // Removal waits until the loop is over and also catches nodes that callbacks killed during it.
  std::erase_if(driver.running, [](const std::shared_ptr<Node>& n) { return n->killed; });
  // A callback may have cleared the scheduler and started a tween on a new driver. The comparison
  // keeps this one from disposing the entry of its successor.
  if (driver.running.empty() && Slot().driver.lock().get() == &driver) {
    // Nothing left to drive: step nothing until the next tween.
    driver.retired = true;
    Slot().entry.Dispose();
  }
}

Driver& EnsureDriver() {
  if (auto driver = CurrentDriver()) return *driver;
  auto driver = std::make_shared<Driver>();
  Slot().driver = driver;
  // The lambda's copy of the pointer keeps the driver alive after this function returns, and with
  // it the returned reference.
  Slot().entry = Scheduler::Instance().EveryUpdate([driver] { Step(*driver); });
  return *driver;
}

// The node is listed at once, but its start values are read only when it is first stepped.
// Settings chained onto the returned handle therefore still apply.
template <typename N>
Tween Start(std::shared_ptr<N> node) {
  EnsureDriver().running.push_back(node);
  return Tween(std::weak_ptr<Node>(node));
}

// Without this a child would be advanced twice, by the driver and by its sequence.
void Detach(const std::shared_ptr<Node>& node) {
  if (auto driver = CurrentDriver()) std::erase(driver->running, node);
}

// An empty stretch of a sequence's timeline.
class IntervalNode : public Node {
 public:
  explicit IntervalNode(double seconds) : seconds_(std::max(seconds, 0.0)) {}
  double Duration() const override { return seconds_; }

 protected:
  // Shows nothing; the node matters only through its duration, which lengthens the sequence around
  // it.
  void Render(int, double, Mode) override {}

 private:
  double seconds_;
};

// Colours as values that add and scale, for the generic tweener.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  Rgba operator+(const Rgba& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Rgba operator-(const Rgba& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

// Getter and setter of one transform property, holding the object weakly.
template <typename T>
struct TransformAccess {
  std::function<T()> get;
  std::function<void(const T&)> set;
};

template <typename T, typename Get, typename Set>
TransformAccess<T> Access(Transform& target, Get get, Set set) {
  // Every read and write locks the object anew. Once it is gone the getter gives a default value
  // and the setter does nothing, so neither touches a dead transform.
  std::weak_ptr<GameObject> weak = target.gameObject().Weak();
  return {[weak, get] {
            auto object = weak.lock();
            return object ? get(object->GetTransform()) : T{};
          },
          [weak, set](const T& value) {
            if (auto object = weak.lock()) set(object->GetTransform(), value);
          }};
}

// The link ends the tween along with its object, and it is also what Tweens::Kill and IsTweening
// search by.
void LinkTo(Node& node, Transform& target) {
  node.hasLinkObject = true;
  node.linkObject = target.gameObject().Weak();
}

template <typename T>
Tween TransformTween(Transform& target, const TransformAccess<T>& access, T to, double duration) {
  auto node = std::make_shared<Tweener<T>>(access.get, access.set, to, duration);
  LinkTo(*node, target);
  return Start(node);
}

template <typename T>
Tween TransformPath(Transform& target, const TransformAccess<T>& access, std::vector<T> offsets,
                    double duration) {
  auto node = std::make_shared<tweening::PathTweener<T>>(access.get, access.set, std::move(offsets),
                                                         duration);
  LinkTo(*node, target);
  return Start(node);
}

int StepCount(int vibrato, double duration) {
  // Vibrato counts moves per second: 10 over 0.5 seconds gives 5. The minimum of two leaves one
  // move plus the return, and keeps count - 1 from being zero where it is a divisor.
  return std::max(2, static_cast<int>(vibrato * duration));
}

// Swings shrink in a straight line and every second one goes the opposite way, scaled by
// elasticity. Five steps of a punch of 1 with elasticity 0.5 give 1, -0.375, 0.5, -0.125 and 0.
template <typename T>
std::vector<T> PunchOffsets(T punch, int vibrato, double duration, float elasticity) {
  const int count = StepCount(vibrato, duration);
  std::vector<T> offsets;
  offsets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count - 1; ++i) {
    const float size = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
    offsets.push_back(punch * (i % 2 == 0 ? size : -size * elasticity));
  }
  offsets.push_back(T{});
  return offsets;
}

// Callers pass i up to count - 2, so a fading shake still has a size of 1 / (count - 1) on its
// last move. The count must be at least 2.
float ShakeSize(int i, int count, bool fadeOut) {
  return fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
}

std::vector<Vec2> ShakeOffsets(float strength, int vibrato, double duration, float randomness,
                               bool fadeOut) {
  const int count = StepCount(vibrato, duration);
  // At 0 the moves alternate between two opposite directions; at 180 the next move may head
  // anywhere.
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  auto& random = Random::Presentation();
  std::vector<Vec2> offsets;
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < count - 1; ++i) {
    // Each move heads roughly back the other way.
    if (i > 0) angle = angle - 180 + random.Range(-randomness, randomness);
    offsets.push_back(Rotate({strength * ShakeSize(i, count, fadeOut), 0}, angle));
  }
  offsets.push_back({});
  return offsets;
}

std::vector<float> ShakeOffsets1D(float strength, int vibrato, double duration, float randomness,
                                  bool fadeOut) {
  const int count = StepCount(vibrato, duration);
  // Becomes at most 0.5, so with random values between 0 and 1 a move keeps at least half its
  // strength. Randomness 90 gives sizes from 0.75 to 1.
  const float spread = std::clamp(randomness, 0.0f, 180.0f) / 360.0f;
  auto& random = Random::Presentation();
  std::vector<float> offsets;
  // Only the first side is random; after that the sides alternate.
  float side = random.Value() < 0.5 ? -1.0f : 1.0f;
  for (int i = 0; i < count - 1; ++i) {
    const float size = 1.0f - spread * static_cast<float>(random.Value());
    offsets.push_back(side * strength * ShakeSize(i, count, fadeOut) * size);
    side = -side;
  }
  offsets.push_back(0.0f);
  return offsets;
}

// The way from `start` to `end` no longer than half a turn.
void ShortestTurn(float& start, float& end) {
  // From 350 to 10 the remainder is -340, which becomes 20, so the end is moved to 370. The end
  // may thus leave the 0 to 360 range, and a half turn in either direction comes out as +180.
  float delta = std::fmod(end - start, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta <= -180) delta += 360;
  end = start + delta;
}

Tween RotationTween(Transform& target, const TransformAccess<float>& access, float degrees,
                    double duration, RotateMode mode) {
  auto node = std::make_shared<Tweener<float>>(access.get, access.set, degrees, duration);
  LinkTo(*node, target);
  if (mode == RotateMode::Add) node->relative = true;
  // Runs once the start angle has been read, since the shorter way depends on it. A mode other
  // than Add or Fast goes to the given angle as it stands, through full turns if need be.
  if (mode == RotateMode::Fast) node->adjust = ShortestTurn;
  return Start(node);
}

TransformAccess<float> WorldRotation(Transform& target) {
  return Access<float>(
      target, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, float v) { t.SetRotation(v); });
}
TransformAccess<float> LocalRotation(Transform& target) {
  return Access<float>(
      target, [](Transform& t) { return t.LocalRotation(); },
      [](Transform& t, float v) { t.SetLocalRotation(v); });
}
TransformAccess<Vec2> WorldPosition(Transform& target) {
  return Access<Vec2>(
      target, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vec2 v) { t.SetPosition(v); });
}
TransformAccess<Vec2> LocalPosition(Transform& target) {
  return Access<Vec2>(
      target, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec2 v) { t.SetLocalPosition(v); });
}
TransformAccess<Vec2> LocalScale(Transform& target) {
  return Access<Vec2>(
      target, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec2 v) { t.SetLocalScale(v); });
}

// One axis of a position; the other keeps whatever it has at each step.
Tween AxisTween(Transform& target, bool local, bool xAxis, float to, double duration) {
  return TransformTween<float>(target,
                               Access<float>(
                                   target,
                                   [local, xAxis](Transform& t) {
                                     const Vec2 p = local ? t.LocalPosition() : t.Position();
                                     return xAxis ? p.x : p.y;
                                   },
                                   [local, xAxis](Transform& t, float v) {
                                     // The position is read afresh on each step, so an X tween and
                                     // a Y tween can run on the same transform without undoing
                                     // each other.
                                     Vec2 p = local ? t.LocalPosition() : t.Position();
                                     (xAxis ? p.x : p.y) = v;
                                     if (local) {
                                       t.SetLocalPosition(p);
                                     } else {
                                       t.SetPosition(p);
                                     }
                                   }),
                               to, duration);
}

// Decides whether a sequence may still be changed and, when a child is given, whether that child
// may join. The sequence is null when the handle has expired or belongs to a plain tween, and that
// is refused without a warning.
bool CanAdopt(const std::shared_ptr<SequenceNode>& sequence, const std::shared_ptr<Node>& child) {
  if (!sequence || sequence->killed) return false;
  // Once started, a change would alter a timeline that is partly played. Once nested, the parent
  // may already have placed later children by this sequence's length.
  if (sequence->started || sequence->nested) {
    spdlog::warn("tween sequence: cannot change a sequence that has started or is nested");
    return false;
  }
  if (!child) return true;  // intervals and callbacks
  // Adding a sequence to itself would make the calculation of its duration recurse without end.
  if (child == sequence || child->nested || child->started || child->killed) {
    spdlog::warn("tween sequence: only a fresh tween that is in no other sequence can be added");
    return false;
  }
  return true;
}

}  // namespace

// Handles.

bool Tween::IsActive() const {
  auto node = Lock();
  return node && !node->killed;
}

bool Tween::IsPlaying() const {
  auto node = Lock();
  // True also for a tween that is still waiting out its delay or has not been stepped yet.
  return node && !node->killed && !node->paused;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto node = Lock()) {
    node->ease = ease;
    // A custom function takes precedence when the node is eased, so it has to be cleared for the
    // named ease to show.
    node->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  // Passing an empty function returns the tween to its named ease.
  if (auto node = Lock()) node->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  // Positions are measured from before the delay, so changing it after the start would make the
  // tween jump.
  if (auto node = Lock(); node && !node->started) node->delay = std::max(seconds, 0.0);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto node = Lock()) {
    // Any negative count becomes -1, meaning endless, and 0 is raised to a single loop.
    node->loops = loops < 0 ? -1 : std::max(loops, 1);
    node->loopType = type;
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  // Read by the driver for the nodes it steps itself. A tween inside a sequence follows the clock
  // of the outermost sequence.
  if (auto node = Lock()) node->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // The end value is worked out when the tween starts, so a later change would have no effect.
  if (auto node = Lock(); node && !node->started) node->relative = relative;
  return *this;
}

Tween& Tween::SetLink(GameObject& object) {
  if (auto node = Lock()) {
    node->hasLinkObject = true;
    // Replaces the link that a transform maker has set, so killing by object then finds the tween
    // under the new object.
    node->linkObject = object.Weak();
  }
  return *this;
}

Tween& Tween::SetLink(Component& component) {
  if (auto node = Lock()) {
    // Kept apart from the object link; when both are set, losing either one ends the tween.
    node->hasLinkComponent = true;
    node->linkComponent = component.weak_from_this();
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Each event holds one callback, and setting another replaces it. The same goes for the four
  // setters below.
  if (auto node = Lock()) node->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto node = Lock()) node->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto node = Lock()) node->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto node = Lock()) node->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto node = Lock()) node->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto node = Lock();
  if (!node || node->killed) return;
  // Completion comes first because Goto ignores a killed node. If one of its callbacks kills the
  // tween, the Stop below returns without running OnKill a second time.
  if (complete) node->CompleteNow();
  node->Stop();
}

void Tween::Pause() {
  if (auto node = Lock()) node->paused = true;
}

void Tween::Play() {
  if (auto node = Lock()) node->paused = false;
}

double Tween::Elapsed() const {
  auto node = Lock();
  if (!node) return 0;
  // The driver advances the clock of top-level nodes only, so a nested tween reports the position
  // its sequence last gave it. Both figures include the delay.
  return node->nested ? node->position : node->elapsed;
}

double Tween::Duration() const {
  auto node = Lock();
  // Covers the delay and all loops, and is infinite for an endless tween.
  return node ? node->Span() : 0.0;
}

Disposable Tween::AsDisposable() const {
  // Captures the weak pointer, so the disposable does not prolong the tween, and disposing it
  // after the tween is gone does nothing.
  return Disposable([weak = node_] { Tween(weak).Kill(); });
}

// Sequences.

Sequence& Sequence::Append(const Tween& tween) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  auto child = tween.Lock();
  // The child is tested separately because CanAdopt takes a null child to mean an interval or a
  // callback.
  if (!child || !CanAdopt(sequence, child)) return *this;
  Detach(child);
  // The end of whichever child finishes last, not of the one added last: with children ending at 3
  // and 2, the new one starts at 3.
  const double at = sequence->Duration();
  sequence->SetLastStart(at);
  sequence->Add({at, child, {}});
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  auto child = tween.Lock();
  if (!child || !CanAdopt(sequence, child)) return *this;
  Detach(child);
  // Leaves the last start as it is, so several joins in a row all begin together.
  sequence->Add({sequence->LastStart(), child, {}});
  return *this;
}

Sequence& Sequence::Insert(double seconds, const Tween& tween) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  auto child = tween.Lock();
  if (!child || !CanAdopt(sequence, child)) return *this;
  Detach(child);
  const double at = std::max(seconds, 0.0);
  // Recorded so that a Join after this one starts alongside the inserted tween.
  sequence->SetLastStart(at);
  sequence->Add({at, child, {}});
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  if (!CanAdopt(sequence, nullptr)) return *this;
  const double at = sequence->Duration();
  // A Join that follows starts together with the interval, while an Append waits until it has
  // passed.
  sequence->SetLastStart(at);
  sequence->Add({at, std::make_shared<IntervalNode>(seconds), {}});
  return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  if (!CanAdopt(sequence, nullptr) || seconds <= 0) return *this;
  // Moves the children and the last start by the same amount, so their order holds and a later
  // Join still lines up with its partner.
  sequence->ShiftAll(seconds);
  sequence->Add({0, std::make_shared<IntervalNode>(seconds), {}});
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  if (!CanAdopt(sequence, nullptr)) return *this;
  const double at = sequence->Duration();
  sequence->SetLastStart(at);
  // A callback has no length, so whatever is appended next starts at the same time. It still comes
  // later in the order because ties keep the order of insertion.
  sequence->Add({at, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(double seconds, std::function<void()> callback) {
  auto sequence = std::dynamic_pointer_cast<SequenceNode>(Lock());
  if (!CanAdopt(sequence, nullptr)) return *this;
  // Unlike AppendCallback, this does not move the last start, so a following Join is unaffected. A
  // time past the current end lengthens the sequence.
  sequence->Add({std::max(seconds, 0.0), nullptr, std::move(callback)});
  return *this;
}

// Makers.

Tween Tweens::Move(Transform& target, Vec2 to, double duration) {
  return TransformTween(target, WorldPosition(target), to, duration);
}
Tween Tweens::MoveX(Transform& target, float to, double duration) {
  return AxisTween(target, false, true, to, duration);
}
Tween Tweens::MoveY(Transform& target, float to, double duration) {
  return AxisTween(target, false, false, to, duration);
}
Tween Tweens::LocalMove(Transform& target, Vec2 to, double duration) {
  return TransformTween(target, LocalPosition(target), to, duration);
}
Tween Tweens::LocalMoveX(Transform& target, float to, double duration) {
  return AxisTween(target, true, true, to, duration);
}
Tween Tweens::LocalMoveY(Transform& target, float to, double duration) {
  return AxisTween(target, true, false, to, duration);
}

Tween Tweens::Scale(Transform& target, Vec2 to, double duration) {
  return TransformTween(target, LocalScale(target), to, duration);
}
Tween Tweens::Scale(Transform& target, float to, double duration) {
  return Scale(target, Vec2{to, to}, duration);
}

Tween Tweens::Rotate(Transform& target, float degrees, double duration, RotateMode mode) {
  return RotationTween(target, WorldRotation(target), degrees, duration, mode);
}
Tween Tweens::LocalRotate(Transform& target, float degrees, double duration, RotateMode mode) {
  return RotationTween(target, LocalRotation(target), degrees, duration, mode);
}

Tween Tweens::Jump(Transform& target, Vec2 to, float power, int jumps, double duration) {
  const auto access = WorldPosition(target);
  // The node raises a jump count below one to one, and the arcs are added to world Y on top of the
  // straight way to `to`.
  auto node =
      std::make_shared<tweening::JumpTweener>(access.get, access.set, to, power, jumps, duration);
  LinkTo(*node, target);
  return Start(node);
}

Tween Tweens::PunchPosition(Transform& target, Vec2 punch, double duration, int vibrato,
                            float elasticity) {
  // The offsets are added to the local position read when the tween starts, and the last one is
  // zero, so the object returns to where it was.
  return TransformPath(target, LocalPosition(target),
                       PunchOffsets(punch, vibrato, duration, elasticity), duration);
}
Tween Tweens::PunchScale(Transform& target, Vec2 punch, double duration, int vibrato,
                         float elasticity) {
  return TransformPath(target, LocalScale(target),
                       PunchOffsets(punch, vibrato, duration, elasticity), duration);
}
Tween Tweens::PunchRotation(Transform& target, float degrees, double duration, int vibrato,
                            float elasticity) {
  return TransformPath(target, LocalRotation(target),
                       PunchOffsets(degrees, vibrato, duration, elasticity), duration);
}

Tween Tweens::ShakePosition(Transform& target, double duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  // The random offsets are drawn here, once, so every loop of the tween repeats the same shake.
  return TransformPath(target, LocalPosition(target),
                       ShakeOffsets(strength, vibrato, duration, randomness, fadeOut), duration);
}
Tween Tweens::ShakeScale(Transform& target, double duration, float strength, int vibrato,
                         float randomness, bool fadeOut) {
  return TransformPath(target, LocalScale(target),
                       ShakeOffsets(strength, vibrato, duration, randomness, fadeOut), duration);
}
Tween Tweens::ShakeRotation(Transform& target, double duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
  return TransformPath(target, LocalRotation(target),
                       ShakeOffsets1D(strength, vibrato, duration, randomness, fadeOut), duration);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to,
                 double duration) {
  // No object is linked here, so killing by object does not find this tween unless SetLink is
  // called. The lambda adapts a setter that takes its value to the reference the node passes.
  return Start(std::make_shared<Tweener<float>>(
      std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration));
}

Tween Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                 double duration) {
  return Start(std::make_shared<Tweener<Vec2>>(
      std::move(get), [set = std::move(set)](const Vec2& v) { set(v); }, to, duration));
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to,
                 double duration) {
  return Start(std::make_shared<Tweener<Rgba>>(
      [get = std::move(get)] {
        // Without a getter the tween starts from a default colour.
        const Color c = get ? get() : Color{};
        return Rgba{c.r, c.g, c.b, c.a};
      },
      [set = std::move(set)](const Rgba& v) {
        set(Color{v.r, v.g, v.b, v.a});
      },
      Rgba{to.r, to.g, to.b, to.a}, duration));
}

Tween Tweens::Value(float from, float to, double duration, std::function<void(float)> onValue) {
  // The getter returns the fixed `from`, so the start does not depend on any outside state when
  // the tween begins.
  return Start(std::make_shared<Tweener<float>>([from] { return from; },
                                                [onValue = std::move(onValue)](const float& v) {
                                                  if (onValue) onValue(v);
                                                },
                                                to, duration));
}

Sequence Tweens::NewSequence() {
  auto node = std::make_shared<SequenceNode>();
  // The sequence runs from the next step on, so it must be filled before then: an empty one has a
  // span of zero and is finished and stopped at its first step.
  EnsureDriver().running.push_back(node);
  return Sequence(std::weak_ptr<Node>(node));
}

int Tweens::Kill(const GameObject& target, bool complete) {
  auto driver = CurrentDriver();
  if (!driver) return 0;
  int count = 0;
  // Iterates over a copy because completion and kill callbacks may start new tweens and so change
  // the list.
  const auto nodes = driver->running;
  for (const auto& node : nodes) {
    // Only the running list is searched, so a linked tween inside a sequence is not matched; the
    // sequence needs a link of its own.
    if (node->killed || !node->hasLinkObject || node->linkObject.lock().get() != &target) continue;
    Tween(node).Kill(complete);
    ++count;
  }
  return count;
}

int Tweens::KillAll(bool complete) {
  auto driver = CurrentDriver();
  if (!driver) return 0;
  int count = 0;
  // Tweens started by callbacks during this loop are not in the copy and keep running.
  const auto nodes = driver->running;
  for (const auto& node : nodes) {
    if (node->killed) continue;
    Tween(node).Kill(complete);
    ++count;
  }
  return count;
}

bool Tweens::IsTweening(const GameObject& target) {
  auto driver = CurrentDriver();
  if (!driver) return false;
  return std::any_of(driver->running.begin(), driver->running.end(), [&](const auto& node) {
    return !node->killed && node->hasLinkObject && node->linkObject.lock().get() == &target;
  });
}

std::size_t Tweens::ActiveCount() {
  auto driver = CurrentDriver();
  if (!driver) return 0;
  // A sequence counts as one, whatever it contains, and nodes killed since the last step are left
  // out although they are still listed.
  return static_cast<std::size_t>(std::count_if(driver->running.begin(), driver->running.end(),
                                                [](const auto& node) { return !node->killed; }));
}

}  // namespace engine
