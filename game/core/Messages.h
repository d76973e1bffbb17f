#pragma once
// Every message the game sends over engine::MessageBroker::Default(). Components that do not own
// each other talk only through these: a publisher builds one and the broker hands it, by type, to
// every current subscriber. Messages are small records, read-only once built. A message that a
// class owns in the game's vocabulary (HeroController/Message) is named by joining the two names.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/Gift.h"

namespace zorvik {

class SkinHero;
// One entry of the hero-collection list; defined with the collection screens.
struct CollectHeroItem;

// Level flow.

struct GameStateMessage {
  const ::zorvik::StateGame StateGame;
};

// A level asset (or the hero it needs) exists but cannot be built: the level cannot be played.
// A level that does not exist at all is only a warning and sends nothing.
struct LevelLoadErrorMessage {
  const std::string error;  // one line naming the file and the fault
};

struct CurrentLvMessage {
  const int Lv;  // counted from 0
};

struct HeroControllerMessage {
  const HeroMessageType type;
};

struct ThiefMessage {
  const bool IsLive;
};

struct ThiefLoseMessage {};

struct BoxHolderMessage {
  const float Percent;  // 0 to 100
};

struct CountGoldMessage {
  const int Amount;
};

// Screen animation.

struct AnimUIMenuMassage {
  const bool offUI;
};

struct AnimUiNormalMessage {
  const bool offUI;
};

struct AnimUiTreasureMessage {
  const bool offUI;
};

// Popups and notices.

struct PausePopupMessage {};

struct ReplayLevelNormalBtnClickReplayMessage {
  const bool HasClick;
};

struct SelectMapPopupMessage {
  const SelectMapMessageType type;
  const ModeGameplayType Mode;
};

struct NotifySelectMapPopupMessage {
  const ModeGameplayType Mode;
};

struct NotifyUnlockNewModePopupMessage {
  const ModeGameplayType Mode;
};

struct NotifyKeepPlayingNormalPopupMessage {};

struct MessagePopupMessage {};

struct FreeGetHeroPopupMessage {
  const std::function<void()> CbDoSomething;
};

struct GetAGiftPopupMessage {
  const std::function<void()> DoSomeThing;
};

struct ShowReceivedItemPopupMessage {
  const std::vector<::zorvik::Gift> Gift;
};

struct ExchangePopupMessage {
  const ::zorvik::Gift Gift;
};

struct DailyGiftPopupMessage {};

struct SpinPopupMessage {};

struct VideoGiftPopupMessage {};

struct OfflineGiftPopupMessage {};

struct CoinEffectMessage {};

struct ShopCoinPopupMessage {};

struct ShopHeroPopupMessage {};

struct NoInternetPopupMessage {};

// Hero collection.

struct NotifyGetAHeroMessage {
  const std::shared_ptr<::zorvik::SkinHero> Skin;
};

struct BuyUnlockHeroBtnMessage {
  const std::shared_ptr<::zorvik::SkinHero> SkinHero;
};

struct AdsGetPieceHeroBtnMessage {
  const std::shared_ptr<::zorvik::SkinHero> SkinHero;
  const bool Open;
};

struct HeroMenuMagagerMessage {
  const HeroSkin skin;
  const std::string nameAnim;  // may be empty
};

struct RecievedPieceHeroUIMessage {
  const Gift::Type TypeHero;
};

struct CollectHeroPopupMessage {};

struct PackageTagCollectHeroBtnMessage {
  const std::shared_ptr<CollectHeroItem> data;
};

}  // namespace zorvik
