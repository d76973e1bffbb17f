// The run loop that every driver steps: its frame rate, its clock and its outcome latch.
#include <gtest/gtest.h>

#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Time.h"
#include "engine/input/Pointer.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

class RunLoopTest : public testsupport::LevelFixture {};

TEST_F(RunLoopTest, FramesFollowTheTargetRateAndInputTimesStayInSeconds) {
  LoadScene("MainMenu");
  // A tap planned at 1.5 s: after one second at 60 the rate turns to 200, so it lands 100
  // frames after the switch.
  InputAction tap;
  tap.kind = InputAction::Kind::Tap;
  tap.seconds = 1.5;
  Loop().Input().Add(tap);

  RunFrames(60);
  EXPECT_DOUBLE_EQ(Loop().Seconds(), 1.0);
  EXPECT_DOUBLE_EQ(engine::Time::FixedDeltaTime(), 1.0 / 60);

  engine::Time::SetTargetFrameRate(200);
  std::int64_t pressedOn = -1;
  while (Loop().Seconds() < 2.0 - 1e-9) {
    RunFrames(1);
    if (engine::Input::Instance().ButtonDown()) pressedOn = Frame() - 1;
  }
  EXPECT_EQ(Frame(), 260);
  EXPECT_EQ(pressedOn, 160);
  EXPECT_DOUBLE_EQ(engine::Time::FixedDeltaTime(), 1.0 / 200) << "one physics step a frame";
  EXPECT_NEAR(engine::Time::Now(), 2.0, 1e-9);
}

TEST_F(RunLoopTest, TheFirstWinOrLoseOfASceneIsKeptAndANewSceneStartsAfresh) {
  StartNormalLevel(0);
  EXPECT_EQ(Loop().Latch().State(), StateGame::Begin);
  EXPECT_FALSE(Outcome());
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(GameStateMessage{StateGame::Pause});
  EXPECT_EQ(Loop().Latch().State(), StateGame::Pause);
  broker.Publish(GameStateMessage{StateGame::Lose});
  broker.Publish(GameStateMessage{StateGame::Win});
  broker.Publish(GameStateMessage{StateGame::Begin});
  EXPECT_EQ(Outcome(), StateGame::Lose);
  EXPECT_EQ(Loop().Latch().State(), StateGame::Lose);

  LoadScene("MainMenu");
  RunFrames(1);
  EXPECT_FALSE(Outcome());
  EXPECT_FALSE(Loop().Latch().State());

  // Back in a level, which announces its Begin on its first frame.
  LoadScene("PlayGame");
  RunFrames(1);
  EXPECT_EQ(Loop().Latch().State(), StateGame::Begin);
  EXPECT_FALSE(Outcome());
}

}  // namespace
}  // namespace zorvik
