/*
 * Chooses an advert provider for each request and announces when a full-screen advert opens and
 * closes. Awake claims the single instance, and Start subscribes the time-scale switches before it
 * creates the default provider. Providers report back through handlers set in SetProviders, which
 * feed two subjects: opening freezes game time and closing restores it. Interstitials also pass a
 * cooldown and the removed-adverts setting; rewarded videos pass neither.
 */
#include "services/AdsManager.h"

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/AdNetworkManager.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {
AdsManager* gInstance = nullptr;
}

AdsManager* AdsManager::Instance() {
  return gInstance;
}

void AdsManager::Awake() {
  if (gInstance && gInstance != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  gInstance = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
  Disposables() += doOpenAds.Subscribe([](const Signal&) {
    if (auto* tracking = TrackingManager::Instance()) {
      tracking->LogWith("show_inter_all_game", "show_inter", "show_inter_finish");
    }
    engine::Time::SetTimeScale(0);
  });
  Disposables() += doCloseAds.Subscribe([](const Signal&) { engine::Time::SetTimeScale(1); });
  // Providers handed over before the first frame are kept; otherwise the local network becomes the
  // single provider.
  if (!_providersGiven) {
    std::vector<std::unique_ptr<IAds>> providers;
    providers.push_back(std::make_unique<AdNetworkManager>());
    SetProviders(std::move(providers));
  }
}

void AdsManager::SetProviders(std::vector<std::unique_ptr<IAds>> providers) {
  _providersGiven = true;
  adsManagers = std::move(providers);
  for (auto& provider : adsManagers) {
    // The condition and handlers are set before Init, so anything a provider reports while
    // starting already has a receiver.
    provider->conditionShowBanner = [] { return BannerCondition(); };
    provider->handlerCloseAd = [this] { doCloseAds.Notify({}); };
    provider->handlerShowAd = [this] { doOpenAds.Notify({}); };
    provider->Init();
  }
}

void AdsManager::OnDestroy() {
  // A duplicate removed in Awake also ends here and must not clear the live instance. For the live
  // one, the instance is cleared first, so callbacks paid out during the quit calls see no
  // service.
  if (gInstance != this) return;
  gInstance = nullptr;
  // An advert still on screen must not leave the game frozen behind it.
  for (auto& provider : adsManagers) provider->OnApplicationQuit();
  adsManagers.clear();
}

void AdsManager::OnApplicationPause(bool paused) {
  for (auto& provider : adsManagers) provider->OnApplicationPause(paused);
}

void AdsManager::OnApplicationQuit() {
  for (auto& provider : adsManagers) provider->OnApplicationQuit();
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> cbVideo) {
  for (auto& provider : adsManagers) {
    if (provider->IsReadyVideo()) {
      // The callback is moved into the first ready provider, so the loop has to stop here.
      provider->ShowVideoReward(std::move(cbVideo));
      return;
    }
  }
  engine::MessageBroker::Default().Publish(NoInternetPopupMessage{});
}

void AdsManager::ShowInterstitial(std::function<void()> cbInterstitial) {
  if (countTimeShowAds && IsReadyInterstitial()) {
    for (auto& provider : adsManagers) {
      if (!provider->IsReadyIntersitial()) continue;
      // The cooldown starts with the request, not the close. An interstitial asked for at game
      // second 100 blocks others until 120, and a failed show uses up the wait as well.
      countTimeShowAds = false;
      // Game time: the advert's own time on screen, frozen at time scale 0, does not count.
      _cooldown = engine::Scheduler::Instance().Timer(kInterstitialCooldown,
                                                      [this] { countTimeShowAds = true; });
      provider->ShowIntersitial(std::move(cbInterstitial));
      return;
    }
  }
  // Reached during the cooldown, with adverts removed or with no provider ready. The callback has
  // not been moved on these paths, so the caller goes on at once.
  if (cbInterstitial) cbInterstitial();
}

void AdsManager::ShowBanner() {
  // The banner is asked of the preferred provider alone; there is no fallback to the next.
  if (!adsManagers.empty()) adsManagers.front()->ShowBanner();
}

void AdsManager::HideBanner() {
  for (auto& provider : adsManagers) {
    if (provider->IsReadyBanner()) {
      provider->HiderBanner();
      return;
    }
  }
}

bool AdsManager::IsReadyRewardVideo() const {
  for (const auto& provider : adsManagers) {
    if (provider->IsReadyVideo()) return true;
  }
  return false;
}

bool AdsManager::IsReadyInterstitial() const {
  if (AdsRemoved()) return false;
  for (const auto& provider : adsManagers) {
    if (provider->IsReadyIntersitial()) return true;
  }
  return false;
}

engine::BoolReactiveProperty& AdsManager::HasVideo() {
  if (!_hasVideo) _hasVideo = std::make_unique<engine::BoolReactiveProperty>(IsReadyRewardVideo());
  return *_hasVideo;
}

engine::Disposable AdsManager::SubscribeOpenAds(std::function<void()> handler) {
  return doOpenAds.Subscribe([handler = std::move(handler)](const Signal&) { handler(); });
}

engine::Disposable AdsManager::SubscribeCloseAds(std::function<void()> handler) {
  return doCloseAds.Subscribe([handler = std::move(handler)](const Signal&) { handler(); });
}

bool AdsManager::AdsRemoved() {
  // Read from the settings store on each call, so a change there takes effect at the next check.
  return engine::SettingsStore::Current().GetInt(DataParam::REMOVEADS, 0) != 0;
}

bool AdsManager::BannerCondition() {
  return GameData::Instance().CurrentLv().Value() >= DataParam::LvShowBanner && !AdsRemoved();
}

}  // namespace zorvik
