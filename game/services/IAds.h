#pragma once
// An advert provider behind AdsManager. AdsManager sets the three hooks before Init and asks
// its providers in order of preference; AdNetworkManager is the one the game ships.

#include <functional>

namespace zorvik {

class IAds {
 public:
  virtual ~IAds() = default;

  // May a banner be shown now.
  std::function<bool()> conditionShowBanner;
  // Run when a full-screen advert opens, and when one has closed.
  std::function<void()> handlerShowAd;
  std::function<void()> handlerCloseAd;

  virtual void Init() = 0;
  virtual bool IsReadyVideo() = 0;
  virtual bool IsReadyIntersitial() = 0;
  virtual bool IsReadyBanner() = 0;
  virtual void ShowBanner() = 0;
  // `cbRewardedVideo(true)` once the reward was earned, false when closed early.
  virtual void ShowVideoReward(std::function<void(bool)> cbRewardedVideo) = 0;
  // `cbInterstitial` once the advert has closed or failed to show.
  virtual void ShowIntersitial(std::function<void()> cbInterstitial) = 0;
  virtual void HiderBanner() = 0;

  // The application went to the background (or came back), or quits: a provider delivers what
  // the player already earned rather than leave it to a frame that may never come.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

}  // namespace zorvik
