/*
 * Shows and hides popups, handing over to AnimPopup when the object has one and switching the
 * object on or off directly otherwise. The two overloads that take settings build the scale tweens
 * themselves. They share one list of running tweens, and each stops whatever is still running on
 * its popup before it starts, so one popup never has two of these tweens competing for its scale.
 */
#include "ui/PopupExtension.h"

#include <memory>
#include <vector>

#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"

namespace zorvik {
namespace {

struct RunningPopupTween {
  // Weak, so that the list does not keep a popup alive.
  std::weak_ptr<engine::GameObject> popup;
  engine::Tween tween;
};

// Never freed: popups may be touched while statics are torn down at exit.
std::vector<RunningPopupTween>& Running() {
  static auto* running = new std::vector<RunningPopupTween>();
  return *running;
}

// Stops the opening or closing still under way on `popup`, and forgets finished ones.
void StopPopupTween(engine::GameObject& popup) {
  auto& running = Running();
  for (auto& entry : running) {
    // A popup that is gone locks to null and matches nothing; its entry stays until its tween is
    // no longer active.
    if (entry.popup.lock().get() == &popup) entry.tween.Kill();
  }
  // Erasing waits until the loop is over, because removing entries inside it would invalidate its
  // iterators.
  std::erase_if(running, [](const RunningPopupTween& entry) { return !entry.tween.IsActive(); });
}

engine::Tween Remember(engine::GameObject& popup, engine::Tween tween) {
  Running().push_back({popup.Weak(), tween});
  return tween;
}

}  // namespace

void PopupExtension::ShowPopup(engine::Transform& popup, bool hasAnimMenu) {
  if (hasAnimMenu) engine::MessageBroker::Default().Publish(AnimUIMenuMassage{true});
  engine::GameObject& object = popup.gameObject();
  if (auto* anim = object.GetComponent<AnimPopup>()) {
    anim->Open(true);
  } else {
    object.SetActive(true);
  }
}

void PopupExtension::ClosePopup(engine::Transform& popup, std::function<void()> completeClose,
                                bool hasAnimMenu) {
  if (hasAnimMenu) engine::MessageBroker::Default().Publish(AnimUIMenuMassage{false});
  engine::GameObject& object = popup.gameObject();
  if (auto* anim = object.GetComponent<AnimPopup>()) {
    anim->Close(std::move(completeClose), true);
  } else {
    object.SetActive(false);
  }
}

engine::Tween PopupExtension::OpeningPopup(engine::Transform& popup,
                                           const SettingsOpeningPopupAnim& settings,
                                           bool ignoreTimeScale) {
  engine::GameObject& object = popup.gameObject();
  // Has to come first: a closing left running would go on shrinking the popup and hide it again at
  // its end.
  StopPopupTween(object);
  object.SetActive(true);
  // The opening grows from half size, whatever scale an interrupted tween left behind.
  popup.SetLocalScale({0.5f, 0.5f});
  return Remember(object, engine::Tweens::Scale(popup, settings.scaleEnd, settings.duration)
                              .SetEase(settings.ease)
                              .SetIgnoreTimeScale(ignoreTimeScale));
}

engine::Tween PopupExtension::ClosePopup(engine::Transform& popup,
                                         const SettingsClosePopupAnim& settings,
                                         std::function<void()> complete, bool ignoreTimeScale) {
  engine::GameObject& object = popup.gameObject();
  StopPopupTween(object);
  popup.SetLocalScale({1, 1});
  auto hide = [weak = object.Weak(), complete = std::move(complete)] {
    if (complete) complete();
    // Locked only after `complete` has run, since that callback may destroy the popup; it also
    // means the popup is still active while the callback runs.
    auto hidden = weak.lock();
    if (hidden && !hidden->IsDestroyed()) hidden->SetActive(false);
  };
  return Remember(object, engine::Tweens::Scale(popup, settings.scaleEnd, settings.duration)
                              .SetEase(settings.ease)
                              .SetIgnoreTimeScale(ignoreTimeScale)
                              .OnComplete(std::move(hide)));
}

}  // namespace zorvik
