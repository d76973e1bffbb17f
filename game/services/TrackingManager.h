#pragma once
// The analytics facade every screen and reward calls. An event has a name and exactly one
// parameter, a text or a number. Events go to the local analytics' events file (EventLog), which
// this service flushes at every scene change, pause and quit, and are kept in order for the run
// (Events(), the --dump-events list and tests).
//
// Callers read Instance() and skip the call while it is null: the game runs the same with no
// analytics service at all. The first one created survives scene loads; a copy brought in by a
// later scene removes itself at once. AnalyticsStarter brings the analytics service up and
// AttributionStarter connects attribution, on start and on every return from the background.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace zorvik {

class TrackingManager : public engine::Component {
 public:
  struct Event {
    std::string event;
    std::string parameter;
    std::string value;  // a number in its shortest decimal form ("50", "2.5")
    bool numeric = false;

    // Events read alike whether their value was sent as text or as a number.
    bool operator==(const Event& other) const {
      return event == other.event && parameter == other.parameter && value == other.value;
    }
  };

  // The live service, or nullptr.
  static TrackingManager* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void LogWith(std::string_view eventName, std::string_view parameterName,
               std::string_view parameterValue);
  void LogWith(std::string_view eventName, std::string_view parameterName,
               const char* parameterValue) {
    LogWith(eventName, parameterName, std::string_view(parameterValue));
  }
  void LogWith(std::string_view eventName, std::string_view parameterName,
               const std::string& parameterValue) {
    LogWith(eventName, parameterName, std::string_view(parameterValue));
  }
  void LogWith(std::string_view eventName, std::string_view parameterName, double parameterValue);

  // This run's events, in order.
  const std::vector<Event>& Events() const { return _events; }
  void ClearEvents() { _events.clear(); }

 private:
  std::vector<Event> _events;
};

// The events of the run as [event, param, value] lists (a number stays a number); empty without
// the service. The --dump-events part of the result line.
nlohmann::json DumpEvents();

class AnalyticsStarter : public engine::Component {
 public:
  static AnalyticsStarter* Instance();
  void Awake() override;
  void OnDestroy() override;
};

class AttributionStarter : public engine::Component {
 public:
  void Start() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace zorvik
