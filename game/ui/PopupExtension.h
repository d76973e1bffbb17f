#pragma once
// The popup opener and closer every screen shares. Opening tells the main menu to slide its
// panels away (AnimUIMenuMassage, when asked) and plays the popup's AnimPopup, or just shows it;
// closing does the reverse. The popup tweens always count real time through the shared calls,
// so popups animate while the game is frozen behind them.
//
// A new opening or closing of a popup stops the one still under way, so a close that is
// overtaken by an open never hides the popup afterwards.

#include <functional>

#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "ui/AnimPopup.h"

namespace zorvik {

class PopupExtension {
 public:
  PopupExtension() = delete;

  static void ShowPopup(engine::Transform& popup, bool hasAnimMenu);
  // Without an AnimPopup the popup hides at once and `completeClose` is not run.
  static void ClosePopup(engine::Transform& popup, std::function<void()> completeClose,
                         bool hasAnimMenu);

  // Shows the popup at half scale and tweens its scale to `settings.scaleEnd`.
  static engine::Tween OpeningPopup(engine::Transform& popup,
                                    const SettingsOpeningPopupAnim& settings, bool ignoreTimeScale);
  // Sets full scale and tweens to `settings.scaleEnd`; at the end runs `complete` (if set) and
  // hides the popup.
  static engine::Tween ClosePopup(engine::Transform& popup, const SettingsClosePopupAnim& settings,
                                  std::function<void()> complete, bool ignoreTimeScale);
};

}  // namespace zorvik
