// The rating prompt in the level scene: its states as stars are picked, the final answers that
// switch it off for good, the store page (written, never opened, headless) and the feedback that
// goes to the social stand-in.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/DataParam.h"
#include "core/SaveData.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "services/EventLog.h"
#include "services/RatingManager.h"
#include "services/TrackingManager.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

// Drives the rating prompt through its own buttons inside a running first level and checks three
// results: which parts are shown, the stored "rate" value, and the events that were logged. Setup
// sends the event log to a temporary directory before the level starts, so each test can read back
// what its presses wrote. A stored "rate" of 1 keeps Show from opening the prompt, so a test that
// needs it open again must have 0 there.
class RatingTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    EventLog::Instance().Open(dir_.Path());
    Tracking();
    StartNormalLevel(0);
    ASSERT_NE(RatingManager::Instance(), nullptr);
  }
  // The log is closed only after the level is torn down, and before dir_, a member, is destroyed
  // along with the fixture.
  void TearDown() override {
    LevelFixture::TearDown();
    EventLog::Instance().Close();
  }

  RatingManager& Prompt() { return *RatingManager::Instance(); }
  engine::GameObject& Part(const std::string& path) {
    engine::GameObject* part = Prompt().gameObject().Find("Panel/" + path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  // Reads the part's own active flag, not its parents', so a part can count as shown inside a
  // closed prompt. Tests check the prompt object separately for that reason.
  bool Shown(const std::string& path) { return Part(path).ActiveSelf(); }
  // Click must report success. A failed assertion here leaves only this helper, and the calling
  // test goes on.
  void Press(const std::string& path) {
    ASSERT_TRUE(Part(path).GetComponent<engine::Button>()->Click()) << path;
  }
  std::string Line() { return Part("Line").GetComponent<engine::Text>()->GetText(); }
  // Flushes first so that events still buffered reach the file. A file that cannot be opened reads
  // as an empty string.
  std::string EventsFile() {
    EventLog::Instance().Flush();
    std::ifstream in(dir_ / "events.jsonl");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testsupport::TempDir dir_{"zorvik-rating"};
};

TEST_F(RatingTest, StarsSwitchBetweenTheLowerAndTheFiveStarStates) {
  EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
  Prompt().Show();
  ASSERT_TRUE(Prompt().gameObject().ActiveSelf());
  EXPECT_TRUE(Shown("ZeroStar"));
  EXPECT_EQ(Line(), "How would you like The Zorvik.");

  Press("Stars/Star3");
  EXPECT_TRUE(Shown("SmallFiveStar"));
  EXPECT_FALSE(Shown("ZeroStar"));
  EXPECT_EQ(Line(), "That's bad. Would you like to give us some feedback instead?");
  Press("Stars/Star5");
  EXPECT_TRUE(Shown("FiveStar"));
  EXPECT_FALSE(Shown("SmallFiveStar"));
  EXPECT_EQ(Line(), "Awesome! Let's do it!");
  Press("Stars/Star2");
  // Going down from five stars to two must also clear the higher ones: 1 and 2 stay lit, 3 to 5 go
  // dark.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Shown("Stars/Star" + std::to_string(i) + "/On"), i <= 2) << i;
  }
}

TEST_F(RatingTest, RateNowLogsTheStarsOpensTheStorePageAndNeverAsksAgain) {
  Prompt().Show();
  Press("Stars/Star4");
  Press("BtnRateNow");
  EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
  const auto& events = Tracking().Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (TrackingManager::Event{"rating_popup_mode_1", "click_confirm", "4"}));
  EXPECT_TRUE(events.back().numeric);
  // The match ends at the scheme, so the test does not depend on the page's address.
  EXPECT_NE(EventsFile().find(R"("event":"store","param":"open_url","value":"https://)"),
            std::string::npos);
  EXPECT_EQ(Store().GetInt("rate", 0), 1);
  // The store's "rate" outlives the next save of the in-memory values.
  SaveData::sa->Save();
  EXPECT_EQ(Store().GetInt("rate", 0), 1);
  Prompt().Show();
  EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
}

TEST_F(RatingTest, NotNowOnlyClosesAndEveryFinalAnswerSwitchesThePromptOff) {
  Prompt().Show();
  Press("ZeroStar/BtnNotNow");
  EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
  EXPECT_EQ(Store().GetInt("rate", 0), 0);
  Prompt().Show();
  EXPECT_TRUE(Prompt().gameObject().ActiveSelf());

  for (const char* answer : {"BtnCancel", "ZeroStar/BtnDontAskAgain"}) {
    SCOPED_TRACE(answer);
    // The previous answer stored 1, which would keep Show from opening the prompt for the next
    // one.
    Store().SetInt("rate", 0);
    Prompt().Show();
    Press(answer);
    EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
    EXPECT_EQ(Store().GetInt("rate", 0), 1);
  }
}

TEST_F(RatingTest, FeedbackGoesToTheSocialStandIn) {
  Prompt().Show();
  Press("Stars/Star2");
  Press("SmallFiveStar/BtnFeedback");
  EXPECT_TRUE(Shown("ComplainBox"));
  EXPECT_TRUE(Shown("Complain"));
  EXPECT_FALSE(Shown("Stars"));
  EXPECT_EQ(Line(), "How can we improve the game?");
  Press("Complain/BtnSendFeedback");
  EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
  EXPECT_EQ(Store().GetInt("rate", 0), 1);
  // The match stops before the value, so only the event and its parameter are checked.
  EXPECT_NE(EventsFile().find(R"("event":"RateSmallerFourStar","param":"rate")"),
            std::string::npos);
}

}  // namespace
}  // namespace zorvik
