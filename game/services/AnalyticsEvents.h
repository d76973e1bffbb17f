/*
 * Defines compile-time tables of event, parameter and value texts, with small functions for the
 * texts that need a number or a name. A call pairs an AnalyticsEvent with either a text or a
 * number, and the matching Track overload looks up the tracking service and hands the three parts
 * to LogWith. The tables are views of string literals and the composed texts are owned strings, so
 * there is no mutable state and no set-up call here. Some constant names occur in more than one
 * namespace, so call sites should keep the namespace prefix.
 */
#pragma once
// The whole analytics vocabulary in one place: every event with its parameter name, the fixed
// values, the rewarded-video placement labels and the builders of composed values, so screens
// send exactly these texts. Track() sends one through TrackingManager and skips it while there
// is no service.
//
//   Track(events::MainMenu, values::ClickStart);
//   Track(events::LevelMode1Win, values::WinLevel(level));
//   Track(events::CashFlow(cashflow::CoinWinLevel), 25);

#include <string>
#include <string_view>

#include "core/Extension.h"
#include "services/TrackingManager.h"

namespace zorvik {

// An event name and its one parameter name.
struct AnalyticsEvent {
  // Both fields are views that own nothing. Literals live as long as the program, so the constants
  // below are fine, but an event built from a temporary string must not outlive that string.
  std::string_view name;
  std::string_view param;
};

// Text overload. A string returned by one of the builders converts to the view and lives until the
// whole call expression ends, so it is still valid inside LogWith.
inline void Track(const AnalyticsEvent& event, std::string_view value) {
  if (auto* tracking = TrackingManager::Instance())
    tracking->LogWith(event.name, event.param, value);
}
// Number overload. An int argument lands here too, because int to double is a standard conversion:
// Track(event, 25) passes 25.0.
inline void Track(const AnalyticsEvent& event, double value) {
  if (auto* tracking = TrackingManager::Instance())
    tracking->LogWith(event.name, event.param, value);
}

namespace events {
inline constexpr AnalyticsEvent AdsClick{"ads_click_all_game", "click_ads"};
inline constexpr AnalyticsEvent AdsComplete{"ads_all_game_complete", "click_ads_complete"};
inline constexpr AnalyticsEvent ShowInter{"show_inter_all_game", "show_inter"};
// "cash_flow": the parameter is the source (cashflow:: below); the value the coins.
inline constexpr AnalyticsEvent CashFlow(std::string_view source) {
  // The returned event keeps a view of the source, so pass a cashflow:: constant or a text that
  // outlives the event.
  return {"cash_flow", source};
}
// Additions and subtractions share the event name "sum_coin" and are told apart by the parameter
// alone, so the two parameter texts must stay different.
inline constexpr AnalyticsEvent SumCoinAddition{"sum_coin", "sum_coins_addition"};
inline constexpr AnalyticsEvent SumCoinSubtraction{"sum_coin", "sum_coin_subtraction"};
inline constexpr AnalyticsEvent MainMenu{"main_menu", "click_show_main"};
inline constexpr AnalyticsEvent SettingMain{"setting_main", "click_setting"};
inline constexpr AnalyticsEvent NoLifeMainPopup{"no_life_main_popup", "popup_no_life"};
inline constexpr AnalyticsEvent HeroMain{"hero_main", "click_show_hero"};
inline constexpr AnalyticsEvent ShopMain{"shop_main", "click_show"};
inline constexpr AnalyticsEvent SpinMain{"spin_main", "click_show_spin"};
inline constexpr AnalyticsEvent VideoGiftMain{"video_gift_main", "click_ads"};
inline constexpr AnalyticsEvent PopupOffline{"popup_offline", "click_button"};
inline constexpr AnalyticsEvent PopupUnlockMode{"popup_unlock_mode", "unlock_success"};
// The win popups differ in the event name and share one parameter, as the lose popups below do.
// Modes 1, 2, 3 and 5 have entries in both groups; mode 4 has none.
inline constexpr AnalyticsEvent PopupWinMode1{"popup_win_mode_1", "popup_win"};
inline constexpr AnalyticsEvent PopupWinMode2{"popup_win_mode_2", "popup_win"};
inline constexpr AnalyticsEvent PopupWinMode3{"popup_win_mode_3", "popup_win"};
inline constexpr AnalyticsEvent PopupWinMode5{"popup_win_mode_5", "popup_win"};
inline constexpr AnalyticsEvent PopupLoseMode1{"popup_lose_mode_1", "popup_lose"};
inline constexpr AnalyticsEvent PopupLoseMode2{"popup_lose_mode_2", "popup_lose"};
inline constexpr AnalyticsEvent PopupLoseMode3{"popup_lose_mode_3", "popup_lose"};
inline constexpr AnalyticsEvent PopupLoseMode5{"popup_lose_mode_5", "popup_lose"};
inline constexpr AnalyticsEvent PopupLoseMoreHeart{"popup_lose_more_heart_gameplay",
                                                   "popup_lose_more_heart"};
inline constexpr AnalyticsEvent PopupPauseMode1{"popup_pause_mode_1", "popup_pause"};
inline constexpr AnalyticsEvent LevelMode1Play{"level_mode_1_play", "play"};
inline constexpr AnalyticsEvent LevelMode1Win{"level_mode_1_win", "win"};
inline constexpr AnalyticsEvent LevelMode1Lose{"level_mode_1_lose", "lose"};
inline constexpr AnalyticsEvent LevelMode2Win{"level_mode_2_win", "win"};
inline constexpr AnalyticsEvent LevelMode3Win{"level_mode_3_win", "win"};
// Here the mode number is repeated in the parameter ("mode_4_play"), unlike the plain "play" of
// mode 1, so the parameter cannot be derived from one pattern for all modes.
inline constexpr AnalyticsEvent LevelMode4Play{"level_mode_4_play", "mode_4_play"};
inline constexpr AnalyticsEvent LevelMode4Win{"level_mode_4_win", "mode_4_win"};
inline constexpr AnalyticsEvent LevelMode5Play{"level_mode_5_play", "mode_5_play"};
inline constexpr AnalyticsEvent LevelMode1Button{"level_mode_1_click_button_gameplay",
                                                 "click_button_gameplay"};
inline constexpr AnalyticsEvent LevelMode2Button{"level_mode_2_click_button_gameplay",
                                                 "click_button_gameplay"};
inline constexpr AnalyticsEvent LevelMode3Button{"level_mode_3_click_button_gameplay",
                                                 "click_button_gameplay"};
inline constexpr AnalyticsEvent LevelMode5Button{"level_mode_5_click_button_gameplay",
                                                 "click_button_gameplay"};
inline constexpr AnalyticsEvent EndLevel{"end_level", "day"};
inline constexpr AnalyticsEvent RatingPopupMode1{"rating_popup_mode_1", "click_confirm"};
}  // namespace events

// The sources of "cash_flow".
namespace cashflow {
// The direction of the coins is part of the text: "system_addition_" for coins gained,
// "system_subtraction_" for coins spent.
inline constexpr std::string_view CoinWinLevel = "system_addition_coin_win_level";
inline constexpr std::string_view CoinX2AdsLevel = "system_addition_coin_x2ads_level";
inline constexpr std::string_view CoinSpin = "system_addition_coin_spin";
inline constexpr std::string_view CoinShop = "system_addition_coin_shop";
inline constexpr std::string_view CoinGiftOnline = "system_addition_coin_gift_online";
inline constexpr std::string_view BuyHero = "system_subtraction_coins_buy_hero";
inline constexpr std::string_view Spin = "system_subtraction_coins_spin";
inline constexpr std::string_view UnlockMap4 = "system_subtraction_coins_unlock_map4";
inline constexpr std::string_view HintMap4 = "system_subtraction_coins_hint_map4";
// Being an int, this selects the numeric Track overload, so the amount is passed on as the number
// 200 and not as a text.
inline constexpr int kHintMap4Coins = 200;
}  // namespace cashflow

// The placement labels of "ads_click_all_game" and "ads_all_game_complete".
namespace placement {
inline constexpr std::string_view X2CoinPopupWin = "ads_x2coin_popup_win";
// Has the same text as values::ClickX2Ads; only the event it is sent with tells the two uses
// apart.
inline constexpr std::string_view ClickX2Ads = "click_x2_ads";
inline constexpr std::string_view MoreHeartPopupLose = "ads_more_heart_popup_lose";
inline constexpr std::string_view MoreHeartPopupWin = "ads_more_heart_popup_win";
// Extends the text of MoreHeartPopupWin, so matching on a prefix would count both buttons as one.
inline constexpr std::string_view MoreHeartPopupWinSmall = "ads_more_heart_popup_win_bt_small";
inline constexpr std::string_view MoreHeartMenuHome = "ads_more_heart_menu_home";
inline constexpr std::string_view SkipInGameplay = "ads_skip_in_gameplay";
inline constexpr std::string_view SkipPopupLose = "ads_skip_popup_lose";
inline constexpr std::string_view Shop = "ads_shop";
inline constexpr std::string_view ExchangePopup = "ads_exchange_popup";
inline constexpr std::string_view PauseCoin = "ads_pause_coin";
inline constexpr std::string_view PauseHeart = "ads_pause_heart";
inline constexpr std::string_view PausePiece = "ads_pause_piece";
inline constexpr std::string_view GetPieceHero = "ads_get_piece_hero";
inline constexpr std::string_view GetHeroInGameplay = "ads_get_hero_in_gameplay";
inline constexpr std::string_view DailyGift = "ads_daily_gift";
inline constexpr std::string_view Spin = "ads_spin";
inline constexpr std::string_view ClaimVideoGift = "ads_claim_video_gift";
inline constexpr std::string_view X2CoinOfflineGift = "ads_x2coin_popup_offline_gift";
// N counts from 1 within one showing of the in-level gift popup.
inline std::string GetBoxGiftInGameplay(int n) {
  // The number follows without a separator: 1 gives "ads_get_box_gift_ingameplay1".
  return "ads_get_box_gift_ingameplay" + std::to_string(n);
}
}  // namespace placement

// Fixed values and builders of composed ones.
namespace values {
inline constexpr std::string_view ShowInterFinish = "show_inter_finish";
inline constexpr std::string_view ShowPopup = "show_popup";
inline constexpr std::string_view ClickOff = "click_off";
inline constexpr std::string_view ClickBackButton = "click_back_button";
inline constexpr std::string_view ClickAds = "click_ads";
inline constexpr std::string_view ClickClose = "click_close";
inline constexpr std::string_view ClickNext = "click_next";
inline constexpr std::string_view ClickHome = "click_home";
inline constexpr std::string_view ClickX2Ads = "click_x2_ads";
inline constexpr std::string_view ClickAdsMoreHeart = "click_ads_more_heart";
inline constexpr std::string_view ClickPlayMode1FromMode2 = "click_play_mode1_from_mode2";
inline constexpr std::string_view ClickReplay = "click_replay";
inline constexpr std::string_view ClickSkip = "click_skip";
inline constexpr std::string_view ClickExtraAds = "click_extra_ads";
inline constexpr std::string_view ClickStart = "click_start";
inline constexpr std::string_view ClickSetting = "click_setting";
inline constexpr std::string_view ClickHero = "click_hero";
inline constexpr std::string_view ClickMode2 = "click_mode_2";
inline constexpr std::string_view ClickLuckySpin = "click_lucky_spin";
inline constexpr std::string_view ClickFreeGift = "click_free_gift";
inline constexpr std::string_view ClickAddButtonShop = "click_add_button_shop";
inline constexpr std::string_view OnMainMenu = "on_main_menu";
inline constexpr std::string_view ClickUnlockFailCoin = "click_unlock_fail_coin";
inline constexpr std::string_view ClickAdsSkadi = "click_ads_skadi";
inline constexpr std::string_view ShowPopupX2 = "show_popup_x2";
inline constexpr std::string_view ShowPopupNotX2 = "show_popup_not_x2";
inline constexpr std::string_view ClickX2 = "click_x2";
inline constexpr std::string_view ModeSuccess2 = "mode_success_2";
inline constexpr std::string_view ModeSuccess3 = "mode_success_3";
inline constexpr std::string_view ModeSuccess4Menu = "mode_success_4_menu";
inline constexpr std::string_view ModeSuccess4Ingame = "mode_success_4_ingame";

// The settings popup's switches report what the player can do next: "click_music_off" while
// music is now on.
inline std::string_view MusicSwitched(bool musicNowOn) {
  // Pass the state after the switch has flipped: turning music on means MusicSwitched(true), which
  // gives "click_music_off". Passing the old state would report the opposite.
  return musicNowOn ? "click_music_off" : "click_music_on";
}
inline std::string_view SoundSwitched(bool soundNowOn) {
  // Same rule as for music. Both results are literals, so returning a view leaves nothing
  // dangling.
  return soundNowOn ? "click_sound_off" : "click_sound_on";
}
inline std::string ClickGetHeart(int earlierPresses) {
  // The count goes in unchanged and unpadded, so with no earlier press the text is
  // "click_get_heart_0".
  return "click_get_heart_" + std::to_string(earlierPresses);
}
inline std::string ClickHeroName(std::string_view lowerName) {
  // The name is used as given; nothing here lowers its case, so the caller must. The view is
  // copied into a string first because a literal and a view cannot be joined with +.
  return "click_" + std::string(lowerName);
}
inline std::string UnlockSuccess(std::string_view lowerName) {
  return "click_unlock_success_" + std::string(lowerName);
}
inline std::string CoinSpinTime(int earlier) {
  // Counts earlier uses like ClickGetHeart, so 0 stands for the first one; the video variant below
  // differs only in the button word.
  return "click_coinbutton_time_" + std::to_string(earlier);
}
inline std::string VideoSpinTime(int earlier) {
  return "click_videobutton_time_" + std::to_string(earlier);
}
inline std::string ClickAdsTime(int earlier) {
  return "click_ads_time_" + std::to_string(earlier);
}
// The level index itself, three digits.
inline std::string PlayLevel(int index) {
  // No offset here: index 4 gives "play_level_004", while a win on the same index is reported as
  // "win_level_005". Anything that joins plays with wins must allow for that difference of one.
  return "play_level_" + Extension::CovertLvStr(index);
}
// Index + 1, three digits; also the line-drawing and bomb modes' play values.
inline std::string WinLevel(int index) {
  return "win_level_" + Extension::CovertLvStr(index + 1);
}
inline std::string LoseLevel(int index) {
  // Shifted by one like WinLevel, so wins and losses of one level carry the same number.
  return "lose_level_" + Extension::CovertLvStr(index + 1);
}
// Plain decimal index.
inline std::string PauseLevel(int index) {
  // Neither shifted nor padded: index 4 gives "pause_level_4", where LoseLevel gives
  // "lose_level_005". The replay and skip texts follow this form too.
  return "pause_level_" + std::to_string(index);
}
inline std::string ReplayLevel(int index) {
  return "replay_level_" + std::to_string(index);
}
inline std::string SkipLevel(int index) {
  return "skip_level_" + std::to_string(index);
}
inline std::string EndLevelDay(int daysOpened, int levelTotal) {
  // The day is plain decimal, the level is shifted by one and padded: 3 days and a total of 11
  // give "day_3_level_012".
  return "day_" + std::to_string(daysOpened) + "_level_" + Extension::CovertLvStr(levelTotal + 1);
}
}  // namespace values

}  // namespace zorvik
