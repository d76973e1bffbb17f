/*
 * Carries the rating prompt from a star press to a stored answer. A press lights the star row and
 * passes a count to RatingLogic, which notifies one of its subjects; the handlers subscribed in
 * Init turn that into a ShowState call that switches the panels and the line of text. Buttons that
 * settle the matter hide the prompt and write "rate" through RatingLogic, and CanShow reads that
 * value before the next opening. Init has to run before a choice can reach the logic, so Show and
 * Start both call it while _rate is null.
 */
#include "services/RatingManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "engine/Fields.h"
#include "engine/SettingsStore.h"
#include "services/DeploymentSettings.h"
#include "services/LocalSdks.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {
// Not an owning pointer: Awake sets it and OnDestroy clears it, so Instance() can return null
// outside that span.
RatingManager* gInstance = nullptr;

void SetActive(const engine::ObjectRef& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

void RateData::Fields(engine::FieldVisitor& fields) {
  fields.Field("maxStar", maxStar);
  fields.Field("minStar", minStar);
  fields.Field("Title", Title);
  fields.Field("ZeroStar", ZeroStar);
  fields.Field("SmallerFiveStar", SmallerFiveStar);
  fields.Field("FiveStar", FiveStar);
  fields.Field("WriteComplain", WriteComplain);
}

// Null data is replaced by a default RateData, so _data is never null and the other methods read
// it unchecked.
RatingLogic::RatingLogic(std::shared_ptr<const RateData> data)
    : _data(data ? std::move(data) : std::make_shared<RateData>()) {}

bool RatingLogic::CanShow() {
  return engine::SettingsStore::Current().GetInt(RateData::RATE, 0) == 0;
}

std::string RatingLogic::packgeName() {
  return DeploymentSettings::Current().storeUrl;
}

void RatingLogic::SelectStar(int amount) {
  // With the defaults (maxStar 5, minStar 0), 5 notifies OnRatingFive, 0 is below max(0, 1) and
  // notifies OnRatingZeroStar, and 1 to 4 notify OnRatingSmallerFive. A count above maxStar
  // matches no branch and notifies nobody.
  if (amount == _data->maxStar) {
    OnRatingFive.Notify(_data->FiveStar);
  } else if (amount < std::max(_data->minStar, 1)) {
    // No star chosen yet counts as unrated whatever minStar says.
    OnRatingZeroStar.Notify(_data->ZeroStar);
  } else if (amount < _data->maxStar) {
    OnRatingSmallerFive.Notify(_data->SmallerFiveStar);
  }
}

void RatingLogic::RateNow() {
  StoreOpener::Open(packgeName());
  DontAskAgain();
}

void RatingLogic::DontAskAgain() {
  engine::SettingsStore::Current().SetInt(RateData::RATE, 1);
  // SaveData writes DataParam::rate back to the store; it must agree.
  DataParam::rate = 1;
}

void RatingLogic::SendFeedBack(const std::string& feedback) {
  // Stored before the social check, so the answer counts even when LocalSocial is not initialized
  // and the text goes unlogged.
  DontAskAgain();
  if (LocalSocial::IsInitialized())
    LocalSocial::LogAppEvent("RateSmallerFourStar", "rate", feedback);
}

void RatingLogic::ShowComplain() {
  OnComplain.Notify(_data->WriteComplain);
}

RatingManager* RatingManager::Instance() {
  return gInstance;
}

void RatingManager::Fields(engine::FieldVisitor& fields) {
  fields.Field("lstStar", lstStar);
  // The authored "_data" is a path, not the asset itself; Init loads the RateData from it.
  fields.Field("_data", _dataPath);
  fields.Field("_zeroStar", _zeroStar);
  fields.Field("_fiveStar", _fiveStar);
  fields.Field("_smallFiveStar", _smallFiveStar);
  fields.Field("_complain", _complain);
  fields.Field("_starParent", _starParent);
  fields.Field("_complainBox", _complainBox);
  fields.Field("_complainContent", _complainContent);
  fields.Field("_title", _title);
  fields.Field("_titleContent", _titleContent);
  fields.Field("_cancelBtn", _cancelBtn);
  fields.Field("_cancelBtn2", _cancelBtn2);
  fields.Field("_sendFeedbackBtn", _sendFeedbackBtn);
  fields.Field("_complainBtn", _complainBtn);
  fields.Field("_dontAskAgainBtn", _dontAskAgainBtn);
  fields.Field("_rateNowBtn", _rateNowBtn);
  fields.Field("_notNowBtn", _notNowBtn);
  fields.Field("starButtons", _starButtons);
}

void RatingManager::Awake() {
  gInstance = this;
  for (std::size_t i = 0; i < _starButtons.size(); ++i) {
    if (auto* star = _starButtons[i].Get()) {
      Disposables() +=
          star->OnClick().AddListener([this, i] { BtnSlectStar(static_cast<int>(i)); });
    }
  }
  gameObject().SetActive(false);
}

void RatingManager::Start() {
  // Show may already have built the logic, and a second Init would add the button listeners again.
  if (!_rate) Init();
}

void RatingManager::OnDestroy() {
  // A manager that woke later may have taken the pointer over, and it must survive this one's end.
  if (gInstance == this) gInstance = nullptr;
}

void RatingManager::Show(bool /*condition*/) {
  if (!_rate) Init();
  if (RatingLogic::CanShow()) gameObject().SetActive(true);
}

void RatingManager::Hide() {
  gameObject().SetActive(false);
}

void RatingManager::Init() {
  starSlect = 0;
  if (!_data && !_dataPath.empty()) {
    engine::LoadError error;
    _data = engine::Resources::Load<RateData>(_dataPath, &error);
    // A failed load is not fatal: _data stays null and RatingLogic falls back to its defaults.
    if (!_data) spdlog::warn("rating: {}; the default texts are shown", error.ToString());
  }
  _rate = std::make_unique<RatingLogic>(_data);
  if (auto* title = _title.Get()) title->SetText(_rate->GetTitle());
  _logicSubscriptions.Clear();
  // The flags of ShowState run stars, complainBox, complain, five, zero, small; a swapped pair
  // still compiles but shows the wrong panel.
  _logicSubscriptions += _rate->OnRatingFive.Subscribe(
      [this](const std::string& line) { ShowState(true, false, false, true, false, false, line); });
  _logicSubscriptions += _rate->OnRatingSmallerFive.Subscribe(
      [this](const std::string& line) { ShowState(true, false, false, false, false, true, line); });
  _logicSubscriptions += _rate->OnRatingZeroStar.Subscribe(
      [this](const std::string& line) { ShowState(true, false, false, false, true, false, line); });
  _logicSubscriptions += _rate->OnComplain.Subscribe(
      [this](const std::string& line) { ShowState(false, true, true, false, false, false, line); });
  auto finalAnswer = [this] {
    Hide();
    _rate->DontAskAgain();
  };
  Bind(_cancelBtn, finalAnswer);
  Bind(_cancelBtn2, finalAnswer);
  Bind(_dontAskAgainBtn, finalAnswer);
  Bind(_notNowBtn, [this] { Hide(); });
  Bind(_sendFeedbackBtn, [this] {
    Hide();
    _rate->SendFeedBack(_content);
  });
  Bind(_complainBtn, [this] { _rate->ShowComplain(); });
  Bind(_rateNowBtn, [this] {
    if (auto* tracking = TrackingManager::Instance()) {
      tracking->LogWith("rating_popup_mode_1", "click_confirm", static_cast<double>(starSlect));
    }
    Hide();
    _rate->RateNow();
  });
  // Has to follow the subscriptions: count 0 notifies OnRatingZeroStar, whose handler draws the
  // first screen with the star row shown and the form hidden.
  _rate->SelectStar(0);
}

void RatingManager::Bind(engine::ComponentRef<engine::Button>& button,
                         std::function<void()> action) {
  if (auto* b = button.Get()) Disposables() += b->OnClick().AddListener(std::move(action));
}

void RatingManager::BtnSlectStar(int type) {
  // `type` counts from zero and starSlect from one: type 2 lights entries 0 to 2 and selects 3
  // stars.
  for (std::size_t i = 0; i < lstStar.size(); ++i)
    SetActive(lstStar[i], static_cast<int>(i) <= type);
  starSlect = type + 1;
  if (_rate) _rate->SelectStar(starSlect);
}

void RatingManager::ShowState(bool stars, bool complainBox, bool complain, bool five, bool zero,
                              bool small, const std::string& line) {
  // Five-star and lower states leave the star row and the form as they are.
  if (!five && !small) {
    SetActive(_starParent, stars);
    SetActive(_complainBox, complainBox);
  }
  SetActive(_complain, complain);
  SetActive(_fiveStar, five);
  SetActive(_zeroStar, zero);
  SetActive(_smallFiveStar, small);
  if (auto* text = _titleContent.Get()) text->SetText(line);
}

}  // namespace zorvik
