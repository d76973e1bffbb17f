/*
 * Draws the local network's adverts from prefabs placed in the persistent scene. A full-screen
 * advert is opened with its network, refreshes its countdown from it each frame and sends the
 * close press back to it; the returned handle removes the screen. The banner is a single shared
 * object, built when first shown and afterwards switched on and off.
 */
#include "services/AdvertScreen.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/Fields.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "services/LocalAdNetwork.h"
#include "ui/ReferenceScreen.h"

namespace zorvik {
namespace {

// Loading and instantiating report into the same error, so one warning covers both. Callers must
// handle the null result.
engine::GameObject* Build(const char* path) {
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab(path, &error);
  engine::GameObject* object =
      prefab ? prefab->Instantiate(engine::World::Instance().PersistentScene(), nullptr, &error)
             : nullptr;
  if (!object) spdlog::warn("adverts: {} is not drawn: {}", path, error.ToString());
  return object;
}

engine::ObjectRef& Banner() {
  // A reference rather than a pointer: if the banner object is destroyed, Get() yields null and
  // the next Show(true) builds a new one.
  static engine::ObjectRef banner;
  return banner;
}

}  // namespace

engine::Disposable AdvertScreen::Open(LocalAdNetwork& network, bool rewarded) {
  engine::GameObject* object = Build(kPrefab);
  if (!object) return {};
  if (auto* screen = object->GetComponent<AdvertScreen>()) {
    screen->_network = &network;
    screen->_rewarded = rewarded;
    // Fills in the text right away; Refresh needs the network, so it comes after the two
    // assignments.
    screen->Refresh();
  }
  engine::ObjectRef ref(object);
  return engine::Disposable([ref] {
    // The handle may outlive the screen, in which case disposing it does nothing.
    if (auto* o = ref.Get()) engine::Destroy(*o);
  });
}

void AdvertScreen::Fields(engine::FieldVisitor& fields) {
  fields.Field("countdown", _countdown);
  fields.Field("close", _close);
}

void AdvertScreen::Awake() {
  if (auto* close = _close.Get()) {
    Disposables() += close->OnClick().AddListener([this] {
      if (_network) _network->CloseAdvert();
    });
  }
}

void AdvertScreen::LateUpdate() {
  Refresh();
}

void AdvertScreen::Refresh() {
  auto* text = _countdown.Get();
  if (!text || !_network) return;
  // Frame times sum a hair above whole seconds.
  const int left = static_cast<int>(std::ceil(_network->SecondsLeft() - 1e-6));
  if (left > 0) {
    text->SetText((_rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s");
  } else {
    text->SetText(_rewarded ? "Reward earned! Close to collect" : "Close to go on");
  }
}

void AdBannerView::Show(bool visible) {
  engine::GameObject* banner = Banner().Get();
  // Hiding a banner that was never built does nothing, and a failed build is tried again at the
  // next show.
  if (!banner && visible) {
    banner = Build(kPrefab);
    if (!banner) return;
    // The strip's height is the one every level screen keeps free.
    for (auto* rect : banner->GetComponentsInChildren<engine::RectTransform>()) {
      if (rect->gameObject().Name() == "Strip") rect->SetSizeDelta({0, kBannerHeight});
    }
    Banner() = engine::ObjectRef(banner);
  }
  if (banner) banner->SetActive(visible);
}

bool AdBannerView::Visible() {
  engine::GameObject* banner = Banner().Get();
  return banner && banner->ActiveSelf();
}

}  // namespace zorvik
