/*
 * Runs the end of a level, from the first Win or Lose message to a paid reward or a lost heart.
 * BaseAwake and LosePopup::Awake subscribe to GameStateMessage and latch the first result, and the
 * popups start timers that open them later. A win may pass through another popup, whose callback
 * comes back to Show or AfterGift. PayAndOpen then pays once, records the level in _paidLevel and
 * sets the figures that Update counts up. The x2 offer needs _paidLevel, and its video callback
 * may outlive the popup, so it works from copies and a component reference.
 */
#include "ui/ResultPopups.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

#include "core/DataParam.h"
#include "core/Extension.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/NormalWinUnlocks.h"
#include "core/StoredRange.h"
#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "level/GameController.h"
#include "rewards/DesignReward.h"
#include "services/AdsManager.h"
#include "services/MusicManager.h"
#include "services/RatingManager.h"
#include "ui/LevelButtons.h"
#include "ui/LevelScreenSupport.h"
#include "ui/LoadingScene.h"
#include "ui/PopupExtension.h"

namespace zorvik {
namespace {

// 12.5 → "12.5", 120 → "120".
std::string ShortestText(float value) {
  char buffer[32];
  // std::to_chars without a precision gives the shortest text that reads back as the same float.
  // It writes no terminating zero, so the string is built from the range up to `result.ptr`.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void SetText(const engine::ComponentRef<engine::Text>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

void PlayFigure(const engine::ComponentRef<engine::FrameAnimator>& figure) {
  auto* animator = figure.Get();
  if (!animator) return;
  animator->Play(WinPopupBase::kFigureOnce);
}

void AddCoins(int amount) {
  auto& coin = GameData::Instance().Coin();
  coin.SetValue(SaturatingAdd(coin.Value(), amount, StoredRanges::Coin));
}

// Publishes the message that opens another popup first, whose callback shows the win popup; with
// nobody to open it (the scene lacks that popup) the win popup shows at once.
template <typename M>
void HandOver(std::function<void()> show) {
  // The subscriber count must be checked before publishing, because `show` moves into the message
  // and only a receiver could run it after that.
  auto& broker = engine::MessageBroker::Default();
  if (broker.SubscriberCount<M>() == 0) {
    show();
    return;
  }
  broker.Publish(M{std::move(show)});
}

// `step` of `popup`, for a callback that another popup may run after this one's scene is gone:
// then it does nothing.
template <typename P>
std::function<void()> WhileAlive(P& popup, void (P::*step)()) {
  // shared_from_this() yields a pointer to a base type, hence the cast back to P. The lambda keeps
  // a ComponentRef instead of a raw `this`, and looks the popup up again when it is called.
  engine::ComponentRef<P> self(std::static_pointer_cast<P>(popup.shared_from_this()));
  return [self, step] {
    if (P* alive = self.Get()) (alive->*step)();
  };
}

}  // namespace

// Shared win popup.

void WinPopupBase::BaseFields(engine::FieldVisitor& fields) {
  fields.Field("x2btn", x2btn);
  fields.Field("txtIQ", txtIQ);
  fields.Field("_coin", _coin);
  fields.Field("txtGoldReward", txtGoldReward);
  fields.Field("_graphic", _graphic);
  fields.Field("finishPanel", finishPanel);
  fields.Field("_finishCloseBtn", _finishCloseBtn);
}

// Runs from the derived Awake. The popup hides its own object first, so everything after this must
// reach it through subscriptions and timers until ShowPopup brings it back.
void WinPopupBase::BaseAwake() {
  gameObject().SetActive(false);
  SetShown(finishPanel, false);
  if (auto* label = txtGoldReward.Get()) _goldLabelAnimator.BindFirstOn(label->gameObject());
  if (auto* figure = _graphic.Get()) {
    Disposables() += figure->Finished().Subscribe([this](const std::string& state) {
      // Only the end of the one-shot clip starts the loop; a finish reported for any other state
      // is ignored.
      if (state != kFigureOnce) return;
      if (auto* f = _graphic.Get()) f->Play(kFigureLoop);
    });
  }
  if (auto* x2 = x2btn.Get()) Disposables() += x2->OnClick().AddListener([this] { ClickX2(); });
  if (auto* close = _finishCloseBtn.Get()) {
    Disposables() += close->OnClick().AddListener([this] { SetShown(finishPanel, false); });
  }
  Disposables() +=
      engine::MessageBroker::Default().Receive<GameStateMessage>([this](const GameStateMessage& m) {
        // A Lose is latched as well as a Win, so a Win message that follows a Lose no longer
        // reaches OnWin and pays nothing.
        if (_gameState) return;
        if (m.StateGame != StateGame::Win && m.StateGame != StateGame::Lose) return;
        _gameState = m.StateGame;
        if (m.StateGame == StateGame::Win) OnWin();
      });
}

// Adds one coin to the shown figure per call, so a reward of 50 takes 50 updates. Raising
// goldReward later resumes the count from where it stands. The idle clip starts only while the
// plus-coin state is still current, so it is not restarted on every update.
void WinPopupBase::Update() {
  auto* animator = _countUpLabelAnimates ? _goldLabelAnimator.Get() : nullptr;
  if (currentGoldReward < goldReward) {
    ++currentGoldReward;
    SetText(txtGoldReward, std::to_string(currentGoldReward));
    if (animator && !animator->IsPlaying(kPlusCoin)) animator->Play(kPlusCoin);
  } else if (animator && animator->CurrentState() == kPlusCoin) {
    animator->Play(kPlusCoinIdle);
  }
}

// The full reward goes into the coin balance here; the count-up that follows is display only.
// Resetting currentGoldReward to 0 is what starts it. Setting _paidLevel blocks a second payment
// by Show and enables ClickX2.
void WinPopupBase::PayAndOpen(PlayMode mode, int level) {
  PlayFigure(_graphic);
  const auto& reward = DesignReward::Of(mode).At(level);
  SetText(txtIQ, "IQ: " + ShortestText(reward.iqreward));
  SetText(_coin, "+ " + std::to_string(reward.goldreward));
  AddCoins(reward.goldreward);
  goldReward = reward.goldreward;
  currentGoldReward = 0;
  SetText(txtGoldReward, "0");
  _paidLevel = level;
  PopupExtension::ShowPopup(transform(), false);
}

void WinPopupBase::PayDouble(PlayMode mode, int level) {
  const int gold = DesignReward::Of(mode).At(level).goldreward;
  // PayAndOpen has already paid the first share, so only one more is added to the balance while
  // the shown total doubles. With a reward of 50, the balance gains 50, the line reads "+ 100" and
  // the count-up runs on from 50 to 100.
  goldReward = 2 * gold;
  AddCoins(gold);
  TrackUi("cash_flow", "system_addition_coin_x2ads_level", static_cast<double>(gold));
  SetText(_coin, "+ " + std::to_string(2 * gold));
  ShowX2(false);
}

void WinPopupBase::ShowX2(bool shown) {
  if (auto* x2 = x2btn.Get()) x2->gameObject().SetActive(shown);
}

void WinPopupBase::ShowFinishPanel() {
  SetShown(finishPanel, true);
}

// Normal win.

void WinNormalPopup::Fields(engine::FieldVisitor& fields) {
  BaseFields(fields);
  fields.Field("_homeBtn", _homeBtn);
  fields.Field("_freeHeartBtn", _freeHeartBtn);
  fields.Field("ratingPanel", ratingPanel);
  fields.Field("_lvToGetFreeHero", _lvToGetFreeHero);
}

void WinNormalPopup::Awake() {
  _lvGetAGift = DataParam::LEVEL_GET_A_GIFT_MODE_NORMAL;
  BaseAwake();
  if (auto* home = _homeBtn.Get()) {
    Disposables() += home->OnClick().AddListener([this] { ClickHome(); });
  }
}

// Marks the level complete at once, then starts three independent timers. By their delays the
// finish panel check comes first (0.2), the rating check next (0.5) and the popup last (3.5),
// whatever the order they are registered in.
void WinNormalPopup::OnWin() {
  GameData::Instance().SetHighestLvlComplete(true);
  auto& scheduler = engine::Scheduler::Instance();
  Disposables() += scheduler.Timer(kRatingDelay, [this] { RatingPanel(); });
  Disposables() += scheduler.Timer(kFinishPanelDelay, [this] { FinishPanel(); });
  Disposables() += scheduler.Timer(kShowDelay, [this] {
    // The level is read when the timer fires, not when the win arrives. The free-hero level is
    // tested first, so a level that is also in the gift list leads to the hero offer only.
    const int level = GameData::Instance().CurrentLv().Value();
    if (level == _lvToGetFreeHero) {
      HandOver<FreeGetHeroPopupMessage>(WhileAlive(*this, &WinNormalPopup::Show));
    } else if (std::find(_lvGetAGift.begin(), _lvGetAGift.end(), level) != _lvGetAGift.end()) {
      HandOver<GetAGiftPopupMessage>(WhileAlive(*this, &WinNormalPopup::Show));
    } else {
      Show();
    }
  });
}

void WinNormalPopup::RatingPanel() {
  const int level = GameData::Instance().CurrentLv().Value();
  // Passes for levels whose number plus one ends in 5: 4 gives 5, 14 gives 15, 24 gives 25. A
  // nonzero DataParam::rate blocks the prompt, and setting it to 1 below keeps later wins from
  // asking again.
  if (DataParam::rate != 0 || (level + 1) % 10 != 5) return;
  DataParam::rate = 1;
  if (auto* rating = RatingManager::Instance()) rating->Show();
}

void WinNormalPopup::FinishPanel() {
  if (IsLastPlayableLevel(PlayMode::Normal, GameData::Instance().CurrentLv().Value())) {
    ShowFinishPanel();
  }
}

void WinNormalPopup::OffFinishPanel() {
  SetShown(finishPanel, false);
}

void WinNormalPopup::Show() {
  // A callback of another popup may come after the scene began to change.
  if (_paidLevel || gameObject().IsDestroyed()) return;
  TrackUi("popup_win_mode_1", "popup_win", "show_popup");
  if (auto* music = MusicManager::Instance()) {
    music->StopMusic();
    music->WinSound();
  }
  auto& data = GameData::Instance();
  const int level = data.CurrentLv().Value();
  // When NormalWinUnlocks returns true, this popup neither pays nor opens. _paidLevel stays empty,
  // so a later call to Show can still pay.
  if (NormalWinUnlocks(data, level)) return;
  PayAndOpen(PlayMode::Normal, level);
  ChooseOffer();
  // goldReward holds this level's amount only after PayAndOpen has set it, so the event has to
  // follow the payment.
  TrackUi("cash_flow", "system_addition_coin_win_level", static_cast<double>(goldReward));
}

// Shows at most one of the two offers. With remove_ads at 1 there is always one: x2 from 4 hearts
// up, otherwise a draw between x2 and the heart. Without it, the free heart needs 2 hearts or
// fewer and a first draw below 2; in other cases a second draw decides between x2 and nothing.
// With 3 hearts, for example, the first draw is skipped and the heart is never offered.
void WinNormalPopup::ChooseOffer() {
  const int hearts = GameData::Instance().Heart().Value();
  auto& random = engine::Random::Game();
  bool x2 = false;
  bool freeHeart = false;
  if (DataParam::remove_ads == 1) {
    if (hearts >= 4) {
      x2 = true;
    } else {
      x2 = random.Range(0, 2) == 0;
      freeHeart = !x2;
    }
  } else if (hearts > 2 || random.Range(0, 10) >= 2) {
    x2 = random.Range(0, 3) >= 1;
  } else {
    freeHeart = true;
  }
  ShowX2(x2);
  if (auto* heart = _freeHeartBtn.Get()) heart->gameObject().SetActive(freeHeart);
}

void WinNormalPopup::ClickX2() {
  if (!_paidLevel) return;
  TrackUi("ads_click_all_game", "click_ads", "ads_x2coin_popup_win");
  TrackUi("popup_win_mode_1", "popup_win", "click_x2_ads");
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  // Copied before the video starts, because the callback may run when the popup no longer exists
  // to be asked for its level.
  const int level = *_paidLevel;
  auto self = engine::ComponentRef<WinNormalPopup>(
      std::static_pointer_cast<WinNormalPopup>(shared_from_this()));
  ads->ShowRewardedVideo([self, level](bool earned) {
    // A video that was not watched, or never opened, leaves x2 to be pressed again.
    if (!earned) return;
    auto* popup = self.Get();
    TrackUi("ads_all_game_complete", "click_ads_complete", "ads_x2coin_popup_win");
    if (popup) {
      popup->PayDouble(PlayMode::Normal, level);
    } else {
      // The popup went with its scene: the earned coins are paid all the same.
      const int gold = DesignReward::Of(PlayMode::Normal).At(level).goldreward;
      // Same amount and same event as PayDouble, but without the labels and the button, which are
      // gone along with the popup.
      AddCoins(gold);
      TrackUi("cash_flow", "system_addition_coin_x2ads_level", static_cast<double>(gold));
    }
  });
}

void WinNormalPopup::ClickHome() {
  // Disabled before anything else, since a second press would move CurrentLv forward once more.
  if (auto* home = _homeBtn.Get()) home->SetInteractable(false);
  TrackUi("main_menu", "click_show_main", "on_main_menu");
  TrackUi("popup_win_mode_1", "popup_win", "click_home");
  engine::MessageBroker::Default().Publish(AnimUiNormalMessage{true});
  auto& data = GameData::Instance();
  data.CurrentLv().SetValue(NextPlayableLevel(PlayMode::Normal, data.CurrentLv().Value()));
  // The advance is taken: a restart must not take it once more.
  data.SetHighestLvlComplete(false);
  if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  // Counts only returns from another scene; pressing home while the menu is already active leaves
  // the counter alone.
  if (ActiveSceneName() != DataParam::SCENE_MENU) ++DataParam::CountBackMenu;
  LoadingScene::Instance().Show(DataParam::SCENE_MENU);
}

// Extra-mode win.

void WinPopup::Fields(engine::FieldVisitor& fields) {
  BaseFields(fields);
  fields.Field("_playNormalBtn", _playNormalBtn);
}

// _modeGame has to be set before BaseAwake subscribes, because OnWin uses it without a null check.
// With _countUpLabelAnimates off, Update still counts the coins up but leaves the label's animator
// alone.
void WinPopup::Awake() {
  _countUpLabelAnimates = false;
  _modeGame = &GameData::Instance().ModeGame();
  BaseAwake();
}

std::string WinPopup::PopupEvent() const {
  return "popup_win_mode_" + std::string(SceneModeNumber(ActiveSceneName()));
}

void WinPopup::OnWin() {
  const std::string& scene = ActiveSceneName();
  // Stored levels count from 0 and tracked ones from 1, so a stored level 0 is reported from the
  // value 1.
  const int shown = _modeGame->CurrentLvl().Value() + 1;
  if (auto* next = _playNormalBtn.Get()) {
    if (auto* button = next->GetComponent<NextLvNormalBtn>()) button->isWin = true;
  }
  if (scene == DataParam::SCENE_TREASURE) {
    TrackUi("level_mode_2_win", "win", "win_level_" + Extension::CovertLvStr(shown));
  } else if (scene == DataParam::SCENE_MODE_3) {
    TrackUi("level_mode_3_win", "win", "win_level_" + Extension::CovertLvStr(shown));
  }
  auto& scheduler = engine::Scheduler::Instance();
  // Unlike the normal popup, the last-level check is made now, and the timer is started only if it
  // holds.
  if (IsLastPlayableLevel(PlayModeOf(*_modeGame), _modeGame->CurrentLvl().Value())) {
    Disposables() += scheduler.Timer(kFinishPanelDelay, [this] { ShowFinishPanel(); });
  }
  Disposables() += scheduler.Timer(kShowDelay, [this] {
    // Completion is asked when the timer fires. A completed level goes through the gift popup, if
    // the scene has one, and its callback continues in AfterGift; otherwise AfterGift runs
    // directly.
    if (_modeGame->IsLvComplete()) {
      HandOver<GetAGiftPopupMessage>(WhileAlive(*this, &WinPopup::AfterGift));
    } else {
      AfterGift();
    }
  });
}

// Picks the last step of a win. When the mode has no new map and something listens for the notice,
// the notice takes the place of the win popup and Show is not called. Both paths with no new map
// call SetCompleteHighestLvl.
void WinPopup::AfterGift() {
  if (gameObject().IsDestroyed()) return;
  auto& broker = engine::MessageBroker::Default();
  // Without the keep-playing notice in the scene the win popup shows, so a win never ends on an
  // empty screen.
  if (_modeGame->NoMapNewToPlay() &&
      broker.SubscriberCount<NotifyKeepPlayingNormalPopupMessage>() > 0) {
    broker.Publish(NotifyKeepPlayingNormalPopupMessage{});
    _modeGame->SetCompleteHighestLvl();
    return;
  }
  if (_modeGame->NoMapNewToPlay()) _modeGame->SetCompleteHighestLvl();
  Show();
}

void WinPopup::Show() {
  // Show is public and can be reached again through a callback; an already recorded level keeps
  // the coins from being paid twice.
  if (_paidLevel) return;
  if (auto* music = MusicManager::Instance()) {
    music->StopMusic();
    music->WinSound();
  }
  const int level = _modeGame->CurrentLvl().Value();
  PayAndOpen(PlayModeOf(*_modeGame), level);
  TrackUi("cash_flow", "system_addition_coin_win_level", static_cast<double>(goldReward));
  TrackUi(PopupEvent(), "popup_win", "show_popup");
}

void WinPopup::ClickX2() {
  if (!_paidLevel) return;
  TrackUi(PopupEvent(), "popup_win", "click_x2_ads");
  TrackUi("ads_click_all_game", "click_ads", "click_x2_ads");
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  const int level = *_paidLevel;
  // The mode is copied along with the level, because both are needed to look up the reward if the
  // scene is gone when the video ends.
  const PlayMode mode = PlayModeOf(*_modeGame);
  auto self =
      engine::ComponentRef<WinPopup>(std::static_pointer_cast<WinPopup>(shared_from_this()));
  ads->ShowRewardedVideo([self, level, mode](bool earned) {
    // A video that was not watched, or never opened, leaves x2 to be pressed again.
    if (!earned) return;
    auto* popup = self.Get();
    if (popup) {
      popup->PayDouble(mode, level);
    } else {
      const int gold = DesignReward::Of(mode).At(level).goldreward;
      AddCoins(gold);
      TrackUi("cash_flow", "system_addition_coin_x2ads_level", static_cast<double>(gold));
    }
  });
}

// Loss.

void LosePopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_skipBtn", _skipBtn);
  fields.Field("_replaydBtn", _replaydBtn);
  fields.Field("_extraBtn", _extraBtn);
  fields.Field("_pieceBtn", _pieceBtn);
  fields.Field("_graphic", _graphic);
}

// _modeGame must be set before the heart subscription, since Layout reads it. The subscription
// also refreshes the buttons on later heart changes, so they follow the count while the popup is
// open.
void LosePopup::Awake() {
  gameObject().SetActive(false);
  _modeGame = &GameData::Instance().ModeGame();
  auto& broker = engine::MessageBroker::Default();
  Disposables() += broker.Receive<GameStateMessage>([this](const GameStateMessage& m) {
    // A Win is latched too, so a Lose that comes after it starts no timer and takes no heart.
    if (_gameState) return;
    if (m.StateGame != StateGame::Win && m.StateGame != StateGame::Lose) return;
    _gameState = m.StateGame;
    if (m.StateGame != StateGame::Lose) return;
    Disposables() += engine::Scheduler::Instance().Timer(kShowDelay, [this] { Show(); });
  });
  // A replay pressed during the wait before Show sets this flag, and Show then returns without
  // taking a heart or opening. A message with HasClick false clears it again.
  Disposables() += broker.Receive<ReplayLevelNormalBtnClickReplayMessage>(
      [this](const ReplayLevelNormalBtnClickReplayMessage& m) { _hasClickReplay = m.HasClick; });
  Disposables() += GameData::Instance().Heart().Subscribe([this](int hearts) { Layout(hearts); });
  if (auto* figure = _graphic.Get()) {
    Disposables() += figure->Finished().Subscribe([this](const std::string& state) {
      if (state != WinPopupBase::kFigureOnce) return;
      if (auto* f = _graphic.Get()) f->Play(WinPopupBase::kFigureLoop);
    });
  }
}

void LosePopup::Layout(int hearts) {
  // Its own scene: the first layout runs while the scene loads, before it is the active one.
  const bool normal = gameObject().GetScene()->Name() == DataParam::SCENE_PLAY_GAME;
  bool skip = false;
  bool replay = false;
  bool extra = false;
  bool piece = false;
  // Having no hearts overrides the mode: only the extra-heart button remains. In the other cases
  // replay is offered, joined by skip or, when an extra mode has no new map, by the hero piece.
  if (hearts <= 0) {
    extra = true;
  } else if (normal) {
    skip = SkipLvlNormalBtn::Allowed();
    replay = true;
  } else if (_modeGame->NoMapNewToPlay()) {
    piece = true;
    replay = true;
  } else {
    skip = true;
    replay = true;
  }
  SetShown(_skipBtn, skip);
  SetShown(_replaydBtn, replay);
  SetShown(_extraBtn, extra);
  SetShown(_pieceBtn, piece);
}

void LosePopup::Show() {
  if (_hasClickReplay) return;
  if (auto* music = MusicManager::Instance()) {
    music->StopMusic();
    music->LoseSound();
  }
  PlayFigure(_graphic);
  auto& heart = GameData::Instance().Heart();
  // At zero hearts nothing is taken, so the count never goes below zero here. Otherwise the heart
  // is taken before the popup opens, and the subscription lays the buttons out for what remains:
  // going from 1 to 0 swaps replay for the extra-heart button.
  if (heart.Value() <= 0) {
    TrackUi("popup_lose_more_heart_gameplay", "popup_lose_more_heart", "show_popup");
  } else {
    heart.SetValue(heart.Value() - 1);
    const auto number = SceneModeNumber(ActiveSceneName());
    // Scenes without a mode number, and mode 4, send no popup_lose event.
    if (!number.empty() && number != "4") {
      TrackUi("popup_lose_mode_" + std::string(number), "popup_lose", "show_popup");
    }
  }
  PopupExtension::ShowPopup(transform(), false);
}

}  // namespace zorvik
