#pragma once
// The scale animation of a popup: it opens from half size to `scaleEnd` of its opening settings
// and closes from full size to `scaleEnd` of its closing settings, then hides. The shared opener
// and closer (PopupExtension.h) use it when a popup carries one; the tweens themselves are
// PopupExtension::OpeningPopup and the tween form of PopupExtension::ClosePopup.

#include <functional>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace zorvik {

struct SettingsOpeningPopupAnim {
  engine::Ease ease = engine::Ease::OutBack;
  engine::Vec2 scaleEnd{1, 1};
  float duration = 0.3f;

  void Fields(engine::FieldVisitor& fields);
};

struct SettingsClosePopupAnim {
  engine::Vec2 scaleEnd{0.5f, 0.5f};
  float duration = 0.2f;
  engine::Ease ease = engine::Ease::InBack;

  void Fields(engine::FieldVisitor& fields);
};

class AnimPopup : public engine::Component {
 public:
  // "_settingsOpening" and "_settingsClose", each authored as a list holding one record.
  void Fields(engine::FieldVisitor& fields) override;

  // Shows the popup and plays the opening; nothing once the object is destroyed.
  void Open(bool ignoreTimescale);
  // Plays the closing, then runs `complete` (if set) and hides the popup; nothing once the
  // object is destroyed.
  void Close(std::function<void()> complete, bool ignoreTimescale);

  SettingsOpeningPopupAnim _settingsOpening;
  SettingsClosePopupAnim _settingsClose;
};

}  // namespace zorvik
