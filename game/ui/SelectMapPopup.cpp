/*
 * Shows a mode's levels as pages of reusable cells and starts the level that is pressed. The list
 * creates one page of cells on its first opening and afterwards only gives them new level numbers,
 * so paging never creates objects. Each cell reads progress when it is given a level, and its
 * subclass decides where that progress comes from and how the level is started. Awake must run
 * before Show, as it sets the last level and the starting page.
 */
#include "ui/SelectMapPopup.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/IModeGame.h"
#include "core/Messages.h"
#include "core/Mode4.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "services/AnalyticsEvents.h"
#include "ui/LoadingScene.h"
#include "ui/MenuController.h"
#include "ui/PopupExtension.h"
#include "ui/SelectMapModes.h"

namespace zorvik {

void SelectMapPopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_modeGameplayType", _modeGameplayType, ModeGameplayTypeNames());
  fields.Field("cellPrefab", cellPrefab);
  fields.Field("_parent", _parent);
  fields.Field("lockBg", lockBg);
  fields.Field("unlockBg", unlockBg);
  fields.Field("highestBg", highestBg);
  fields.Field("columns", columns, engine::FieldRange{1, TOTAL_CELL});
  fields.Field("cellSpacing", cellSpacing);
  fields.Field("_closeBtn", _closeBtn);
  fields.Field("_nextBtn", _nextBtn);
  fields.Field("_previousBtn", _previousBtn);
  fields.Field("_pageTxt", _pageTxt);
}

void SelectMapPopup::Bind(engine::ComponentRef<engine::Button>& button,
                          void (SelectMapPopup::*action)()) {
  if (auto* b = button.Get())
    Disposables() += b->OnClick().AddListener([this, action] { (this->*action)(); });
}

void SelectMapPopup::Awake() {
  Disposables() += engine::MessageBroker::Default().Receive<SelectMapPopupMessage>(
      [this](const SelectMapPopupMessage& m) {
        // Every list hears every SelectMapPopupMessage, so those meant for other modes are dropped
        // here.
        if (m.Mode != _modeGameplayType) return;
        if (m.type == SelectMapMessageType::Open) {
          Show();
        } else {
          Close();
        }
      });
  Bind(_closeBtn, &SelectMapPopup::Close);
  Bind(_nextBtn, &SelectMapPopup::ClickNext);
  Bind(_previousBtn, &SelectMapPopup::ClickPrev);
  // Set ahead of the page subscription below, whose callback prints _totalMap.
  _totalMap = TotalMapOf(_modeGameplayType);
  _curLv = CurrentLevelOfMode(_modeGameplayType);
  if (auto* label = _pageTxt.Get()) {
    Disposables() += _page.Subscribe([this, label](int page) {
      // Pages are shown counting from 0: with a last level index of 724 the label runs from 0/36
      // to 36/36.
      label->SetText("Page \n" + std::to_string(page) + "/" +
                     std::to_string(_totalMap / TOTAL_CELL));
    });
  }
  gameObject().SetActive(false);
}

void SelectMapPopup::OnDestroy() {
  Disposables().Clear();
}

void SelectMapPopup::BuildCells() {
  // Set before anything can fail, so a list with a broken prefab logs its error once and not at
  // every opening.
  _built = true;
  auto prefab = cellPrefab.Load();
  engine::GameObject* parent = _parent.Get();
  if (!prefab || !parent) {
    spdlog::error("level list {}: no cell prefab or no parent for the cells", gameObject().Path());
    return;
  }
  auto& scene = engine::World::Instance().ActiveScene();
  // Rounds up so a partly filled last row counts: 20 cells in 6 columns give 25 / 6 = 4 rows.
  const int rows = (TOTAL_CELL + columns - 1) / columns;
  for (int k = 0; k < TOTAL_CELL; ++k) {
    engine::LoadError error;
    engine::GameObject* cell = prefab->Instantiate(scene, parent, &error);
    if (!cell) {
      spdlog::error("level list {}: {}", gameObject().Path(), error.ToString());
      return;
    }
    cell->SetName("Cell" + std::to_string(k));
    cell->GetTransform().SetLocalScale({1, 1});
    // Offsets are measured from the middle of the grid. With 4 columns, 5 rows and a spacing of
    // 220, cell 0 lies at (-330, 440) and cell 19 at (330, -440).
    const float column = static_cast<float>(k % columns) - static_cast<float>(columns - 1) / 2;
    const float row = static_cast<float>(rows - 1) / 2 - static_cast<float>(k / columns);
    cell->GetTransform().SetLocalPosition({column * cellSpacing.x, row * cellSpacing.y});
    SelectMapCellBase* made = nullptr;
    // The cell class carries the mode's rules. The default branch serves the modes with a block
    // record, which SelectMapCell relies on.
    switch (_modeGameplayType) {
      case ModeGameplayType::Normal:
        made = &cell->AddComponent<SelectMapCellModeNormal>();
        break;
      case ModeGameplayType::Mode4:
        made = &cell->AddComponent<SelectMapCellMode4>();
        break;
      default:
        made = &cell->AddComponent<SelectMapCell>();
        break;
    }
    // Must come before the first SetData, which needs the mode and sprites copied here.
    made->Setup(*this);
    engine::ComponentRef<SelectMapCellBase> ref;
    ref.BindFirstOn(*cell);
    _selectMapCells.push_back(std::move(ref));
  }
}

// Cells whose reference no longer resolves are left out, so an index in the result can differ from
// the cell's place on the page.
std::vector<SelectMapCellBase*> SelectMapPopup::Cells() const {
  std::vector<SelectMapCellBase*> cells;
  for (const auto& ref : _selectMapCells) {
    if (auto* cell = ref.Get()) cells.push_back(cell);
  }
  return cells;
}

void SelectMapPopup::ShowPageFrom(int start) {
  // Cuts the last page short: from 720 with a last index of 724 it shows levels 720 to 724 and
  // hides the other 15 cells.
  ShowLevels(start, std::min(_totalMap, start + TOTAL_CELL - 1));
}

void SelectMapPopup::ShowLevels(int a, int b) {
  _currentStartLv = a;
  // Page number follows from the first level, so a must be a multiple of TOTAL_CELL for the two to
  // agree.
  _page.SetValue(a / TOTAL_CELL);
  for (int k = 0; k < static_cast<int>(_selectMapCells.size()); ++k) {
    auto* cell = _selectMapCells[static_cast<std::size_t>(k)].Get();
    if (!cell) continue;
    const bool shown = a + k <= b;
    cell->gameObject().SetActive(shown);
    if (shown) cell->SetData({a + k, a + k});
  }
}

void SelectMapPopup::Show() {
  PopupExtension::ShowPopup(transform(), true);
  if (!_built) {
    BuildCells();
    // Integer division drops to the start of the page: level 47 gives 47 / 20 * 20 = 40.
    ShowPageFrom(_curLv / TOTAL_CELL * TOTAL_CELL);
  } else {
    // Progress may have moved since the last opening: the cells redraw on the same page.
    ShowPageFrom(_currentStartLv);
  }
}

void SelectMapPopup::Close() {
  Track(events::MainMenu, values::OnMainMenu);
  PopupExtension::ClosePopup(transform(), {}, true);
}

void SelectMapPopup::ClickNext() {
  int start = _currentStartLv + TOTAL_CELL;
  // Wraps to the first page once the start passes the last level: 720 + 20 = 740 is beyond 724, so
  // it becomes 0.
  if (_totalMap < start) start = 0;
  ShowPageFrom(start);
}

void SelectMapPopup::ClickPrev() {
  int start = _currentStartLv - TOTAL_CELL;
  // Going back from the first page lands on the start of the last one, 724 / 20 * 20 = 720.
  if (start < 0) start = _totalMap / TOTAL_CELL * TOTAL_CELL;
  ShowPageFrom(start);
}

// The base Awake has to finish first: it reads the current level that Show uses and ends by hiding
// the object. The flag is cleared before showing, so one request opens the list once.
void SelectMapMode4Popup::Awake() {
  SelectMapPopup::Awake();
  if (!Mode4::OpenSelectMap) return;
  Mode4::OpenSelectMap = false;
  Show();
}

void SelectMapCellBase::Awake() {
  _bg.BindFirstOn(gameObject());
  _btn.BindFirstOn(gameObject());
  // Both children are optional; SetData skips a label or lock that was not found.
  if (auto* number = gameObject().Find("Number")) _number.BindFirstOn(*number);
  if (auto* lock = gameObject().Find("Lock")) _lockIcon = engine::ObjectRef(lock);
  if (auto* button = _btn.Get())
    Disposables() += button->OnClick().AddListener([this] { OnPress(); });
}

void SelectMapCellBase::Setup(const SelectMapPopup& list) {
  _mode = list.Mode();
  _lockBg = list.LockBg();
  _unlockBg = list.UnlockBg();
  _highestBg = list.HighestBg();
}

// With a highest level of 12, level 11 gets the unlocked sprite, 12 the highlighted one unless it
// is already won, and 13 the locked one. Nothing here listens for progress, so the list calls this
// again to redraw.
void SelectMapCellBase::SetData(const SelectMapPopup::Map& map) {
  _map = map;
  _lv = map.lv;
  const int highest = HighestLevel();
  _unlock = _lv <= highest;
  _highlighted = _unlock && _lv == highest && !CompleteHighestLvl();
  if (auto* bg = _bg.Get())
    bg->SetSprite(_highlighted ? _highestBg : _unlock ? _unlockBg : _lockBg);
  if (auto* number = _number.Get()) {
    number->SetText(std::to_string(_lv + 1));
    number->gameObject().SetActive(_unlock);
  }
  if (auto* lock = _lockIcon.Get()) lock->SetActive(!_unlock);
}

void SelectMapCellBase::OnPress() {
  // A load under way takes no second level.
  if (!_unlock || LoadingScene::IsShowing()) return;
  // Checked before PlayLevel so that a level without an asset changes neither the stored level nor
  // the scene.
  if (!LevelShippedOrWarn(_mode, _lv)) return;
  PlayLevel();
}

int SelectMapCell::HighestLevel() const {
  return BlockRecordOf(_mode)->HighestLvl();
}

bool SelectMapCell::CompleteHighestLvl() const {
  return BlockRecordOf(_mode)->CompleteHighestLvl();
}

// Spends no time on the level unless the menu's check passes; with no menu present the check is
// skipped. On refusal the cell closes its list by message, as it keeps no pointer to it.
void SelectMapCell::PlayLevel() {
  auto* menu = MenuController::mc;
  if (menu && !menu->CheckPlayTreasure()) {
    engine::MessageBroker::Default().Publish(
        SelectMapPopupMessage{SelectMapMessageType::Close, _mode});
    return;
  }
  IModeGame* record = BlockRecordOf(_mode);
  // Level and active record are stored before the scene is requested. The scene name comes from
  // the record, which lets one class serve several modes.
  record->CurrentLvl().SetValue(Lv());
  GameData::Instance().SetModeGame(*record);
  LoadingScene::Instance().Show(record->NameScene());
}

int SelectMapCellModeNormal::HighestLevel() const {
  return GameData::Instance().HighestLvlNormal().Value();
}

bool SelectMapCellModeNormal::CompleteHighestLvl() const {
  return GameData::Instance().HighestLvlComplete();
}

// Stores the level first, then asks for the scene; unlike SelectMapCell, it does not consult the
// menu.
void SelectMapCellModeNormal::PlayLevel() {
  GameData::Instance().CurrentLv().SetValue(Lv());
  LoadingScene::Instance().Show(DataParam::SCENE_PLAY_GAME);
}

int SelectMapCellMode4::HighestLevel() const {
  return GameData::Instance().Mode4().HighestLevel();
}

bool SelectMapCellMode4::CompleteHighestLvl() const {
  return GameData::Instance().Mode4().CompleteHighestLvl();
}

void SelectMapCellMode4::PlayLevel() {
  GameData::Instance().Mode4().SetCurrentLevel(Lv());
  LoadingScene::Instance().Show(DataParam::SCENE_MODE_4);
}

}  // namespace zorvik
