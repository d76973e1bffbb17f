#pragma once
// The analytics facade every screen and reward calls. An event has a name and exactly one
// parameter (a text or a number). For now events are kept in memory, where tests read them, and
// written to the debug log; the analytics SDK plugs in behind LogWith later.
//
// Callers read Instance() and skip the call while it is null: the game runs the same with no
// analytics service at all.

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class TrackingManager {
 public:
  struct Event {
    std::string event;
    std::string parameter;
    std::string value;  // a number is kept in decimal

    bool operator==(const Event& other) const = default;
  };

  // The first one created becomes the instance; a later one stays a silent copy.
  TrackingManager();
  ~TrackingManager();
  TrackingManager(const TrackingManager&) = delete;
  TrackingManager& operator=(const TrackingManager&) = delete;

  // The live service, or nullptr.
  static TrackingManager* Instance();

  void LogWith(std::string_view eventName, std::string_view parameterName, std::string_view value);
  void LogWith(std::string_view eventName, std::string_view parameterName, int value);

  const std::vector<Event>& Events() const { return _events; }
  void ClearEvents() { _events.clear(); }

 private:
  void Record(std::string_view eventName, std::string_view parameterName, std::string value);

  std::vector<Event> _events;
};

}  // namespace zorvik
