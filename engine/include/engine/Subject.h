#pragma once
// A list of handlers called synchronously, in subscription order. The base of reactive properties
// and of the message broker.
//
// Delivery is re-entrant: a handler may notify again (delivered at once, nested), subscribe (the
// new handler sees only later notifications) or dispose any subscription, its own included (a
// disposed handler is never called again, even later in the same delivery).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Disposable.h"

namespace engine {

template <typename T>
class Subject {
 public:
  using Handler = std::function<void(const T&)>;

  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  ~Subject() {
    for (auto& slot : *slots_) slot->alive = false;
  }

  [[nodiscard]] Disposable Subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    slots_->push_back(slot);
    std::weak_ptr<Slots> weakSlots = slots_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Disposable([weakSlots, weakSlot] {
      auto s = weakSlot.lock();
      if (!s) return;
      s->alive = false;
      if (auto list = weakSlots.lock()) {
        std::erase_if(*list, [&](const std::shared_ptr<Slot>& x) { return x == s; });
      }
    });
  }

  void Notify(const T& value) {
    // A copy, so that handlers may change the list while it is delivered.
    const Slots snapshot = *slots_;
    for (const auto& slot : snapshot) {
      if (slot->alive) slot->handler(value);
    }
  }

  // Ends every subscription; a delivery under way calls none of them any more.
  void Clear() {
    for (auto& slot : *slots_) slot->alive = false;
    slots_->clear();
  }

  std::size_t SubscriberCount() const { return slots_->size(); }

 private:
  struct Slot {
    Handler handler;
    bool alive;
  };
  using Slots = std::vector<std::shared_ptr<Slot>>;
  std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
