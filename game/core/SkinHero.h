#pragma once
// One playable hero: an authored data asset under "SkinHeros" (type name "SkinHero") with its
// price or piece total, plus the hero's persisted pieces, unlocked and in-use flags, each kept in
// the settings store under the skin's name ("skin_3PieceHero", "skin_3HeroUnlock",
// "skin_3HeroUse"). Resources caches the assets, so every part of the game shares one object per
// hero. Reached by GameData (the hero in use), Extension (piece rewards) and the hero shop; the
// last piece publishes NotifyGetAHeroMessage.

#include <memory>
#include <string>

#include "core/GameTypes.h"
#include "core/Gift.h"
#include "engine/Reactive.h"
#include "engine/Resources.h"

namespace zorvik {

class SkinHero : public engine::DataAsset, public std::enable_shared_from_this<SkinHero> {
 public:
  enum class UnlockType { Coin = 0, Piece = 1 };

  void Fields(engine::FieldVisitor& fields) override;

  const std::string& nameHero() const { return _name; }

  // Pieces collected.
  int amountPiece() const;
  // Reaching totalPiece unlocks a locked hero and announces it.
  void SetAmountPiece(int value);
  bool unlock() const;
  void SetUnlock(bool value);
  bool useSkin() const;
  void SetUseSkin(bool value);
  void UnusedSkin() { SetUseSkin(false); }
  // "3/10": pieces, a slash, the total.
  engine::StringReactiveProperty& ProcessPiece();

  // Settings keys of this hero.
  std::string PieceKey() const;
  std::string UnlockKey() const;
  std::string UseKey() const;

  // Default of the stored unlocked and in-use flags; true for the starting hero.
  bool defaultValue = false;
  UnlockType unlockType = UnlockType::Coin;
  int coin = 0;  // price when unlockType is Coin
  HeroSkin skin = HeroSkin::skin_1;
  int totalPiece = 10;
  // The piece reward that feeds this hero (Piece_Hero_1..3); any other value for a coin hero.
  Gift::Type heroType = Gift::Type::Coin;

 private:
  std::string ProcessText(int pieces) const;

  std::string _name;
  std::unique_ptr<engine::StringReactiveProperty> _processPiece;
};

}  // namespace zorvik
