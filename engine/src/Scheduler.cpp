#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Floating-point sums of frame times land a hair short of whole periods.
constexpr double kEpsilon = 1e-9;
// A frame longer than this many periods fires an interval at most this often.
constexpr int kMaxFiresPerFrame = 64;
}  // namespace

Scheduler& Scheduler::Instance() {
  static Scheduler scheduler;
  return scheduler;
}

Disposable Scheduler::Add(TimeKind kind, double delay, double period,
                          std::function<void()> action) {
  auto entry = std::make_shared<Entry>(Entry{nextId_++, kind, delay, period, std::move(action)});
  entries_.push_back(entry);
  std::weak_ptr<Entry> weak = entry;
  return Disposable([weak] {
    if (auto e = weak.lock()) {
      e->cancelled = true;
      e->action = nullptr;
    }
  });
}

Disposable Scheduler::Timer(double seconds, std::function<void()> action, TimeKind kind) {
  return Add(kind, seconds, 0, std::move(action));
}

Disposable Scheduler::Interval(double period, std::function<void()> action, TimeKind kind) {
  if (period <= 0) period = kEpsilon;
  return Add(kind, period, period, std::move(action));
}

Disposable Scheduler::EveryUpdate(std::function<void()> action) {
  return Add(TimeKind::Real, 0, -1, std::move(action));
}

void Scheduler::Advance(double scaledSeconds, double unscaledSeconds) {
  // Entries added while this frame runs wait for the next one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    // Held by value: an action may add entries and reallocate the list.
    std::shared_ptr<Entry> entry = entries_[i];
    if (entry->cancelled) continue;
    if (entry->period < 0) {
      auto action = entry->action;
      action();
      continue;
    }
    entry->remaining -= entry->kind == TimeKind::Game ? scaledSeconds : unscaledSeconds;
    for (int fired = 0;
         !entry->cancelled && entry->remaining <= kEpsilon && fired < kMaxFiresPerFrame; ++fired) {
      auto action = entry->action;
      if (entry->period == 0) {
        entry->cancelled = true;
        entry->action = nullptr;
      } else {
        entry->remaining += entry->period;
      }
      if (action) action();
    }
  }
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->cancelled; });
}

void Scheduler::Clear() {
  for (auto& e : entries_) {
    e->cancelled = true;
    e->action = nullptr;
  }
  entries_.clear();
}

std::size_t Scheduler::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

}  // namespace engine
