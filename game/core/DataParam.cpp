/*
 * Builds the level threshold tables, mostly from arithmetic series, and resets the shared
 * counters. The vectors are filled during static initialisation, so static initialisers in other
 * source files must not rely on them.
 */
#include "core/DataParam.h"

namespace zorvik {
namespace {

std::vector<int> Steps(int first, int step, int count) {
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) values.push_back(first + step * k);
  return values;
}

}  // namespace

// The last argument is a count, not a limit: this runs 37, 52, 67 up to 37 + 15 * 35 = 562.
const std::vector<int> DataParam::LEVEL_GET_A_GIFT_MODE_NORMAL = Steps(37, 15, 36);
// Not a plain series: the step between 269 and 289 is 20.
const std::vector<int> DataParam::LEVEL_UNLOCK_TREASURE_MODE_FROM_NORMAL = {
    29, 59, 89, 119, 149, 179, 209, 239, 269, 289, 319, 349, 379, 409};
const std::vector<int> DataParam::lvTreasureComplete = Steps(4, 5, 14);
const std::vector<int> DataParam::LEVEL_UNLOCK_MODE_3_FROM_NORMAL = Steps(44, 30, 13);
const std::vector<int> DataParam::lvMode3Complete = Steps(4, 5, 14);
const std::vector<int> DataParam::LEVEL_UNLOCK_MODE_5_FROM_NORMAL = Steps(51, 30, 15);
const std::vector<int> DataParam::lvMode5Complete = Steps(4, 5, 15);

void DataParam::ResetForTesting() {
  tutorial = 0;
  rate = 0;
  remove_ads = 0;
  CountBackMenu = 0;
}

}  // namespace zorvik
