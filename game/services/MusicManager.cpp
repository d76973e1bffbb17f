/*
 * Plays background music on one source and effects as one-shots on a set of others, for a single
 * instance that outlives scene changes. Start applies the Sound and Music switches once, then
 * subscribes to both and to adverts opening and closing. Effect methods go through PlayEffect,
 * which asks FreeSource for a source; crowd effects first pass a time gate, and Spin picks its
 * source itself. The operations note their name in _requests even when nothing can be heard, so
 * that list shows what was asked for, not what was played.
 */
#include "services/MusicManager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/AdsManager.h"

namespace zorvik {
namespace {

// Set by the first Awake and cleared only by that same object's OnDestroy.
MusicManager* gInstance = nullptr;

using ClipField = std::pair<const char*, engine::AudioClipRef MusicManager::*>;

// Authored under the same names as the members.
constexpr ClipField kClipFields[] = {
    {"bgMain1", &MusicManager::bgMain1},
    {"bgMain2", &MusicManager::bgMain2},
    {"bgMain3", &MusicManager::bgMain3},
    {"bgMain4", &MusicManager::bgMain4},
    {"bgMain5", &MusicManager::bgMain5},
    {"bgIngame1", &MusicManager::bgIngame1},
    {"bgIngame2", &MusicManager::bgIngame2},
    {"bgIngame_treasure", &MusicManager::bgIngame_treasure},
    {"bgMode3", &MusicManager::bgMode3},
    {"clickbutton", &MusicManager::clickbutton},
    {"clickPlaygame", &MusicManager::clickPlaygame},
    {"winSound", &MusicManager::winSound},
    {"loseSound", &MusicManager::loseSound},
    {"herowin", &MusicManager::herowin},
    {"heroSad", &MusicManager::heroSad},
    {"heroDie", &MusicManager::heroDie},
    {"_goblinslash", &MusicManager::_goblinslash},
    {"_bowdraw", &MusicManager::_bowdraw},
    {"enemydie", &MusicManager::enemydie},
    {"_spiderDeath", &MusicManager::_spiderDeath},
    {"thief_lose", &MusicManager::thief_lose},
    {"thief_escape", &MusicManager::thief_escape},
    {"thief_smile", &MusicManager::thief_smile},
    {"rescueprincess", &MusicManager::rescueprincess},
    {"princessDie", &MusicManager::princessDie},
    {"dragKey", &MusicManager::dragKey},
    {"lavaxwater", &MusicManager::lavaxwater},
    {"coinDrop", &MusicManager::coinDrop},
    {"getPieceHero", &MusicManager::getPieceHero},
    {"chestDrop", &MusicManager::chestDrop},
    {"bomb", &MusicManager::bomb},
    {"_bearTrap", &MusicManager::_bearTrap},
    {"_flame", &MusicManager::_flame},
    {"_sworddrop", &MusicManager::_sworddrop},
    {"_win4", &MusicManager::_win4},
    {"_right", &MusicManager::_right},
    {"_wrong", &MusicManager::_wrong},
    {"selectHero", &MusicManager::selectHero},
    {"buyHero", &MusicManager::buyHero},
    {"reward_gift", &MusicManager::reward_gift},
    {"_get_coin", &MusicManager::_get_coin},
    {"spin", &MusicManager::spin},
    {"spinFinish", &MusicManager::spinFinish},
};

}  // namespace

MusicManager* MusicManager::Instance() {
  return gInstance;
}

void MusicManager::Fields(engine::FieldVisitor& fields) {
  fields.Field("music", music);
  fields.Field("sounds", sounds);
  // Each row of kClipFields pairs an authored name with a member pointer, and this->*member
  // reaches the clip on this object. A new clip member needs a row there, or the visitor never
  // sees it.
  for (const auto& [name, member] : kClipFields) engine::ClipField(fields, name, this->*member);
}

void MusicManager::Awake() {
  if (gInstance && gInstance != this) {
    // The copy has not claimed gInstance, so its OnDestroy leaves the survivor in place. Return
    // straight after this, since the object must not be used once destroyed.
    engine::DestroyImmediate(gameObject());
    return;
  }
  gInstance = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
  ControlSound();
  ControlMusic();
  // Silence while a full-screen advert is open; without the advert service there is none.
  if (auto* ads = AdsManager::Instance()) {
    // The callbacks capture this, so their subscriptions are kept with the component's own
    // disposables.
    Disposables() += ads->SubscribeOpenAds([this] { TurnOffAll(); });
    Disposables() += ads->SubscribeCloseAds([this] { TurnOnAll(); });
  }
  auto& data = GameData::Instance();
  Disposables() += data.Sound().Subscribe([this](bool) { ControlSound(); });
  Disposables() += data.Music().Subscribe([this](bool) { ControlMusic(); });
}

void MusicManager::OnDestroy() {
  // A copy that removed itself must not clear the surviving instance.
  if (gInstance == this) gInstance = nullptr;
}

void MusicManager::SetMusicBg() {
  // Noted before the source is checked, so the request shows even when `music` is unset.
  _requests.emplace_back("SetMusicBg");
  auto* source = music.Get();
  if (!source) return;
  const std::string& scene = engine::World::Instance().ActiveScene().Name();
  const engine::AudioClipRef* chosen = nullptr;
  if (scene == DataParam::SCENE_MENU) {
    const engine::AudioClipRef* menu[] = {&bgMain1, &bgMain2, &bgMain3};
    // The index must stay within 0 to 2, one for each entry of `menu`; change the bound together
    // with the array.
    chosen = menu[engine::Random::Presentation().Range(0, 3)];
  } else if (scene == DataParam::SCENE_PLAY_GAME) {
    chosen = engine::Random::Presentation().Range(0, 2) == 0 ? &bgIngame1 : &bgIngame2;
  } else if (scene == DataParam::SCENE_TREASURE) {
    chosen = &bgIngame_treasure;
  } else if (scene == DataParam::SCENE_MODE_3) {
    chosen = &bgMode3;
  } else if (scene == DataParam::SCENE_MODE_4) {
    chosen = &bgMain4;
  } else if (scene == DataParam::SCENE_MODE_5) {
    chosen = &bgMain5;
  }
  // The clip is set even with the Music switch off, so that ControlMusic starts the right tune
  // when the player turns it on. A scene not named above leaves `chosen` null: the source keeps
  // its earlier clip, and that one is played.
  if (chosen) source->SetClip(chosen->Get());
  if (GameData::Instance().Music().Value()) {
    source->SetMute(false);
    source->Play();
  }
}

void MusicManager::StopMusic() {
  _requests.emplace_back("StopMusic");
  if (auto* source = music.Get()) source->Stop();
}

void MusicManager::ControlMusic() {
  _requests.emplace_back("ControlMusic");
  auto* source = music.Get();
  if (!source) return;
  if (!GameData::Instance().Music().Value()) {
    source->SetMute(true);
    return;
  }
  source->SetMute(false);
  // Plays whatever clip the source holds now; choosing one for the scene is SetMusicBg's work.
  source->Play();
}

void MusicManager::ControlSound() {
  _requests.emplace_back("ControlSound");
  const bool on = GameData::Instance().Sound().Value();
  for (const auto& ref : sounds) {
    if (auto* source = ref.Get()) source->SetMute(!on);
  }
}

void MusicManager::TurnOffAll() {
  _requests.emplace_back("TurnOffAll");
  auto& data = GameData::Instance();
  // Takes the player's switch, not the source's mute flag. A second call before TurnOnAll
  // therefore still records the player's choice, although the sources are muted by then.
  musicState = data.Music().Value();
  if (auto* source = music.Get()) {
    source->Stop();
    source->SetMute(true);
  }
  soundsState.clear();
  for (const auto& ref : sounds) {
    // One entry per element of `sounds`, pushed even when the reference is empty, so that index i
    // means the same source in TurnOnAll.
    soundsState.push_back(data.Sound().Value());
    if (auto* source = ref.Get()) {
      source->Stop();
      // PlayEffect does not ask whether an advert is open, so stopping alone would not cover
      // effects requested in the meantime; the mute is there for them.
      source->SetMute(true);
    }
  }
}

void MusicManager::TurnOnAll() {
  _requests.emplace_back("TurnOnAll");
  // With the switch off at the time of the advert, the source is left as TurnOffAll put it:
  // stopped and muted. If TurnOffAll has never run, musicState is false and soundsState empty, so
  // this method changes nothing.
  if (musicState) {
    if (auto* source = music.Get()) {
      source->SetMute(false);
      source->Play();
    }
  }
  // Bounded by both lists, because `sounds` is public and may have changed length since the states
  // were noted.
  for (std::size_t i = 0; i < soundsState.size() && i < sounds.size(); ++i) {
    if (!soundsState[i]) continue;
    if (auto* source = sounds[i].Get()) {
      source->SetMute(false);
      source->Play();
    }
  }
}

// Takes sources in authored order and skips empty references. If the first is playing a clip of
// its own and the second has no clip, the second is returned. When all are busy the first is
// shared, and the result is null if there are no sources or that first reference is empty.
engine::AudioSource* MusicManager::FreeSource() const {
  for (const auto& ref : sounds) {
    auto* source = ref.Get();
    if (source && (!source->Clip() || !source->IsPlaying())) return source;
  }
  return sounds.empty() ? nullptr : sounds.front().Get();
}

void MusicManager::PlayEffect(const engine::AudioClipRef& clip, const char* request) {
  _requests.emplace_back(request);
  auto* source = FreeSource();
  if (!source) {
    spdlog::debug("MusicManager: no effect source for {}", request);
    return;
  }
  source->PlayOneShot(clip.Get(), kEffectLevel);
}

// Lets a crowd effect through only if kCrowdGap has passed since it last started. With calls at
// 10.00, 10.05 and 10.12 the first plays, the second is only noted, and the third plays because
// 0.12 is over 0.1. A held-back call leaves lastStart alone, so a steady stream is still heard at
// intervals. A clock reading earlier than lastStart does not block the effect.
void MusicManager::PlayCrowdEffect(const engine::AudioClipRef& clip, const char* request,
                                   double& lastStart) {
  const double now = engine::Time::UnscaledNow();
  // Copies started together add up sample for sample into one louder copy: heard once.
  if (now >= lastStart && now - lastStart < kCrowdGap) {
    _requests.emplace_back(request);
    return;
  }
  lastStart = now;
  // PlayEffect notes the request itself, so each call is noted once on either path.
  PlayEffect(clip, request);
}

// The effect methods from here to SpinFinish pass their own name as the request; tests read these
// strings through Requests(), so rename both together.
void MusicManager::ClickBtn() {
  PlayEffect(clickbutton, "ClickBtn");
}
void MusicManager::ClickPlayGame() {
  PlayEffect(clickPlaygame, "ClickPlayGame");
}
void MusicManager::WinSound() {
  PlayEffect(winSound, "WinSound");
}
void MusicManager::LoseSound() {
  PlayEffect(loseSound, "LoseSound");
}
void MusicManager::HeroWinSound() {
  PlayEffect(herowin, "HeroWinSound");
}
void MusicManager::HeroSad() {
  PlayEffect(heroSad, "HeroSad");
}
void MusicManager::HeroDie() {
  PlayEffect(heroDie, "HeroDie");
}
void MusicManager::HeroSword() {
  PlayEffect(_goblinslash, "HeroSword");
}
// Same clip as HeroSword; only the noted request tells them apart.
void MusicManager::PlayGoblin() {
  PlayEffect(_goblinslash, "PlayGoblin");
}
void MusicManager::PlayBowdraw() {
  PlayEffect(_bowdraw, "PlayBowdraw");
}
void MusicManager::SoundEneDie() {
  PlayEffect(enemydie, "SoundEneDie");
}
void MusicManager::SpiderDeath() {
  PlayEffect(_spiderDeath, "SpiderDeath");
}
void MusicManager::ThiefLose() {
  PlayEffect(thief_lose, "ThiefLose");
}
void MusicManager::ThiefEscape() {
  PlayEffect(thief_escape, "ThiefEscape");
}
void MusicManager::ThiefSmile() {
  PlayEffect(thief_smile, "ThiefSmile");
}
void MusicManager::RescuePrincess() {
  PlayEffect(rescueprincess, "RescuePrincess");
}
void MusicManager::PrincessDie() {
  PlayEffect(princessDie, "PrincessDie");
}
void MusicManager::DragKey_sound() {
  PlayEffect(dragKey, "DragKey_sound");
}
// Has its own start time, separate from CoinsDrop, so neither effect holds the other back.
void MusicManager::LavaXwater() {
  PlayCrowdEffect(lavaxwater, "LavaXwater", _lastLavaXwater);
}
void MusicManager::CoinsDrop() {
  PlayCrowdEffect(coinDrop, "CoinsDrop", _lastCoinsDrop);
}
void MusicManager::GetPieceHero() {
  PlayEffect(getPieceHero, "GetPieceHero");
}
void MusicManager::Bomb() {
  PlayEffect(bomb, "Bomb");
}
void MusicManager::BearTrap() {
  PlayEffect(_bearTrap, "BearTrap");
}
void MusicManager::PlayFireTrap() {
  PlayEffect(_flame, "PlayFireTrap");
}
void MusicManager::PlaySwordDrop() {
  PlayEffect(_sworddrop, "PlaySwordDrop");
}
void MusicManager::PlayWin4() {
  PlayEffect(_win4, "PlayWin4");
}
void MusicManager::PlayCorrect() {
  PlayEffect(_right, "PlayCorrect");
}
void MusicManager::PlayWrong() {
  PlayEffect(_wrong, "PlayWrong");
}
void MusicManager::SelectHero() {
  PlayEffect(selectHero, "SelectHero");
}
void MusicManager::BuyHero() {
  PlayEffect(buyHero, "BuyHero");
}
void MusicManager::GetRewardGift() {
  PlayEffect(reward_gift, "GetRewardGift");
}
void MusicManager::GetCoin() {
  PlayEffect(_get_coin, "GetCoin");
}
void MusicManager::SpinFinish() {
  PlayEffect(spinFinish, "SpinFinish");
}

// Bypasses FreeSource and plays at full level, 1.0 against the 0.4 of kEffectLevel. With no
// sources the request is noted and nothing plays.
void MusicManager::Spin() {
  _requests.emplace_back("Spin");
  if (sounds.empty()) return;
  if (auto* source = sounds.front().Get()) source->PlayOneShot(spin.Get(), 1.0f);
}

void MusicManager::Chest_Drop() {
  _requests.emplace_back("Chest_Drop");
}

}  // namespace zorvik
