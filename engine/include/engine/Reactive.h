#pragma once
// Observable value cells. A subscription first receives the current value, then every real change
// (assigning an equal value notifies nobody). Handlers run synchronously inside the assignment and
// may assign again; each nested assignment is delivered at once.

#include <string>
#include <utility>

#include "engine/Subject.h"

namespace engine {

template <typename T>
class ReactiveProperty {
 public:
  using Handler = typename Subject<T>::Handler;

  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return value_; }
  void SetValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    // Handlers get their own copy: a nested assignment must not change what an outer handler sees.
    const T delivered = value_;
    changes_.Notify(delivered);
  }
  // Notifies the current value to every subscriber even though it did not change.
  void ForceNotify() {
    const T delivered = value_;
    changes_.Notify(delivered);
  }

  [[nodiscard]] Disposable Subscribe(Handler handler) {
    // The current value goes to the new handler alone, before it joins the list.
    const T current = value_;
    handler(current);
    return changes_.Subscribe(std::move(handler));
  }
  // Subscribes to changes only, without the first delivery of the current value.
  [[nodiscard]] Disposable SubscribeToChanges(Handler handler) {
    return changes_.Subscribe(std::move(handler));
  }

 private:
  T value_{};
  Subject<T> changes_;
};

using IntReactiveProperty = ReactiveProperty<int>;
using BoolReactiveProperty = ReactiveProperty<bool>;
using StringReactiveProperty = ReactiveProperty<std::string>;

}  // namespace engine
