// The state machine every character runs on, with a toy character whose states write what
// happens to them into one journal: the order of End and Start and the moment the key is stored,
// the final state, keys without a state, a hand-over from inside Start, and a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterStateMachine.h"

namespace zorvik {
namespace {

enum class ToyState { Walk = 0, Rest = 1, Die = 2, Unused = 3 };

using Machine = CharacterStateMachine<ToyState>;

class ToyStateObject final : public ICharacterState {
 public:
  ToyStateObject(std::string name, std::vector<std::string>& journal, const Machine& machine)
      : _name(std::move(name)), _journal(journal), _machine(machine) {}

  void Start() override {
    ++starts;
    _journal.push_back("start " + _name + " (key " +
                       std::to_string(static_cast<int>(_machine.CurrentKey())) + ")");
    if (onStart) onStart();
  }
  void Update() override { _journal.push_back("update " + _name); }
  void End() override { _journal.push_back("end " + _name); }

  int starts = 0;
  std::function<void()> onStart;

 private:
  std::string _name;
  std::vector<std::string>& _journal;
  const Machine& _machine;
};

class CharacterStateMachineTest : public ::testing::Test {
 protected:
  CharacterStateMachineTest() {
    walk = &machine.Add<ToyStateObject>(ToyState::Walk, "walk", journal, machine);
    rest = &machine.Add<ToyStateObject>(ToyState::Rest, "rest", journal, machine);
    die = &machine.Add<ToyStateObject>(ToyState::Die, "die", journal, machine);
  }

  std::vector<std::string> journal;
  Machine machine{ToyState::Die, ToyState::Rest};
  ToyStateObject* walk = nullptr;
  ToyStateObject* rest = nullptr;
  ToyStateObject* die = nullptr;
};

TEST_F(CharacterStateMachineTest, EndsTheRunningStateStartsTheNextAndStoresItsKeyLast) {
  EXPECT_EQ(machine.Current(), nullptr);
  EXPECT_EQ(machine.CurrentKey(), ToyState::Rest) << "the start key until the first change";
  machine.Update();
  EXPECT_TRUE(journal.empty()) << "no state runs yet";

  machine.ChangeState(ToyState::Walk);
  machine.Update();
  machine.ChangeState(ToyState::Rest);
  machine.ChangeState(ToyState::Rest);  // the running key again: ended and started anew

  EXPECT_EQ(journal,
            (std::vector<std::string>{"start walk (key 1)", "update walk", "end walk",
                                      "start rest (key 0)", "end rest", "start rest (key 1)"}));
  EXPECT_EQ(machine.CurrentKey(), ToyState::Rest);
  EXPECT_EQ(machine.Current(), rest);
  EXPECT_EQ(rest->starts, 2);
  EXPECT_EQ(machine.Get<ToyStateObject>(ToyState::Walk), walk) << "kept for the machine's life";
}

TEST_F(CharacterStateMachineTest, TheFinalStateAndKeysWithoutAStateRefuseEveryChange) {
  machine.ChangeState(ToyState::Walk);
  machine.ChangeState(ToyState::Unused);
  EXPECT_EQ(machine.CurrentKey(), ToyState::Walk) << "no state for the key: the walk goes on";
  EXPECT_EQ(machine.Current(), walk);
  EXPECT_FALSE(machine.IsFinal());

  machine.ChangeState(ToyState::Die);
  journal.clear();
  for (ToyState key : {ToyState::Walk, ToyState::Rest, ToyState::Die}) machine.ChangeState(key);
  EXPECT_TRUE(journal.empty()) << "nothing ends or starts after the final state";
  EXPECT_EQ(machine.CurrentKey(), ToyState::Die);
  EXPECT_TRUE(machine.IsFinal());
  EXPECT_EQ(die->starts, 1);
}

TEST_F(CharacterStateMachineTest, AStartThatHandsOverAtOnceLeavesTheInnerStateAndItsKey) {
  // Resting at once hands over to walking; dying asks for a rest from its Start, which is refused.
  rest->onStart = [this] { machine.ChangeState(ToyState::Walk); };
  die->onStart = [this] { machine.ChangeState(ToyState::Rest); };

  machine.ChangeState(ToyState::Rest);
  EXPECT_EQ(machine.Current(), walk);
  EXPECT_EQ(machine.CurrentKey(), ToyState::Walk) << "never the outer key over the inner state";

  machine.ChangeState(ToyState::Die);
  EXPECT_EQ(machine.Current(), die);
  EXPECT_EQ(machine.CurrentKey(), ToyState::Die);
  EXPECT_EQ(rest->starts, 1) << "final from the moment its Start begins";
}

TEST_F(CharacterStateMachineTest, ClearDropsTheStatesWithoutEndingTheRunningOne) {
  machine.ChangeState(ToyState::Walk);
  journal.clear();
  machine.Clear();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.Current(), nullptr);
  EXPECT_EQ(machine.Get(ToyState::Walk), nullptr);
  machine.Update();  // harmless once cleared
}

}  // namespace
}  // namespace zorvik
