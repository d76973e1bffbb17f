/*
 * Passes show requests to a local advert network and turns its listener notifications into
 * callbacks. A request stores its callback and starts the show; the close notification takes the
 * callback out and queues it through Deliver. Timers empty that queue, or DeliverPendingNow does
 * so early on pause and quit. The reward travels as a flag, so the rewarded notification has to
 * arrive before the close. The banner runs apart from this on two flags, one for a request made
 * and one for a strip loaded.
 */
#include "services/AdNetworkManager.h"

#include <spdlog/spdlog.h>

#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "services/DeploymentSettings.h"

namespace zorvik {
namespace {

constexpr const char* kUnits[] = {"rewardedvideo", "interstitial", "offerwall", "banner"};

// Runs on real time because AdsManager sets the time scale to 0 while an advert is open. The
// handle is kept in the caller's slot, so there is one slot per purpose.
void RealTimer(engine::Disposable& slot, double seconds, std::function<void()> action) {
  slot = engine::Scheduler::Instance().Timer(seconds, std::move(action), engine::TimeKind::Real);
}

}  // namespace

AdNetworkManager::AdNetworkManager() = default;

// `_network` is a member and outlives this body, so the listeners are cleared first and it can no
// longer call into a half-destroyed object. The timer handles are declared after `_network` and
// are therefore destroyed before it.
AdNetworkManager::~AdNetworkManager() {
  _network.SetInterstitialListener(nullptr);
  _network.SetRewardedVideoListener(nullptr);
  _network.SetBannerListener(nullptr);
}

void AdNetworkManager::Init() {
  spdlog::debug("adverts: starting the local advert network");
  const std::string& key = DeploymentSettings::Current().adKey;
  if (!IsValidAdKey(key)) {
    spdlog::debug("adverts: off: the app key ({}) is not 8 lower-case hexadecimal characters",
                  MaskSecret(key));
  }
  for (const char* unit : kUnits) _network.Init(key, unit);
  _network.ValidateIntegration();
  // Set before the load is asked for, so that its result has a listener. The banner listener is
  // left to ShowBanner.
  _network.SetInterstitialListener(this);
  _network.LoadInterstitial();
  _network.SetRewardedVideoListener(this);
}

bool AdNetworkManager::IsReadyVideo() {
  const bool ready = _network.IsRewardedVideoAvailable();
  spdlog::debug("adverts: rewarded video ready: {}", ready);
  return ready;
}

bool AdNetworkManager::IsReadyIntersitial() {
  const bool ready = _network.IsInterstitialReady();
  spdlog::debug("adverts: interstitial ready: {}", ready);
  return ready;
}

bool AdNetworkManager::IsReadyBanner() {
  spdlog::debug("adverts: banner loaded: {}", isloadBanner);
  return isloadBanner;
}

void AdNetworkManager::ShowBanner() {
  // The banner is requested once: the flag is set only when the condition holds, so a call made
  // too early leaves the request for a later one. OnBannerLoadFailed clears the flag, which lets
  // the next call request again.
  if (!isClickShowFirstTimes && BannerAllowed()) {
    isClickShowFirstTimes = true;
    _network.DestroyBanner();
    _network.SetBannerListener(this);
    _network.LoadBanner();
  }
  // Checked on every call, so a strip already on screen is hidden once the condition no longer
  // holds.
  if (!BannerAllowed()) {
    HiderBanner();
    return;
  }
  _network.DisplayBanner();
}

void AdNetworkManager::HiderBanner() {
  _network.HideBanner();
}

void AdNetworkManager::ShowVideoReward(std::function<void(bool)> callback) {
  // A video already on screen keeps its own callback: replacing it would lose its reward.
  if (_network.OpenAdvert()) {
    spdlog::debug("adverts: a video was asked for while an advert is on screen; ignored");
    return;
  }
  // Cleared for each new video, so a reward flag from an earlier one cannot pay for this one. The
  // callback is stored before the show starts, so a notification raised during that call finds it
  // in place.
  completeReward = false;
  cbRewardedVideo = std::move(callback);
  _network.ShowRewardedVideo();
}

void AdNetworkManager::ShowIntersitial(std::function<void()> callback) {
  if (_network.OpenAdvert()) {
    // The caller is waiting to go on, so it is answered at once, while the callback of the advert
    // on screen stays untouched.
    if (callback) callback();
    return;
  }
  cbInterstitial = std::move(callback);
  _network.ShowInterstitial();
}

void AdNetworkManager::OnApplicationPause(bool paused) {
  _network.OnApplicationPause(paused);
  if (!paused) return;
  // The process may not come back from the background: a video already earned ends now, and
  // what is owed is paid now and kept.
  if (_network.OpenAdvert() == LocalAdNetwork::Kind::RewardedVideo && completeReward) {
    // Closing comes before the queue is looked at, so a payout queued by the close notification
    // goes out in the same pass.
    _network.CloseAdvert();
  }
  if (!_pending.empty()) {
    DeliverPendingNow();
    // Saved after the callbacks have run, so what they wrote to the store is included.
    engine::SettingsStore::Current().Save();
  }
}

void AdNetworkManager::OnApplicationQuit() {
  _network.OnApplicationQuit();
  DeliverPendingNow();
}

// Interstitial notifications.

void AdNetworkManager::OnInterstitialReady() {
  spdlog::debug("adverts: interstitial ready");
}

void AdNetworkManager::OnInterstitialLoadFailed(const std::string& error) {
  spdlog::debug("adverts: interstitial load failed: {}", error);
  // A failed reload reports here again, so the retries go on without a limit until a load
  // succeeds.
  RealTimer(_reload, kReloadDelay, [this] { _network.LoadInterstitial(); });
}

void AdNetworkManager::OnInterstitialOpened() {
  if (handlerShowAd) handlerShowAd();
}

void AdNetworkManager::OnInterstitialShowSucceeded() {
  spdlog::debug("adverts: interstitial shown");
}

void AdNetworkManager::OnInterstitialShowFailed(const std::string& error) {
  spdlog::debug("adverts: interstitial show failed: {}", error);
  // A failed show takes the same closing steps as a real close, so the caller still gets its
  // callback and the next interstitial is loaded.
  FinishInterstitial();
}

void AdNetworkManager::OnInterstitialClicked() {
  spdlog::debug("adverts: interstitial clicked");
}

void AdNetworkManager::OnInterstitialClosed() {
  spdlog::debug("adverts: interstitial closed");
  FinishInterstitial();
}

void AdNetworkManager::FinishInterstitial() {
  auto callback = std::exchange(cbInterstitial, nullptr);
  Deliver(kCallbackDelay, [this, callback] {
    // The close handler goes first, so AdsManager's close signal has been raised before the caller
    // continues. Loading the next interstitial comes last.
    if (handlerCloseAd) handlerCloseAd();
    if (callback) callback();
    _network.LoadInterstitial();
  });
}

// Rewarded-video notifications.

void AdNetworkManager::OnRewardedVideoOpened() {
  if (handlerShowAd) handlerShowAd();
}

void AdNetworkManager::OnRewardedVideoClosed() {
  spdlog::debug("adverts: rewarded video closed");
  auto callback = std::exchange(cbRewardedVideo, nullptr);
  // Reads and resets the flag in one step. A video closed before its reward notification delivers
  // false.
  const bool earned = std::exchange(completeReward, false);
  Deliver(kCallbackDelay, [this, callback, earned] {
    // The reverse of the interstitial's order: the reward is handed over before the close is
    // announced, so this callback must not count on the time scale being restored.
    if (callback) callback(earned);
    if (handlerCloseAd) handlerCloseAd();
  });
}

void AdNetworkManager::OnRewardedVideoAvailabilityChanged(bool available) {
  spdlog::debug("adverts: rewarded video available: {}", available);
}

void AdNetworkManager::OnRewardedVideoStarted() {
  spdlog::debug("adverts: rewarded video started");
}

void AdNetworkManager::OnRewardedVideoEnded() {
  spdlog::debug("adverts: rewarded video ended");
}

void AdNetworkManager::OnRewardedVideoRewarded(const std::string& placement) {
  spdlog::debug("adverts: rewarded video rewarded ({})", placement);
  // Just records the reward; it is paid when the video closes.
  completeReward = true;
}

void AdNetworkManager::OnRewardedVideoShowFailed(const std::string& error) {
  spdlog::debug("adverts: rewarded video show failed: {}", error);
  // Nothing opened and nothing is owed; the player learns why nothing happened.
  cbRewardedVideo = nullptr;
  engine::MessageBroker::Default().Publish(NoInternetPopupMessage{});
}

// Banner notifications.

void AdNetworkManager::OnBannerLoaded() {
  isloadBanner = true;
  // The condition is asked again because it may have changed while the banner was loading.
  // ShowBanner makes no second request from here, since its first-time flag is already set.
  if (BannerAllowed()) {
    ShowBanner();
  } else {
    HiderBanner();
  }
}

void AdNetworkManager::OnBannerLoadFailed(const std::string& error) {
  isClickShowFirstTimes = false;
  isloadBanner = false;
  spdlog::debug("adverts: banner load failed: {}", error);
}

void AdNetworkManager::OnBannerClicked() {
  spdlog::debug("adverts: banner clicked");
}

void AdNetworkManager::OnBannerScreenPresented() {
  spdlog::debug("adverts: banner screen presented");
}

void AdNetworkManager::OnBannerScreenDismissed() {
  RealTimer(_bannerHide, kBannerDismissDelay, [this] { HiderBanner(); });
}

void AdNetworkManager::OnBannerLeftApplication() {
  spdlog::debug("adverts: banner left the application");
}

// Delivery.

void AdNetworkManager::Deliver(double seconds, std::function<void()> deliver) {
  auto pending = std::make_shared<Pending>();
  pending->deliver = std::move(deliver);
  // The timer's action holds a weak pointer because the entry owns the timer; a strong one would
  // make the two keep each other alive.
  std::weak_ptr<Pending> weak = pending;
  pending->timer = engine::Scheduler::Instance().Timer(
      seconds,
      [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        // Removed from the queue before it runs, so a callback that leads to DeliverPendingNow
        // cannot run the same entry twice. `self` keeps the entry alive until the end.
        std::erase(_pending, self);
        if (auto run = std::exchange(self->deliver, nullptr)) run();
      },
      engine::TimeKind::Real);
  _pending.push_back(std::move(pending));
}

void AdNetworkManager::DeliverPendingNow() {
  // The front is read afresh on each pass because a callback may queue another delivery, which is
  // then drained too. The entry's timer is disposed before its action runs here, so the action is
  // not left to the timer as well.
  while (!_pending.empty()) {
    auto first = _pending.front();
    _pending.erase(_pending.begin());
    first->timer.Dispose();
    if (auto run = std::exchange(first->deliver, nullptr)) run();
  }
}

}  // namespace zorvik
