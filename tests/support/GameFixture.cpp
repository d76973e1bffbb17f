#include "support/GameFixture.h"

#include <spdlog/spdlog.h>

#include "core/CoreTypes.h"
#include "core/DataParam.h"
#include "core/Mode4.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/World.h"

namespace testsupport {

std::filesystem::path RealAssetsDir() {
  return std::filesystem::path(ZORVIK_TEST_ASSETS).parent_path().parent_path() / "assets";
}

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(stream_)) {
  sink_->set_pattern("[%l] %v");
  spdlog::default_logger()->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = spdlog::default_logger()->sinks();
  std::erase(sinks, sink_);
}

void GameFixture::SetUp() {
  zorvik::GameData::ResetForTesting();
  engine::World::Instance().Reset();
  engine::Scheduler::Instance().Clear();
  // Each test draws the same numbers whatever ran before it.
  engine::Random::SeedAll(engine::Random::kDefaultSeed);
  store_ = engine::SettingsStore::InMemory();
  engine::SettingsStore::SetCurrent(store_.get());
  zorvik::DataParam::ResetForTesting();
  zorvik::Mode4::OpenSelectMap = false;
  zorvik::RegisterCoreTypes();
  engine::Resources::SetRoot(RealAssetsDir());
  // Cached hero assets keep reactive state from earlier tests.
  engine::Resources::ClearCache();
}

void GameFixture::TearDown() {
  zorvik::GameData::ResetForTesting();
  engine::World::Instance().Reset();
  tracking_.reset();
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(RealAssetsDir());
  engine::SettingsStore::SetCurrent(nullptr);
}

zorvik::TrackingManager& GameFixture::Tracking() {
  if (!tracking_) tracking_ = std::make_unique<zorvik::TrackingManager>();
  return *tracking_;
}

}  // namespace testsupport
