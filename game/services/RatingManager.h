#pragma once
// The rating prompt, offered once in the game's life by the normal-mode win screen
// (RatingManager::Instance()->Show()). The player picks one to five stars: five lead to the
// store page (StoreOpener, the deployment settings' address), fewer to a feedback form whose
// text goes to the social stand-in as "RateSmallerFourStar". Any final answer (rate, send
// feedback, cancel, never ask again) writes "rate" = 1 and the prompt never opens again; the
// not-now button only closes it.
//
// RateData holds its texts (an authored asset, defaults below); RatingLogic is the decision
// without the screen; RatingManager is the screen, which talks to TrackingManager for
// ("rating_popup_mode_1", "click_confirm", stars).

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Subject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class RateData : public engine::DataAsset {
 public:
  static constexpr const char* RATE = "rate";

  void Fields(engine::FieldVisitor& fields) override;

  int maxStar = 5;
  int minStar = 0;
  std::string Title = "Rate The Zorvik";
  std::string ZeroStar = "How would you like The Zorvik.";
  std::string SmallerFiveStar = "That's bad. Would you like to give us some feedback instead?";
  std::string FiveStar = "Awesome! Let's do it!";
  std::string WriteComplain = "How can we improve the game?";
};

class RatingLogic {
 public:
  explicit RatingLogic(std::shared_ptr<const RateData> data);

  engine::Subject<std::string> OnRatingSmallerFive;
  engine::Subject<std::string> OnRatingZeroStar;
  engine::Subject<std::string> OnRatingFive;
  engine::Subject<std::string> OnComplain;

  const std::string& GetTitle() const { return _data->Title; }
  // "rate" is 0 in the store.
  static bool CanShow();
  // The address of the store page.
  static std::string packgeName();

  void SelectStar(int amount);
  // Opens the store page, then never asks again.
  void RateNow();
  void DontAskAgain();
  void SendFeedBack(const std::string& feedback);
  void ShowComplain();

 private:
  std::shared_ptr<const RateData> _data;
};

class RatingManager : public engine::Component {
 public:
  static RatingManager* Instance();

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Opens the prompt while "rate" is 0; `condition` is not used.
  void Show(bool condition = false);
  void Hide();
  // Star `type` (0-4) was pressed.
  void BtnSlectStar(int type);

  int starSlect = 0;
  RatingLogic* Logic() { return _rate.get(); }

 private:
  void Init();
  void ShowState(bool stars, bool complainBox, bool complain, bool five, bool zero, bool small,
                 const std::string& line);
  void Bind(engine::ComponentRef<engine::Button>& button, std::function<void()> action);

  std::vector<engine::ObjectRef> lstStar;
  std::string _dataPath = "RateData";
  std::shared_ptr<const RateData> _data;
  engine::ObjectRef _zeroStar, _fiveStar, _smallFiveStar, _complain;
  engine::ObjectRef _starParent, _complainBox;
  engine::ComponentRef<engine::Text> _complainContent, _title, _titleContent;
  engine::ComponentRef<engine::Button> _cancelBtn, _cancelBtn2, _sendFeedbackBtn, _complainBtn,
      _dontAskAgainBtn, _rateNowBtn, _notNowBtn;
  std::vector<engine::ComponentRef<engine::Button>> _starButtons;
  std::string _content;
  std::unique_ptr<RatingLogic> _rate;
  engine::DisposableBag _logicSubscriptions;
};

}  // namespace zorvik
