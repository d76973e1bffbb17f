#pragma once
// The level lists of the main menu, one per mode: twenty level cells a page, paging forward and
// back with wrap-around, opened and closed by SelectMapPopup/Message for their own mode. A list
// builds its cells from "cellPrefab" under "_parent" the first time it opens, on the page of the
// mode's current level, and keeps its page while the menu lives.
//
// A cell shows its level locked (no number), reached (its number) or as the one to play next
// (reached and not yet won). Pressing a reached cell plays that level: the normal mode at once,
// the extra pull-the-pin modes only with a heart left (else the no-hearts panel opens and the
// list closes), the line-drawing mode at once. A level whose asset is not shipped yet logs a
// warning and nothing happens.
//
// Variants by name: SelectMapNormalPopup also writes the page label; SelectMapMode4Popup opens
// itself when the menu starts after a line-drawing level asked for the list (Mode4::OpenSelectMap).
// Talks to GameData, MenuController (hearts), LoadingScene, the broker and analytics.

#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Reactive.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class SelectMapCellBase;

class SelectMapPopup : public engine::Component {
 public:
  static constexpr int TOTAL_CELL = 20;

  struct Map {
    int id = 0;
    int lv = 0;
  };

  // "_modeGameplayType", "cellPrefab", "_parent", the cell sprites "lockBg", "unlockBg",
  // "highestBg", the grid the cells are laid out in ("columns", "cellSpacing": centre to
  // centre, centred on the parent), and the optional "_closeBtn", "_nextBtn", "_previousBtn",
  // "_pageTxt".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Show();
  void Close();
  void ClickNext();
  void ClickPrev();

  ModeGameplayType Mode() const { return _modeGameplayType; }
  int TotalMap() const { return _totalMap; }
  int CurrentStartLv() const { return _currentStartLv; }
  engine::IntReactiveProperty& Page() { return _page; }
  // The cells made so far (none before the first opening), in page order.
  std::vector<SelectMapCellBase*> Cells() const;

  const std::string& LockBg() const { return lockBg; }
  const std::string& UnlockBg() const { return unlockBg; }
  const std::string& HighestBg() const { return highestBg; }

 protected:
  // Shows levels a to b: cell k holds level a + k, or hides past b.
  void ShowLevels(int a, int b);
  void ShowPageFrom(int start);

 private:
  void BuildCells();
  void Bind(engine::ComponentRef<engine::Button>& button, void (SelectMapPopup::*action)());

  ModeGameplayType _modeGameplayType = ModeGameplayType::Normal;
  engine::PrefabRef cellPrefab;
  engine::ObjectRef _parent;
  std::string lockBg;
  std::string unlockBg;
  std::string highestBg;
  int columns = 4;
  engine::Vec2 cellSpacing{220, 220};
  engine::ComponentRef<engine::Button> _closeBtn;
  engine::ComponentRef<engine::Button> _nextBtn;
  engine::ComponentRef<engine::Button> _previousBtn;
  engine::ComponentRef<engine::Text> _pageTxt;

  std::vector<engine::ComponentRef<SelectMapCellBase>> _selectMapCells;
  bool _built = false;
  int _currentStartLv = 0;
  int _totalMap = 0;
  int _curLv = 0;
  engine::IntReactiveProperty _page{0};
};

class SelectMapNormalPopup : public SelectMapPopup {};

class SelectMapMode4Popup : public SelectMapPopup {
 public:
  void Awake() override;
};

// A level cell. The list adds the kind its mode needs to each cell it makes; the cell finds its
// Image and Button on its own object, its number label in the child "Number" and its lock icon
// in the child "Lock".
class SelectMapCellBase : public engine::Component {
 public:
  void Awake() override;

  void Setup(const SelectMapPopup& list);
  void SetData(const SelectMapPopup::Map& map);

  int Lv() const { return _lv; }
  bool Unlocked() const { return _unlock; }
  // Shown as the level to play next.
  bool Highlighted() const { return _highlighted; }
  void OnPress();

 protected:
  virtual int HighestLevel() const = 0;
  virtual bool CompleteHighestLvl() const = 0;
  virtual void PlayLevel() = 0;

  ModeGameplayType _mode = ModeGameplayType::Normal;

 private:
  engine::ComponentRef<engine::Image> _bg;
  engine::ComponentRef<engine::Text> _number;
  engine::ComponentRef<engine::Button> _btn;
  engine::ObjectRef _lockIcon;
  std::string _lockBg;
  std::string _unlockBg;
  std::string _highestBg;
  SelectMapPopup::Map _map;
  int _lv = 0;
  bool _unlock = false;
  bool _highlighted = false;
};

// Cells of the treasure, princess escape and bomb-and-gold lists.
class SelectMapCell final : public SelectMapCellBase {
 protected:
  int HighestLevel() const override;
  bool CompleteHighestLvl() const override;
  void PlayLevel() override;
};

class SelectMapCellModeNormal final : public SelectMapCellBase {
 protected:
  int HighestLevel() const override;
  bool CompleteHighestLvl() const override;
  void PlayLevel() override;
};

class SelectMapCellMode4 final : public SelectMapCellBase {
 protected:
  int HighestLevel() const override;
  bool CompleteHighestLvl() const override;
  void PlayLevel() override;
};

}  // namespace zorvik
