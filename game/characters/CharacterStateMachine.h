#pragma once
// The state machine every character runs on: one state object per value of the character's
// nested `State` enumeration, made once (usually on the character's first frame) and kept for the
// character's life, so a state may hold timers, counters and subscriptions of its own.
//
// How a character uses it:
//
//   enum class SpiderState { Idle, Atk, Death, Move };
//   class SpiderStateBase : public ICharacterState { ...shared defaults, contacts... };
//
//   class Spider : public engine::Component, public ICharacter {
//     CharacterStateMachine<SpiderState, SpiderStateBase> _states{SpiderState::Death};
//     void Start() override {
//       _states.Add<SpiderIdle>(SpiderState::Idle, *this);   // constructor arguments follow the
//       key
//       ...
//       _states.ChangeState(SpiderState::Idle);
//     }
//     void Update() override { _states.Update(); }
//     void OnDestroy() override { _states.Clear(); }          // drops the states and what they own
//   };
//
// Rules of ChangeState(key), the same for every character:
//  - once the final state (its key given at construction: Lose for the hero, Die for an enemy,
//    Death for the spider, Escape for the thief) has been entered, every change is refused;
//  - a key without a registered state is refused too, and the running state goes on;
//  - otherwise the running state's End is called (if one runs), the state of `key` becomes current,
//    its Start is called, and only then is `key` stored: while Start runs, CurrentKey() still
//    names the previous state;
//  - a change asked for from inside a Start (a state that hands over at once) wins: its state and
//    its key are the ones left, never the outer key over the inner state;
//  - asking for the running key ends and starts that state again (no comparison).
// `StateBase` is the type the character's states share (ICharacterState or a class derived from
// it that adds contact callbacks); Current() hands it back so the character can forward contacts.

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "characters/CharacterInterfaces.h"

namespace zorvik {

template <typename Key, typename StateBase = ICharacterState>
class CharacterStateMachine {
  static_assert(std::is_enum_v<Key>, "a character's states are keyed by its State enumeration");
  static_assert(std::is_base_of_v<ICharacterState, StateBase>,
                "a character state has Start, Update and End");

 public:
  // `finalKey`: the state nothing leaves. `startKey`: what CurrentKey() reports before the first
  // change (the character's field default).
  explicit CharacterStateMachine(Key finalKey, Key startKey = Key{})
      : _finalKey(finalKey), _key(startKey) {}

  CharacterStateMachine(const CharacterStateMachine&) = delete;
  CharacterStateMachine& operator=(const CharacterStateMachine&) = delete;

  // Registers the state of `key`, made from `args`; a second registration of a key replaces the
  // first (never do it while that state runs). Returns the new state.
  template <typename S, typename... Args>
  S& Add(Key key, Args&&... args) {
    static_assert(std::is_base_of_v<StateBase, S>);
    auto state = std::make_unique<S>(std::forward<Args>(args)...);
    S& made = *state;
    _states[key] = std::move(state);
    return made;
  }

  // See the rules above.
  void ChangeState(Key key) {
    if (IsFinal()) return;
    StateBase* next = Get(key);
    if (!next) return;
    if (_current) _current->End();
    _current = next;
    const unsigned change = ++_changes;
    _current->Start();
    if (change == _changes) _key = key;
  }

  // Runs the current state's frame.
  void Update() {
    if (_current) _current->Update();
  }

  // The running state, or nullptr before the first change.
  StateBase* Current() const { return _current; }
  // The key of the running state (see the constructor for before the first change).
  Key CurrentKey() const { return _key; }
  // True once the final state has been entered (already while its Start runs).
  bool IsFinal() const { return _current && _current == Get(_finalKey); }

  // The state registered under `key`, or nullptr.
  StateBase* Get(Key key) const {
    auto it = _states.find(key);
    return it == _states.end() ? nullptr : it->second.get();
  }
  // The same, as the concrete state type the caller knows it to be (nullptr when it is not).
  template <typename S>
  S* Get(Key key) const {
    return dynamic_cast<S*>(Get(key));
  }

  // Drops every state without ending the running one (the character is going away); what the
  // states own — timers, subscriptions — goes with them.
  void Clear() {
    _current = nullptr;
    _states.clear();
  }

 private:
  std::map<Key, std::unique_ptr<StateBase>> _states;
  StateBase* _current = nullptr;
  Key _finalKey;
  Key _key;
  // Counts changes, so that a change made inside a Start is not overwritten by the outer one.
  unsigned _changes = 0;
};

}  // namespace zorvik
