/*
 * Holds the hero's senses, facing and flags, and leaves his behaviour to a state machine. Awake
 * finds the components and subscribes to the messages that set CanRun, GameState and ThiefLose;
 * Start registers the states and enters Idle; from then on Update, trigger and collision calls go
 * to the current state. The states ask back through the line casts and Touch methods, some of
 * which also turn the hero or record what was found. Subscriptions and timers share _disposal,
 * which is cleared on destruction.
 */
#include "characters/HeroController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "characters/HeroAnimation.h"
#include "characters/HeroStates.h"
#include "core/Extension.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/MapController.h"
#include "objects/ObjectInterfaces.h"

namespace zorvik {
namespace {
constexpr const char* kChestName = "chest";
constexpr const char* kGoldName = "gold";

// A chest is known by its exact object name, a princess by her tag.
bool IsReward(const engine::GameObject& o) {
  return o.Name() == kChestName || o.CompareTag("Princess");
}

// The name only has to contain the word, so numbered copies such as "gold_12" count, but the
// object must also be on the gold layer.
bool IsGold(const engine::GameObject& o) {
  return o.Name().find(kGoldName) != std::string::npos && o.Layer() == Layer::Gold;
}
}  // namespace

HeroController::HeroController() = default;
HeroController::~HeroController() = default;

void HeroController::Fields(engine::FieldVisitor& fields) {
  fields.LayerMaskField("_faceHero", _faceHero);
  fields.LayerMaskField("_enemyLayer", _enemyLayer);
  fields.Field("raycastFace", raycastFace);
  fields.LayerMaskField("_layerTarget", _layerTarget);
  fields.Field("_rangeAttack", _rangeAttack);
  fields.Field("_rangeFaceStatic", _rangeFaceStatic);
  fields.Field("_boxAttack", _boxAttack);
  fields.LayerMaskField("_layerStatic", _layerStatic);
  fields.Field("_lyingBody", _lyingBody);
}

void HeroController::Awake() {
  _instance = this;
  // The strike box hurts only between the strike event and the end of the strike.
  if (auto* box = _boxAttack.Get()) box->SetEnabled(false);
  ri2d = gameObject().GetComponent<engine::Rigidbody2D>();
  Anim = gameObject().GetComponentInChildren<HeroAnimation>(true);
  if (!Anim) spdlog::warn("{}: the hero has no HeroAnimation child", gameObject().Name());
  auto& broker = engine::MessageBroker::Default();
  _disposal += broker.Receive<HeroControllerMessage>(
      [this](const HeroControllerMessage& m) { CanRun = m.type; });
  _disposal += broker.Receive<GameStateMessage>(
      [this](const GameStateMessage& m) { GameState = m.StateGame; });
  _disposal +=
      broker.Receive<ThiefLoseMessage>([this](const ThiefLoseMessage&) { ThiefLose = true; });
}

void HeroController::Start() {
  // The facing is read from the placed art: an x scale of exactly 1 means left, any other value,
  // such as -1, means right.
  CurrentDirection = transform().LocalScale().x != 1.0f ? Direction::Right : Direction::Left;
  _heroStates.Add<HeroLoseState>(State::Lose, *this);
  _heroStates.Add<HeroIdleState>(State::Idle, *this);
  _heroStates.Add<HeroMoveState>(State::Move, *this);
  _heroStates.Add<HeroWinState>(State::Win, *this);
  _heroStates.Add<HeroAttackState>(State::Attack, *this);
  _heroStates.Add<HeroPickUp>(State::PickUp, *this);
  ChangeState(State::Idle);
}

void HeroController::Update() {
  _heroStates.Update();
}

void HeroController::OnDestroy() {
  _disposal.Clear();
  // Dropping the states cancels their pending timers with them.
  _heroStates.Clear();
  // Cleared only if it still points here, so that destroying an old hero does not wipe out one
  // that woke after it.
  if (_instance == this) _instance = nullptr;
}

void HeroController::OnTriggerEnter2D(engine::Collider2D& other) {
  // There may be no current state, as none is registered before Start, so contacts that come
  // earlier are dropped.
  if (auto* state = _heroStates.Current()) state->OnTriggerEnter2D(other);
}

// The engine tells the first step of a solid contact apart from the later ones; the states want
// every step.
void HeroController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (auto* state = _heroStates.Current()) state->OnCollisionStay2D(collision);
}

void HeroController::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (auto* state = _heroStates.Current()) state->OnCollisionStay2D(collision);
}

void HeroController::InitData() {
  MapController* map = MapController::Instance();
  if (!map) {
    spdlog::warn("the hero is initialised without a level registry; he keeps his defaults");
    return;
  }
  // Both values come from the level, so the map registry must exist before this is called.
  autoRotation = map->isRotation;
  IsInitHeroMove = !map->heroOnlyIdle;
}

void HeroController::SetCurrentDirection() {
  transform().SetLocalScale(CurrentDirection == Direction::Left ? engine::Vec2{1, 1}
                                                                : engine::Vec2{-1, 1});
}

void HeroController::ChangeDirection() {
  // Flips from the scale, not from CurrentDirection: a scale of 1 (left) gives right and -1 gives
  // left. The exact comparison works because SetCurrentDirection writes exactly 1 or -1.
  CurrentDirection = transform().LocalScale().x == 1.0f ? Direction::Right : Direction::Left;
  SetCurrentDirection();
}

void HeroController::SetDirectionByReward() {
  MapController* map = MapController::Instance();
  if (!map || !map->HasChest()) return;
  const float chestX = map->Chest()->GetTransform().Position().x;
  // Sets only the direction; the art turns when SetCurrentDirection is next called. A hero at x 5
  // with the chest at x 2 gets left, and equal positions give right.
  CurrentDirection = transform().Position().x > chestX ? Direction::Left : Direction::Right;
}

void HeroController::AllEnemyDied() {
  _disposal += engine::Scheduler::Instance().Timer(kAllEnemyDiedDelay, [this] {
    // Checked when the timer fires, not when it is set, because the hero may reach a final state
    // during the delay, and that outcome must stand.
    if (!_heroStates.IsFinal()) HeroWin = true;
  });
}

void HeroController::SetPickWeapon(engine::Collider2D& weapon) {
  // Takes a shared handle from the collider itself, so the collider must already be owned by a
  // shared pointer; otherwise shared_from_this throws.
  WeaponPickUp = std::static_pointer_cast<engine::Collider2D>(weapon.shared_from_this());
}

void HeroController::SetHandWeapon() {
  HandWeapon = true;
  _pickOneWeapon = true;
}

void HeroController::LieDown() {
  // The solid body; his touch box is a trigger and keeps its shape.
  for (auto* body : gameObject().GetComponents<engine::PolygonCollider2D>()) {
    // A polygon needs at least three points; with fewer authored, the body keeps its standing
    // shape.
    if (!body->IsTrigger() && _lyingBody.size() >= 3) body->SetPoints(_lyingBody);
  }
}

engine::RaycastHit2D HeroController::Line(engine::Vec2 from, engine::Vec2 to,
                                          engine::LayerMask mask) const {
  return engine::PhysicsWorld::Instance().Linecast(from, to, mask);
}

void HeroController::Face(Direction direction) {
  CurrentDirection = direction;
  SetCurrentDirection();
}

bool HeroController::DetectTargetMove() {
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + kTargetHeight};
  HasTargetRight = Line(from, {from.x + kTargetRange, from.y}, _layerTarget);
  HasTargetLeft = Line(from, {from.x - kTargetRange, from.y}, _layerTarget);
  if (HasTargetRight) Face(Direction::Right);
  // Left is tested last, so with targets on both sides the hero ends up facing left. Both hits
  // stay stored for the states to read.
  if (HasTargetLeft) Face(Direction::Left);
  return HasTargetRight || HasTargetLeft;
}

bool HeroController::FaceToStaticObject() {
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + kStaticHeight};
  // Looks only ahead, so the answer depends on CurrentDirection being up to date.
  const float reach = CurrentDirection == Direction::Right ? _rangeFaceStatic : -_rangeFaceStatic;
  return static_cast<bool>(Line(from, {from.x + reach, from.y}, _layerStatic));
}

bool HeroController::HasChangeDirection() {
  engine::GameObject* face = raycastFace.Get();
  if (!face) return false;
  const engine::Vec2 p = transform().Position();
  // The line ends at the raycastFace object, so moving that object in the asset changes both the
  // reach and the slope of this check.
  return static_cast<bool>(
      Line({p.x, p.y + kFaceHeight}, face->GetTransform().Position(), _faceHero));
}

bool HeroController::AroundHasEnemy() {
  const engine::Vec2 p = transform().Position();
  const engine::Vec2 from{p.x, p.y + kEnemyHeight};
  // Casts to both sides whatever the facing, so an enemy behind the hero is found and he is turned
  // towards it. As with the targets, left wins when both sides hit.
  HasEnemyRight = Line(from, {from.x + _rangeAttack, from.y}, _enemyLayer);
  HasEnemyLeft = Line(from, {from.x - _rangeAttack, from.y}, _enemyLayer);
  if (HasEnemyRight) Face(Direction::Right);
  if (HasEnemyLeft) Face(Direction::Left);
  return HasEnemyRight || HasEnemyLeft;
}

bool HeroController::TouchDamageObject(const engine::Collider2D& other) const {
  const engine::GameObject& o = other.gameObject();
  return o.Layer() == Layer::Lava || o.CompareTag("Gas") || o.CompareTag("StoneDrop");
}

::zorvik::RewardType HeroController::RewardOf(const engine::Collider2D& other) const {
  // An object that passes as a prize but carries no IReward still counts as touched; only its kind
  // is reported as None.
  if (const IReward* reward = other.gameObject().GetComponent<IReward>()) {
    return reward->RewardType();
  }
  spdlog::debug("{} is a reward without a reward kind", other.gameObject().Name());
  return ::zorvik::RewardType::None;
}

bool HeroController::TouchToReward(const engine::Collider2D& other) {
  const bool reward = IsReward(other.gameObject());
  // Writes RewardType on every call, also when the answer is no. Calling TouchGold on a chest
  // after this method would reset the kind to None, so read it right after the check that returned
  // true.
  RewardType = reward ? RewardOf(other) : ::zorvik::RewardType::None;
  return reward;
}

bool HeroController::TouchGold(const engine::Collider2D& other) {
  const bool gold = IsGold(other.gameObject());
  RewardType = gold ? RewardOf(other) : ::zorvik::RewardType::None;
  return gold;
}

bool HeroController::TouchThief(const engine::Collider2D& other) const {
  return other.gameObject().Layer() == Layer::Thief;
}

// Asks the physics world directly for what the hero overlaps now, instead of waiting for a contact
// event. Gold is left out; chests, princesses and thieves count. The result holds plain pointers,
// so use it at once and do not keep it.
std::vector<engine::Collider2D*> HeroController::TouchingPrizes() {
  std::vector<engine::Collider2D*> prizes;
  for (auto* own : gameObject().GetComponents<engine::Collider2D>()) {
    // Only his enabled trigger colliders feel for prizes; the solid body is skipped.
    if (!own->IsTrigger() || !own->Enabled()) continue;
    for (auto* other : engine::PhysicsWorld::Instance().OverlapCollider(*own)) {
      const engine::GameObject& o = other->gameObject();
      const bool prize = IsReward(o) || TouchThief(*other);
      // Two of his triggers can overlap the same prize, so each collider is added once.
      if (prize && std::find(prizes.begin(), prizes.end(), other) == prizes.end()) {
        prizes.push_back(other);
      }
    }
  }
  return prizes;
}

bool HeroController::TouchWeapon(const engine::Collider2D& other) const {
  return other.gameObject().CompareTag("Weapon");
}

bool HeroController::TouchStone(const engine::Collision2D& collision) const {
  // A collision can arrive without an object, so the pointer is tested before use, here and in
  // TouchGround.
  return collision.gameObject && Extension::TouchStone(*collision.gameObject);
}

bool HeroController::TouchGround(const engine::Collision2D& collision) const {
  return collision.gameObject && collision.gameObject->Layer() == Layer::Ground;
}

}  // namespace zorvik
