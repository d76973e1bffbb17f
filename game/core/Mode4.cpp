/*
 * Keeps the mode's progress in the settings store rather than in members: levels and flags are
 * read afresh on each call, while the two unlocks are cached reactive properties that write
 * themselves back. The keys are all built by Key and so share one prefix.
 */
#include "core/Mode4.h"

#include "core/StoredRange.h"
#include "engine/SettingsStore.h"

namespace zorvik {
namespace {

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

}  // namespace

// "_curLv" becomes "mode4_curLv"; changing a suffix would cut players off from their saved
// progress.
std::string Mode4::Key(std::string_view suffix) {
  return std::string(mode4) + std::string(suffix);
}

int Mode4::CurrentLevel() const {
  return ReadStoredInt(Key("_curLv"), 0, StoredRanges::LineDrawingLevel);
}

void Mode4::SetCurrentLevel(int value) {
  Store().SetInt(Key("_curLv"), value);
  // Replaying an older level keeps the record: with 20 reached, setting 5 changes only the current
  // level.
  if (value > HighestLevel()) SetHighestLevel(value);
}

int Mode4::HighestLevel() const {
  return ReadStoredInt(Key("_highestLv"), 0, StoredRanges::LineDrawingLevel);
}
void Mode4::SetHighestLevel(int value) {
  Store().SetInt(Key("_highestLv"), value);
}

engine::BoolReactiveProperty& Mode4::Build(std::unique_ptr<engine::BoolReactiveProperty>& cell,
                                           std::string_view suffix) {
  if (!cell) {
    // The subscriber outlives this call, so it captures an owned string instead of the suffix
    // view.
    const std::string key = Key(suffix);
    cell = std::make_unique<engine::BoolReactiveProperty>(Store().GetInt(key, 0) == 1);
    _subscriptions +=
        cell->Subscribe([key](const bool& value) { Store().SetInt(key, value ? 1 : 0); });
  }
  return *cell;
}

engine::BoolReactiveProperty& Mode4::UnlockGold() {
  return Build(_unlockGold, "_unlockGold");
}
engine::BoolReactiveProperty& Mode4::UnlockLevel() {
  return Build(_unlockLevel, "_unlockLvl");
}

bool Mode4::ShowPopupNotify() const {
  return Store().GetInt(Key("_notify"), 0) == 1;
}
void Mode4::ShowNotify() {
  Store().SetInt(Key("_notify"), 1);
}

bool Mode4::CompleteHighestLvl() const {
  return Store().GetInt(Key("_completeHighestLv"), 0) == 1;
}
void Mode4::WriteCompleteHighestLvl(bool value) {
  Store().SetInt(Key("_completeHighestLv"), value ? 1 : 0);
}

void Mode4::SetNextLevel() {
  // Level 118 advances to 119 and clears the completion flag; at 119 nothing is written, so the
  // flag keeps its value.
  if (CurrentLevel() >= TOTAL_MAP) return;
  SetCurrentLevel(CurrentLevel() + 1);
  WriteCompleteHighestLvl(false);
}

}  // namespace zorvik
