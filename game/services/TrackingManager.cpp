#include "services/TrackingManager.h"

#include <spdlog/spdlog.h>

namespace zorvik {
namespace {

TrackingManager* instance = nullptr;

}  // namespace

TrackingManager::TrackingManager() {
  if (!instance) instance = this;
}

TrackingManager::~TrackingManager() {
  if (instance == this) instance = nullptr;
}

TrackingManager* TrackingManager::Instance() {
  return instance;
}

void TrackingManager::LogWith(std::string_view eventName, std::string_view parameterName,
                              std::string_view value) {
  Record(eventName, parameterName, std::string(value));
}

void TrackingManager::LogWith(std::string_view eventName, std::string_view parameterName,
                              int value) {
  Record(eventName, parameterName, std::to_string(value));
}

void TrackingManager::Record(std::string_view eventName, std::string_view parameterName,
                             std::string value) {
  spdlog::debug("analytics: {} {}={}", eventName, parameterName, value);
  _events.push_back({std::string(eventName), std::string(parameterName), std::move(value)});
}

}  // namespace zorvik
