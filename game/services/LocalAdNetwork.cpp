/*
 * Simulates an advert network inside the game, with fills, failures and viewing driven by one
 * shared Config. Load calls answer their listener after a delay; show calls either report a
 * failure through a timer or open an advert screen. While an advert is open, Tick() counts real
 * time down, reports the reward of a video and closes the advert according to the watch setting.
 * At most one advert is open at a time, recorded in _open, which the show and readiness checks
 * consult. Units must be initialised before their adverts can fill.
 */
#include "services/LocalAdNetwork.h"

#include <spdlog/spdlog.h>

#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "services/AdvertScreen.h"
#include "services/DeploymentSettings.h"

namespace zorvik {
namespace {

LocalAdNetwork::Config gConfig;

const char* BehaviourName(LocalAdNetwork::Behaviour behaviour) {
  switch (behaviour) {
    case LocalAdNetwork::Behaviour::Available:
      return "available";
    case LocalAdNetwork::Behaviour::Unavailable:
      return "unavailable";
    case LocalAdNetwork::Behaviour::Failing:
      return "failing";
  }
  return "?";
}

}  // namespace

void LocalAdNetwork::Configure(const Config& config) {
  gConfig = config;
}

const LocalAdNetwork::Config& LocalAdNetwork::Configuration() {
  return gConfig;
}

LocalAdNetwork::LocalAdNetwork() = default;

LocalAdNetwork::~LocalAdNetwork() {
  *_alive = false;
}

bool LocalAdNetwork::Init(std::string_view appKey, std::string_view adUnit) {
  // A refused key leaves the unit out of _units, so later loads for it report no fill.
  if (!IsValidAdKey(appKey)) {
    spdlog::debug("adverts: unit {} refused: the app key ({}) is malformed", adUnit,
                  MaskSecret(appKey));
    return false;
  }
  _units.emplace(adUnit);
  spdlog::debug("adverts: unit {} initialised ({})", adUnit, BehaviourName(gConfig.behaviour));
  return true;
}

bool LocalAdNetwork::IsInitialised(std::string_view adUnit) const {
  return _units.contains(adUnit);
}

void LocalAdNetwork::ValidateIntegration() const {
  spdlog::debug("adverts: integration: {} of 4 units, behaviour {}, adverts of {} s", _units.size(),
                BehaviourName(gConfig.behaviour), gConfig.advertSeconds);
}

void LocalAdNetwork::SetRewardedVideoListener(RewardedVideoListener* listener) {
  _videoListener = listener;
  if (_videoListener) {
    Later(0, [this] {
      // Tested again because the listener may have been cleared before the timer fired.
      if (_videoListener)
        _videoListener->OnRewardedVideoAvailabilityChanged(IsRewardedVideoAvailable());
    });
  }
}

void LocalAdNetwork::LoadInterstitial() {
  // One load at a time, and none while a loaded advert waits, so repeated calls are harmless.
  if (_interstitialLoaded || _interstitialLoading) return;
  _interstitialLoading = true;
  Later(kLoadSeconds, [this] {
    _interstitialLoading = false;
    // Decided when the timer fires, so a Configure() made during the wait counts. Failing still
    // fills here; it fails only when shown.
    const bool fills = IsInitialised("interstitial") && gConfig.behaviour != Behaviour::Unavailable;
    if (fills) {
      _interstitialLoaded = true;
      if (_interstitialListener) _interstitialListener->OnInterstitialReady();
    } else if (_interstitialListener) {
      _interstitialListener->OnInterstitialLoadFailed(IsInitialised("interstitial")
                                                          ? "no fill: no advert is available"
                                                          : "the interstitial unit is not set up");
    }
  });
}

bool LocalAdNetwork::IsInterstitialReady() const {
  return _interstitialLoaded && !_open;
}

void LocalAdNetwork::ShowInterstitial() {
  std::string error;
  if (_open) {
    error = "another advert is on screen";
  } else if (!_interstitialLoaded) {
    error = "no interstitial is loaded";
  } else if (gConfig.behaviour == Behaviour::Failing) {
    // The failed advert is used up; if it stayed loaded, LoadInterstitial() would return early and
    // never fetch another.
    _interstitialLoaded = false;
    error = "the advert could not be played";
  }
  if (!error.empty()) {
    // The error is captured by value because the local is gone by the time the timer runs.
    Later(0, [this, error] {
      if (_interstitialListener) _interstitialListener->OnInterstitialShowFailed(error);
    });
    return;
  }
  _interstitialLoaded = false;
  Open(Kind::Interstitial, "DefaultInterstitial");
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const {
  return IsInitialised("rewardedvideo") && gConfig.behaviour != Behaviour::Unavailable && !_open;
}

void LocalAdNetwork::ShowRewardedVideo(std::string_view placement) {
  std::string error;
  if (_open) {
    error = "another advert is on screen";
  } else if (!IsRewardedVideoAvailable()) {
    error = "no rewarded video is available";
  } else if (gConfig.behaviour == Behaviour::Failing) {
    error = "the video could not be played";
  }
  if (!error.empty()) {
    Later(0, [this, error] {
      if (_videoListener) _videoListener->OnRewardedVideoShowFailed(error);
    });
    return;
  }
  Open(Kind::RewardedVideo, std::string(placement));
}

void LocalAdNetwork::LoadBanner() {
  _bannerRequested = true;
  Later(kLoadSeconds, [this] {
    // DestroyBanner() during the wait withdraws the request, and the listener then hears nothing.
    if (!_bannerRequested) return;
    const bool fills = IsInitialised("banner") && gConfig.behaviour != Behaviour::Unavailable;
    if (fills) {
      _bannerLoaded = true;
      if (_bannerListener) _bannerListener->OnBannerLoaded();
    } else {
      _bannerRequested = false;
      if (_bannerListener) _bannerListener->OnBannerLoadFailed("no fill: no banner is available");
    }
  });
}

void LocalAdNetwork::DisplayBanner() {
  _bannerShown = true;
  AdBannerView::Show(BannerVisible());
}

void LocalAdNetwork::HideBanner() {
  // The loaded banner is kept, so DisplayBanner() can bring it back without a new load;
  // DestroyBanner() forgets it.
  _bannerShown = false;
  AdBannerView::Show(false);
}

void LocalAdNetwork::DestroyBanner() {
  _bannerRequested = false;
  _bannerLoaded = false;
  _bannerShown = false;
  AdBannerView::Show(false);
}

std::optional<LocalAdNetwork::Kind> LocalAdNetwork::OpenAdvert() const {
  return _open;
}

void LocalAdNetwork::Open(Kind kind, std::string placement) {
  _open = kind;
  _placement = std::move(placement);
  // Copied at opening, so a later Configure() does not change the running countdown, whereas the
  // watch setting is read on each tick.
  _secondsLeft = gConfig.advertSeconds;
  _rewardReported = false;
  const auto openedFrame = engine::Time::FrameCount();
  _ticking = engine::Scheduler::Instance().EveryUpdate([this, openedFrame] {
    // Ticks of the opening frame are skipped, because that frame's elapsed time passed before the
    // advert was on screen.
    if (engine::Time::FrameCount() > openedFrame) Tick(engine::Time::UnscaledDeltaTime());
  });
  _screen = AdvertScreen::Open(*this, kind == Kind::RewardedVideo);
  spdlog::debug("adverts: {} opened for {} s",
                kind == Kind::RewardedVideo ? "rewarded video" : "interstitial",
                gConfig.advertSeconds);
  if (kind == Kind::Interstitial) {
    // Listeners are told last, when the state is complete. The pointer is tested before each call
    // since the first callback may clear it.
    if (_interstitialListener) _interstitialListener->OnInterstitialOpened();
    if (_interstitialListener) _interstitialListener->OnInterstitialShowSucceeded();
  } else {
    if (_videoListener) _videoListener->OnRewardedVideoOpened();
    if (_videoListener) _videoListener->OnRewardedVideoStarted();
  }
}

void LocalAdNetwork::Tick(double realSeconds) {
  if (!_open || _paused) return;
  // Closes on the first tick that counts, before any reward is reported: this is the player
  // leaving early.
  if (gConfig.watch == Watch::Close) {
    CloseAdvert();
    return;
  }
  _secondsLeft = std::max(0.0, _secondsLeft - realSeconds);
  // A frame's worth of rounding must not keep an advert of whole seconds open a frame longer.
  if (_secondsLeft < 1e-9) _secondsLeft = 0;
  if (_secondsLeft > 0) return;
  // Under a watch setting other than Full the advert stays open at zero and ticks on; the flag
  // keeps the reward from being reported again each frame.
  if (*_open == Kind::RewardedVideo && !_rewardReported) {
    _rewardReported = true;
    if (_videoListener) _videoListener->OnRewardedVideoEnded();
    if (_videoListener) _videoListener->OnRewardedVideoRewarded(_placement);
  }
  if (gConfig.watch == Watch::Full) CloseAdvert();
}

void LocalAdNetwork::CloseAdvert() {
  if (!_open) return;
  const Kind kind = *_open;
  // Cleared before the listener hears of the closing, so its callback already finds no advert open
  // and may show the next one. It also makes a second CloseAdvert() return at once.
  _open.reset();
  _ticking.Dispose();
  _screen.Dispose();
  spdlog::debug("adverts: {} closed",
                kind == Kind::RewardedVideo ? "rewarded video" : "interstitial");
  if (kind == Kind::Interstitial) {
    if (_interstitialListener) _interstitialListener->OnInterstitialClosed();
  } else if (_videoListener) {
    _videoListener->OnRewardedVideoClosed();
  }
}

void LocalAdNetwork::OnApplicationPause(bool paused) {
  // Only stops the countdown in Tick(); the advert stays open and resumes with the seconds it had
  // left.
  _paused = paused;
}

void LocalAdNetwork::OnApplicationQuit() {
  // An open advert still gets its closed callback on quitting, but a video cut short here earns no
  // reward.
  CloseAdvert();
}

void LocalAdNetwork::Later(double realSeconds, std::function<void()> action) {
  std::weak_ptr<bool> alive = _alive;
  const int id = _nextTimer++;
  // A fired timer leaves the list, so retries every few seconds for hours hold nothing.
  _timers[id] = engine::Scheduler::Instance().Timer(
      realSeconds,
      [this, alive, id, action = std::move(action)] {
        // Checked before this object is touched, since the network may be gone when the timer
        // fires.
        if (!alive.lock()) return;
        auto keep = std::move(_timers[id]);
        // The entry is removed before the action runs, so the action can call Later() itself,
        // while the handle stays alive in the local until the action returns.
        _timers.erase(id);
        action();
      },
      engine::TimeKind::Real);
}

}  // namespace zorvik
