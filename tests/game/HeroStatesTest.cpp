// The hero's state machine played on small scenes: leave to walk and its first wait, hazards in
// every state that can be hit, the finality of Lose, rewards, gold and its half-second wait, the
// thief, the axe, the strike on an enemy, stone jumps and the win of an enemy-only level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "game/HeroFixture.h"

namespace zorvik::hero_test {
namespace {

using testsupport::Received;

// Plays the hero through short scenes and checks the state he reaches, the messages published on
// the way, his animation and the sounds. A test sets up a hero, usually on a map, brings about a
// touch, a hit or a leave to walk, and then runs frames until a state appears or a set time has
// passed. Received recorders are created before the event whose messages they count. Loops that
// build a scene per round destroy its objects or call SetUp again, so that one round does not leak
// into the next.
class HeroStatesTest : public HeroFixture {
 protected:
  // A small dynamic body dropped onto the hero's head height, as lava or a falling stone would.
  engine::GameObject& DropOn(HeroController& hero, const BoxSpec& spec) {
    // Works on a copy: the caller's name, layer and tag are kept, while position, size and the
    // dynamic flag are overwritten. The body spans 0.7 to 0.9 above his origin, inside his
    // standing height of 1.1.
    BoxSpec s = spec;
    s.at = hero.transform().Position() + engine::Vec2{0, 0.8f};
    s.size = {0.2f, 0.2f};
    s.dynamic = true;
    return Box(s);
  }
  // Puts the hero in PickUp by an axe lying where he stands; he keeps it for the pick-up's length.
  engine::GameObject& Axe(HeroController& hero, float dx = 0) {
    // A trigger, so he touches it without being pushed by it.
    return Box({.name = "axe",
                .tag = "Weapon",
                .at = hero.transform().Position() + engine::Vec2{dx, 0.3f},
                .size = {0.3f, 0.3f},
                .trigger = true});
  }
  // Counts every recorded message of that state, whoever published it, so a Lose sent by the test
  // itself is included.
  static int Count(const Received<GameStateMessage>& states, StateGame state) {
    int n = 0;
    for (const auto& m : states.All()) n += m.StateGame == state;
    return n;
  }
};

TEST_F(HeroStatesTest, LeaveToWalkStartsTheWalkAfterAFirstWaitOfOneAndAHalfSeconds) {
  Map();
  HeroController& hero = Hero(0, -1);
  RunSeconds(2);
  EXPECT_EQ(hero.CurrentState(), State::Idle) << "no leave, nothing seen";
  Permit();
  RunFrames(1);
  EXPECT_EQ(hero.CurrentState(), State::Move);
  // The wait is spent inside Move, so the state alone does not tell whether he walks. At 1.4
  // seconds he is just short of the 1.5; the 1.1 that follow bring it to 2.5, which leaves one
  // second of walking.
  RunSeconds(1.4);
  EXPECT_NEAR(hero.transform().Position().x, 0, 0.01f) << "still waiting";
  RunSeconds(1.1);
  // One unit per second once the wait is over.
  EXPECT_NEAR(hero.transform().Position().x, 1.0f, 0.1f);
}

TEST_F(HeroStatesTest, LeaveToWalkNeedsARewardLeftAndAMapThatLetsHimWalk) {
  struct Case {
    const char* name;
    bool reward;
    bool heroOnlyIdle;
    bool walks;
  } cases[] = {{"reward left", true, false, true},
               {"nothing left", false, false, false},
               {"hero only idle", true, true, false}};
  for (const auto& c : cases) {
    MapController& map = Map(c.reward, c.heroOnlyIdle);
    HeroController& hero = Hero();
    Permit();
    // Short on purpose: Move is entered on the frame after the leave, before the first wait, so
    // there is no need to see him walk.
    RunSeconds(0.2);
    EXPECT_EQ(hero.CurrentState(), c.walks ? State::Move : State::Idle) << c.name;
    engine::World::Instance().DestroyImmediate(hero.gameObject());
    engine::World::Instance().DestroyImmediate(map.gameObject());
  }
}

TEST_F(HeroStatesTest, HitDuringTheFirstWaitLosesAtOnce) {
  Map();
  Music();
  Received<GameStateMessage> states;
  HeroController& hero = Hero();
  Permit();
  // A third of the 1.5-second wait, so the hit finds him in Move but standing still.
  RunSeconds(0.5);
  ASSERT_EQ(hero.CurrentState(), State::Move);
  hero.Damage();
  RunFrames(1);
  EXPECT_EQ(hero.CurrentState(), State::Lose);
  EXPECT_EQ(Count(states, StateGame::Lose), 1);
  EXPECT_EQ(Sounds("HeroDie"), 1);
}

TEST_F(HeroStatesTest, LavaGasAndFallingStonesKillInIdleMoveAndPickUp) {
  struct Hazard {
    const char* name;
    int layer;
    const char* tag;
  } hazards[] = {{"lava", Layer::Lava, "Untagged"},
                 {"gas", Layer::Gas, "Gas"},
                 {"stone", Layer::Block, "StoneDrop"}};
  for (State start : {State::Idle, State::Move, State::PickUp}) {
    // Each pair of state and hazard gets a scene of its own, nine in all, because a lost hero
    // cannot be used again.
    for (const auto& hazard : hazards) {
      SCOPED_TRACE(std::string(hazard.name) + " in state " + std::to_string(int(start)));
      MapController& map = Map();
      Received<GameStateMessage> states;
      HeroController& hero = Hero();
      engine::GameObject* axe = nullptr;
      if (start == State::Move) Permit();
      if (start == State::PickUp) axe = &Axe(hero);
      // Gives the leave or the touch of the axe time to bring him into the start state.
      RunFrames(2);
      ASSERT_EQ(hero.CurrentState(), start);
      auto& dropped = DropOn(hero, {.name = hazard.name, .layer = hazard.layer, .tag = hazard.tag});
      // The contact sets HeroHit first; the extra frame below lets the state machine answer it
      // with Lose.
      ASSERT_TRUE(RunUntil([&] { return hero.HeroHit; }, 1));
      RunFrames(1);
      EXPECT_EQ(hero.CurrentState(), State::Lose);
      // A hit shows _die; a level lost without a hit shows _sad, as LoseIsFinal checks.
      EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_die);
      EXPECT_EQ(Count(states, StateGame::Lose), 1);
      engine::World::Instance().DestroyImmediate(hero.gameObject());
      engine::World::Instance().DestroyImmediate(map.gameObject());
      engine::World::Instance().DestroyImmediate(dropped);
      // Only the PickUp rounds have an axe.
      if (axe) engine::World::Instance().DestroyImmediate(*axe);
    }
  }
}

TEST_F(HeroStatesTest, LoseIsFinal) {
  MapController& map = Map();
  Received<GameStateMessage> states;
  Received<AnimUiNormalMessage> normalUi;
  HeroController& hero = Hero();
  // The level was lost elsewhere (gold in lava): he is sad, not hit.
  engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Lose});
  RunFrames(1);
  ASSERT_EQ(hero.CurrentState(), State::Lose);
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_sad);

  Permit();
  auto& chest = Box({.name = "chest", .at = {0, 0.5f}, .trigger = true, .dynamic = true});
  chest.AddComponent<StandInReward>(RewardType::BigGold);
  // From here on everything that could win is tried at once: the chest on top of him, the last
  // enemy's death and direct state changes. None may take him out of Lose.
  map.AddEnemyDied();
  hero.AllEnemyDied();
  hero.ChangeState(State::Win);
  hero.ChangeState(State::Idle);
  // Outlasts the half-second delay of the enemy win, so a late timer would show up here.
  RunSeconds(1.5);
  EXPECT_EQ(hero.CurrentState(), State::Lose);
  EXPECT_FALSE(hero.HeroWin) << "the enemy timer fires but finds him lost";
  EXPECT_EQ(Count(states, StateGame::Win), 0);
  // Hearing his own Lose must not make him publish another, or this would be 3.
  EXPECT_EQ(Count(states, StateGame::Lose), 2);  // the outside one and his own
  // The buttons go off once, although two Lose messages were heard.
  ASSERT_EQ(normalUi.Count(), 1u);
  EXPECT_TRUE(normalUi.Last().offUI);
}

TEST_F(HeroStatesTest, StonesThatFallOnADeadHeroRestOnHisLyingBody) {
  // Three stones dropped once he has fallen: over his head (he lies on his back, behind the way
  // he faced), over his feet, and in front of him, where nothing lies.
  for (const float scaleX : {1.0f, -1.0f}) {
    SCOPED_TRACE(scaleX > 0 ? "facing left" : "facing right");
    // Nothing in the loop destroys the last round's hero, map and stones, so the second round
    // relies on this call for a fresh start.
    SetUp();
    Map();
    HeroController& hero = Hero(0, scaleX);
    hero.Damage();
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Lose; }, 1));
    // Lets him finish falling before the stones are dropped.
    RunSeconds(1);
    const float behind = scaleX;  // his back is towards local +x
    auto stone = [&](float x) -> engine::GameObject& {
      return Box(
          {.name = "stone", .layer = Layer::Block, .tag = "Stone", .at = {x, 3}, .dynamic = true});
    };
    // Facing left (scale 1) he lies towards +x, so this stone falls at 0.8; facing right it falls
    // at -0.8.
    engine::GameObject& overHead = stone(0.8f * behind);
    engine::GameObject& overFeet = stone(0);
    engine::GameObject& inFront = stone(-0.8f * behind);
    RunSeconds(2.5);
    // A 0.4 stone rests with its centre 0.2 above what holds it: his body is 0.42 high lying,
    // 1.1 standing.
    EXPECT_NEAR(overHead.GetTransform().Position().y, 0.62f, 0.06f) << "on his chest";
    // On a body that still stood 1.1 high the stone would stop at 1.3 instead.
    EXPECT_NEAR(overFeet.GetTransform().Position().y, 0.62f, 0.06f) << "not in the air";
    EXPECT_NEAR(inFront.GetTransform().Position().y, 0.2f, 0.06f) << "on the floor";
    EXPECT_NEAR(hero.transform().Position().y, 0, 0.05f) << "he stays on the floor";
  }
}

TEST_F(HeroStatesTest, WinPublishesTheButtonsOffThenTheWinInThatOrder) {
  Map();
  // The three handlers write to one list, which is what makes the order across message types
  // visible. They hold it by reference, so it is declared before the bag: locals are destroyed in
  // reverse, and the bag goes first.
  std::vector<std::string> order;
  auto& broker = engine::MessageBroker::Default();
  engine::DisposableBag bag;
  bag += broker.Receive<AnimUiTreasureMessage>(
      [&](const AnimUiTreasureMessage& m) { order.push_back(m.offUI ? "treasure off" : "?"); });
  bag += broker.Receive<AnimUiNormalMessage>(
      [&](const AnimUiNormalMessage& m) { order.push_back(m.offUI ? "normal off" : "?"); });
  bag += broker.Receive<GameStateMessage>(
      [&](const GameStateMessage& m) { order.push_back(std::string(StateGameName(m.StateGame))); });
  HeroController& hero = Hero(0, -1);
  auto& chest = Box({.name = "chest", .at = {1.2f, 0.5f}, .trigger = true});
  chest.AddComponent<StandInReward>(RewardType::BigGold);
  Permit();
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Win; }, 4));
  EXPECT_EQ(order, (std::vector<std::string>{"treasure off", "normal off", "Win"}));
  EXPECT_EQ(hero.GameState, StateGame::Win) << "he hears his own message";
  EXPECT_EQ(hero.WinState, HeroWinStateState::Normal);
  // A chest is opened before the win animation.
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_openChest);
  EXPECT_EQ(hero.Anim->_mapType, MapType::Chest);
  ASSERT_TRUE(
      RunUntil([&] { return Skeleton(hero).CurrentAnimation() != hero.Anim->_openChest; }, 5));
  const std::string won = Skeleton(hero).CurrentAnimation();
  // Any of the three is accepted, since the test does not fix which one a chest win shows.
  EXPECT_TRUE(won == hero.Anim->_win1 || won == hero.Anim->_win3 || won == hero.Anim->_win4) << won;
  RunSeconds(2);
  EXPECT_EQ(hero.CurrentState(), State::Win) << "Win has no way out";
  // Still three entries two seconds later: staying in Win publishes nothing more.
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(HeroStatesTest, GoldWinsHalfASecondAfterTheTouch) {
  Map();
  Music();
  Received<GameStateMessage> states;
  HeroController& hero = Hero(0, -1);
  // Its near edge is at 1.35, half its width before the centre, so his front, 0.35 ahead of him,
  // meets it when he stands at 1.0.
  auto& gold = Box({.name = "gold3",
                    .layer = Layer::Gold,
                    .at = {1.5f, 0.2f},
                    .size = {0.3f, 0.3f},
                    .trigger = true});
  gold.AddComponent<StandInReward>(RewardType::Gold);
  Permit();
  // The trigger's front edge is 0.35 ahead of him: he touches the gold a unit into the walk.
  ASSERT_TRUE(RunUntil([&] { return hero.RewardType == RewardType::Gold; }, 4));
  // RewardType changes at the touch and the state only when the wait is over, so the time between
  // the two is the delay being measured.
  const double touched = engine::Time::Now();
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Win; }, 1));
  EXPECT_NEAR(engine::Time::Now() - touched, 0.5, 0.05);
  EXPECT_EQ(Count(states, StateGame::Win), 1);
  EXPECT_EQ(hero.Anim->_mapType, MapType::Gold);
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_win2);
  EXPECT_EQ(Sounds("HeroWinSound"), 1);
}

TEST_F(HeroStatesTest, AxeTouchedWithinTheGoldsHalfSecondCancelsTheGoldWin) {
  Map();
  Received<GameStateMessage> states;
  HeroController& hero = Hero();
  auto& gold = Box({.name = "gold",
                    .layer = Layer::Gold,
                    .at = {0, 0.5f},
                    .size = {0.3f, 0.3f},
                    .trigger = true});
  gold.AddComponent<StandInReward>(RewardType::Gold);
  // Two frames are enough for the touch and leave nearly all of the half second for the axe to
  // interrupt.
  RunFrames(2);
  ASSERT_EQ(hero.RewardType, RewardType::Gold);
  auto& axe = Axe(hero);
  RunFrames(2);
  EXPECT_EQ(hero.CurrentState(), State::PickUp);
  EXPECT_FALSE(axe.ActiveSelf()) << "the axe leaves the level";
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Idle; }, 5));
  EXPECT_TRUE(hero.HandWeapon);
  EXPECT_TRUE(hero.PickOneWeapon());
  // Together with the pick-up this is well past the half second, so a gold win that was only
  // postponed would be counted below.
  RunSeconds(1);
  EXPECT_EQ(Count(states, StateGame::Win), 0);
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_idleAxe);
  // Touching the gold again wins.
  gold.SetActive(false);
  // He has stood in the gold all along, so no new touch would begin by itself. One frame with the
  // gold switched off ends the contact, and switching it on starts another.
  RunFrames(1);
  gold.SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Win; }, 1));
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_winAxe);
}

TEST_F(HeroStatesTest, ThiefThatGotAwayMakesAnAngryWinAndACaughtOneANormalWin) {
  Music();
  for (bool thiefLost : {false, true}) {
    SCOPED_TRACE(thiefLost ? "thief lost" : "thief escaped");
    MapController& map = Map();
    Received<GameStateMessage> states;
    // The sound count runs on through both rounds, so only the difference belongs to this one.
    const int sadBefore = Sounds("HeroSad");
    HeroController& hero = Hero();
    // Published once the hero exists to hear it and before he touches the thief, because WinState
    // is settled by the time he wins.
    if (thiefLost) engine::MessageBroker::Default().Publish(ThiefLoseMessage{});
    auto& thief = Box({.name = "Thief", .layer = Layer::Thief, .at = {0, 0.5f}, .trigger = true});
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Win; }, 1));
    EXPECT_EQ(hero.WinState, thiefLost ? HeroWinStateState::Normal : HeroWinStateState::Sad);
    EXPECT_EQ(Count(states, StateGame::Win), 1) << "a sad win is a win";
    // Compares two truth values: the angry animation must show when the thief escaped and must not
    // when he was lost.
    EXPECT_EQ(Skeleton(hero).CurrentAnimation() == hero.Anim->_angry, !thiefLost);
    EXPECT_EQ(Sounds("HeroSad") - sadBefore, thiefLost ? 0 : 1);
    engine::World::Instance().DestroyImmediate(hero.gameObject());
    engine::World::Instance().DestroyImmediate(map.gameObject());
    engine::World::Instance().DestroyImmediate(thief);
  }
}

TEST_F(HeroStatesTest, ArmedHeroSeeingATargetWaitsForLeaveToWalk) {
  Map();
  HeroController& hero = Hero(0, 1);
  // The weapon makes the difference: unarmed, he walks to a target in this same place without
  // leave, as the target line test in HeroSensesTest shows.
  hero.SetHandWeapon();
  Box({.name = "target", .layer = Layer::Gold, .at = {3, 0.6f}, .size = {0.4f, 0.8f}});
  RunSeconds(2);
  EXPECT_EQ(hero.CurrentState(), State::Idle);
  EXPECT_EQ(hero.CurrentDirection, Direction::Right) << "he still turns to it";
  Permit();
  RunFrames(1);
  EXPECT_EQ(hero.CurrentState(), State::Move);
}

TEST_F(HeroStatesTest, ArmedHeroStrikesAnEnemyInReachAndOnlyWhenArmed) {
  Map(false);
  Music();
  HeroController& hero = Hero(0, -1);
  auto& enemyObject = Box({.name = "Enemy1",
                           .layer = Layer::Enemy,
                           .tag = "Enemy1",
                           .at = {-1, 0.5f},
                           .size = {0.4f, 1}});
  auto& enemy = enemyObject.AddComponent<StandInEnemy>();
  // The enemy's near edge is only 0.8 away, so for this whole second the missing weapon is all
  // that stops him.
  RunSeconds(1);
  EXPECT_EQ(hero.CurrentState(), State::Idle) << "unarmed, he does not attack";
  EXPECT_EQ(enemy.damage, 0);

  hero.SetHandWeapon();
  RunFrames(1);
  EXPECT_EQ(hero.CurrentState(), State::Attack);
  EXPECT_EQ(hero.CurrentDirection, Direction::Left) << "turned to the enemy";
  auto* box = hero._boxAttack.Get();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->Enabled()) << "the box waits for the strike event";
  // The stand-in does not die, so he strikes again and again; each strike hurts it once, and the
  // box is shut whenever he is not striking.
  bool boxOpenOutsideStrike = false;
  // The condition does two jobs: it is evaluated as the frames go by, noting any moment when the
  // box is open outside Attack, and it ends the run at the third sword sound.
  ASSERT_TRUE(RunUntil(
      [&] {
        boxOpenOutsideStrike |= hero.CurrentState() != State::Attack && box->Enabled();
        return Sounds("HeroSword") == 3;
      },
      10));
  EXPECT_FALSE(boxOpenOutsideStrike);
  // The third strike has sounded but not yet landed, so three sounds go with two hits.
  EXPECT_EQ(enemy.damage, 2);
}

TEST_F(HeroStatesTest, DuringTheStrikeLavaGoesUnnoticedButATrapsHitKillsAfterIt) {
  Map(false);
  HeroController& hero = Hero(0, -1);
  hero.SetHandWeapon();
  auto& enemyObject =
      Box({.name = "Enemy1", .layer = Layer::Enemy, .at = {-1, 0.5f}, .size = {0.4f, 1}});
  // It dies of the strike: with an enemy still in reach he would strike again before dying.
  enemyObject.AddComponent<StandInEnemy>(true);
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Attack; }, 1));
  DropOn(hero, {.name = "lava", .layer = Layer::Lava});
  RunSeconds(0.2);
  // In Idle, Move and PickUp the same lava would have set this flag; Attack does not react to the
  // contact.
  EXPECT_FALSE(hero.HeroHit);
  hero.Damage();
  // The hit does not cut the strike short. It is kept until Attack ends, and the frame after that
  // settles him in Lose.
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() != State::Attack; }, 2));
  RunFrames(1);
  EXPECT_EQ(hero.CurrentState(), State::Lose);
  EXPECT_EQ(Skeleton(hero).CurrentAnimation(), hero.Anim->_dieAxe);
}

TEST_F(HeroStatesTest, ThiefOrChestFirstTouchedDuringAStrikeWinsWhenTheStrikeEnds) {
  for (const char* prize : {"Thief", "chest"}) {
    SCOPED_TRACE(prize);
    MapController& map = Map(false);
    Received<GameStateMessage> states;
    HeroController& hero = Hero(0, -1);
    hero.SetHandWeapon();
    auto& enemy =
        Box({.name = "Enemy1", .layer = Layer::Enemy, .at = {-1, 0.5f}, .size = {0.4f, 1}});
    enemy.AddComponent<StandInEnemy>(true);
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Attack; }, 1));
    const bool thief = std::string(prize) == "Thief";
    // Placed on the hero himself, so the touch begins at once, while he is still striking.
    auto& touched = Box({.name = prize,
                         .layer = thief ? Layer::Thief : Layer::Block,
                         .at = {0, 0.5f},
                         .trigger = true});
    if (!thief) touched.AddComponent<StandInReward>(RewardType::BigGold);
    RunFrames(2);
    EXPECT_EQ(hero.CurrentState(), State::Attack) << "the strike goes on";
    // The touch began during the strike; no second enter comes while he stands on it.
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentState() == State::Win; }, 3));
    EXPECT_EQ(Count(states, StateGame::Win), 1);
    for (engine::GameObject* o : {&hero.gameObject(), &map.gameObject(), &enemy, &touched}) {
      engine::World::Instance().DestroyImmediate(*o);
    }
  }
}

TEST_F(HeroStatesTest, HeroPressedAgainstAStoneJumpsAtMostEveryOneAndAHalfSeconds) {
  Map();
  HeroController& hero = Hero(0, -1);
  // Lower than the obstacle line, so he walks into it instead of stopping.
  Box({.name = "Stone",
       .layer = Layer::Block,
       .tag = "Stone",
       .at = {2.0f, 0.2f},
       .size = {0.3f, 0.4f}});
  Permit();
  std::vector<double> jumps;
  // A jump is counted when the upward speed rises through 3.5, so one jump counts once: going from
  // 0 to 4 adds an entry, and 4 to 3.8 on the next frame does not.
  float lastVy = 0;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    RunFrames(1);
    const engine::Vec2 v = hero.ri2d->Velocity();
    if (v.y > 3.5f && lastVy <= 3.5f) {
      jumps.push_back(engine::Time::Now());
      // He takes off almost straight up, with hardly any forward speed.
      EXPECT_NEAR(v.x, 0.1f, 0.05f);
    }
    lastVy = v.y;
  }
  ASSERT_GE(jumps.size(), 1u);
  // The 0.05 below one and a half seconds leaves room for rounding to whole frames.
  for (std::size_t i = 1; i < jumps.size(); ++i) EXPECT_GE(jumps[i] - jumps[i - 1], 1.45);
  EXPECT_GT(hero.transform().Position().x, 2.0f) << "the jumps took him over the stone";
}

TEST_F(HeroStatesTest, LastEnemyOfAnEnemyOnlyLevelWinsHalfASecondLaterUnlessAPinIsIn) {
  for (bool pinIn : {false, true}) {
    SCOPED_TRACE(pinIn ? "a win pin is still in" : "every pin is out");
    MapController& map = Map(false);
    auto& enemy = Scene().CreateObject("Enemy1");
    auto& pin = Scene().CreateObject("Pin1");
    // An active pin counts as still in, an inactive one as pulled.
    pin.SetActive(pinIn);
    // The list holds a single enemy, so the one AddEnemyDied call below reports the last death.
    map.allEnemy = {&enemy};
    map.lstKeyWin = {&pin};
    Received<GameStateMessage> states;
    HeroController& hero = Hero();
    map.AddEnemyDied();
    // The checks close in on the half second from both sides: nothing yet at 0.45, and the outcome
    // settled at 0.55.
    RunSeconds(0.45);
    EXPECT_EQ(hero.CurrentState(), State::Idle);
    RunSeconds(0.1);
    // With the pin in, the same delay passes but he is not marked as the winner and stays in Idle.
    EXPECT_EQ(hero.HeroWin, !pinIn);
    EXPECT_EQ(hero.CurrentState(), pinIn ? State::Idle : State::Win);
    EXPECT_EQ(Count(states, StateGame::Win), pinIn ? 0 : 1);
    if (!pinIn) {
      EXPECT_EQ(hero.Anim->_mapType, MapType::Enemy);
    }
    for (auto* o : {&hero.gameObject(), &map.gameObject(), &enemy, &pin}) {
      engine::World::Instance().DestroyImmediate(*o);
    }
  }
}

}  // namespace
}  // namespace zorvik::hero_test
