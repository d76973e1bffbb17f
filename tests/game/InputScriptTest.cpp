#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace zorvik {
namespace {

TEST(InputScriptTest, ParsesEveryActionInFrameOrder) {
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
  EXPECT_EQ(parsed.actions[0].frame, 60);
  EXPECT_EQ(parsed.actions[1].kind, InputAction::Kind::Press);  // same frame keeps file order
  EXPECT_EQ(parsed.actions[2].frame, 90);
  EXPECT_EQ(parsed.actions[2].from, (engine::Vec2{-2, 7.25f}));
  EXPECT_EQ(parsed.actions[3].kind, InputAction::Kind::Swipe);
  EXPECT_EQ(parsed.actions[3].to, (engine::Vec2{3.5f, -4}));
  EXPECT_DOUBLE_EQ(parsed.actions[3].duration, 0.25);
}

TEST(InputScriptTest, FramesAreRoundedFromSeconds) {
  const auto parsed = ParseInputScript("0.008 tap 0 0\n0.0084 tap 0 0\n0.5 tap 0 0\n", "f");
  ASSERT_EQ(parsed.actions.size(), 3u);
  EXPECT_EQ(parsed.actions[0].frame, 0);
  EXPECT_EQ(parsed.actions[1].frame, 1);
  EXPECT_EQ(parsed.actions[2].frame, 30);
}

TEST(InputScriptTest, BadLinesNameTheirLineNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.0 pull\n", "f:1:"},          {"# ok\n1.0 pull A B\n", "f:2:"},
      {"x pull Pin1\n", "f:1:"},       {"-1 pull Pin1\n", "f:1:"},
      {"1.0 tap 1\n", "f:1:"},         {"1.0 tap 1 y\n", "f:1:"},
      {"1.0 swipe 0 0 1 1\n", "f:1:"}, {"1.0 swipe 0 0 1 1 -1\n", "f:1:"},
      {"\n\n1.0 jump\n", "f:3:"},      {"1.0\n", "f:1:"},
      {"1.0x tap 0 0\n", "f:1:"},
  };
  for (const auto& [text, prefix] : cases) {
    const auto parsed = ParseInputScript(text, "f");
    EXPECT_EQ(parsed.error.rfind(prefix, 0), 0u) << text << " -> " << parsed.error;
    EXPECT_TRUE(parsed.actions.empty());
  }
}

}  // namespace
}  // namespace zorvik
