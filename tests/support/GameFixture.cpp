/*
 * Gives game-state tests a clean process and lets them read the log. SetUp resets first and only
 * then installs the in-memory store, registers the core types and sets the asset root, since a
 * later reset could undo them.
 */
#include "support/GameFixture.h"

#include <spdlog/spdlog.h>

#include "app/ProcessReset.h"
#include "core/CoreTypes.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace testsupport {

std::filesystem::path RealAssetsDir() {
  // Two levels up from tests/assets is the source root.
  return std::filesystem::path(ZORVIK_TEST_ASSETS).parent_path().parent_path() / "assets";
}

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(stream_)) {
  sink_->set_pattern("[%l] %v");
  spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  // Removes only this capture's sink; it must go before the stream it writes to does.
  std::erase(sinks, sink_);
}

void GameFixture::SetUp() {
  // Every test also starts and ends with this reset (ProcessResetListener.cpp); done again here
  // for what a fixture constructor might have touched.
  zorvik::ResetProcessState();
  store_ = engine::SettingsStore::InMemory();
  engine::SettingsStore::SetCurrent(store_.get());
  zorvik::RegisterCoreTypes();
  engine::Resources::SetRoot(RealAssetsDir());
}

void GameFixture::TearDown() {
  // Runs while store_ is still alive, because the engine was handed only a raw pointer to it.
  zorvik::ResetProcessState();
  engine::Resources::SetRoot(RealAssetsDir());
}

zorvik::TrackingManager& GameFixture::Tracking() {
  if (!zorvik::TrackingManager::Instance()) {
    engine::World::Instance()
        .ActiveScene()
        .CreateObject("TrackingManager")
        .AddComponent<zorvik::TrackingManager>();
  }
  return *zorvik::TrackingManager::Instance();
}

}  // namespace testsupport
