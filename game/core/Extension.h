#pragma once
// Static helpers shared by many screens: granting a reward (the one road every reward takes),
// finding the hero fed by a piece reward, and the small text formatters of levels, skins and
// times. Talks to GameData, the hero assets and the analytics service.

#include <chrono>
#include <memory>
#include <string>

#include "core/Gift.h"
#include "core/SkinHero.h"

namespace engine {
class GameObject;
}

namespace zorvik {

class Extension {
 public:
  Extension() = delete;

  // Grants coins, hearts, hero pieces or free spins, doubled when x2. Hero, Remove_Ads and
  // Unlimited_Heart are granted by their callers, not here.
  static void AddGiftData(const Gift& gift, bool x2);
  // The first hero asset under "SkinHeros" fed by this piece type, or nullptr.
  static std::shared_ptr<SkinHero> GetSkinHeroByType(Gift::Type type);
  // Three-digit level text for analytics labels: 7 → "007"; "" from 1000 on.
  static std::string CovertLvStr(int n);
  // Skeleton skin name for a HeroSkin value: 1 → "skin2" ... 8 → "skin9", anything else "skin1".
  static std::string GetSkin(int skin);
  // "04:09": minutes and seconds of the span; hours and days are dropped.
  static std::string GetTimeToMMSS(std::chrono::seconds span);
  // "01:04:09": hours, minutes and seconds of the span; days are dropped.
  static std::string GetTimeToHHMMSS(std::chrono::seconds span);
  template <typename Rep, typename Period>
  static std::string GetTimeToMMSS(std::chrono::duration<Rep, Period> span) {
    return GetTimeToMMSS(std::chrono::duration_cast<std::chrono::seconds>(span));
  }
  template <typename Rep, typename Period>
  static std::string GetTimeToHHMMSS(std::chrono::duration<Rep, Period> span) {
    return GetTimeToHHMMSS(std::chrono::duration_cast<std::chrono::seconds>(span));
  }
  // The other object of a contact is a stone.
  static bool TouchStone(const engine::GameObject& other);
};

}  // namespace zorvik
