#pragma once
// What hazards, traps, springs and other characters may ask of any character (the hero, enemies,
// the spider, the princesses) without knowing which one it is. Found on a contact's object with
// GameObject::GetComponent<ICharacter>(). Also the interface every character's states share.

namespace engine {
class Transform;
}

namespace zorvik {

// The settings a spring hands to the character it throws; defined with the spring.
struct JumpSettings;

class ICharacter {
 public:
  virtual ~ICharacter() = default;
  // Hit by a hazard, a trap or a strike.
  virtual void Damage() = 0;
  // A spring is about to throw this character.
  virtual void AddJump(const JumpSettings& settings) = 0;
  virtual engine::Transform& Transform() = 0;
  // A spring's throw has begun (true) or ended.
  virtual void ChangeState(bool falling) = 0;
};

// Whether a character holds a weapon; enemies read it from what their sight line hits.
class IPickUpWeapon {
 public:
  virtual ~IPickUpWeapon() = default;
  virtual bool PickOneWeapon() const = 0;
};

// One state of a character's state machine: entered, run every frame, left.
class ICharacterState {
 public:
  virtual ~ICharacterState() = default;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual void End() = 0;
};

}  // namespace zorvik
