#pragma once
// The local advert network: Zorvik's own stand-in for an outside advert SDK, with the same
// contract. It is initialised per ad unit with the app key, validates its integration, loads and
// shows interstitials, reports interstitial and rewarded-video availability, shows rewarded
// videos and a bottom banner, and reports everything through the listeners below. Its provider
// (AdNetworkManager) is its only caller.
//
// How adverts behave is chosen once per process (Configure, from the command line): every request
// fills, nothing is ready, or every show fails. A full-screen advert runs for `advertSeconds` of
// real time (the unscaled frame time, so a headless run stays deterministic) and is drawn by
// AdvertScreen. It ends when the player presses its close button, or by itself: `Watch::Full`
// closes it when its countdown has run out, `Watch::Close` on the frame after it opened. A rewarded
// video reports its reward when the countdown has run out, before the close.
//
// Backgrounding the application stops the countdown until it comes back. Quitting closes an open
// advert at once, so an earned reward is still reported.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Disposable.h"

namespace zorvik {

class LocalAdNetwork {
 public:
  enum class Behaviour { Available, Unavailable, Failing };
  // Who closes a full-screen advert: the countdown (Full), the next frame (Close), or the
  // player's close button alone (nullopt).
  enum class Watch { Full, Close };

  struct Config {
    Behaviour behaviour = Behaviour::Available;
    std::optional<Watch> watch = Watch::Full;
    double advertSeconds = 5.0;
  };
  // The process-wide behaviour, read by every network created afterwards.
  static void Configure(const Config& config);
  static const Config& Configuration();

  // Real seconds a load takes before it reports ready or failed.
  static constexpr double kLoadSeconds = 0.5;

  class InterstitialListener {
   public:
    virtual ~InterstitialListener() = default;
    virtual void OnInterstitialReady() = 0;
    virtual void OnInterstitialLoadFailed(const std::string& error) = 0;
    virtual void OnInterstitialOpened() = 0;
    virtual void OnInterstitialShowSucceeded() = 0;
    virtual void OnInterstitialShowFailed(const std::string& error) = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialClosed() = 0;
  };
  class RewardedVideoListener {
   public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoOpened() = 0;
    virtual void OnRewardedVideoClosed() = 0;
    virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
    virtual void OnRewardedVideoStarted() = 0;
    virtual void OnRewardedVideoEnded() = 0;
    virtual void OnRewardedVideoRewarded(const std::string& placement) = 0;
    virtual void OnRewardedVideoShowFailed(const std::string& error) = 0;
  };
  class BannerListener {
   public:
    virtual ~BannerListener() = default;
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerLoadFailed(const std::string& error) = 0;
    virtual void OnBannerClicked() = 0;
    virtual void OnBannerScreenPresented() = 0;
    virtual void OnBannerScreenDismissed() = 0;
    virtual void OnBannerLeftApplication() = 0;
  };

  LocalAdNetwork();
  ~LocalAdNetwork();
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // One ad unit ("rewardedvideo", "interstitial", "offerwall", "banner") with the app key. A key
  // that is not 8 lower-case hexadecimal characters is refused (logged without the key): that
  // unit then never fills.
  bool Init(std::string_view appKey, std::string_view adUnit);
  bool IsInitialised(std::string_view adUnit) const;
  // Writes what is set up to the debug log.
  void ValidateIntegration() const;

  void SetInterstitialListener(InterstitialListener* listener) { _interstitialListener = listener; }
  void SetRewardedVideoListener(RewardedVideoListener* listener);
  void SetBannerListener(BannerListener* listener) { _bannerListener = listener; }

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial();

  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo(std::string_view placement = "DefaultRewardedVideo");

  void LoadBanner();
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  bool BannerVisible() const { return _bannerLoaded && _bannerShown; }

  // The full-screen advert on screen, if any.
  enum class Kind { Interstitial, RewardedVideo };
  std::optional<Kind> OpenAdvert() const;
  // Real seconds left on its countdown (0 once it ran out).
  double SecondsLeft() const { return _secondsLeft; }
  // The player's close button (or a quit): ends the open advert now.
  void CloseAdvert();

  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

 private:
  void Open(Kind kind, std::string placement);
  void Tick(double realSeconds);
  void Later(double realSeconds, std::function<void()> action);

  std::set<std::string, std::less<>> _units;
  InterstitialListener* _interstitialListener = nullptr;
  RewardedVideoListener* _videoListener = nullptr;
  BannerListener* _bannerListener = nullptr;

  bool _interstitialLoaded = false;
  bool _interstitialLoading = false;
  bool _bannerRequested = false;
  bool _bannerLoaded = false;
  bool _bannerShown = false;

  std::optional<Kind> _open;
  std::string _placement;
  double _secondsLeft = 0;
  int _framesOpen = 0;
  bool _rewardReported = false;
  bool _paused = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::map<int, engine::Disposable> _timers;
  int _nextTimer = 0;
  engine::Disposable _ticking;
  engine::Disposable _screen;
};

}  // namespace zorvik
