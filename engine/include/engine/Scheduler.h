#pragma once
// One-shot timers, repeating intervals, per-frame streams and per-frame value observers, all
// driven by the game loop on the main thread. Each returns a Disposable: disposing it (or clearing
// the bag that holds it) cancels it. Game-time timers stop while the time scale is 0; real-time
// ones keep running.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Disposable.h"

namespace engine {

enum class TimeKind { Game, Real };

class Scheduler {
 public:
  static Scheduler& Instance();

  // Runs once after `seconds`.
  [[nodiscard]] Disposable Timer(double seconds, std::function<void()> action,
                                 TimeKind kind = TimeKind::Game);
  // Runs after every full `period`, first one period from now.
  [[nodiscard]] Disposable Interval(double period, std::function<void()> action,
                                    TimeKind kind = TimeKind::Game);
  // Runs every frame, after the components' frame update.
  [[nodiscard]] Disposable EveryUpdate(std::function<void()> action);

  // Reads a value every frame and passes on the first value and every change after it.
  template <typename T>
  [[nodiscard]] Disposable ObserveEveryValueChanged(std::function<T()> read,
                                                    std::function<void(const T&)> onChange) {
    auto last = std::make_shared<std::optional<T>>();
    return EveryUpdate([read = std::move(read), onChange = std::move(onChange), last] {
      T now = read();
      if (*last && **last == now) return;
      *last = now;
      onChange(now);
    });
  }

  // Used by the loop once a frame, after the components' frame update.
  void Advance(double scaledSeconds, double unscaledSeconds);
  // Cancels everything; the state of a new process.
  void Clear();
  std::size_t PendingCount() const;

 private:
  struct Entry {
    std::uint64_t id;
    TimeKind kind;
    double remaining;  // seconds until it fires; unused for per-frame entries
    double period;     // 0 for a one-shot timer, negative for a per-frame entry
    std::function<void()> action;
    bool cancelled = false;
  };

  Disposable Add(TimeKind kind, double delay, double period, std::function<void()> action);

  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
