#pragma once
// An empty world with skeletons read from a given assets folder and no cached skeleton data,
// put back as it was afterwards; shared by the skeleton tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/skeleton/SkeletonData.h"

namespace testsupport {

class SkeletonFixture : public ::testing::Test {
 protected:
  explicit SkeletonFixture(std::filesystem::path root = ZORVIK_TEST_ASSETS)
      : root_(std::move(root)) {}

  void SetUp() override {
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(root_);
    engine::SkeletonData::ClearCache();
    engine::World::Instance().Reset();
  }
  void TearDown() override {
    engine::World::Instance().Reset();
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(savedRoot_);
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path savedRoot_;
};

}  // namespace testsupport
