/*
 * Free functions that classify a touched object, find its character and pass a loss or a sound on
 * to the broker or MusicManager. They keep no state; the level's state is read from
 * GameController::stateGame and not changed here.
 */
#include "objects/ObjectRules.h"

#include "characters/CharacterInterfaces.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/physics/Collider2D.h"
#include "level/GameController.h"
#include "services/MusicManager.h"

namespace zorvik {

// One match is enough, so an object on CharacterExtra counts whatever its tag. Only the object
// itself is tested, not its parents.
bool IsTrapVictim(const engine::GameObject& object) {
  const std::string& tag = object.Tag();
  return tag == ObjectTag::Princess || tag == ObjectTag::Enemy1 || tag == ObjectTag::Hero ||
         tag == ObjectTag::Crossbow || object.Layer() == Layer::CharacterExtra;
}

// A null object is accepted and gives null, so a contact's object can be passed in unchecked.
ICharacter* CharacterOf(engine::GameObject* object) {
  return object ? object->GetComponent<ICharacter>() : nullptr;
}

ICharacter* CharacterOf(const engine::Collider2D& collider) {
  return CharacterOf(&collider.gameObject());
}

bool LevelIsOver() {
  return GameController::stateGame == StateGame::Win ||
         GameController::stateGame == StateGame::Lose;
}

// Does not ask LevelIsOver itself; a caller that must not report a loss after the end has to check
// that first.
void PublishLevelLost() {
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(AnimUiTreasureMessage{true});
  broker.Publish(GameStateMessage{StateGame::Lose});
}

void PlayObjectSound(ObjectSound sound) {
  MusicManager* music = MusicManager::Instance();
  if (!music) return;
  // Each ObjectSound value has its own case and there is no default, so a value added to the enum
  // stays silent until it gets a case here.
  switch (sound) {
    case ObjectSound::LavaXwater:
      music->LavaXwater();
      break;
    case ObjectSound::CoinsDrop:
      music->CoinsDrop();
      break;
    case ObjectSound::GetPieceHero:
      music->GetPieceHero();
      break;
    case ObjectSound::PlaySwordDrop:
      music->PlaySwordDrop();
      break;
    case ObjectSound::Chest_Drop:
      music->Chest_Drop();
      break;
    case ObjectSound::PlayFireTrap:
      music->PlayFireTrap();
      break;
    case ObjectSound::BearTrap:
      music->BearTrap();
      break;
    case ObjectSound::Bomb:
      music->Bomb();
      break;
  }
}

}  // namespace zorvik
