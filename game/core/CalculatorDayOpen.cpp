/*
 * Compares the clock with a stored local time and adds to a persistent counter when a full day has
 * passed.
 */
#include "core/CalculatorDayOpen.h"

#include <chrono>
#include <string>

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/StoredRange.h"
#include "engine/Clock.h"
#include "engine/SettingsStore.h"

namespace zorvik {

CalculatorDayOpen::CalculatorDayOpen() {
  SetCurrentDayOpen();
}

void CalculatorDayOpen::SetCurrentDayOpen() {
  auto& store = engine::SettingsStore::Current();
  const auto now = engine::Clock::Now();
  const std::string stored = store.GetString(DataParam::DayOpen, "");
  // The first run only sets the starting time and leaves the count alone.
  if (stored.empty()) {
    store.SetString(DataParam::DayOpen, engine::FormatLocalTime(now));
    return;
  }
  const auto last = engine::ParseLocalTime(stored);
  if (!last) {
    spdlog::warn("DayOpen \"{}\" is not a time; day counter left unchanged", stored);
    return;
  }
  // Returning here keeps the old time: after a counted start at 20:00, one at 19:00 next day
  // changes nothing, while one at 21:00 counts and becomes the new base.
  if (now - *last < std::chrono::hours(24)) return;
  store.SetString(DataParam::DayOpen, engine::FormatLocalTime(now));
  store.SetInt(DataParam::CountDayOpen,
               SaturatingAdd(ReadStoredInt(DataParam::CountDayOpen, 0, StoredRanges::Count), 1,
                             StoredRanges::Count));
}

}  // namespace zorvik
