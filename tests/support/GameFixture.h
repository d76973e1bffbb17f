#pragma once
// The state of a new process for game-state tests: an empty world and scheduler, a fresh
// in-memory settings store, no GameData yet, DataParam counters at their start values, the real
// hero assets, and a clock that stands still at 2026-12-23T09:00:00. Also small helpers to record
// broker messages and debug-log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>

#include "core/GameData.h"
#include "engine/Clock.h"
#include "engine/MessageBroker.h"
#include "engine/SettingsStore.h"
#include "services/TrackingManager.h"

namespace testsupport {

// The assets folder of the source tree (the engine's default resource root).
std::filesystem::path RealAssetsDir();

// Collects what the default logger writes while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return stream_.str(); }
  bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
};

// Every message of type M published while it lives.
template <typename M>
class Received {
 public:
  Received()
      : subscription_(engine::MessageBroker::Default().Receive<M>(
            [this](const M& message) { messages_.push_back(message); })) {}

  std::size_t Count() const { return messages_.size(); }
  const std::vector<M>& All() const { return messages_; }
  const M& Last() const { return messages_.back(); }

 private:
  std::vector<M> messages_;
  engine::Disposable subscription_;
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::SettingsStore& Store() { return *store_; }
  zorvik::GameData& Data() { return zorvik::GameData::Instance(); }
  // The analytics service: the running one, else one started now.
  zorvik::TrackingManager& Tracking();
  // Drops GameData so the next Data() builds it again from the store, as in a new run.
  void Restart() { zorvik::GameData::ResetForTesting(); }

  engine::FakeClock clock_;

 private:
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace testsupport
