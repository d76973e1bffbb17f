/*
 * Routes each reward by its type to the balance that holds it: coins and hearts to GameData's
 * reactive properties, pieces to a hero asset, free spins straight to the settings store. Every
 * path adds to the current value within the limit that StoredRanges gives for it. The time
 * formatters share Padded and cut the span down with division and remainder. No state is kept
 * here.
 */
#include "core/Extension.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/StoredRange.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {

// Pads a single digit to two characters, 7 to "07"; negative values and longer numbers pass
// unchanged.
std::string Padded(long long value) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text.insert(0, "0");
  return text;
}

}  // namespace

void Extension::AddGiftData(const Gift& gift, bool x2) {
  const int times = x2 ? 2 : 1;
  switch (gift.type) {
    case Gift::Type::Coin: {
      auto& coin = GameData::Instance().Coin();
      // Widening to long long before the multiplication keeps a doubled amount from overflowing
      // int. The property's own subscriber then writes the new balance to the store.
      coin.SetValue(SaturatingAdd(coin.Value(), static_cast<long long>(times) * gift.amount,
                                  StoredRanges::Coin));
      // Reporting is optional: the coins are already granted when there is no tracking instance.
      if (auto* tracking = TrackingManager::Instance()) {
        tracking->LogWith("cash_flow",
                          x2 ? "system_addition_coin_x2ads_level" : "system_addition_coin_spin",
                          gift.amount);
      }
      break;
    }
    case Gift::Type::Heart: {
      auto& heart = GameData::Instance().Heart();
      heart.SetValue(SaturatingAdd(heart.Value(), static_cast<long long>(times) * gift.amount,
                                   StoredRanges::Heart));
      break;
    }
    // The three piece types share one path because the type itself picks the hero; without a
    // matching asset the pieces are dropped with a warning.
    case Gift::Type::Piece_Hero_1:
    case Gift::Type::Piece_Hero_2:
    case Gift::Type::Piece_Hero_3: {
      auto hero = GetSkinHeroByType(gift.type);
      if (!hero) {
        spdlog::warn("Dont Find Hero");
        break;
      }
      hero->SetAmountPiece(SaturatingAdd(
          hero->amountPiece(), static_cast<long long>(times) * gift.amount, StoredRanges::Count));
      break;
    }
    case Gift::Type::Free_Spin: {
      auto& store = engine::SettingsStore::Current();
      store.SetInt("FreeSpin",
                   SaturatingAdd(ReadStoredInt("FreeSpin", 0, StoredRanges::Count),
                                 static_cast<long long>(times) * gift.amount, StoredRanges::Count));
      break;
    }
    default:
      spdlog::info("dont have gift");
      break;
  }
}

std::shared_ptr<SkinHero> Extension::GetSkinHeroByType(Gift::Type type) {
  for (auto& hero : engine::Resources::LoadAll<SkinHero>("SkinHeros")) {
    if (hero->heroType == type) return hero;
  }
  return nullptr;
}

std::string Extension::CovertLvStr(int n) {
  if (n < 10) return "00" + std::to_string(n);
  if (n < 100) return "0" + std::to_string(n);
  if (n < 1000) return std::to_string(n);
  return "";
}

std::string Extension::GetSkin(int skin) {
  if (skin >= 1 && skin <= 8) return "skin" + std::to_string(skin + 1);
  return "skin1";
}

std::string Extension::GetTimeToMMSS(std::chrono::seconds span) {
  const long long total = span.count();
  return Padded(total / 60 % 60) + ":" + Padded(total % 60);
}

std::string Extension::GetTimeToHHMMSS(std::chrono::seconds span) {
  const long long total = span.count();
  // 90000 seconds are 25 hours, and 25 % 24 leaves 1, so the text is "01:00:00".
  return Padded(total / 3600 % 24) + ":" + Padded(total / 60 % 60) + ":" + Padded(total % 60);
}

bool Extension::TouchStone(const engine::GameObject& other) {
  return other.CompareTag("Stone");
}

}  // namespace zorvik
