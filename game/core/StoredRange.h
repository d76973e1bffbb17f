#pragma once
// The valid range of every stored integer, and reading and adding within it. A settings file is
// the player's to edit, so a stored number may hold anything a 32-bit integer can; each is brought
// into its range when read (logged), and arithmetic on coins, hearts and counts saturates at the
// ends of the range instead of wrapping. The ranges are listed beside the settings-key table in
// the README. Used by GameData, the mode records, the heart countdown, hero pieces and gifts.

#include <string_view>

namespace zorvik {

// An inclusive range of stored values.
struct StoredRange {
  int min;
  int max;
};

namespace StoredRanges {
// "counthealth": -1 (spent below nothing on a loss) up to the 999 of unlimited hearts.
inline constexpr StoredRange Heart{-1, 999};
// "timeheart": seconds left until the next heart.
inline constexpr StoredRange HeartCountdown{0, 900};
// "gold".
inline constexpr StoredRange Coin{0, 1'000'000'000};
// "currentlevel", "HighestLvNormal" and the extra modes' unlock levels (normal levels 0-724).
inline constexpr StoredRange NormalLevel{0, 724};
// Levels of the treasure and princess escape modes.
inline constexpr StoredRange TreasureLevel{0, 69};
// Levels of the bomb-and-gold mode.
inline constexpr StoredRange BombLevel{0, 74};
// Levels of the line-drawing mode.
inline constexpr StoredRange LineDrawingLevel{0, 119};
// Counters that only grow: hero pieces, free spins, days the game was opened.
inline constexpr StoredRange Count{0, 1'000'000'000};
// "tutorial": steps done on the first level.
inline constexpr StoredRange Tutorial{0, 2};
// "rate" and "removeads", kept as integers: 1 for yes.
inline constexpr StoredRange Flag{0, 1};
}  // namespace StoredRanges

// `value` brought into `range`.
int Clamped(long long value, StoredRange range);
// The stored integer under `key` (`defaultValue` when absent), brought into `range`; a value out
// of range is logged with its key.
int ReadStoredInt(std::string_view key, int defaultValue, StoredRange range);
// `value` + `change`, saturating at the ends of `range` (never wraps).
int SaturatingAdd(int value, long long change, StoredRange range);

}  // namespace zorvik
