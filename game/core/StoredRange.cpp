/*
 * Clamps stored numbers and sums to an inclusive range whose min must not exceed its max.
 */
#include "core/StoredRange.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/SettingsStore.h"

namespace zorvik {

int Clamped(long long value, StoredRange range) {
  return static_cast<int>(std::clamp<long long>(value, range.min, range.max));
}

int ReadStoredInt(std::string_view key, int defaultValue, StoredRange range) {
  const int stored = engine::SettingsStore::Current().GetInt(key, defaultValue);
  // The store keeps the bad number, so the warning repeats on later reads until something
  // overwrites it.
  const int value = Clamped(stored, range);
  if (value != stored) {
    spdlog::warn("Setting \"{}\" holds {}, outside {} to {}; using {}", key, stored, range.min,
                 range.max, value);
  }
  return value;
}

// Adding 50 to 999,999,990 in the Coin range gives 1,000,000,000.
int SaturatingAdd(int value, long long change, StoredRange range) {
  // Both fit in 32 bits, so their sum cannot overflow 64.
  const long long clampedChange = std::clamp<long long>(change, -(1LL << 40), 1LL << 40);
  return Clamped(static_cast<long long>(value) + clampedChange, range);
}

}  // namespace zorvik
