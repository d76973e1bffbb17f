#pragma once
// The advert provider over the local advert network (LocalAdNetwork): initialises its four ad
// units with the app key of the deployment settings, keeps an interstitial loaded (retrying every
// 3 s of real time while loading fails), shows interstitials and rewarded videos, requests and
// shows the bottom banner, and turns the network's notifications into the callbacks of its
// callers, 0.1 s of real time after an advert closed.
//
// A callback is taken from the provider the moment its advert closes, so a new request in the
// 0.1 s before delivery can neither replace it nor share its reward. A rewarded video whose show
// fails calls nothing back (nothing opened, nothing earned) and tells the player through the
// no-internet popup. Going to the background ends a video whose reward is already earned and
// pays what is owed at once (and saves the store); quitting does the same for every advert.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Disposable.h"
#include "services/IAds.h"
#include "services/LocalAdNetwork.h"

namespace zorvik {

class AdNetworkManager final : public IAds,
                               private LocalAdNetwork::InterstitialListener,
                               private LocalAdNetwork::RewardedVideoListener,
                               private LocalAdNetwork::BannerListener {
 public:
  static constexpr double kCallbackDelay = 0.1;
  static constexpr double kReloadDelay = 3.0;
  static constexpr double kBannerDismissDelay = 2.0;

  AdNetworkManager();
  ~AdNetworkManager() override;

  void Init() override;
  bool IsReadyVideo() override;
  bool IsReadyIntersitial() override;
  bool IsReadyBanner() override;
  void ShowBanner() override;
  void ShowVideoReward(std::function<void(bool)> cbRewardedVideo) override;
  void ShowIntersitial(std::function<void()> cbInterstitial) override;
  void HiderBanner() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  LocalAdNetwork& Network() { return _network; }

  std::function<void(bool)> cbRewardedVideo;
  std::function<void()> cbInterstitial;
  bool isClickShowFirstTimes = false;
  bool isloadBanner = false;
  bool completeReward = false;

 private:
  void OnInterstitialReady() override;
  void OnInterstitialLoadFailed(const std::string& error) override;
  void OnInterstitialOpened() override;
  void OnInterstitialShowSucceeded() override;
  void OnInterstitialShowFailed(const std::string& error) override;
  void OnInterstitialClicked() override;
  void OnInterstitialClosed() override;

  void OnRewardedVideoOpened() override;
  void OnRewardedVideoClosed() override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoStarted() override;
  void OnRewardedVideoEnded() override;
  void OnRewardedVideoRewarded(const std::string& placement) override;
  void OnRewardedVideoShowFailed(const std::string& error) override;

  void OnBannerLoaded() override;
  void OnBannerLoadFailed(const std::string& error) override;
  void OnBannerClicked() override;
  void OnBannerScreenPresented() override;
  void OnBannerScreenDismissed() override;
  void OnBannerLeftApplication() override;

  // The interstitial's closing steps, 0.1 s after it closed or failed to show.
  void FinishInterstitial();
  bool BannerAllowed() const { return conditionShowBanner && conditionShowBanner(); }
  // Runs `deliver` after `seconds` of real time, or at once when the application leaves.
  void Deliver(double seconds, std::function<void()> deliver);
  void DeliverPendingNow();

  LocalAdNetwork _network;
  struct Pending {
    std::function<void()> deliver;
    engine::Disposable timer;
  };
  std::vector<std::shared_ptr<Pending>> _pending;
  engine::Disposable _reload;
  engine::Disposable _bannerHide;
};

}  // namespace zorvik
