#pragma once
// Handles that end something (a subscription, a timer) when disposed, and the collections that
// components keep them in. A Disposable disposes itself when destroyed, so a handle that is not
// kept ends at once; keep it, or hand it to a DisposableBag.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
  ~Disposable() { Dispose(); }
  Disposable(Disposable&& other) noexcept : onDispose_(std::exchange(other.onDispose_, {})) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      onDispose_ = std::exchange(other.onDispose_, {});
    }
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;

  // Runs the disposal once; later calls do nothing.
  void Dispose() {
    if (auto run = std::exchange(onDispose_, {})) run();
  }
  bool IsDisposed() const { return !onDispose_; }

 private:
  std::function<void()> onDispose_;
};

// A component's collection of open subscriptions and timers; Clear() ends them all.
class DisposableBag {
 public:
  DisposableBag() = default;
  ~DisposableBag() { Clear(); }
  DisposableBag(const DisposableBag&) = delete;
  DisposableBag& operator=(const DisposableBag&) = delete;

  void Add(Disposable d) { items_.push_back(std::move(d)); }
  DisposableBag& operator+=(Disposable d) {
    Add(std::move(d));
    return *this;
  }
  // Disposes in reverse order of adding; a disposal that adds to the bag is handled too.
  void Clear() {
    while (!items_.empty()) {
      Disposable last = std::move(items_.back());
      items_.pop_back();
      last.Dispose();
    }
  }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
};

}  // namespace engine
