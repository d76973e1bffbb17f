#pragma once
// The reward record handed between the gift calendar, the lucky wheel, the video and offline
// gifts, the top-ups and the received-item popup. Granted through Extension::AddGiftData.

#include <string_view>
#include <vector>

namespace zorvik {

struct Gift {
  enum class Type {
    Coin = 0,
    Heart = 1,
    Piece_Hero_1 = 2,
    Piece_Hero_2 = 3,
    Piece_Hero_3 = 4,
    Free_Spin = 5,
    Hero = 6,
    Remove_Ads = 7,
    Unlimited_Heart = 8
  };

  Gift() = default;
  Gift(const Gift& other) = default;
  Gift& operator=(const Gift& other) = default;
  Gift(int giftAmount, Type giftType) : amount(giftAmount), type(giftType) {}

  bool operator==(const Gift& other) const = default;

  int amount = 0;
  Type type = Type::Coin;
};

// Type names by value, as authored in asset files ("Piece_Hero_1").
const std::vector<std::string_view>& GiftTypeNames();

}  // namespace zorvik
