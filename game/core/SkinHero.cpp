/*
 * Keeps a hero's pieces and flags in the settings store and turns collected pieces into an unlock.
 * SetAmountPiece drives this: it stores the count, refreshes the progress text, and on reaching
 * the total sets the unlocked flag and publishes the message. The flags themselves are read from
 * the store on each call.
 */
#include "core/SkinHero.h"

#include <algorithm>
#include <cctype>

#include "core/Messages.h"
#include "core/StoredRange.h"
#include "engine/Fields.h"
#include "engine/MessageBroker.h"
#include "engine/SettingsStore.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

std::string Lower(std::string text) {
  // Taking the character as unsigned char matters: std::tolower is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void SkinHero::Fields(engine::FieldVisitor& fields) {
  fields.Field("defaultValue", defaultValue);
  fields.Field("unlockType", unlockType, {"Coin", "Piece"});
  fields.Field("_name", _name);
  fields.Field("coin", coin);
  fields.Field("skin", skin, HeroSkinNames());
  fields.Field("totalPiece", totalPiece);
  fields.Field("heroType", heroType, GiftTypeNames());
}

std::string SkinHero::PieceKey() const {
  return std::string(HeroSkinName(skin)) + "PieceHero";
}
std::string SkinHero::UnlockKey() const {
  return std::string(HeroSkinName(skin)) + "HeroUnlock";
}
std::string SkinHero::UseKey() const {
  return std::string(HeroSkinName(skin)) + "HeroUse";
}

int SkinHero::amountPiece() const {
  return ReadStoredInt(PieceKey(), 0, StoredRanges::Count);
}

void SkinHero::SetAmountPiece(int value) {
  Store().SetInt(PieceKey(), value);
  ProcessPiece().SetValue(ProcessText(value));
  // With a total of 10, a count of 9 stops here and 10 unlocks a locked hero; a later 11 stops
  // because unlock() is already true, so the hero is not announced again.
  if (value < totalPiece || unlock()) return;
  if (auto* tracking = TrackingManager::Instance()) {
    tracking->LogWith("hero_main", "click_show_hero", "click_unlock_success_" + Lower(_name));
  }
  SetUnlock(true);
  // The flag is stored before this, so a receiver asking unlock() gets true.
  // weak_from_this().lock() gives null for a hero not held by a shared_ptr, where
  // shared_from_this() would throw.
  engine::MessageBroker::Default().Publish(NotifyGetAHeroMessage{weak_from_this().lock()});
}

bool SkinHero::unlock() const {
  return Store().GetInt(UnlockKey(), defaultValue ? 1 : 0) == 1;
}
void SkinHero::SetUnlock(bool value) {
  Store().SetInt(UnlockKey(), value ? 1 : 0);
}

bool SkinHero::useSkin() const {
  return Store().GetInt(UseKey(), defaultValue ? 1 : 0) == 1;
}
// Changes this hero alone; a caller switching heroes must clear the previous one with
// UnusedSkin().
void SkinHero::SetUseSkin(bool value) {
  Store().SetInt(UseKey(), value ? 1 : 0);
}

engine::StringReactiveProperty& SkinHero::ProcessPiece() {
  if (!_processPiece) {
    _processPiece = std::make_unique<engine::StringReactiveProperty>(ProcessText(amountPiece()));
  }
  return *_processPiece;
}

std::string SkinHero::ProcessText(int pieces) const {
  return std::to_string(pieces) + "/" + std::to_string(totalPiece);
}

}  // namespace zorvik
