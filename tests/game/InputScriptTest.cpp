#include <gtest/gtest.h>

#include "app/InputPlayer.h"
#include "app/InputScript.h"
#include "engine/input/Pointer.h"

namespace zorvik {
namespace {

TEST(InputScriptTest, ParsesEveryActionInTimeOrder) {
  const auto parsed = ParseInputScript(
      "# a replay\n"
      "2.0 swipe 1 2 3.5 -4 0.25\n"
      "1.0 pull Pin1   # first pin\n"
      "\n"
      "1.5 tap -2 7.25\n"
      "1.0 press BtnHome\n",
      "replay.txt");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.actions.size(), 4u);
  EXPECT_EQ(parsed.actions[0].kind, InputAction::Kind::Pull);
  EXPECT_EQ(parsed.actions[0].name, "Pin1");
  EXPECT_DOUBLE_EQ(parsed.actions[0].seconds, 1.0);
  EXPECT_EQ(parsed.actions[1].kind, InputAction::Kind::Press);  // same time keeps file order
  EXPECT_DOUBLE_EQ(parsed.actions[2].seconds, 1.5);
  EXPECT_EQ(parsed.actions[2].from, (engine::Vec2{-2, 7.25f}));
  EXPECT_EQ(parsed.actions[3].kind, InputAction::Kind::Swipe);
  EXPECT_EQ(parsed.actions[3].to, (engine::Vec2{3.5f, -4}));
  EXPECT_DOUBLE_EQ(parsed.actions[3].duration, 0.25);
}

TEST(InputScriptTest, BadLinesNameTheirLineNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.0 pull\n", "f:1:"},
      {"# ok\n1.0 pull A B\n", "f:2:"},
      {"x pull Pin1\n", "f:1:"},
      {"-1 pull Pin1\n", "f:1:"},
      {"1.0 tap 1\n", "f:1:"},
      {"1.0 tap 1 y\n", "f:1:"},
      {"1.0 swipe 0 0 1 1\n", "f:1:"},
      {"1.0 swipe 0 0 1 1 -1\n", "f:1:"},
      {"\n\n1.0 jump\n", "f:3:"},
      {"1.0\n", "f:1:"},
      {"1.0x tap 0 0\n", "f:1:"},
      // Times and durations that are not finite, or too large to be a number at all.
      {"nan tap 0 0\n", "f:1:"},
      {"inf tap 0 0\n", "f:1:"},
      {"1e400 tap 0 0\n", "f:1:"},
      {"1.0 swipe 0 0 1 1 nan\n", "f:1:"},
      {"1.0 swipe 0 0 1 1 inf\n", "f:1:"},
  };
  for (const auto& [text, prefix] : cases) {
    const auto parsed = ParseInputScript(text, "f");
    EXPECT_EQ(parsed.error.rfind(prefix, 0), 0u) << text << " -> " << parsed.error;
    EXPECT_TRUE(parsed.actions.empty());
  }
}

// What the pointer reported, frame by frame, while a player played a script at one rate. No
// camera: world points are screen pixels.
struct Played {
  std::vector<std::int64_t> presses;
  std::vector<std::int64_t> releases;
  int moves = 0;
};

Played Play(const std::string& script, int framesPerSecond, std::int64_t frames) {
  const auto parsed = ParseInputScript(script, "f");
  EXPECT_EQ(parsed.error, "");
  engine::Pointer& pointer = engine::Input::Instance();
  pointer.Reset();
  InputPlayer player(parsed.actions);
  Played played;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    player.BeforeFrame(static_cast<double>(frame) / framesPerSecond, framesPerSecond);
    pointer.BeginFrame();
    if (pointer.ButtonDown()) played.presses.push_back(frame);
    if (pointer.ButtonUp()) played.releases.push_back(frame);
    if (pointer.Button() && !pointer.ButtonDown()) played.moves += 1;
  }
  pointer.Reset();
  return played;
}

TEST(InputPlayerTest, TimesBecomeTheNearestFrameAtTheRateOfTheRun) {
  struct Case {
    const char* script;
    int framesPerSecond;
    std::int64_t pressFrame;
  };
  const std::vector<Case> cases = {
      {"0.008 tap 0 0", 60, 0},  {"0.0084 tap 0 0", 60, 1},  {"0.5 tap 0 0", 60, 30},
      {"0.5 tap 0 0", 200, 100}, {"0.0024 tap 0 0", 200, 0}, {"0.0026 tap 0 0", 200, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " at " + std::to_string(c.framesPerSecond));
    const Played played = Play(c.script, c.framesPerSecond, c.pressFrame + 3);
    EXPECT_EQ(played.presses, std::vector<std::int64_t>{c.pressFrame});
    EXPECT_EQ(played.releases, std::vector<std::int64_t>{c.pressFrame + 1});
  }
}

TEST(InputPlayerTest, ASwipeLastsItsDurationAtEitherRate) {
  // A quarter second: 15 frames at 60, 50 at 200, with a move on every frame between.
  for (const auto& [rate, frames] : {std::pair{60, 15}, std::pair{200, 50}}) {
    SCOPED_TRACE(rate);
    const Played played = Play("0 swipe 0 0 100 0 0.25", rate, frames + 5);
    EXPECT_EQ(played.presses, std::vector<std::int64_t>{0});
    EXPECT_EQ(played.releases, std::vector<std::int64_t>{frames});
    EXPECT_EQ(played.moves, frames - 1);
  }
}

TEST(InputPlayerTest, FarTimesAreNeverReachedAndAnEndlessSwipePlaysOnUntilTheRunEnds) {
  // Nothing is built up front: a swipe of 1e300 s costs one gesture, and a press at 1e300 s
  // waits for ever instead of wrapping round to frame 0.
  const Played played = Play("0 swipe 0 0 100 0 1e300\n1e300 tap 5 5\n1e17 tap 5 5\n", 60, 600);
  EXPECT_EQ(played.presses, std::vector<std::int64_t>{0});
  EXPECT_TRUE(played.releases.empty());
  EXPECT_EQ(played.moves, 599);
}

}  // namespace
}  // namespace zorvik
