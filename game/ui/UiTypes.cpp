/*
 * Enters the interface's component classes, and one asset class, into the engine's type registry,
 * each under a string spelt exactly like the class. Authored data picks a component by such a
 * string in its "type" entry, so RegisterUiTypes has to run before a prefab that uses these types
 * is loaded. The function keeps no state of its own: it fetches the shared registry and adds to it
 * one line at a time.
 */
#include "ui/UiTypes.h"

#include "engine/Resources.h"
#include "rewards/GetAHeartBtn.h"
#include "rewards/WatchAdsGetPieceHeroBtn.h"
#include "ui/AnimPopup.h"
#include "ui/AnimUi.h"
#include "ui/AnimatorPose.h"
#include "ui/HeartCountTxt.h"
#include "ui/HeartDisplays.h"
#include "ui/IconMapLv.h"
#include "ui/LevelButtons.h"
#include "ui/LevelLabels.h"
#include "ui/LevelProgressViews.h"
#include "ui/LoadingScene.h"
#include "ui/MenuController.h"
#include "ui/MultiScreen.h"
#include "ui/MusicUI.h"
#include "ui/PlaySoundBtn.h"
#include "ui/ProgressLabelViews.h"
#include "ui/ResultPopups.h"
#include "ui/SelectMapButtons.h"
#include "ui/SelectMapNotices.h"
#include "ui/SelectMapPopup.h"
#include "ui/SmallAnimations.h"
#include "ui/SoundUI.h"
#include "ui/VisualEffects.h"

namespace zorvik {

// A new interface component needs two edits here: its header among the includes and a line below.
// Forgetting the line is no compile error, because nothing else here refers to the class; the name
// is simply absent when data asks for it.
void RegisterUiTypes() {
  // This is the process-wide instance, the same one the engine's own types are registered in by
  // the asset tests, so interface names and engine names such as "Rigidbody2D" live side by side
  // and have to stay distinct.
  auto& registry = engine::TypeRegistry::Instance();
  // The template argument is what the code knows and the string is what the data knows. A class
  // can be renamed in C++ without touching the data as long as its string stays, while a changed
  // string cuts off the data that still uses the old one.
  registry.RegisterComponent<MusicUI>("MusicUI");
  registry.RegisterComponent<SoundUI>("SoundUI");
  registry.RegisterComponent<PlaySoundBtn>("PlaySoundBtn");
  registry.RegisterComponent<AnimPopup>("AnimPopup");
  registry.RegisterComponent<AnimUiNormal>("AnimUiNormal");
  registry.RegisterComponent<AnimUiTreasure>("AnimUiTreasure");
  registry.RegisterComponent<AnimWhenOpenSomeBtn>("AnimWhenOpenSomeBtn");
  registry.RegisterComponent<AnimationSomeButton>("AnimationSomeButton");
  registry.RegisterComponent<RotateEffect>("RotateEffect");
  registry.RegisterComponent<MultiScreen>("MultiScreen");
  registry.RegisterComponent<MultiScreenCanvas>("MultiScreenCanvas");
  registry.RegisterComponent<MultiScreenCamera>("MultiScreenCamera");
  registry.RegisterComponent<GrayscaleEffectApplier>("GrayscaleEffectApplier");
  registry.RegisterComponent<AlphaChannelPicker>("AlphaChannelPicker");
  registry.RegisterComponent<UpdateCurrentLv>("UpdateCurrentLv");
  registry.RegisterComponent<UpdateLevelUnlockTreasureMode>("UpdateLevelUnlockTreasureMode");
  registry.RegisterComponent<UpdateLevelUnlockMode3>("UpdateLevelUnlockMode3");
  registry.RegisterComponent<UpdateLevelUnlockMode5>("UpdateLevelUnlockMode5");
  registry.RegisterComponent<UpdateLevelUnlockMode4>("UpdateLevelUnlockMode4");
  registry.RegisterComponent<TimeHeart>("TimeHeart");
  registry.RegisterComponent<TimeHeartTxt>("TimeHeartTxt");
  registry.RegisterComponent<AmountHeartTxt>("AmountHeartTxt");
  registry.RegisterComponent<ShowHeartLose>("ShowHeartLose");
  registry.RegisterComponent<MenuController>("MenuController");
  registry.RegisterComponent<BackMenuSceneBtn>("BackMenuSceneBtn");
  registry.RegisterComponent<AnimatorPose>("AnimatorPose");
  registry.RegisterComponent<HeartCountTxt>("HeartCountTxt");
  registry.RegisterComponent<LoadingScene>("LoadingScene");
  registry.RegisterComponent<WinNormalPopup>("WinNormalPopup");
  registry.RegisterComponent<WinPopup>("WinPopup");
  registry.RegisterComponent<LosePopup>("LosePopup");
  registry.RegisterComponent<ProcessGamePlayUI>("ProcessGamePlayUI");
  registry.RegisterComponent<RandomWinTxt>("RandomWinTxt");
  registry.RegisterComponent<PausePopup>("PausePopup");
  registry.RegisterComponent<NormalTimeScaleBtn>("NormalTimeScaleBtn");
  registry.RegisterComponent<ReplayLevelNormalBtn>("ReplayLevelNormalBtn");
  registry.RegisterComponent<ReplayLevelBtn>("ReplayLevelBtn");
  registry.RegisterComponent<SkipLvlNormalBtn>("SkipLvlNormalBtn");
  registry.RegisterComponent<SkipLevelBtn>("SkipLevelBtn");
  registry.RegisterComponent<NextLvNormalBtn>("NextLvNormalBtn");
  registry.RegisterComponent<NextLvlBtn>("NextLvlBtn");
  registry.RegisterComponent<NextLvMode4Btn>("NextLvMode4Btn");
  registry.RegisterComponent<ExtraHeartBtn>("ExtraHeartBtn");
  registry.RegisterComponent<PauseBtn>("PauseBtn");
  // This button and GetAHeartBtn are declared in the rewards folder but registered here, together
  // with the interface types.
  registry.RegisterComponent<WatchAdsGetPieceHeroBtn>("WatchAdsGetPieceHeroBtn");
  registry.RegisterComponent<GetAHeartBtn>("GetAHeartBtn");
  registry.RegisterComponent<HeartsLeftTxt>("HeartsLeftTxt");
  registry.RegisterComponent<SelectMapPopup>("SelectMapPopup");
  registry.RegisterComponent<SelectMapNormalPopup>("SelectMapNormalPopup");
  registry.RegisterComponent<SelectMapMode4Popup>("SelectMapMode4Popup");
  registry.RegisterComponent<SelectMapBtn>("SelectMapBtn");
  registry.RegisterComponent<SelectMapNormalBtn>("SelectMapNormalBtn");
  registry.RegisterComponent<SelectMapMode4Btn>("SelectMapMode4Btn");
  // The string follows the spelling of the class, and data must use the same letters. It is a
  // separate type from "PlayTreasureBtn" below, so the two lines cannot stand in for each other.
  registry.RegisterComponent<PlayTreasurModeBtn>("PlayTreasurModeBtn");
  registry.RegisterComponent<PlayMode3Btn>("PlayMode3Btn");
  registry.RegisterComponent<PlayMode4Btn>("PlayMode4Btn");
  registry.RegisterComponent<PlayMode5Btn>("PlayMode5Btn");
  registry.RegisterComponent<PlayTreasureBtn>("PlayTreasureBtn");
  registry.RegisterComponent<NotifySelectMapPopup>("NotifySelectMapPopup");
  registry.RegisterComponent<NotifySelectMode4Popup>("NotifySelectMode4Popup");
  registry.RegisterComponent<NotifyUnlockNewModePopup>("NotifyUnlockNewModePopup");
  registry.RegisterComponent<NotifyUnlockNewMode4Popup>("NotifyUnlockNewMode4Popup");
  registry.RegisterComponent<NotifyKeepPlayingNormalPopup>("NotifyKeepPlayingNormalPopup");
  registry.RegisterComponent<LevelNormalUI>("LevelNormalUI");
  registry.RegisterComponent<LevelTreasureUI>("LevelTreasureUI");
  // An asset is loaded as data in its own right and does not sit on an object, so it goes through
  // RegisterAsset where the lines above use RegisterComponent.
  registry.RegisterAsset<IconMapLv>("IconMapLv");
}

}  // namespace zorvik
