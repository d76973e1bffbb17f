/*
 * Lists the reward names in the order of the Gift::Type values, so index 5 gives "Free_Spin".
 */
#include "core/Gift.h"

namespace zorvik {

const std::vector<std::string_view>& GiftTypeNames() {
  static const std::vector<std::string_view> names = {
      "Coin",      "Heart", "Piece_Hero_1", "Piece_Hero_2",   "Piece_Hero_3",
      "Free_Spin", "Hero",  "Remove_Ads",   "Unlimited_Heart"};
  return names;
}

}  // namespace zorvik
