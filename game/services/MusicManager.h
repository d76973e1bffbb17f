#pragma once
// Music and sound effects: the one service every part of the game plays sound through, reached
// with Instance(); callers skip the call while there is none. It plays each scene's background
// music on `music`, every effect as a one-shot on one of `sounds`, follows the player's Music and
// Sound switches (GameData) and falls silent while an advert is on screen (TurnOffAll and
// TurnOnAll).
//
// The first one created survives scene loads; a copy brought in by a later scene removes itself
// at once, so the music goes on without a break. Its sources and clips are authored on its
// object in the scene: clips as resource paths ("Audio/bgMain1").

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace zorvik {

class MusicManager : public engine::Component {
 public:
  // The live service, or nullptr.
  static MusicManager* Instance();

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The active scene's music on `music`; started from the beginning if the Music switch is on.
  void SetMusicBg();
  void StopMusic();
  // Music off mutes `music` (it runs on silently); on unmutes it and starts it again.
  void ControlMusic();
  // Mutes or unmutes every effect source after the Sound switch.
  void ControlSound();
  // Silences everything while an advert is open, noting what was on.
  void TurnOffAll();
  // Brings back what TurnOffAll found on.
  void TurnOnAll();

  // Effects: each plays its clip once over whatever plays.
  void ClickBtn();
  void ClickPlayGame();
  void WinSound();
  void LoseSound();
  void HeroWinSound();
  void HeroSad();
  void HeroDie();
  void HeroSword();
  void PlayGoblin();
  void PlayBowdraw();
  void SoundEneDie();
  void SpiderDeath();
  void ThiefLose();
  void ThiefEscape();
  void ThiefSmile();
  void RescuePrincess();
  void PrincessDie();
  void DragKey_sound();
  void LavaXwater();
  void CoinsDrop();
  void GetPieceHero();
  void Bomb();
  void BearTrap();
  void PlayFireTrap();
  void PlaySwordDrop();
  void PlayWin4();
  void PlayCorrect();
  void PlayWrong();
  void SelectHero();
  void BuyHero();
  void GetRewardGift();
  void GetCoin();
  // Always on the first effect source.
  void Spin();
  void SpinFinish();
  // A chest has landed; it has no sound.
  void Chest_Drop();

  // Every operation asked for, by name, in order; read by tests.
  const std::vector<std::string>& Requests() const { return _requests; }

  // The level of every effect against the music's: effects come in crowds (meetings of water
  // and lava, gold knocks), and each clip peaks near full scale, so they leave the mix room.
  static constexpr float kEffectLevel = 0.4f;
  // The sounds raised by every contact of a crowd (water meeting lava, gold knocking) start at
  // most once in this many seconds; a request in between is noted and not played.
  static constexpr double kCrowdGap = 0.1;

  engine::ComponentRef<engine::AudioSource> music;
  // At least one; effects fall back to the first.
  std::vector<engine::ComponentRef<engine::AudioSource>> sounds;

  engine::AudioClipRef bgMain1, bgMain2, bgMain3, bgMain4, bgMain5;
  engine::AudioClipRef bgIngame1, bgIngame2, bgIngame_treasure, bgMode3;

  engine::AudioClipRef clickbutton, clickPlaygame, winSound, loseSound;
  engine::AudioClipRef herowin, heroSad, heroDie, _goblinslash, _bowdraw, enemydie, _spiderDeath;
  engine::AudioClipRef thief_lose, thief_escape, thief_smile, rescueprincess, princessDie;
  engine::AudioClipRef dragKey, lavaxwater, coinDrop, getPieceHero, chestDrop;
  engine::AudioClipRef bomb, _bearTrap, _flame, _sworddrop;
  engine::AudioClipRef _win4, _right, _wrong;
  engine::AudioClipRef selectHero, buyHero, reward_gift, _get_coin, spin, spinFinish;

  // The Music switch as it was when the advert opened.
  bool musicState = false;
  // The Sound switch per effect source, as it was when the advert opened.
  std::vector<bool> soundsState;

 private:
  void PlayEffect(const engine::AudioClipRef& clip, const char* request);
  void PlayCrowdEffect(const engine::AudioClipRef& clip, const char* request, double& lastStart);
  // The first source that has no clip of its own or is not playing, else the first.
  engine::AudioSource* FreeSource() const;

  std::vector<std::string> _requests;
  double _lastLavaXwater = -1e9;
  double _lastCoinsDrop = -1e9;
};

}  // namespace zorvik
