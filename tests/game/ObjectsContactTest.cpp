// Level objects on their own, in small scenes built here from the game's prefabs: what each does
// when something touches it, and the tag states of falling things.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ObjectsFixture.h"
#include "level/GameController.h"
#include "objects/Axe.h"
#include "objects/ChestControl.h"
#include "objects/GasControl.h"
#include "objects/GoldCollison.h"
#include "objects/Remote.h"
#include "objects/StoneDrop.h"
#include "objects/WaterCollison.h"

namespace zorvik::objects_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using testsupport::Received;

// Builds small scenes from boxes, bodies and prefabs. Every scene, including one made halfway
// through a test, starts with the game open, a MusicManager and an ObjectPooler that knows the
// stone and its puff.
class ObjectsContactTest : public ObjectsLevelFixture {
 protected:
  // The base goes first, as Scene() below needs its world. stateGame is static and outlives a
  // scene, so it is set here; otherwise a loss in one test would reach into the next.
  void SetUp() override {
    ObjectsLevelFixture::SetUp();
    GameController::stateGame = StateGame::Begin;
    Scene().CreateObject("MusicManager").AddComponent<MusicManager>();
    auto& pool = Scene().CreateObject("ObjectPooler").AddComponent<ObjectPooler>();
    for (const char* path : {"Prefab/Object/Stone", "Prefab/Object/StoneParticle"}) {
      // What water and lava leave behind when they meet. The tests count the puff under the name
      // ParticleStone, not under its path.
      pool.itemsToPool.push_back({0, engine::PrefabRef(path), true});
    }
  }

  // An empty scene again, for the next case of a table.
  void NewScene() {
    // Runs the pair by hand. GoogleTest still calls its own TearDown at the end, so each SetUp
    // keeps its partner. References to objects of the old scene must not be used afterwards, and a
    // game state set earlier is back to Begin.
    TearDown();
    SetUp();
  }

  // Asked anew on each call instead of being kept, since NewScene may replace the scene.
  static engine::Scene& Scene() { return engine::World::Instance().ActiveScene(); }

  // A bare object without body or collider: it can be a target or a parent but touches nothing
  // until the caller adds more.
  static GameObject& Object(const std::string& name, Vec2 at, int layer = 0,
                            const std::string& tag = "Untagged") {
    GameObject& o = Scene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.SetTag(tag);
    return o;
  }
  // Has a collider but gets no Rigidbody2D, so it stays where it is put and can serve as floor or
  // shelf.
  static GameObject& StaticBox(const std::string& name, Vec2 at, Vec2 size, int layer = 0,
                               const std::string& tag = "Untagged", bool trigger = false) {
    GameObject& o = Object(name, at, layer, tag);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }
  // Centred at y = -0.5 and 1 high, so its top is at y = 0; heights in the tests are measured from
  // there. It reaches from x = -10 to 10.
  static GameObject& Ground(int layer = Layer::Ground, const std::string& tag = "Untagged") {
    return StaticBox("Ground", {0, -0.5f}, {20, 1}, layer, tag);
  }
  // A dynamic box; with a character it counts the hits it takes.
  static GameObject& Body(const std::string& name, Vec2 at, int layer = 0,
                          const std::string& tag = "Untagged", bool character = false) {
    GameObject& o = Object(name, at, layer, tag);
    o.AddComponent<engine::Rigidbody2D>();
    // Half of 0.6 is 0.3, so such a body rests with its centre at y = 0.3 on Ground.
    o.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.6f});
    if (character) o.AddComponent<TestCharacter>();
    return o;
  }
  // Overrides the position alone; layer, tag and components are what the prefab brings. Values a
  // test sets on the result before running time are in place for the object's first frame.
  static GameObject& FromPrefab(const std::string& path, Vec2 at) {
    auto prefab = engine::Resources::LoadPrefab(path);
    EXPECT_NE(prefab, nullptr) << path;
    GameObject* o = prefab->Instantiate(Scene());
    o->GetTransform().SetPosition(at);
    return *o;
  }
  // Counts the Lose messages and skips other states. Callers ask whether there was one, not how
  // many, as a contact may announce the loss repeatedly.
  static int Loses(const Received<GameStateMessage>& states) {
    int n = 0;
    for (const auto& m : states.All()) n += m.StateGame == StateGame::Lose ? 1 : 0;
    return n;
  }
};

// The meeting is handled by WaterCollison, which sits on the water alone. The three drops compete
// for one lava particle, so a particle that could be used twice would show up as extra stones.
TEST_F(ObjectsContactTest, WaterTurnsToStoneWithLavaOnlyAndEachParticleOnce) {
  // Three drops reach one lava particle in the same step: one meeting, two stones, two puffs.
  auto particle = [&](const char* name, Vec2 at, int layer, Vec2 velocity) -> GameObject& {
    GameObject& o = Object(name, at, layer);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Without gravity the particles keep to their straight paths and the lava stays at the origin.
    body.SetGravityScale(0);
    body.SetVelocity(velocity);
    o.AddComponent<engine::CircleCollider2D>().SetRadius(0.12f);
    if (layer == Layer::Water) o.AddComponent<WaterCollison>();
    return o;
  };
  GameObject& lava = particle("lava", {0, 0}, Layer::Lava, {});
  // Each drop starts 1 away at speed 6. Circles of radius 0.12 touch at a distance of 0.24, so all
  // three have 0.76 to go and arrive together after about 0.13 s, well within the 0.3 s run.
  std::vector<GameObject*> drops = {&particle("w1", {-1, 0}, Layer::Water, {6, 0}),
                                    &particle("w2", {1, 0}, Layer::Water, {-6, 0}),
                                    &particle("w3", {0, 1}, Layer::Water, {0, -6})};
  RunSeconds(0.3);
  EXPECT_FALSE(lava.ActiveSelf());
  int left = 0;
  for (GameObject* drop : drops) left += drop->ActiveSelf() ? 1 : 0;
  // One drop went with the lava; the other two found it already used up.
  EXPECT_EQ(left, 2);
  // Two stones for one meeting: one for the lava particle and one for the drop.
  EXPECT_EQ(Pooled("Stone"), 2);
  EXPECT_EQ(Pooled("ParticleStone"), 2);
  for (const auto& ref : ObjectPooler::sharedInstance->pooledObjects) {
    // Pooled objects are reused, so they have to be moved to the meeting when shown. This covers
    // stones and puffs alike.
    EXPECT_LT(Vec2::Distance(ref.Get()->GetTransform().Position(), {0, 0}), 1.0f);
  }
  // Longer than the 0.6 s a puff stays visible; the stones have no such limit.
  RunSeconds(1);
  EXPECT_EQ(Pooled("ParticleStone"), 0) << "the puffs hide themselves";
  EXPECT_EQ(Pooled("Stone"), 2);

  // Anything but lava leaves water as it is.
  for (int layer : {Layer::Ground, Layer::Block, Layer::Water, Layer::Gold}) {
    SCOPED_TRACE(layer);
    NewScene();
    StaticBox("Under", {0, -0.5f}, {4, 1}, layer);
    GameObject& drop = Object("drop", {0, 1}, Layer::Water);
    drop.AddComponent<engine::Rigidbody2D>();
    drop.AddComponent<engine::CircleCollider2D>().SetRadius(0.12f);
    drop.AddComponent<WaterCollison>();
    RunSeconds(1);
    EXPECT_TRUE(drop.ActiveSelf());
    // A resting drop has its centre at its radius, 0.12. Without this check a drop that never
    // reached the floor would pass as unchanged.
    EXPECT_LT(drop.GetTransform().Position().y, 0.2f) << "it has landed";
    // With false, hidden objects count as well, so a stone that was made and put away again would
    // be noticed.
    EXPECT_EQ(Pooled("Stone", false), 0);
  }
}

// The same rule as above under load. How many particles meet is not fixed, so the test counts the
// vanished water and derives the other numbers from it.
TEST_F(ObjectsContactTest, HundredsOfMeetingsInOneStepMakeOneStoneForEachParticle) {
  StaticBox("Ground", {0, -1}, {12, 1}, Layer::Ground);
  // Sets count and area before the first frame runs, so that the particles are made with these
  // values and not with those of the prefab.
  auto emitter = [&](const char* path, Vec2 at) {
    GameObject& o = FromPrefab(path, at);
    auto* liquid = o.GetComponent<engine::LiquidEmitter>();
    liquid->SetCount(300);
    liquid->SetArea({6, 1.2f});
    return liquid;
  };
  // Poured into the same place at once, the two liquids overlap everywhere on the first step.
  auto* lava = emitter("Prefab/Object/Lava", {0, 0.5f});
  // Only 0.12 higher than the lava, so the two areas, each 1.2 high, share 1.08 of their height.
  auto* water = emitter("Prefab/Object/Water", {0, 0.62f});
  auto active = [](engine::LiquidEmitter* liquid) {
    int n = 0;
    for (GameObject* p : liquid->Particles()) n += p->ActiveInHierarchy() ? 1 : 0;
    return n;
  };
  RunFrames(2);
  // Each meeting uses up one drop. With 180 drops gone, 180 lava particles must be gone too,
  // leaving 360 stones and 360 puffs.
  const int meetings = 300 - active(water);
  // Keeps the comparisons below from passing on a handful of meetings, and gives the random share
  // of sounds enough draws to settle.
  EXPECT_GT(meetings, 100);
  EXPECT_EQ(300 - active(lava), meetings);
  EXPECT_EQ(Pooled("Stone"), 2 * meetings);
  // Can be compared directly because two frames are too short for any puff to have hidden itself.
  EXPECT_EQ(Pooled("ParticleStone"), 2 * meetings);
  // About four meetings in ten are heard.
  EXPECT_GT(Sounds("LavaXwater"), meetings / 5);
  // The sound is drawn at random, so the bounds are wide: for 200 meetings more than 40 and fewer
  // than 120 sounds, around an expected 80.
  EXPECT_LT(Sounds("LavaXwater"), meetings * 3 / 5);
  RunSeconds(1);
  // Further meetings happen while the liquids move, so the count is taken anew instead of reusing
  // the earlier one. One lava particle per drop and two stones per meeting must still hold.
  EXPECT_EQ(300 - active(lava), 300 - active(water));
  EXPECT_EQ(Pooled("Stone"), 2 * (300 - active(water)));
}

// Clinks is static and gets its random draw as an argument, so the rule is checked exactly, with
// no scene to run and no chance involved.
TEST_F(ObjectsContactTest, GoldClinksOnlyOnHardKnocksAfterItsQuietStart) {
  struct Case {
    // Judged by length: {0.8, 0.8} has about 1.13 and counts as hard, although neither component
    // exceeds 1.
    Vec2 relative;
    bool quietOver;
    // The draw must be above 0.85, not equal to it, which leaves the top 0.15 for a clink.
    double draw;
    bool clinks;
  };
  const Case cases[] = {
      {{1, 0}, true, 0.99, false},      // exactly 1 is not a hard knock
      {{0, -1.01f}, true, 0.99, true},  // any direction
      {{0.8f, 0.8f}, true, 0.9, true},  // length, not a component, counts
      {{3, 0}, false, 0.99, false},     // the first 1.5 s are quiet
      {{3, 0}, true, 0.85, false},      // three knocks in twenty
      {{3, 0}, true, 0.851, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GoldCollison::Clinks(c.relative, c.quietOver, c.draw), c.clinks)
        << c.relative.x << "," << c.relative.y << " quiet over " << c.quietOver << " " << c.draw;
  }
}

TEST_F(ObjectsContactTest, GoldLosesOnLavaAndOnPlatformsOnly) {
  struct Case {
    const char* name;
    int layer;
    const char* tag;
    // Losing and burning are separate: a platform loses the gold but leaves the piece lying there,
    // while lava also removes it and shows a puff.
    bool loses;
    bool burns;
  };
  const Case cases[] = {
      {"lava", Layer::Lava, "Untagged", true, true},
      {"a platform", Layer::Ground, "Platform", true, false},
      {"a floor", Layer::Ground, "Floor", false, false},
      {"a block", Layer::Block, "Untagged", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Ground(c.layer, c.tag);
    GameObject& gold = FromPrefab("Prefab/Object/GoldPiece", {0, 2});
    auto* reward = gold.GetComponent<GoldCollison>();
    // The reward type is set once the piece starts running, so this has to be read before any time
    // passes.
    EXPECT_EQ(reward->RewardType(), RewardType::None) << "not before its first frame";
    // Made inside the loop and before the run, so each case starts from zero and catches a loss on
    // first contact.
    Received<GameStateMessage> states;
    Received<AnimUiTreasureMessage> treasureUi;
    RunSeconds(2);
    EXPECT_EQ(reward->RewardType(), RewardType::Gold);
    EXPECT_EQ(gold.ActiveSelf(), !c.burns);
    EXPECT_EQ(Loses(states) > 0, c.loses);
    // Compares with every state message, not just the losses. For the floor and the block both
    // counts are equal at zero.
    EXPECT_EQ(treasureUi.Count(), states.Count()) << "each loss hides the treasure buttons first";
    // The puff of the burnt piece has hidden itself again within the two seconds, so hidden
    // objects are counted too.
    EXPECT_EQ(Pooled("ParticleStone", false), c.burns ? 1 : 0);
  }
}

// The axe's tag carries its state: StoneDrop while it is dangerous, Weapon once it lies still.
// Both orders of contact are tried, axe onto character and character onto axe.
TEST_F(ObjectsContactTest, AxeHurtsWhileFallingAndIsAWeaponOnceStill) {
  // Falling onto a standing character.
  {
    Ground();
    // Placed at its resting height and given half a second, so the hero stands still before the
    // axe comes.
    GameObject& hero = Body("Hero", {0, 0.3f}, Layer::Hero, "Hero", true);
    RunSeconds(0.5);
    GameObject& axe = FromPrefab("Prefab/Object/Axe", {0, 3});
    bool wasDangerous = false;
    for (int frame = 0; frame < 120; ++frame) {
      RunFrames(1);
      // Watched frame by frame because the dangerous tag is gone again by the time the axe has
      // settled.
      wasDangerous = wasDangerous || axe.CompareTag("StoneDrop");
    }
    EXPECT_TRUE(wasDangerous);
    // Each knock while it moves hurts; the character decides what a second hit means.
    const int hits = hero.GetComponent<TestCharacter>()->damage;
    EXPECT_GE(hits, 1);
    RunSeconds(2);
    EXPECT_EQ(axe.Tag(), "Weapon");
    // Compares with the hits taken during the fall, since their number depends on how the axe
    // bounces.
    EXPECT_EQ(hero.GetComponent<TestCharacter>()->damage, hits) << "lying still it hurts nobody";
    EXPECT_TRUE(axe.GetComponent<Axe>()->PlaysSound());
  }
  // A character falling onto an axe that lies still.
  {
    NewScene();
    Ground();
    GameObject& axe = FromPrefab("Prefab/Object/Axe", {0, 0.5f});
    // Laid on its side so that it comes to rest quickly.
    axe.GetTransform().SetRotation(90);
    RunSeconds(1.5);
    // The precondition of this half: on an axe that is still moving, the missing damage below
    // would mean nothing.
    ASSERT_EQ(axe.Tag(), "Weapon");
    EXPECT_EQ(Sounds("PlaySwordDrop"), 0) << "settling in the first second is silent";
    GameObject& enemy = Body("Enemy", {0, 1.5f}, Layer::Enemy, "Enemy1", true);
    RunSeconds(1);
    EXPECT_LT(enemy.GetTransform().Position().y, 1.0f) << "it has landed on the axe";
    EXPECT_EQ(enemy.GetComponent<TestCharacter>()->damage, 0);
    // The sound shows that the axe noticed the contact, so zero damage is its decision and not a
    // missed touch.
    EXPECT_GE(Sounds("PlaySwordDrop"), 1);
  }
}

// The tag follows speed and support: StoneDrop while moving fast, Stone once at rest on the
// ground, Untagged at rest on a block. isConvert is set on the ground and not on the block.
TEST_F(ObjectsContactTest, FallingStoneIsDangerousUntilItRests) {
  Ground();
  GameObject& stone = FromPrefab("Prefab/Object/StoneDrop", {0, 4});
  RunSeconds(0.5);
  EXPECT_EQ(stone.Tag(), "StoneDrop") << "faster than 2";
  RunSeconds(1.5);
  EXPECT_EQ(stone.Tag(), "Stone") << "lying on the ground";
  EXPECT_TRUE(stone.GetComponent<StoneDrop>()->isConvert);
  RunSeconds(1);
  // Another second at rest must not change the tag back.
  EXPECT_EQ(stone.Tag(), "Stone");
  // Knocked hard again, it is dangerous again.
  stone.GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
  // Speed 6 is well above the limit of 2, and two frames leave friction too little time to bring
  // it below.
  RunFrames(2);
  EXPECT_EQ(stone.Tag(), "StoneDrop");

  // Resting on a block it is merely untagged.
  NewScene();
  StaticBox("Block", {0, -0.5f}, {4, 1}, Layer::Block);
  GameObject& onBlock = FromPrefab("Prefab/Object/StoneDrop", {0, 3});
  RunSeconds(2);
  EXPECT_EQ(onBlock.Tag(), "Untagged");
  // The tag and the flag differ here from the ground case, although the stone rests just as still.
  EXPECT_FALSE(onBlock.GetComponent<StoneDrop>()->isConvert);
}

// Both objects come from the same prefab and differ in name and place only, so it is the name
// chest that makes the loss, not a ChestControl.
TEST_F(ObjectsContactTest, FallingObjectNamedChestInLavaLosesOnlyWhileTheLevelIsOpen) {
  for (StateGame state : {StateGame::Begin, StateGame::Win, StateGame::Lose}) {
    SCOPED_TRACE(StateGameName(state));
    NewScene();
    // Must come after NewScene, whose SetUp puts the state back to Begin.
    GameController::stateGame = state;
    Ground(Layer::Lava);
    GameObject& chest = FromPrefab("Prefab/Object/StoneDrop", {0, 2});
    chest.SetName("chest");
    GameObject& stone = FromPrefab("Prefab/Object/StoneDrop", {3, 2});
    Received<GameStateMessage> states;
    RunSeconds(2);
    EXPECT_EQ(Loses(states) > 0, state == StateGame::Begin);
    // The tag changes in every game state; a decided game holds back the loss message, not the
    // rest of the contact.
    EXPECT_EQ(chest.Tag(), "Stone");
    EXPECT_EQ(stone.Tag(), "Stone");
  }
  // The last case leaves the static state at Lose; this opens the game again for whatever runs
  // next.
  GameController::stateGame = StateGame::Begin;
}

// Layer, tag and the ChestControl component are varied by row, as any one of them can make
// something a presser. The row with a plain stone and the one with a stone from lava show that
// weight alone is not enough.
TEST_F(ObjectsContactTest, RemoteIsPressedByCharactersFallingThingsAndTheChestOnly) {
  struct Case {
    const char* name;
    int layer;
    const char* tag;
    bool chest;
    bool presses;
  };
  const Case cases[] = {
      {"hero", Layer::Hero, "Hero", false, true},
      {"enemy", Layer::Enemy, "Enemy1", false, true},
      {"crossbow", Layer::Enemy, "Crossbow", false, true},
      {"princess", 0, "Princess", false, true},
      {"further character layer", Layer::CharacterExtra, "Untagged", false, true},
      {"presser layer", Layer::PressesRemote, "Untagged", false, true},
      {"falling stone", 0, "StoneDrop", false, true},
      {"chest", 0, "Untagged", true, true},
      {"plain stone on layer 0", 0, "Untagged", false, false},
      {"stone from lava", Layer::Block, "Stone", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Ground();
    // The targets are bare objects far from the remote, so nothing but the remote can start them.
    // TestActive counts the calls.
    auto& door = Object("Door", {-5, 5}).AddComponent<TestActive>();
    GameObject& decor = Object("Decor", {-6, 5});
    auto& lift = Object("Lift", {-7, 5}).AddComponent<TestActive>();
    auto* remote = FromPrefab("Prefab/Object/Remote", {0, 0.15f}).GetComponent<Remote>();
    ASSERT_NE(remote, nullptr);
    // A plain object among the targets is skipped.
    remote->objectRemote = {&door.gameObject(), &decor, &lift.gameObject()};
    // Used for both drops, so the second presser is of the same kind as the first and differs just
    // in name and height.
    auto press = [&](const char* name, float height) -> GameObject& {
      GameObject& presser = Body(name, {0, height}, c.layer, c.tag);
      if (c.chest) presser.AddComponent<ChestControl>();
      return presser;
    };
    GameObject& presser = press("Presser", 1);
    RunSeconds(1);
    EXPECT_EQ(door.calls, c.presses ? 1 : 0);
    // The lift comes after the plain object in the list, so an equal count shows that skipping it
    // does not end the loop.
    EXPECT_EQ(lift.calls, door.calls);
    if (!c.presses) continue;
    // It remembers nothing: the next press starts the targets again.
    press("Second", 2);
    // The second presser is still falling from height 2. Taking the first one away clears the
    // remote for it.
    presser.SetActive(false);
    RunSeconds(1);
    // Exactly two: one for each presser. Lying on the remote for the rest of the first second
    // added no further calls.
    EXPECT_EQ(door.calls, 2);
  }
}

// Whether a character is hurt depends on layer and tag: the untagged one on Layer::Character has a
// TestCharacter and still takes nothing. One pass through the hazard counts as a single hit.
TEST_F(ObjectsContactTest, HazardDamagesTheCharactersItIsMeantFor) {
  struct Case {
    const char* name;
    int layer;
    const char* tag;
    bool character;
    int damage;
  };
  const Case cases[] = {
      {"hero", Layer::Hero, "Hero", true, 1},
      {"enemy", Layer::Enemy, "Enemy1", true, 1},
      {"crossbow", Layer::Enemy, "Crossbow", true, 1},
      {"princess", 0, "Princess", true, 1},
      {"further character layer", Layer::CharacterExtra, "Untagged", true, 1},
      {"untagged character", Layer::Character, "Untagged", true, 0},
      {"hero tag without a character", Layer::Hero, "Hero", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    Ground();
    FromPrefab("Prefab/Object/Hazard", {0, 0.2f});
    GameObject& victim = Body("Victim", {0, 1.5f}, c.layer, c.tag, c.character);
    RunSeconds(1.5);
    // Null in the last row, which has the hero's layer and tag but no character. That row checks
    // that the hazard copes with it and lets the body pass.
    if (auto* character = victim.GetComponent<TestCharacter>()) {
      EXPECT_EQ(character->damage, c.damage);
    }
    // Started at 1.5 and resting at 0.3, the body must have crossed the hazard at 0.2 to get here,
    // so zero damage is not due to a missed contact.
    EXPECT_LT(victim.GetTransform().Position().y, 0.5f) << "it went through the hazard";
  }
}

TEST_F(ObjectsContactTest, CoinIsTakenByTheHeroAlone) {
  for (const char* tag : {"Hero", "Enemy1"}) {
    SCOPED_TRACE(tag);
    NewScene();
    Ground();
    // Read anew for each taker, as the check is on the gain of 100 and not on the total.
    const int before = Data().Coin().Value();
    GameObject& coin = FromPrefab("Prefab/Object/CoinBonus", {0, 0.4f});
    // Both takers are on the hero's layer, which leaves the tag as the only difference between
    // them.
    Body("Taker", {0, 2}, Layer::Hero, tag);
    RunSeconds(1.5);
    const bool hero = std::string(tag) == "Hero";
    EXPECT_EQ(coin.ActiveSelf(), !hero);
    EXPECT_EQ(Data().Coin().Value(), before + (hero ? 100 : 0));
    EXPECT_EQ(Sounds("GetPieceHero"), hero ? 1 : 0);
  }
}

// Both surfaces share layer and size, so the tag alone decides whether the weight stays on top.
TEST_F(ObjectsContactTest, WeightDropsItsColliderOnFloorsAndKeepsItOnBreakables) {
  for (const char* tag : {"Floor", "Breakable"}) {
    SCOPED_TRACE(tag);
    NewScene();
    StaticBox("Under", {0, -0.5f}, {4, 1}, Layer::Ground, tag);
    GameObject& weight = FromPrefab("Prefab/Object/Weight", {0, 2});
    RunSeconds(1.5);
    const bool floor = std::string(tag) == "Floor";
    EXPECT_EQ(weight.GetComponent<engine::BoxCollider2D>()->Enabled(), !floor);
    // The surface reaches from y = 0 down to -1. Below that the weight has passed right through,
    // while on a breakable it still lies on top.
    EXPECT_EQ(weight.GetTransform().Position().y < -1.0f, floor) << "a floor lets it through";
  }
}

TEST_F(ObjectsContactTest, PuffHidesItselfEachTimeItIsShown) {
  GameObject& puff = FromPrefab("Prefab/Object/StoneParticle", {0, 0});
  // Checked on both sides of the 0.6 s: visible after 0.5, hidden after 0.7.
  RunSeconds(0.5);
  EXPECT_TRUE(puff.ActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(puff.ActiveSelf()) << "0.6 s after it was shown";
  puff.SetActive(true);
  RunSeconds(0.3);
  // Hidden and shown again early: the earlier hiding is forgotten, the new one counts.
  puff.SetActive(false);
  puff.SetActive(true);
  // The first showing would have ended 0.3 s into this wait. Still being visible at 0.5 proves
  // that hiding the puff dropped the old timer and that the new one runs its full 0.6 s.
  RunSeconds(0.5);
  EXPECT_TRUE(puff.ActiveSelf());
  RunSeconds(0.2);
  EXPECT_FALSE(puff.ActiveSelf());
}

TEST_F(ObjectsContactTest, GasRisesAndSwirlsOrSinksAndIsLiftedInItsCycle) {
  GameObject& rising = FromPrefab("Prefab/Object/Gas", {-2, 0});
  // Set before the first frame, where the gas picks its gravity. Despite the name, true gives a
  // gravity scale of 0, and the gas that leaves it unset is the one that sinks.
  rising.GetComponent<GasControl>()->isGravity = true;
  GameObject& sinking = FromPrefab("Prefab/Object/Gas", {2, 0});
  RunFrames(1);
  for (GameObject* gas : {&rising, &sinking}) {
    const Vec2 scale = gas->GetTransform().LocalScale();
    // One random factor between 1.5 and 3 serves both axes, so the gas is scaled without being
    // stretched.
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_GE(scale.x, 1.5f);
    EXPECT_LE(scale.x, 3.0f);
  }
  EXPECT_EQ(rising.GetComponent<engine::Rigidbody2D>()->GravityScale(), 0.0f);
  const float sinkingGravity = sinking.GetComponent<engine::Rigidbody2D>()->GravityScale();
  EXPECT_GE(sinkingGravity, 0.05f);
  EXPECT_LE(sinkingGravity, 0.15f);

  auto* sinkingGas = sinking.GetComponent<GasControl>();
  auto* sinkingBody = sinking.GetComponent<engine::Rigidbody2D>();
  int swirls = 0;
  bool liftedOutsideItsPhase = false;
  float lastAngle = rising.GetTransform().Rotation();
  for (int frame = 0; frame < 600; ++frame) {
    // Taken before the frame so that the change made by that one frame can be judged.
    const float vy = sinkingBody->Velocity().y;
    RunFrames(1);
    // Counts down through the cycle and starts again, so it must stay above 0 and at most 7. The
    // last two seconds are those with a value of 2 or less.
    const double cycle = rising.GetComponent<GasControl>()->timeFly;
    EXPECT_GT(cycle, 0);
    EXPECT_LE(cycle, 7);
    // Counts the frames in which the gas turned, whichever way.
    if (rising.GetTransform().Rotation() != lastAngle) ++swirls;
    lastAngle = rising.GetTransform().Rotation();
    // Outside the last two seconds of its cycle only gravity and damping act on the sinking one.
    if (sinkingGas->timeFly > 2.05 && sinkingBody->Velocity().y > vy + 1e-4f && vy < 0) {
      liftedOutsideItsPhase = true;
    }
  }
  EXPECT_GT(rising.GetTransform().Position().y, 1.0f);
  // In a cycle of 7 s, two swirling seconds would be about 171 of the 600 frames. The wide bounds
  // leave room for where in its cycle the gas starts while excluding gas that hardly turns or
  // turns nearly all the time.
  EXPECT_GT(swirls, 60) << "it swirls for two seconds of every cycle";
  EXPECT_LT(swirls, 480);
  EXPECT_FALSE(liftedOutsideItsPhase);
  // Turning belongs to the rising kind; the sinking one is lifted without being rotated.
  EXPECT_EQ(sinking.GetTransform().Rotation(), 0.0f);
}

TEST_F(ObjectsContactTest, SpawnPointsPourTheirLiquidWhereTheyStand) {
  // Away from the origin, so local and world positions differ: a liquid placed by the wrong one
  // would be off by (1, 1).
  GameObject& level = Object("Level", {1, 1});
  for (const char* point : {"PointSpawnLava", "PointSpawnWater"}) {
    GameObject& o = FromPrefab(std::string("Prefab/Object/") + point, {0, 0});
    o.SetParent(&level);
    o.GetTransform().SetPosition(std::string(point) == "PointSpawnLava" ? Vec2{-2, 3} : Vec2{2, 3});
    // Turned on purpose, so the check for rotation 0 below shows that the liquid takes the
    // position of its point but not its rotation.
    o.GetTransform().SetRotation(40);
  }
  RunFrames(2);
  // Looked up from the level object, so the liquid must be placed under it to go away with the
  // level.
  GameObject* lava = level.Find("Lava");
  GameObject* water = level.Find("Water");
  ASSERT_NE(lava, nullptr);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(lava->GetTransform().Position(), (Vec2{-2, 3}));
  EXPECT_EQ(water->GetTransform().Position(), (Vec2{2, 3}));
  EXPECT_EQ(lava->GetTransform().Rotation(), 0.0f);
  auto lavaParticles = lava->GetComponent<engine::LiquidEmitter>()->Particles();
  auto waterParticles = water->GetComponent<engine::LiquidEmitter>()->Particles();
  ASSERT_FALSE(lavaParticles.empty());
  ASSERT_FALSE(waterParticles.empty());
  EXPECT_EQ(lavaParticles.front()->Layer(), Layer::Lava);
  EXPECT_EQ(lavaParticles.front()->GetComponent<WaterCollison>(), nullptr);
  EXPECT_EQ(waterParticles.front()->Layer(), Layer::Water);
  // Water particles carry the script that handles meeting lava, and lava has none, so a meeting is
  // handled from one side.
  EXPECT_NE(waterParticles.back()->GetComponent<WaterCollison>(), nullptr);
}

TEST_F(ObjectsContactTest, ChestKnocksWhenItLandsButNotInWaterNorInItsFirstSecond) {
  struct Case {
    const char* name;
    int layer;
    // Seconds the chest lies on the shelf before it falls, and so its age at the drop.
    double dropAfter;
    bool knocks;
  };
  const Case cases[] = {
      {"ground", Layer::Ground, 1.2, true},
      {"water", Layer::Water, 1.2, false},
      {"ground in the first second", Layer::Ground, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewScene();
    StaticBox("Under", {0, -0.5f}, {6, 1}, c.layer);
    // Its top is at 1.4, which holds the chest above the surface until the shelf is switched off.
    GameObject& shelf = StaticBox("Shelf", {0, 1.3f}, {2, 0.2f}, Layer::Block);
    FromPrefab("Prefab/Object/Chest", {0, 1.8f});
    RunSeconds(c.dropAfter);
    // Settling on the shelf may make a sound of its own, so only those after the drop are
    // compared.
    const int before = Sounds("Chest_Drop");
    shelf.SetActive(false);
    // With no wait, the whole fall ends 0.8 s after the start, inside the silent first second;
    // after 1.2 s it is past that second from the outset.
    RunSeconds(0.8);
    EXPECT_EQ(Sounds("Chest_Drop") > before, c.knocks);
  }
}

// Follows one chest through its stages: resting, falling, landed, touched by the hero, upright,
// open. The steps build on each other, so their order and waiting times matter.
TEST_F(ObjectsContactTest, ChestFallsLandsAndOpensForTheHeroOnlyOnceLanded) {
  StaticBox("Ground", {0, -0.5f}, {20, 1}, Layer::Ground);
  GameObject& shelf = StaticBox("Shelf", {0, 4}, {2, 0.3f}, Layer::Block);
  GameObject& chest = FromPrefab("Prefab/Object/Chest", {0, 4.6f});
  auto* control = chest.GetComponent<ChestControl>();
  // A hero standing in the way of the falling chest does not open it.
  GameObject& hero = Object("Hero", {0, 2}, Layer::Hero, "Hero");
  hero.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Kinematic);
  auto& reach = hero.AddComponent<engine::BoxCollider2D>();
  // As a trigger on a kinematic body, the hero is noticed by the chest but neither stops it nor
  // gets pushed away.
  reach.SetTrigger(true);
  reach.SetSize({0.6f, 0.6f});
  RunSeconds(0.5);
  EXPECT_EQ(chest.Tag(), "Untagged");
  EXPECT_EQ(control->RewardType(), RewardType::BigGold);
  shelf.SetActive(false);
  bool fell = false;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    // Remembered over the loop, as the tag is back to Untagged once the chest has landed.
    fell = fell || chest.CompareTag("StoneDrop");
  }
  EXPECT_TRUE(fell);
  EXPECT_EQ(chest.Tag(), "Untagged") << "landed";
  EXPECT_LT(chest.GetTransform().Position().y, 1.0f);
  // The chest fell through the hero on its way down, and that contact must not have counted.
  EXPECT_FALSE(control->isWin);

  // Tipped over and held there, it turns upright the short way when the hero reaches it.
  auto* body = chest.GetComponent<engine::Rigidbody2D>();
  // Otherwise physics would turn the tipped chest further before the hero gets there.
  body->SetFixedRotation(true);
  chest.GetTransform().SetRotation(100);
  RunFrames(2);
  // Moves the hero onto the chest instead of letting him walk, so contact begins on the next
  // frame.
  hero.GetTransform().SetPosition(chest.GetTransform().Position());
  RunFrames(1);
  EXPECT_TRUE(control->isWin);
  RunSeconds(0.1);
  const float midway = chest.GetTransform().Rotation();
  EXPECT_GT(midway, 0.0f);
  // From 100 degrees the short way leads down to 0; the long way would go up towards 360 and be
  // above 100 here.
  EXPECT_LT(midway, 100.0f);
  RunSeconds(0.2);
  // The remainder folds full turns away, so an angle just under 360 counts as upright as well as
  // one just above 0.
  EXPECT_NEAR(std::remainder(chest.GetTransform().Rotation(), 360.0f), 0.0f, 0.01f);
  RunSeconds(0.5);
  // At this point 0.8 s have passed since the contact, some of them spent turning, so the 0.7 s
  // that start once the chest is upright are not over yet.
  EXPECT_FALSE(control->IsOpen()) << "it waits 0.7 s once upright";
  RunSeconds(0.3);
  // The turn was done within 0.3 s, so the chest opens 1.0 s after the contact at the latest, and
  // 1.1 s have passed now.
  EXPECT_TRUE(control->IsOpen());
}

}  // namespace
}  // namespace zorvik::objects_test
