#pragma once
// Counts the days on which the game was opened ("CountDayOpen"): a start at least 24 hours after
// the last counted one adds a day. The main menu builds one per process; the level controller
// reads the count for its end-of-content analytics event.

namespace zorvik {

class CalculatorDayOpen {
 public:
  // Runs SetCurrentDayOpen().
  CalculatorDayOpen();

  void SetCurrentDayOpen();
};

}  // namespace zorvik
