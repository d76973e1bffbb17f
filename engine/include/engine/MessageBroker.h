#pragma once
// The process-wide message broker: messages are keyed by their C++ type alone. Publish() calls
// every current subscriber of exactly that type, synchronously and in subscription order, and
// returns after the last. Nothing is queued: a message nobody listens to is dropped, and a later
// subscriber never sees earlier messages. Nested publishes are delivered at once.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Subject.h"

namespace engine {

class MessageBroker {
 public:
  // The broker every component uses.
  static MessageBroker& Default();

  template <typename M>
  void Publish(const M& message) {
    if (watchers_.SubscriberCount() > 0) watchers_.Notify(Published{typeid(M), &message});
    if (auto* subject = Find<M>()) subject->Notify(message);
  }

  template <typename M>
  [[nodiscard]] Disposable Receive(std::function<void(const M&)> handler) {
    return GetOrCreate<M>().Subscribe(std::move(handler));
  }

  template <typename M>
  std::size_t SubscriberCount() const {
    auto it = subjects_.find(std::type_index(typeid(M)));
    return it == subjects_.end()
               ? 0
               : static_cast<const Entry<M>&>(*it->second).subject.SubscriberCount();
  }

  // What a watcher sees of one publish; `message` points at the M being published.
  struct Published {
    std::type_index type;
    const void* message;
  };
  // Sees every published message before its subscribers do; tests record traffic with it.
  [[nodiscard]] Disposable Watch(std::function<void(const Published&)> watcher) {
    return watchers_.Subscribe(std::move(watcher));
  }

  // Ends every subscription and watcher (their disposables become harmless): the broker of a new
  // process.
  void Clear() {
    subjects_.clear();
    watchers_.Clear();
  }

 private:
  struct EntryBase {
    virtual ~EntryBase() = default;
  };
  template <typename M>
  struct Entry : EntryBase {
    Subject<M> subject;
  };

  template <typename M>
  Subject<M>* Find() {
    auto it = subjects_.find(std::type_index(typeid(M)));
    return it == subjects_.end() ? nullptr : &static_cast<Entry<M>&>(*it->second).subject;
  }
  template <typename M>
  Subject<M>& GetOrCreate() {
    auto& entry = subjects_[std::type_index(typeid(M))];
    if (!entry) entry = std::make_unique<Entry<M>>();
    return static_cast<Entry<M>&>(*entry).subject;
  }

  std::unordered_map<std::type_index, std::unique_ptr<EntryBase>> subjects_;
  Subject<Published> watchers_;
};

}  // namespace engine
