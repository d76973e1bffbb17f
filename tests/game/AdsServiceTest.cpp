// The advert service over the local advert network, played headless in the level scene: every
// advert behaviour, the watch modes, the interstitial cooldown, "removeads", the banner, and the
// three promises: never left frozen at time scale 0, never a reward paid twice, never an earned
// reward dropped (also across a scene change, the background and quitting).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "services/AdNetworkManager.h"
#include "services/AdPopups.h"
#include "services/AdsManager.h"
#include "services/AdvertScreen.h"
#include "services/DeploymentSettings.h"
#include "services/LocalAdNetwork.h"
#include "services/MusicManager.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

using Behaviour = LocalAdNetwork::Behaviour;
using Watch = LocalAdNetwork::Watch;

// What came back to one caller, and on which frame.
struct AdReply {
  int calls = 0;
  std::optional<bool> earned;
  std::int64_t frame = -1;
};

class AdsServiceTest : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    DeploymentSettings::Reset();
  }
  void TearDown() override {
    LevelFixture::TearDown();
    LocalAdNetwork::Configure({});
    DeploymentSettings::Reset();
  }

  // The level scene with the advert network behaving as given; the interstitial has loaded.
  void Start(Behaviour behaviour, std::optional<Watch> watch, double seconds = 5, int level = 0) {
    LocalAdNetwork::Configure({behaviour, watch, seconds});
    StartNormalLevel(level);
    RunSeconds(1);
    ASSERT_NE(AdsManager::Instance(), nullptr);
  }
  AdsManager& Ads() { return *AdsManager::Instance(); }
  LocalAdNetwork& Network() {
    return static_cast<AdNetworkManager&>(*Ads().Providers().front()).Network();
  }
  std::function<void(bool)> Video(AdReply& outcome) {
    return [this, &outcome](bool earned) {
      ++outcome.calls;
      outcome.earned = earned;
      outcome.frame = Frame();
    };
  }
  std::function<void()> Interstitial(AdReply& outcome) {
    return [this, &outcome] {
      ++outcome.calls;
      outcome.frame = Frame();
    };
  }
  int MusicRequests(const std::string& name) {
    const auto& requests = MusicManager::Instance()->Requests();
    return static_cast<int>(std::count(requests.begin(), requests.end(), name));
  }
  int AdvertsOpened() {
    int opened = 0;
    for (const auto& e : Tracking().Events()) opened += e.event == "show_inter_all_game";
    return opened;
  }
  NoInternetPopup* NoInternet() { return ActiveScene().FindComponent<NoInternetPopup>(true); }
  engine::Button* CloseButton() {
    auto* object = engine::World::Instance().PersistentScene().FindByName("BtnCloseAd");
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
  static engine::Scene& ActiveScene() { return engine::World::Instance().ActiveScene(); }
};

TEST_F(AdsServiceTest, RewardedVideoUnderEveryBehaviour) {
  struct Case {
    const char* name;
    Behaviour behaviour;
    Watch watch;
    int calls;
    bool earned;
    bool opened;
    bool noInternet;
  };
  for (const Case c :
       {Case{"watched", Behaviour::Available, Watch::Full, 1, true, true, false},
        Case{"closed", Behaviour::Available, Watch::Close, 1, false, true, false},
        Case{"unavailable", Behaviour::Unavailable, Watch::Full, 0, false, false, true},
        Case{"failing", Behaviour::Failing, Watch::Full, 0, false, false, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Tracking();
    Start(c.behaviour, c.watch);
    AdReply outcome;
    const auto asked = Frame();
    Ads().ShowRewardedVideo(Video(outcome));
    RunFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), c.opened ? 0.0 : 1.0);
    RunSeconds(8);

    EXPECT_EQ(outcome.calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(*outcome.earned, c.earned);
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(AdvertsOpened(), c.opened ? 1 : 0);
    EXPECT_EQ(MusicRequests("TurnOffAll"), c.opened ? 1 : 0);
    EXPECT_EQ(MusicRequests("TurnOnAll"), c.opened ? 1 : 0);
    EXPECT_EQ(NoInternet()->TimesShown(), c.noInternet ? 1 : 0);
    EXPECT_EQ(NoInternet()->gameObject().ActiveSelf(), c.noInternet);
    if (c.behaviour == Behaviour::Available) {
      // Closed on the 300th frame after the request (5 s) or on the first, and called back
      // 0.1 s (6 frames) after the close.
      const std::int64_t closedOn = c.watch == Watch::Full ? 5 * 60 - 1 : 0;
      EXPECT_EQ(outcome.frame - asked, closedOn + 6);
    }
  }
}

TEST_F(AdsServiceTest, TheAdvertScreenCountsDownAndItsCloseButtonEndsIt) {
  Start(Behaviour::Available, std::nullopt, 3);
  AdReply early;
  Ads().ShowRewardedVideo(Video(early));
  RunSeconds(1);
  ASSERT_NE(CloseButton(), nullptr);
  auto* screen = engine::World::Instance().PersistentScene().FindComponent<AdvertScreen>();
  ASSERT_NE(screen, nullptr);
  auto* countdown = screen->gameObject().Find("Countdown")->GetComponent<engine::Text>();
  EXPECT_EQ(countdown->GetText(), "Reward in 2 s");
  // Pressed twice before the frame ends: the second press finds nothing open.
  engine::Button* close = CloseButton();
  close->Click();
  close->Click();
  RunSeconds(0.5);
  EXPECT_EQ(early.calls, 1);
  EXPECT_FALSE(*early.earned);
  EXPECT_EQ(CloseButton(), nullptr);

  // Left open by the player, a video earns its reward when the countdown runs out.
  AdReply watched;
  Ads().ShowRewardedVideo(Video(watched));
  RunSeconds(10);
  EXPECT_EQ(watched.calls, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0);
  countdown = engine::World::Instance()
                  .PersistentScene()
                  .FindByName("Countdown")
                  ->GetComponent<engine::Text>();
  EXPECT_EQ(countdown->GetText(), "Reward earned! Close to collect");
  ASSERT_TRUE(CloseButton()->Click());
  RunSeconds(0.5);
  EXPECT_EQ(watched.calls, 1);
  EXPECT_TRUE(*watched.earned);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0);
}

TEST_F(AdsServiceTest, AnEarnedRewardIsPaidOnceAcrossASecondRequestAndASceneChange) {
  Start(Behaviour::Available, std::nullopt, 2);
  AdReply first;
  AdReply second;
  Ads().ShowRewardedVideo(Video(first));
  RunSeconds(3);
  // Asked for while one is on screen: the one on screen keeps its callback.
  Ads().ShowRewardedVideo(Video(second));
  ASSERT_TRUE(CloseButton()->Click());
  // Asked for again in the 0.1 s before the first callback: it cannot take the first reward.
  RunFrames(1);
  Ads().ShowRewardedVideo(Video(second));
  LoadScene("MainMenu");
  RunSeconds(0.5);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(*first.earned);
  EXPECT_EQ(second.calls, 0);
  RunSeconds(3);
  ASSERT_TRUE(CloseButton()->Click());
  RunSeconds(0.5);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(*second.earned);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0);
}

TEST_F(AdsServiceTest, BackgroundAndQuitNeverDropAnEarnedRewardNorLeaveTheGameFrozen) {
  struct Case {
    const char* name;
    double watchedSeconds;  // before the application leaves
    bool quit;              // quits rather than going to the background
    int callsAtOnce;
    bool earned;
  };
  for (const Case c : {Case{"background before the end", 1, false, 0, false},
                       Case{"background after the end", 6, false, 1, true},
                       Case{"quit before the end", 1, true, 1, false},
                       Case{"quit after the end", 6, true, 1, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start(Behaviour::Available, std::nullopt, 5);
    AdReply outcome;
    Ads().ShowRewardedVideo(Video(outcome));
    RunSeconds(c.watchedSeconds);
    auto& world = engine::World::Instance();
    if (c.quit) {
      world.SendApplicationQuit();
    } else {
      world.SendApplicationPause(true);
    }
    EXPECT_EQ(outcome.calls, c.callsAtOnce);
    if (c.callsAtOnce) {
      EXPECT_EQ(*outcome.earned, c.earned);
      EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    }
    if (!c.quit) {
      // Nothing counts in the background; back in front the advert goes on where it was.
      RunSeconds(10);
      world.SendApplicationPause(false);
      if (!c.callsAtOnce) {
        EXPECT_DOUBLE_EQ(Network().SecondsLeft(), 4.0);
        RunSeconds(5);
        ASSERT_TRUE(CloseButton()->Click());
      }
    }
    RunSeconds(1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(*outcome.earned, c.earned || !c.quit);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
  }
}

TEST_F(AdsServiceTest, InterstitialsAreAtLeastTwentyGameSecondsApartAndAlwaysCallBack) {
  Start(Behaviour::Available, Watch::Full, 5);
  AdReply first;
  AdReply second;
  AdReply third;
  Ads().ShowInterstitial(Interstitial(first));
  RunSeconds(10);
  EXPECT_EQ(first.calls, 1);
  const auto asked = Frame();
  Ads().ShowInterstitial(Interstitial(second));
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.frame, asked);
  EXPECT_EQ(AdvertsOpened(), 1);
  // 20 s of game time after the first show: the advert's own 5 s at time scale 0 do not count,
  // so 25 s after it the cooldown still holds.
  RunSeconds(15);
  AdReply held;
  Ads().ShowInterstitial(Interstitial(held));
  EXPECT_EQ(held.calls, 1);
  EXPECT_FALSE(Network().OpenAdvert());
  RunSeconds(0.2);
  Ads().ShowInterstitial(Interstitial(third));
  EXPECT_EQ(third.calls, 0);
  EXPECT_EQ(Network().OpenAdvert(), LocalAdNetwork::Kind::Interstitial);
  RunSeconds(6);
  EXPECT_EQ(third.calls, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0);
}

TEST_F(AdsServiceTest, TwoInterstitialsTenSecondsApartShowOneAdvert) {
  Tracking();
  Start(Behaviour::Available, Watch::Close, 5);
  AdReply first;
  AdReply second;
  Ads().ShowInterstitial(Interstitial(first));
  RunSeconds(10);
  Ads().ShowInterstitial(Interstitial(second));
  RunSeconds(1);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(AdvertsOpened(), 1);
}

TEST_F(AdsServiceTest, RemoveAdsStopsInterstitialsAndTheBannerButVideosStillPay) {
  Tracking();
  Store().SetInt("removeads", 1);
  Start(Behaviour::Available, Watch::Full, 2, 8);
  AdReply interstitial;
  Ads().ShowInterstitial(Interstitial(interstitial));
  EXPECT_EQ(interstitial.calls, 1);
  Ads().ShowBanner();
  RunSeconds(1);
  EXPECT_FALSE(AdBannerView::Visible());
  AdReply video;
  Ads().ShowRewardedVideo(Video(video));
  RunSeconds(3);
  EXPECT_EQ(video.calls, 1);
  EXPECT_TRUE(*video.earned);
  EXPECT_EQ(AdvertsOpened(), 1);
}

TEST_F(AdsServiceTest, FailingAndUnavailableInterstitialsCallBackWithoutFreezing) {
  for (Behaviour behaviour : {Behaviour::Failing, Behaviour::Unavailable}) {
    TearDown();
    SetUp();
    Start(behaviour, Watch::Full);
    AdReply outcome;
    Ads().ShowInterstitial(Interstitial(outcome));
    RunSeconds(1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(MusicRequests("TurnOffAll"), 0);
  }
}

TEST_F(AdsServiceTest, BannerShowsFromLevelSixOnceLoaded) {
  struct Case {
    int level;
    Behaviour behaviour;
    bool visible;
  };
  for (const Case c : {Case{5, Behaviour::Available, false}, Case{6, Behaviour::Available, true},
                       Case{6, Behaviour::Unavailable, false}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    // BannerInGamePlay of the level scene asks for it on its first frame.
    Start(c.behaviour, Watch::Full, 5, c.level);
    EXPECT_EQ(AdBannerView::Visible(), c.visible);
  }
  // Leaving for a level screen below level 6 hides it again.
  Data().CurrentLv().SetValue(2);
  Ads().ShowBanner();
  EXPECT_FALSE(AdBannerView::Visible());
}

TEST_F(AdsServiceTest, HasVideoKeepsItsFirstAnswerAndABadKeySwitchesAdvertsOff) {
  DeploymentSettings settings;
  settings.adKey = "NOT-A-KEY";
  DeploymentSettings::Set(settings);
  Start(Behaviour::Available, Watch::Full);
  EXPECT_FALSE(Ads().HasVideo().Value());
  AdReply outcome;
  Ads().ShowRewardedVideo(Video(outcome));
  RunSeconds(7);
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(NoInternet()->TimesShown(), 1);
  DeploymentSettings::Reset();
  EXPECT_FALSE(Ads().HasVideo().Value());
}

}  // namespace
}  // namespace zorvik
