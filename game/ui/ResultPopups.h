#pragma once
// The popups that take over a level screen when the level ends. WinNormalPopup (the normal
// level screen) and WinPopup (the treasure, princess escape and bomb scenes) pay the level's coins
// from DesignReward, count them up on screen and offer to double them for a rewarded video; the
// normal one also hands over, at fixed levels, to the rating prompt, the free-hero offer, the gift
// popup and the end-of-game panel. LosePopup (every pull-the-pin scene) takes a heart one second
// after the loss and offers, by the hearts left and the mode, replay and skip, a hero piece, or
// only the extra heart for a video.
//
// Each popup hides itself when created and reacts to the first Win or Lose of GameStateMessage
// only. Talks to GameData, the broker, AdsManager, TrackingManager, MusicManager, RatingManager
// and the popup opener (PopupExtension).

#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/view/FrameAnimator.h"
#include "level/PlayModes.h"

namespace zorvik {

class IModeGame;

// What the two win popups share: the figure, the reward lines, the count-up and the x2 offer.
class WinPopupBase : public engine::Component {
 public:
  static constexpr const char* kFigureOnce = "animation";
  static constexpr const char* kFigureLoop = "duy_tri";
  static constexpr const char* kPlusCoin = "AnimPlusCoin";
  static constexpr const char* kPlusCoinIdle = "AnimPlusCoinIdle";

  void Update() override;

  int goldReward = 0;
  int currentGoldReward = 0;

 protected:
  void BaseFields(engine::FieldVisitor& fields);
  // Hides the popup, binds x2, listens for the level's end.
  void BaseAwake();
  virtual void OnWin() = 0;
  virtual void ClickX2() = 0;
  // Plays the figure, writes the lines for `level` of `mode`, pays the coins and opens the popup.
  void PayAndOpen(PlayMode mode, int level);
  // Pays the reward once more after a watched video and hides the x2 button.
  void PayDouble(PlayMode mode, int level);
  void ShowX2(bool shown);
  void ShowFinishPanel();
  bool _countUpLabelAnimates = true;

  engine::ComponentRef<engine::Button> x2btn;
  engine::ComponentRef<engine::Text> txtIQ;
  engine::ComponentRef<engine::Text> _coin;
  engine::ComponentRef<engine::Text> txtGoldReward;
  engine::ComponentRef<engine::FrameAnimator> _graphic;
  engine::ObjectRef finishPanel;
  engine::ComponentRef<engine::Button> _finishCloseBtn;
  std::optional<StateGame> _gameState;
  // The level the popup paid for, once paid.
  std::optional<int> _paidLevel;

 private:
  engine::ComponentRef<engine::FrameAnimator> _goldLabelAnimator;
};

class WinNormalPopup : public WinPopupBase {
 public:
  static constexpr double kRatingDelay = 0.5;
  static constexpr double kFinishPanelDelay = 0.2;
  static constexpr double kShowDelay = 3.5;
  static constexpr int kLvToGetFreeHero = 54;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void ClickX2() override;
  void ClickHome();
  void RatingPanel();
  void FinishPanel();
  void OffFinishPanel();
  void Show();

 private:
  void OnWin() override;
  // The offer buttons: x2, the free heart, or neither.
  void ChooseOffer();

  engine::ComponentRef<engine::Button> _homeBtn;
  engine::ComponentRef<engine::Button> _freeHeartBtn;
  engine::ObjectRef ratingPanel;
  int _lvToGetFreeHero = kLvToGetFreeHero;
  std::vector<int> _lvGetAGift;
};

class WinPopup : public WinPopupBase {
 public:
  static constexpr double kShowDelay = 3.0;
  static constexpr double kFinishPanelDelay = 0.2;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void ClickX2() override;
  void Show();

 private:
  void OnWin() override;
  void AfterGift();
  // "popup_win_mode_2", "_3" or "_5" by the active scene.
  std::string PopupEvent() const;

  engine::ObjectRef _playNormalBtn;
  IModeGame* _modeGame = nullptr;
};

class LosePopup : public engine::Component {
 public:
  static constexpr double kShowDelay = 1.0;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void Show();

 private:
  void Layout(int hearts);

  engine::ObjectRef _skipBtn;
  engine::ObjectRef _replaydBtn;
  engine::ObjectRef _extraBtn;
  engine::ObjectRef _pieceBtn;
  engine::ComponentRef<engine::FrameAnimator> _graphic;
  std::optional<StateGame> _gameState;
  bool _hasClickReplay = false;
  IModeGame* _modeGame = nullptr;
};

}  // namespace zorvik
