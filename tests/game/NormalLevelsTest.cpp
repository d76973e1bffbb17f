// The shipped pin levels played headless as their level lists describe them (normal levels in
// assets/Map/LEVELS.md, treasure levels in assets/MapMode2/LEVELS.md): each level's solution
// wins, and each wrong pull the list names loses, for the reason it names (the hero killed, or
// the reward lost while he stands unhurt). A treasure level is won by reaching the thief.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "characters/HeroController.h"
#include "core/DataParam.h"
#include "level/GameController.h"
#include "level/PlayModes.h"
#include "support/LevelFixture.h"

namespace zorvik {
namespace {

// How a play has to end. Win expects StateGame::Win with the hero unhurt, while both losses share
// StateGame::Lose and are told apart by hero->HeroHit alone. The switch in the test has no
// default, so a value added here also needs a case there, or its rows would check little more than
// that a hero exists.
enum class Ends { Win, HeroKilled, RewardLost };

// One row of the tables below. It is an aggregate filled by position, so the member order is part
// of every row: a new member belongs at the end with a default, or the values of existing rows
// would shift onto the wrong members.
struct LevelPlay {
  // Zero-based, as the start methods of the fixture take it, while NameOf adds one: level 27 is
  // listed as Level28.
  int level;
  std::vector<std::string> pins;  // pulled in this order
  Ends ends;
  // A row that sets the two times has to spell out the mode first, even when it is Normal, because
  // the times come after it.
  PlayMode mode = PlayMode::Normal;
  // A quick player: the first pull this soon after the start and the others this far apart,
  // where the layout once let the water or the stones lag behind him.
  double firstPullSeconds = 1.0;
  // Waited between two pulls, not after the last one. NameOf compares with this default and the
  // one above as literals, so changing either here means changing it there too, or plain rows
  // would get a timing suffix.
  double gapSeconds = 5.0;
};

// Builds the part of the test name that tells rows apart. Level 9 in treasure mode with PinAxe,
// PinWater, PinGate at 0.2 and 0.5 s becomes
// Treasure10_PinAxe_PinWater_PinGate_From200msEvery500ms. GoogleTest wants these names unique
// within a suite and made of letters, digits and underscores, so pin names must keep to that too.
// The expected end is left out: two rows that differ in nothing else would collide.
std::string NameOf(const LevelPlay& play) {
  const bool treasure = play.mode == PlayMode::Treasure;
  std::string name = (treasure ? "Treasure" : "Level") + std::to_string(play.level + 1);
  for (const auto& pin : play.pins) name += "_" + pin;
  // Exact comparison of doubles works here because a row without times holds these very literals.
  if (play.gapSeconds != 5.0 || play.firstPullSeconds != 1.0) {
    // Written as whole milliseconds since a decimal point is not allowed in a test name: 0.1 s
    // becomes 100ms. The cast cuts off any fraction of a millisecond.
    name += "_From" + std::to_string(static_cast<int>(play.firstPullSeconds * 1000)) + "msEvery" +
            std::to_string(static_cast<int>(play.gapSeconds * 1000)) + "ms";
  }
  return name;
}

// The form GoogleTest calls for a name generator; both instantiations pass it as their last
// argument.
std::string Name(const testing::TestParamInfo<LevelPlay>& info) {
  return NameOf(info.param);
}

// Rows are named, not dumped as bytes, in test listings and failures.
void PrintTo(const LevelPlay& play, std::ostream* os) {
  *os << NameOf(play);
}

// The fixture brings the test base, starting a level, pulling pins and running time;
// WithParamInterface adds no more than GetParam(), so the two are combined to get a parameterised
// test on an existing fixture.
class NormalLevelsTest : public testsupport::LevelFixture,
                         public testing::WithParamInterface<LevelPlay> {};

// Starts the level, pulls the pins at the row's pace, then runs until the game is decided and
// compares the state and the hero's flags with the row.
TEST_P(NormalLevelsTest, EndsAsTheLevelListSays) {
  const LevelPlay& play = GetParam();
  if (play.mode == PlayMode::Treasure) {
    StartTreasureLevel(play.level);
  } else {
    StartNormalLevel(play.level);
  }
  // Time passes before the first pull as well, so the level is already moving or settled by then.
  // With the defaults, three pins are pulled 1, 6 and 11 seconds after the start.
  RunSeconds(play.firstPullSeconds);
  for (std::size_t i = 0; i < play.pins.size(); ++i) {
    if (i) RunSeconds(play.gapSeconds);
    // The game must still be open at every pull. Otherwise a row such as PinWater, PinBridge,
    // PinGold could pass because an earlier pull had already killed the hero, and the order it
    // describes would not have been tested.
    ASSERT_EQ(GameController::stateGame, StateGame::Begin) << "decided before " << play.pins[i];
    Pull(play.pins[i]);
  }
  // Waits at most 1500 frames and stops on the frame that decides the game, so the flags below are
  // read right at the end. A level that stays undecided leaves the loop in Begin and fails the
  // state check of its case.
  for (int frame = 0; frame < 25 * 60 && GameController::stateGame == StateGame::Begin; ++frame) {
    RunFrames(1);
  }
  HeroController* hero = HeroController::Instance();
  // Stops the test here because each case below reads through the pointer.
  ASSERT_NE(hero, nullptr);
  switch (play.ends) {
    case Ends::Win:
      EXPECT_EQ(GameController::stateGame, StateGame::Win);
      EXPECT_FALSE(hero->HeroHit);
      if (play.mode == PlayMode::Treasure) {
        // Won at the thief: he gives up on the level that ends a block, and the hero takes the
        // loot calmly; anywhere else he runs off with it and the hero wins angry.
        const bool givesUp = Data().ModeTreasure().IsLvComplete();
        // Both flags follow from givesUp: true asks for ThiefLose with the Normal win state, false
        // for no ThiefLose with Sad. It is read after the win, so the check relies on
        // IsLvComplete() still speaking of the level just played.
        EXPECT_EQ(hero->ThiefLose, givesUp);
        EXPECT_EQ(hero->WinState, givesUp ? HeroWinStateState::Normal : HeroWinStateState::Sad);
      }
      break;
    case Ends::HeroKilled:
      EXPECT_EQ(GameController::stateGame, StateGame::Lose);
      // The state alone would also accept a lost reward, so the hit is what proves this ending.
      EXPECT_TRUE(hero->HeroHit);
      break;
    case Ends::RewardLost:
      EXPECT_EQ(GameController::stateGame, StateGame::Lose);
      // The counterpart of the case above: a loss in which the hero was hit would be the wrong
      // reason here.
      EXPECT_FALSE(hero->HeroHit);
      break;
  }
}

// Levels 0 to 39, each with one winning row, and from level 1 on at least one losing row. The
// order of pins counts: on level 19 PinLava, PinWater, PinGate wins, while PinWater, PinLava,
// PinGate kills the hero. The first argument prefixes the test names and has to differ from that
// of the other instantiation of this suite.
INSTANTIATE_TEST_SUITE_P(
    Shipped, NormalLevelsTest,
    testing::Values(
        LevelPlay{0, {"Pin1", "Pin2"}, Ends::Win},
        LevelPlay{1, {"PinWater", "PinReward"}, Ends::Win},
        LevelPlay{1, {"PinReward"}, Ends::RewardLost}, LevelPlay{2, {"PinGold"}, Ends::Win},
        LevelPlay{2, {"PinLava"}, Ends::HeroKilled}, LevelPlay{3, {"PinRight"}, Ends::Win},
        LevelPlay{3, {"PinLeft"}, Ends::RewardLost}, LevelPlay{4, {"PinGold"}, Ends::Win},
        LevelPlay{4, {"PinStone"}, Ends::HeroKilled},
        LevelPlay{5, {"PinWater", "PinGold"}, Ends::Win},
        LevelPlay{5, {"PinGas"}, Ends::HeroKilled}, LevelPlay{5, {"PinGold"}, Ends::RewardLost},
        LevelPlay{6, {"PinWater", "PinLava", "PinGold"}, Ends::Win},
        LevelPlay{6, {"PinGold"}, Ends::RewardLost},
        LevelPlay{6, {"PinLava", "PinGold"}, Ends::RewardLost},
        LevelPlay{7, {"PinWater", "PinChest"}, Ends::Win},
        LevelPlay{7, {"PinChest"}, Ends::HeroKilled}, LevelPlay{7, {"PinStone"}, Ends::HeroKilled},
        LevelPlay{8, {"PinGoldA"}, Ends::Win}, LevelPlay{8, {"PinGoldB"}, Ends::RewardLost},
        LevelPlay{9, {"PinWater", "PinGold"}, Ends::Win},
        LevelPlay{9, {"PinGas"}, Ends::HeroKilled},
        LevelPlay{9, {"PinWater", "PinBridge", "PinGold"}, Ends::HeroKilled},
        LevelPlay{9, {"PinGold"}, Ends::RewardLost}, LevelPlay{10, {"PinGold"}, Ends::Win},
        LevelPlay{10, {"PinStone"}, Ends::HeroKilled},
        LevelPlay{11, {"PinWater", "PinGate"}, Ends::Win},
        LevelPlay{11, {"PinGate"}, Ends::HeroKilled}, LevelPlay{12, {"PinSwitch"}, Ends::Win},
        LevelPlay{12, {"PinStone"}, Ends::HeroKilled},
        LevelPlay{13, {"PinStone", "PinGate"}, Ends::Win},
        LevelPlay{13, {"PinGate"}, Ends::HeroKilled}, LevelPlay{14, {"PinStone"}, Ends::Win},
        LevelPlay{14, {"PinFloor"}, Ends::HeroKilled},
        LevelPlay{15, {"PinStone", "PinGate"}, Ends::Win},
        LevelPlay{15, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{16, {"PinStone", "PinGold"}, Ends::Win},
        LevelPlay{16, {"PinGold"}, Ends::RewardLost},
        LevelPlay{17, {"PinGas", "PinGate"}, Ends::Win},
        LevelPlay{17, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{18, {"PinAxe", "PinGate"}, Ends::Win},
        LevelPlay{18, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{19, {"PinLava", "PinWater", "PinGate"}, Ends::Win},
        LevelPlay{19, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{19, {"PinWater", "PinLava", "PinGate"}, Ends::HeroKilled},
        LevelPlay{20, {"PinTank"}, Ends::Win},
        LevelPlay{20, {"PinBasin", "PinTank"}, Ends::HeroKilled},
        LevelPlay{21, {"PinGas", "PinGate"}, Ends::Win},
        LevelPlay{21, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{22, {"PinHold", "PinSwitch"}, Ends::Win},
        LevelPlay{22, {"PinSwitch"}, Ends::HeroKilled},
        LevelPlay{23, {"PinFan", "PinGold"}, Ends::Win},
        LevelPlay{23, {"PinGold"}, Ends::RewardLost}, LevelPlay{24, {"PinGate"}, Ends::Win},
        LevelPlay{24, {"PinStone"}, Ends::HeroKilled},
        LevelPlay{25, {"PinFloor", "PinShelf"}, Ends::Win},
        LevelPlay{25, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{26, {"PinWater", "PinStone"}, Ends::Win},
        LevelPlay{26, {"PinStone"}, Ends::RewardLost}, LevelPlay{26, {"PinGas"}, Ends::HeroKilled},
        LevelPlay{27, {"PinAxe", "PinGold", "PinGate"}, Ends::Win},
        LevelPlay{27, {"PinAxe", "PinGate", "PinGold"}, Ends::HeroKilled},
        LevelPlay{
            27, {"PinAxe", "PinGate", "PinGold"}, Ends::HeroKilled, PlayMode::Normal, 0.1, 1.0},
        LevelPlay{28, {"PinStone", "PinGate"}, Ends::Win},
        LevelPlay{28, {"PinGate"}, Ends::HeroKilled},
        LevelPlay{29, {"PinStone", "PinGold"}, Ends::Win},
        LevelPlay{29, {"PinGold"}, Ends::HeroKilled}, LevelPlay{30, {"PinCage"}, Ends::Win},
        LevelPlay{30, {"PinDrop"}, Ends::HeroKilled},
        LevelPlay{31, {"PinCage", "PinGold"}, Ends::Win},
        LevelPlay{31, {"PinGold"}, Ends::HeroKilled},
        LevelPlay{31, {"PinStone", "PinGold"}, Ends::HeroKilled},
        LevelPlay{32, {"PinGate"}, Ends::Win},
        LevelPlay{32, {"PinWall", "PinGate"}, Ends::HeroKilled},
        LevelPlay{33, {"PinGate", "PinStone"}, Ends::Win},
        LevelPlay{33, {"PinStone", "PinGate"}, Ends::HeroKilled},
        LevelPlay{34, {"PinWater", "PinGate"}, Ends::Win},
        LevelPlay{34, {"PinGate"}, Ends::HeroKilled}, LevelPlay{34, {"PinStone"}, Ends::RewardLost},
        LevelPlay{35, {"PinGoblin", "PinGate"}, Ends::Win},
        LevelPlay{35, {"PinGate"}, Ends::HeroKilled}, LevelPlay{35, {"PinFloor"}, Ends::RewardLost},
        LevelPlay{36, {"PinStone", "PinGold"}, Ends::Win},
        LevelPlay{36, {"PinGold"}, Ends::HeroKilled}, LevelPlay{37, {"PinRight"}, Ends::Win},
        LevelPlay{37, {"PinLeft"}, Ends::HeroKilled},
        LevelPlay{37, {"PinGate", "PinRight"}, Ends::HeroKilled},
        LevelPlay{38, {"PinStone", "PinPrincess"}, Ends::Win},
        LevelPlay{38, {"PinPrincess"}, Ends::RewardLost},
        LevelPlay{39, {"PinStone", "PinArrow", "PinGate"}, Ends::Win},
        LevelPlay{39, {"PinStone", "PinGate"}, Ends::HeroKilled},
        LevelPlay{39, {"PinCover"}, Ends::RewardLost}),
    Name);

// Shortens the rows below, each of which has to name the mode because the default is Normal.
constexpr PlayMode kTreasure = PlayMode::Treasure;

// Treasure levels 0 to 9, played by the same test body, which picks the start method from the
// mode. Level 9 lists its solution three times at different paces, and the timing suffix is what
// keeps those names apart. No row here expects RewardLost.
INSTANTIATE_TEST_SUITE_P(
    Treasure, NormalLevelsTest,
    testing::Values(LevelPlay{0, {"PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{0, {"PinLava", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{1, {"PinWater", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{1, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{1, {"PinGas"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{1, {"PinWater", "PinGate"}, Ends::Win, kTreasure, 0.1, 1.0},
                    LevelPlay{2, {"PinStone", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{2, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{2, {"PinStoneHero"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{3, {"PinEnemy", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{3, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{3, {"PinEnemy", "PinLava", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{4, {"PinAxe", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{4, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{4, {"PinGas", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{5, {"PinStone", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{5, {"PinStone", "PinGate"}, Ends::Win, kTreasure, 0.1, 3.0},
                    LevelPlay{5, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{6, {"PinStone", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{6, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{6, {"PinLava", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{7, {"PinVent", "PinGate", "PinDoor"}, Ends::Win, kTreasure},
                    LevelPlay{7, {"PinGate", "PinDoor"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{8, {"PinWater", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{8, {"PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{9, {"PinAxe", "PinWater", "PinGate"}, Ends::Win, kTreasure},
                    LevelPlay{9, {"PinAxe", "PinWater", "PinGate"}, Ends::Win, kTreasure, 0.2, 0.5},
                    LevelPlay{9, {"PinAxe", "PinWater", "PinGate"}, Ends::Win, kTreasure, 0.1, 1.0},
                    LevelPlay{9, {"PinWater", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{9, {"PinAxe", "PinGate"}, Ends::HeroKilled, kTreasure},
                    LevelPlay{9, {"PinGas", "PinWater", "PinGate"}, Ends::HeroKilled, kTreasure}),
    Name);

}  // namespace
}  // namespace zorvik
