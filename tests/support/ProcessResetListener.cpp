// Every test of the binary starts and ends with the process state of a new run, whatever its
// fixture does: the one reset start-up uses, run before the fixture is made and after it is gone.

#include <gtest/gtest.h>

#include "app/ProcessReset.h"
#include "engine/Resources.h"
#include "support/GameFixture.h"

namespace testsupport {
namespace {

class ProcessResetListener final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override { Reset(); }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override { Reset(); }

  static void Reset() {
    zorvik::ResetProcessState();
    engine::Resources::SetRoot(RealAssetsDir());
  }
};

// gtest owns the listener once appended.
[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessResetListener());
  return true;
}();

}  // namespace
}  // namespace testsupport
