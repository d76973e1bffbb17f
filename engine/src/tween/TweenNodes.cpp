/*
 * Shows tween nodes at a position in seconds that counts from their own start, delay included.
 * Goto converts the position into a loop and a time within it, passes both to Render, and then
 * works out which callbacks are due by comparing with the previous position. A sequence renders by
 * sweeping its timeline and calling Goto on its children, so nested sequences recurse through the
 * same path. Sweeps depend on the last rendered loop and time, which is why renders must follow
 * one another in order.
 */
#include "tween/TweenNodes.h"

#include <algorithm>
#include <cmath>

namespace engine::tweening {

// A delay of 0.5 with three loops of 2 seconds spans 6.5. Endless nodes leave first because their
// loop count is -1.
double Node::Span() const {
  if (Endless()) return std::numeric_limits<double>::infinity();
  return delay + Duration() * Loops();
}

// The flags tell a node that was never linked from one whose target has expired, since both weak
// pointers would lock to null.
bool Node::LinksAlive() const {
  if (hasLinkObject) {
    const auto object = linkObject.lock();
    if (!object || object->IsDestroyed()) return false;
  }
  if (hasLinkComponent) {
    const auto component = linkComponent.lock();
    if (!component || component->IsDestroyed() || component->gameObject().IsDestroyed()) {
      return false;
    }
  }
  return true;
}

float Node::Eased(double t) const {
  const float share = static_cast<float>(std::clamp(t, 0.0, 1.0));
  if (customEase)
    return share <= 0 ? customEase(0) : share >= 1 ? customEase(1) : customEase(share);
  return EaseValue(ease, share);
}

// With delay 1, duration 2 and 3 loops, position 6 has played 5 seconds, or 2.5 rounds, which is
// loop 2 at time 1.
void Node::Locate(double at, int& loop, double& time) const {
  const double duration = Duration();
  const int count = Loops();
  const double played = std::max(at - delay, 0.0);
  if (duration <= 0) {
    loop = count > 0 ? count - 1 : 0;
    time = 0;
    return;
  }
  double rounds = played / duration;
  // A position a hair short of a loop's end is at that end.
  const double whole = std::round(rounds);
  if (std::abs(rounds - whole) < kEpsilon) rounds = whole;
  loop = static_cast<int>(std::floor(rounds));
  time = (rounds - loop) * duration;
  // The end of the last loop is shown as that loop at full time, not as the start of a loop that
  // does not exist.
  if (count > 0 && loop >= count) {
    loop = count - 1;
    time = duration;
  }
}

int Node::LoopsDone(double at) const {
  if (at < delay) return 0;
  const double duration = Duration();
  const int count = Loops();
  if (duration <= 0) return count > 0 ? count : 1;
  const double rounds = (at - delay) / duration;
  int done = static_cast<int>(std::floor(rounds + kEpsilon));
  if (count > 0) done = std::min(done, count);
  return done;
}

void Node::Goto(double at, Mode mode) {
  if (killed || !LinksAlive()) return;
  const double before = position;
  const bool wasStarted = started;
  position = at;
  if (at < delay) {
    // Moved back before its start inside a sequence playing backwards.
    if (started && at < before) {
      lastLoop_ = 0;
      Render(0, 0, Mode::Silent);
    }
    return;
  }
  if (!started) {
    started = true;
    Begin();
    if (mode == Mode::Play && onStart) onStart();
  }
  int loop = 0;
  double time = 0;
  Locate(at, loop, time);
  lastLoop_ = loop;
  Render(loop, time, mode);
  if (mode != Mode::Play) return;
  if (onUpdate) onUpdate();
  const int doneBefore = wasStarted ? LoopsDone(before) : 0;
  const int doneNow = LoopsDone(at);
  // Fires once for each loop end crossed since the previous position, so a long frame may fire
  // several times and a backward move none.
  for (int i = doneBefore; i < doneNow && onStepComplete; ++i) onStepComplete();
  const double span = Span();
  // Completion belongs to crossing the end; being shown at the end again does not repeat it.
  if (!Endless() && at >= span && (!wasStarted || before < span) && onComplete) onComplete();
}

void Node::CompleteNow() {
  if (!Endless()) {
    Goto(Span(), Mode::Play);
    return;
  }
  // An endless node has no final position, so its current loop is played to the end instead.
  if (!LinksAlive()) return;
  if (!started) {
    started = true;
    Begin();
    if (onStart) onStart();
  }
  Render(lastLoop_, Duration(), Mode::Play);
  if (onUpdate) onUpdate();
  if (onStepComplete) onStepComplete();
  if (onComplete) onComplete();
}

void Node::Stop() {
  if (killed) return;
  // Set before the callback runs, so a Kill from inside OnKill returns at once.
  killed = true;
  if (auto callback = std::move(onKill)) callback();
}

Vec2 JumpTweener::ValueAt(double t) const {
  const float share = Eased(t);
  const Vec2 along = start_ + (end_ - start_) * share;
  // Each jump is a parabola over its own slice of the way.
  const float phase = share * static_cast<float>(jumps_);
  const float f = phase - std::floor(phase);
  // With power 3 and two jumps, share 0.25 gives f = 0.5 and a rise of 3. An ease that overshoots
  // 1 would otherwise begin another arc.
  const float rise = share >= 1.0f ? 0.0f : 4 * power_ * f * (1 - f);
  return {along.x, along.y + rise};
}

double SequenceNode::Duration() const {
  double end = 0;
  for (const auto& child : children_) end = std::max(end, child.start + SpanOf(child));
  return end;
}

void SequenceNode::Add(Child child) {
  // Nesting makes an endless child play one loop, which keeps the length of the sequence finite.
  if (child.node) child.node->nested = true;
  const auto at = std::upper_bound(children_.begin(), children_.end(), child.start,
                                   [](double start, const Child& c) { return start < c.start; });
  children_.insert(at, std::move(child));
}

void SequenceNode::ShiftAll(double seconds) {
  for (auto& child : children_) child.start += seconds;
  lastStart_ += seconds;
}

void SequenceNode::Sweep(double from, double to, bool fromIncluded, Mode mode) {
  // Children may add nothing here, but a callback may kill the sequence: keep them alive.
  const auto children = children_;
  if (to >= from) {
    for (const auto& child : children) {
      if (killed && mode == Mode::Play) return;
      const double span = SpanOf(child);
      if (child.start > to) break;
      if (!child.node) {
        // Covers times after `from` up to and including `to`, so a callback on the border between
        // two frames fires in only one of them.
        const bool crossed = child.start > from || (fromIncluded && child.start >= from);
        if (crossed && mode == Mode::Play && child.callback) child.callback();
        continue;
      }
      if (child.start + span < from) continue;
      child.node->Goto(std::clamp(to - child.start, 0.0, span), mode);
    }
    return;
  }
  // Backwards, latest first, so that the earliest child sets a shared value last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (killed && mode == Mode::Play) return;
    const auto& child = *it;
    const double span = SpanOf(child);
    if (child.start > from) continue;
    if (!child.node) {
      if (child.start < from && child.start >= to && mode == Mode::Play && child.callback) {
        child.callback();
      }
      continue;
    }
    if (child.start + span < to) continue;
    child.node->Goto(std::clamp(to - child.start, 0.0, span), mode);
  }
}

void SequenceNode::Render(int loop, double time, Mode mode) {
  const double duration = Duration();
  const bool yoyo = loopType == LoopType::Yoyo;
  // Odd yoyo passes run backwards: with duration 4, time 1 of loop 1 lies at 3 on the timeline.
  auto timelineAt = [&](int k, double u) { return yoyo && k % 2 == 1 ? duration - u : u; };
  auto passEnd = [&](int k) { return timelineAt(k, duration); };
  const double target = timelineAt(loop, time);

  if (!rendered_ || loop < lastLoop_) {
    if (rendered_) {
      // Moved back across loops (inside a yoyo parent): replay quietly from the very start.
      Sweep(lastTime_, 0, false, Mode::Silent);
      mode = Mode::Silent;
    }
    rendered_ = true;
    lastLoop_ = 0;
    lastTime_ = 0;
    const double end = loop == 0 ? target : passEnd(0);
    Sweep(0, end, true, loop == 0 ? mode : Mode::Silent);
    lastTime_ = end;
    if (loop == 0) return;
  }
  if (loop == lastLoop_) {
    Sweep(lastTime_, target, false, mode);
    lastTime_ = target;
    return;
  }
  // Finishes the pass that was under way before any later loop is swept, so its remaining children
  // reach their ends.
  Sweep(lastTime_, passEnd(lastLoop_), false, mode);
  for (int k = lastLoop_ + 1; k <= loop; ++k) {
    if (killed && mode == Mode::Play) return;
    const double end = k == loop ? target : passEnd(k);
    if (yoyo) {
      // A turn: whatever lies at the turning point was reached on the way in.
      Sweep(timelineAt(k, 0), end, false, mode);
    } else {
      // Each restart puts every child back at its start, latest first.
      Sweep(duration, 0, false, Mode::Silent);
      Sweep(0, end, true, mode);
    }
  }
  lastLoop_ = loop;
  lastTime_ = target;
}

}  // namespace engine::tweening
