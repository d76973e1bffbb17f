// The result popups and level buttons of the normal level screen, played headless through the
// run loop: what a win pays and when, what a loss takes and when, which ways on the lose popup
// offers, next and the end-of-game panel while not every level is shipped, the pause popup's
// freeze, and the progress bar of the current group of levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/view/FrameAnimator.h"
#include "rewards/DesignReward.h"
#include "services/LocalAdNetwork.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"
#include "ui/LevelButtons.h"
#include "ui/LoadingScene.h"
#include "ui/ResultPopups.h"

namespace zorvik {
namespace {

constexpr const char* kWinPopup = "PopupCanvas/WinNormalPopup";
constexpr const char* kLosePopup = "PopupCanvas/LosePopup";
constexpr const char* kLoseButtons = "PopupCanvas/LosePopup/Panel/";

class ResultScreensTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LocalAdNetwork::Configure({});
  }
  engine::GameObject* At(const std::string& path) const {
    return engine::World::Instance().ActiveScene().Find(path);
  }
  bool Shown(const std::string& path) const {
    auto* object = At(path);
    return object && object->ActiveInHierarchy();
  }
  // Pulls the pins 5 s apart, then runs until the level has ended (at most 25 s more).
  void PlayToEnd(const std::vector<std::string>& pins) {
    RunSeconds(1);
    for (std::size_t i = 0; i < pins.size(); ++i) {
      if (i) RunSeconds(5);
      Pull(pins[i]);
    }
    for (int frame = 0; frame < 25 * 60 && !Outcome(); ++frame) RunFrames(1);
    ASSERT_TRUE(Outcome().has_value());
  }
  std::vector<std::string> LoseButtonsShown() const {
    std::vector<std::string> shown;
    for (const char* name : {"BtnReplay", "BtnSkip", "BtnExtraHeart", "BtnPiece"}) {
      if (Shown(std::string(kLoseButtons) + name)) shown.push_back(name);
    }
    return shown;
  }
};

TEST_F(ResultScreensTest, WinShowsThePopupAfterThreeAndAHalfSecondsAndCountsTheCoinsUp) {
  StartNormalLevel(2);
  PlayToEnd({"PinGold"});
  ASSERT_EQ(*Outcome(), StateGame::Win);
  const int reward = DesignReward::Of(PlayMode::Normal).At(2).goldreward;
  const int coins = Data().Coin().Value();
  RunSeconds(3.4);
  EXPECT_FALSE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins) << "nothing is paid before the popup shows";
  RunSeconds(0.2);
  EXPECT_TRUE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins + reward);
  EXPECT_TRUE(Data().HighestLvlComplete());
  RunFrames(reward + 2);
  auto* counted = At("PopupCanvas/WinNormalPopup/Panel/Reward/TxtGoldReward");
  EXPECT_EQ(counted->GetComponent<engine::Text>()->GetText(), std::to_string(reward));
  // The level screen's home stays in front of the popup.
  Press("TopCanvas/BtnHome");
  RunSeconds(2);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "MainMenu");
  EXPECT_EQ(Data().CurrentLv().Value(), 2) << "the level screen's home keeps the level";
}

// The free-hero offer holds the win popup back until it calls back; a call that comes after the
// player has left the level (the offer's own video may end late) must find the popup gone and
// pay nothing.
TEST_F(ResultScreensTest, TheFreeHeroOfferOpensFirstAndItsCallbackShowsTheWinWhileTheSceneLives) {
  const int level = WinNormalPopup::kLvToGetFreeHero;
  std::function<void()> showWin;
  auto offer = engine::MessageBroker::Default().Receive<FreeGetHeroPopupMessage>(
      [&](const FreeGetHeroPopupMessage& m) { showWin = m.CbDoSomething; });
  const auto winLevelAs = [&](int counted) {
    StartNormalLevel(2);
    Data().CurrentLv().SetValue(counted);
    PlayToEnd({"PinGold"});
    ASSERT_EQ(*Outcome(), StateGame::Win);
    RunSeconds(3.6);
  };

  winLevelAs(level);
  ASSERT_TRUE(showWin);
  const int coins = Data().Coin().Value();
  EXPECT_FALSE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins);
  std::exchange(showWin, {})();
  EXPECT_TRUE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins + DesignReward::Of(PlayMode::Normal).At(level).goldreward);

  winLevelAs(level);
  ASSERT_TRUE(showWin);
  Press("TopCanvas/BtnHome");
  RunSeconds(2);
  ASSERT_EQ(engine::World::Instance().ActiveScene().Name(), "MainMenu");
  const int before = Data().Coin().Value();
  showWin();
  EXPECT_EQ(Data().Coin().Value(), before);
}

TEST_F(ResultScreensTest, AnX2WithoutAWatchedVideoPaysNothingAndCanBePressedAgain) {
  using Behaviour = LocalAdNetwork::Behaviour;
  for (const Behaviour behaviour : {Behaviour::Unavailable, Behaviour::Failing}) {
    SCOPED_TRACE(static_cast<int>(behaviour));
    LocalAdNetwork::Configure({behaviour});
    // More than two hearts: x2 is offered two times in three; the default seed offers it.
    engine::Random::SeedAll(engine::Random::kDefaultSeed);
    Data().Heart().SetValue(5);
    StartNormalLevel(2);
    PlayToEnd({"PinGold"});
    RunSeconds(3.6);
    const std::string x2 = "PopupCanvas/WinNormalPopup/Panel/BtnX2";
    ASSERT_TRUE(Shown(x2));
    const int paid = Data().Coin().Value();
    Tracking().ClearEvents();
    for (int press = 0; press < 2; ++press) {
      Press(x2);
      RunSeconds(7);
      Press("NoInternetPopup/Panel/BtnClose");
      RunFrames(3);
    }
    EXPECT_EQ(Data().Coin().Value(), paid);
    EXPECT_TRUE(Shown(x2));
    int asked = 0;
    for (const auto& e : Tracking().Events()) asked += e.value == "ads_x2coin_popup_win";
    EXPECT_EQ(asked, 2) << "the second press asks again";
  }
}

TEST_F(ResultScreensTest, TheWinPopupOffersAHeartInPlaceOfX2AndAWatchedVideoPaysIt) {
  // Without adverts and with three hearts the offer is x2 or a heart, evenly: the first seed
  // that offers the heart is played.
  DataParam::remove_ads = 1;
  const std::string heart = "PopupCanvas/WinNormalPopup/Panel/BtnFreeHeart";
  const std::string x2 = "PopupCanvas/WinNormalPopup/Panel/BtnX2";
  bool offered = false;
  for (std::uint64_t seed = 1; seed <= 16 && !offered; ++seed) {
    engine::Random::SeedAll(seed);
    Data().Heart().SetValue(3);
    StartNormalLevel(2);
    PlayToEnd({"PinGold"});
    RunSeconds(3.6);
    EXPECT_NE(Shown(heart), Shown(x2)) << "one offer or the other, seed " << seed;
    offered = Shown(heart);
  }
  ASSERT_TRUE(offered);
  Tracking().ClearEvents();
  Press(heart);
  RunSeconds(6);
  EXPECT_EQ(Data().Heart().Value(), 4);
  EXPECT_FALSE(Shown(heart)) << "one heart a win";
  std::vector<std::string> values;
  for (const auto& e : Tracking().Events()) {
    if (e.event != "show_inter_all_game") values.push_back(e.value);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"click_ads_more_heart", "ads_more_heart_popup_win",
                                              "ads_more_heart_popup_win"}));
}

TEST_F(ResultScreensTest, LossTakesOneHeartASecondLaterAndOffersTheWaysOn) {
  struct Case {
    int hearts;
    int tutorial;
    std::vector<std::string> buttons;
  };
  for (const Case& c : {Case{3, 2, {"BtnReplay", "BtnSkip"}}, Case{3, 0, {"BtnReplay"}},
                        Case{1, 2, {"BtnExtraHeart"}}}) {
    SCOPED_TRACE(c.hearts);
    DataParam::tutorial = c.tutorial;
    Data().Heart().SetValue(c.hearts);
    StartNormalLevel(2);
    PlayToEnd({"PinLava"});
    ASSERT_EQ(*Outcome(), StateGame::Lose);
    RunSeconds(0.9);
    EXPECT_EQ(Data().Heart().Value(), c.hearts);
    EXPECT_FALSE(Shown(kLosePopup));
    RunSeconds(0.2);
    EXPECT_EQ(Data().Heart().Value(), c.hearts - 1);
    EXPECT_TRUE(Shown(kLosePopup));
    EXPECT_EQ(LoseButtonsShown(), c.buttons);
  }
}

TEST_F(ResultScreensTest, WithoutHeartsOrAdvertTheLevelScreensHomeLeadsOn) {
  LocalAdNetwork::Configure({LocalAdNetwork::Behaviour::Unavailable});
  Data().Heart().SetValue(1);
  StartNormalLevel(2);
  PlayToEnd({"PinLava"});
  RunSeconds(1.5);
  ASSERT_EQ(LoseButtonsShown(), std::vector<std::string>{"BtnExtraHeart"});
  Press("BtnExtraHeart");
  RunSeconds(1);
  EXPECT_EQ(Data().Heart().Value(), 0);
  EXPECT_TRUE(Shown("AdPopups/NoInternetPopup"));
  Press("NoInternetPopup/Panel/BtnClose");
  RunFrames(3);
  Press("TopCanvas/BtnHome");
  RunSeconds(2);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "MainMenu");
}

TEST_F(ResultScreensTest, ReplayDuringTheLastSecondKeepsTheLosePopupClosedAndTheHeart) {
  DataParam::tutorial = 2;
  StartNormalLevel(2);
  PlayToEnd({"PinLava"});
  // The level screen's replay counts only while the level runs; the lose popup's always.
  auto* replay = At("Canvas/LevelButtons/BtnReplayLevel")->GetComponent<engine::Button>();
  LoadingScene::ResetForTesting();
  replay->Click();
  EXPECT_EQ(LoadingScene::RequestCount(), 0) << "a replay after the loss is ignored";
  engine::MessageBroker::Default().Publish(ReplayLevelNormalBtnClickReplayMessage{true});
  RunSeconds(1.2);
  EXPECT_FALSE(Shown(kLosePopup));
  EXPECT_EQ(Data().Heart().Value(), 3);
}

TEST_F(ResultScreensTest, TheFifthLevelsWinAsksForARatingOnce) {
  StartNormalLevel(4);
  PlayToEnd({"PinGold"});
  ASSERT_EQ(*Outcome(), StateGame::Win);
  RunSeconds(0.6);
  EXPECT_TRUE(Shown("RatingCanvas/RatingPopup"));
  EXPECT_EQ(DataParam::rate, 1) << "asked once in this run";
}

TEST_F(ResultScreensTest, NextShowsAnInterstitialOnOddAndEveryFifthLevelFromTheSeventh) {
  struct Case {
    int won;
    bool advert;
  };
  // Won index 4: next is 5, shown 6, before the banner levels. 8: 9, shown 10. 9: 10, even.
  // 10: 11, odd.
  for (const Case c : {Case{4, false}, Case{8, true}, Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.won);
    StartNormalLevel(c.won);
    Tracking().ClearEvents();
    At("PopupCanvas/WinNormalPopup/Panel/BtnNext")->GetComponent<NextLvNormalBtn>()->OnPress();
    RunFrames(2);
    int adverts = 0;
    for (const auto& e : Tracking().Events()) adverts += e.event == "show_inter_all_game";
    EXPECT_EQ(adverts, c.advert ? 1 : 0);
    EXPECT_EQ(Data().CurrentLv().Value(), c.won + 1);
    // Past the advert and the 20 s between two interstitials.
    RunSeconds(22);
    EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "PlayGame");
  }
}

// Only levels 1, 2, 6, 38 and 54 are shipped (level 3's gold pin level in the place of the
// others): next leaves out 3 to 5; 38 hands over to the gift popup, and 54, the last, ends the
// game for now.
class PartlyShippedTest : public ResultScreensTest {
 protected:
  void SetUp() override {
    ResultScreensTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path real = testsupport::RealAssetsDir();
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() != "Map") {
        fs::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
      }
    }
    fs::create_directory(assets_ / "Map");
    for (const auto& [index, source] : {std::pair{1, "Map1-lv1"},
                                        {2, "Map1-lv3"},
                                        {6, "Map1-lv3"},
                                        {38, "Map1-lv3"},
                                        {54, "Map1-lv3"}}) {
      fs::copy_file(real / "Map" / (std::string(source) + ".json"),
                    assets_ / "Map" / ("Map1-lv" + std::to_string(index) + ".json"));
    }
    engine::Resources::SetRoot(assets_.Path());
  }
  testsupport::TempDir assets_;
};

TEST_F(PartlyShippedTest, NextLeavesOutTheLevelsNotShipped) {
  StartNormalLevel(1);
  At("PopupCanvas/WinNormalPopup/Panel/BtnNext")->GetComponent<NextLvNormalBtn>()->OnPress();
  EXPECT_EQ(Data().CurrentLv().Value(), 5);
}

TEST_F(PartlyShippedTest, AGiftLevelShowsTheGiftPopupFirstAndTheWinPopupWhenItCloses) {
  std::function<void()> closeGift;
  auto gift = engine::MessageBroker::Default().Receive<GetAGiftPopupMessage>(
      [&](const GetAGiftPopupMessage& m) { closeGift = m.DoSomeThing; });
  const int coins = Data().Coin().Value();
  StartNormalLevel(37);
  PlayToEnd({"PinGold"});
  RunSeconds(3.6);
  ASSERT_TRUE(closeGift);
  EXPECT_FALSE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins);
  closeGift();
  EXPECT_TRUE(Shown(kWinPopup));
  EXPECT_EQ(Data().Coin().Value(), coins + DesignReward::Of(PlayMode::Normal).At(37).goldreward);
}

TEST_F(PartlyShippedTest, TheLastShippedLevelShowsTheEndPanelAndNextStaysOnIt) {
  StartNormalLevel(53);
  PlayToEnd({"PinGold"});
  ASSERT_EQ(*Outcome(), StateGame::Win);
  EXPECT_FALSE(Shown("PopupCanvas/FinishPanel"));
  RunSeconds(0.25);
  EXPECT_TRUE(Shown("PopupCanvas/FinishPanel"));
  RunSeconds(3.5);
  Press("BtnCloseFinish");
  RunFrames(3);
  EXPECT_FALSE(Shown("PopupCanvas/FinishPanel"));
  Press("BtnNext");
  RunSeconds(3);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "PlayGame");
  EXPECT_EQ(Data().CurrentLv().Value(), 53) << "no level 55 to load";
}

TEST_F(ResultScreensTest, PauseFreezesTheLevelAndResumeOrLeavingThawsIt) {
  testsupport::Received<GameStateMessage> states;
  StartNormalLevel(0);
  RunSeconds(1);
  Press("BtnPause");
  RunFrames(3);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(Shown("PopupCanvas/PausePopup/SettingPanel"));
  EXPECT_EQ(states.Last().StateGame, StateGame::Pause);
  // The interface animates on while the level is frozen: the level buttons slide all the way
  // out and the panel opens all the way, instead of stopping half cut off.
  RunSeconds(1);
  for (const char* path : {"Canvas/LevelButtons", "PopupCanvas/PausePopup/SettingPanel"}) {
    auto* animator = At(path)->GetComponent<engine::FrameAnimator>();
    ASSERT_NE(animator, nullptr) << path;
    EXPECT_TRUE(animator->IsFinished()) << path << " stopped in " << animator->CurrentState();
  }
  Press("BtnResume");
  RunFrames(3);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  RunSeconds(0.5);
  EXPECT_FALSE(Shown("PopupCanvas/PausePopup"));
  EXPECT_EQ(states.Last().StateGame, StateGame::Begin);
  // Leaving for the menu while paused leaves the game running.
  Press("BtnPause");
  RunFrames(3);
  Press("TopCanvas/BtnHome");
  RunSeconds(2);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "MainMenu");
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(ResultScreensTest, ProgressBarShowsTheGroupOfFiveOfTheLevel) {
  StartNormalLevel(7);
  RunFrames(2);
  auto* bar = At("Canvas/Progress/Bar")->GetComponent<engine::Slider>();
  EXPECT_EQ(bar->Value(), 3);
  const std::vector<std::string> icons = {"gold", "gold", "chest", "gold", "gold"};
  for (int i = 0; i < 5; ++i) {
    const std::string slot = "Canvas/Progress/Slot" + std::to_string(i);
    SCOPED_TRACE(slot);
    EXPECT_EQ(At(slot)->GetComponent<engine::Image>()->Sprite(), icons[i]);
    EXPECT_EQ(Shown(slot + "/Done"), i < 2);
    EXPECT_EQ(Shown(slot + "/Current"), i == 2);
  }
}

}  // namespace
}  // namespace zorvik
