#include "rewards/DesignReward.h"

#include <algorithm>

namespace zorvik {

DesignReward::DesignReward(PlayMode mode) {
  const int last = InfoOf(mode).lastLevel;
  _rewardFinish.reserve(static_cast<std::size_t>(last) + 1);
  for (int level = 0; level <= last; ++level) {
    _rewardFinish.push_back({CoinsFor(mode, level), IqFor(level)});
  }
}

const DesignReward& DesignReward::Of(PlayMode mode) {
  static const std::vector<DesignReward> tables = [] {
    std::vector<DesignReward> all;
    for (const auto& info : AllPlayModes()) all.push_back(DesignReward(info.mode));
    return all;
  }();
  const auto& modes = AllPlayModes();
  const auto at = std::find_if(modes.begin(), modes.end(),
                               [mode](const PlayModeInfo& info) { return info.mode == mode; });
  return tables[static_cast<std::size_t>(at - modes.begin())];
}

const DesignReward::Info& DesignReward::At(int level) const {
  const int last = static_cast<int>(_rewardFinish.size()) - 1;
  return _rewardFinish[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

int DesignReward::CoinsFor(PlayMode mode, int level) {
  // Normal levels start at 10 coins and pay 5 more every 10 levels; the extra modes' levels are
  // fewer and longer, so they start at 20 and grow by 5 every 5 levels.
  if (mode == PlayMode::Normal) return 10 + 5 * (level / 10);
  return 20 + 5 * (level / 5);
}

float DesignReward::IqFor(int level) {
  return 100.0f + 0.5f * static_cast<float>(level);
}

}  // namespace zorvik
