#pragma once
// The advert service every screen calls, reached through Instance(); callers skip the advert
// (and its reward) while there is none. It asks its providers, in order of preference, for
// rewarded videos, interstitials and the bottom banner, raises the open and close notifications
// of full-screen adverts (the level freezes at time scale 0 behind one and MusicManager falls
// silent), keeps interstitials at least 20 s of game time apart and switches interstitials and
// the banner off while "removeads" is set. Rewarded videos always play.
//
// Contract with callers: a rewarded-video callback comes once for each video that opened, 0.1 s
// of real time after it closed, with true when the reward was earned; with no video ready the
// no-internet popup shows and no callback comes. An interstitial callback always comes once: at
// once when no advert shows, else 0.1 s after the advert closed or failed.
//
// The first one created survives scene loads; a copy brought in by a later scene removes itself
// at once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Reactive.h"
#include "engine/Subject.h"
#include "services/IAds.h"

namespace zorvik {

class AdsManager : public engine::Component {
 public:
  // Game seconds between two interstitials.
  static constexpr double kInterstitialCooldown = 20.0;

  // The live service, or nullptr.
  static AdsManager* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void ShowRewardedVideo(std::function<void(bool)> cbVideo);
  void ShowInterstitial(std::function<void()> cbInterstitial = nullptr);
  void ShowBanner();
  void HideBanner();
  bool IsReadyRewardVideo() const;
  bool IsReadyInterstitial() const;
  // Whether a video was ready when first read; nothing updates it afterwards.
  engine::BoolReactiveProperty& HasVideo();

  // The notifications that a full-screen advert opened and that it closed.
  [[nodiscard]] engine::Disposable SubscribeOpenAds(std::function<void()> handler);
  [[nodiscard]] engine::Disposable SubscribeCloseAds(std::function<void()> handler);

  // Replaces the providers (before the first frame: instead of the local advert network) and
  // starts them. Tests use it for a provider of their own.
  void SetProviders(std::vector<std::unique_ptr<IAds>> providers);
  const std::vector<std::unique_ptr<IAds>>& Providers() const { return adsManagers; }

  // The level index has reached DataParam::LvShowBanner and "removeads" is 0.
  static bool BannerCondition();
  static bool AdsRemoved();

  bool countTimeShowAds = true;

 private:
  struct Signal {};

  std::vector<std::unique_ptr<IAds>> adsManagers;
  bool _providersGiven = false;
  engine::Subject<Signal> doOpenAds;
  engine::Subject<Signal> doCloseAds;
  std::unique_ptr<engine::BoolReactiveProperty> _hasVideo;
  engine::Disposable _cooldown;
};

}  // namespace zorvik
