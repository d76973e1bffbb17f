#pragma once
// What the level objects of the pin levels share: the tags and layers they read, the set of
// characters that hazards and switches react to, how a contact's character is found, how a
// level object reports that the level is lost, and their sound effects. Used by the components
// of this folder only; talks to the broker, GameController's level state and MusicManager.

#include <string_view>

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace zorvik {

class ICharacter;

namespace ObjectTag {
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Hero = "Hero";
inline constexpr std::string_view Princess = "Princess";
inline constexpr std::string_view Enemy1 = "Enemy1";
inline constexpr std::string_view Crossbow = "Crossbow";
inline constexpr std::string_view StoneDrop = "StoneDrop";
inline constexpr std::string_view Stone = "Stone";
inline constexpr std::string_view ParticleStone = "ParticleStone";
inline constexpr std::string_view Gas = "Gas";
inline constexpr std::string_view Weapon = "Weapon";
inline constexpr std::string_view Platform = "Platform";
inline constexpr std::string_view Floor = "Floor";
inline constexpr std::string_view Breakable = "Breakable";
inline constexpr std::string_view Cord = "Cord";
}  // namespace ObjectTag

// The object names that the floor, the falling stone and the hero tell rewards apart by.
inline constexpr std::string_view kGoldObjectName = "gold";
inline constexpr std::string_view kChestObjectName = "chest";

// Tagged "Princess", "Enemy1", "Hero" or "Crossbow", or on the further character layer 25: the
// characters that traps hurt and that press switches.
bool IsTrapVictim(const engine::GameObject& object);

// The character on the collider's own object, or nullptr.
ICharacter* CharacterOf(const engine::Collider2D& collider);
ICharacter* CharacterOf(engine::GameObject* object);

// The normal level has already been won or lost; losses reported after that are not sent.
bool LevelIsOver();

// Hides the treasure level's buttons and loses the level.
void PublishLevelLost();

// The sound effects the level objects play; nothing without the sound service.
enum class ObjectSound {
  LavaXwater,
  CoinsDrop,
  GetPieceHero,
  PlaySwordDrop,
  Chest_Drop,
  PlayFireTrap,
  BearTrap,
  Bomb
};
void PlayObjectSound(ObjectSound sound);

}  // namespace zorvik
