/*
 * Tells the engine's type registry about the service components and the one data asset, pairing
 * each class with a name string equal to its class name.
 */
#include "services/ServiceTypes.h"

#include "engine/Resources.h"
#include "services/AdPopups.h"
#include "services/AdsManager.h"
#include "services/AdvertScreen.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"
#include "services/RatingManager.h"
#include "services/TrackingManager.h"

namespace zorvik {

void RegisterServiceTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  // The list is explicit: this call registers a type only if it has a line here.
  registry.RegisterComponent<ObjectPooler>("ObjectPooler");
  registry.RegisterComponent<MusicManager>("MusicManager");
  registry.RegisterComponent<AdsManager>("AdsManager");
  registry.RegisterComponent<AdvertScreen>("AdvertScreen");
  registry.RegisterComponent<BannerInGamePlay>("BannerInGamePlay");
  registry.RegisterComponent<NoInternetPopup>("NoInternetPopup");
  registry.RegisterComponent<MessagePopup>("MessagePopup");
  registry.RegisterComponent<TrackingManager>("TrackingManager");
  registry.RegisterComponent<AnalyticsStarter>("AnalyticsStarter");
  registry.RegisterComponent<AttributionStarter>("AttributionStarter");
  registry.RegisterComponent<RatingManager>("RatingManager");
  // RateData is a data asset rather than a component, so it takes the asset call; RatingManager
  // loads it through Resources.
  registry.RegisterAsset<RateData>("RateData");
}

}  // namespace zorvik
