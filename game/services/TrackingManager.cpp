/*
 * Records analytics events twice, in memory for DumpEvents and in EventLog for the file, and
 * starts the analytics and attribution services. The two LogWith overloads that do the work differ
 * in how the value is kept: a number is stored as text with a numeric mark, which DumpEvents uses
 * to turn it back. TrackingManager and AnalyticsStarter each keep a single live instance in a
 * file-level pointer set by Awake.
 */
#include "services/TrackingManager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/World.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/LocalSdks.h"

namespace zorvik {
namespace {

TrackingManager* gTracking = nullptr;
AnalyticsStarter* gStarter = nullptr;

// Whole amounts read as integers ("50"), others in their shortest form ("2.5").
std::string ShortestDecimal(double value) {
  // The bound keeps the cast within the range of long long and also turns infinity away, while NaN
  // fails the equality. So 50.0 gives "50" and 2.5 goes through the JSON writer as "2.5".
  if (std::nearbyint(value) == value && std::abs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return nlohmann::json(value).dump();
}

void ReportStatus(int status) {
  if (status != LocalAnalytics::kAvailable) {
    spdlog::error("analytics: the dependency check reported status {}", status);
  }
}

}  // namespace

TrackingManager* TrackingManager::Instance() {
  return gTracking;
}

void TrackingManager::Awake() {
  // A duplicate returns before it subscribes to scene changes, so one change does not flush the
  // log once per copy.
  if (gTracking && gTracking != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  gTracking = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
  Disposables() += engine::World::Instance().OnSceneChange(
      [](const std::string&) { EventLog::Instance().Flush(); });
}

void TrackingManager::Start() {
  LocalAnalytics::CheckDependencies(ReportStatus);
}

void TrackingManager::OnDestroy() {
  // A duplicate being removed also lands here and must not clear the live service's pointer.
  if (gTracking != this) return;
  gTracking = nullptr;
  EventLog::Instance().Flush();
}

void TrackingManager::OnApplicationPause(bool paused) {
  if (paused) EventLog::Instance().Flush();
}

void TrackingManager::OnApplicationQuit() {
  EventLog::Instance().Flush();
}

void TrackingManager::LogWith(std::string_view eventName, std::string_view parameterName,
                              std::string_view parameterValue) {
  spdlog::debug("analytics: {} {}={}", eventName, parameterName, parameterValue);
  _events.push_back(
      {std::string(eventName), std::string(parameterName), std::string(parameterValue), false});
  EventLog::Instance().AppendText(eventName, parameterName, parameterValue);
}

void TrackingManager::LogWith(std::string_view eventName, std::string_view parameterName,
                              double parameterValue) {
  std::string text = ShortestDecimal(parameterValue);
  // Logged before `text` is moved into the event below, which leaves it unspecified.
  spdlog::debug("analytics: {} {}={}", eventName, parameterName, text);
  _events.push_back({std::string(eventName), std::string(parameterName), std::move(text), true});
  EventLog::Instance().AppendNumber(eventName, parameterName, parameterValue);
}

nlohmann::json DumpEvents() {
  nlohmann::json events = nlohmann::json::array();
  const auto* tracking = TrackingManager::Instance();
  if (!tracking) return events;
  for (const auto& e : tracking->Events()) {
    nlohmann::json value = e.value;
    // The stored text "50" becomes the number 50 again. The `false` turns parse exceptions off, so
    // malformed text would give a discarded value instead of a throw.
    if (e.numeric) value = nlohmann::json::parse(e.value, nullptr, false);
    events.push_back({e.event, e.parameter, value});
  }
  return events;
}

AnalyticsStarter* AnalyticsStarter::Instance() {
  return gStarter;
}

void AnalyticsStarter::Awake() {
  if (gStarter && gStarter != this) {
    engine::Destroy(gameObject());
    return;
  }
  gStarter = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
  LocalAnalytics::CheckDependencies([](int status) {
    // The default instance is requested only once the check reports the dependencies available;
    // other statuses are just logged.
    if (status == LocalAnalytics::kAvailable) {
      LocalAnalytics::DefaultInstance();
    } else {
      ReportStatus(status);
    }
  });
}

void AnalyticsStarter::OnDestroy() {
  if (gStarter == this) gStarter = nullptr;
}

void AttributionStarter::Start() {
  LocalAttribution::Connect(DeploymentSettings::Current().attributionKey);
}

void AttributionStarter::OnApplicationPause(bool paused) {
  if (!paused) LocalAttribution::Connect(DeploymentSettings::Current().attributionKey);
}

}  // namespace zorvik
