// The level lists of the main menu, their mode buttons and notices, played headless in this
// process by pressing what a player would press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Messages.h"
#include "core/Mode4.h"
#include "core/ModeGamePlay.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "services/TrackingManager.h"
#include "support/LevelFixture.h"
#include "ui/LoadingScene.h"
#include "ui/SelectMapPopup.h"

namespace zorvik {
namespace {

using Events = std::vector<TrackingManager::Event>;

// Plays the main menu through its named buttons, then reads back which lists and notices are
// active, what was tracked and which scene is loaded. A test typically stores progress, coins or
// hearts through Data(), calls OpenMenu, and presses on with PressAndRun, which also lets game
// time pass. Levels are counted from 0 in the data and in the cells, but from 1 in labels and log
// messages. The tracking log and the count of scene requests are shared by the process, so tests
// empty the one and compare the other with an earlier reading.
class LevelListsTest : public testsupport::LevelFixture {
 protected:
  // What the scene logs while it starts is dropped here, so the exact comparisons with Logged()
  // cover only what the test does afterwards.
  void OpenMenu() {
    LoadScene("MainMenu");
    RunFrames(2);
    TrackingManager::Instance()->ClearEvents();
  }
  SelectMapPopup* List(const std::string& name) {
    return Find(name)->GetComponent<SelectMapPopup>();
  }
  // The levels (from 0) of the visible cells, in page order.
  std::vector<int> VisibleLevels(SelectMapPopup& list) {
    std::vector<int> levels;
    // A short page keeps its spare cells inactive: the last page gives the five numbers 720 to
    // 724, though the list has 20 cells.
    for (auto* cell : list.Cells()) {
      if (cell->gameObject().ActiveSelf()) levels.push_back(cell->Lv());
    }
    return levels;
  }
  // Takes a path from the top of the active scene, such as Canvas/MainUI/BtnTreasure/TxtLv. The
  // object and its Text must exist, as neither lookup is checked.
  std::string Label(const std::string& path) {
    return engine::World::Instance()
        .ActiveScene()
        .Find(path)
        ->GetComponent<engine::Text>()
        ->GetText();
  }
  // Asks for activity through the parents too, so a popup inside a closed panel counts as not
  // shown.
  bool Shown(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
  const Events& Logged() { return TrackingManager::Instance()->Events(); }
  // The game runs on after the press so that its effects can show. Presses that should end in
  // another scene pass 2.5 seconds, page turns 0.1.
  void PressAndRun(const std::string& button, double seconds = 0.3) {
    Press(button);
    RunSeconds(seconds);
  }
};

// Both ends are included: Range(720, 724) has five levels. It is empty when from is above to.
std::vector<int> Range(int from, int to) {
  std::vector<int> levels;
  for (int lv = from; lv <= to; ++lv) levels.push_back(lv);
  return levels;
}

TEST_F(LevelListsTest, TheNormalListOpensOnThePageOfTheCurrentLevelAndWrapsAround) {
  // With 20 cells a page, level 45 falls on page 45 / 20 = 2, which holds levels 40 to 59. Pages
  // count from 0, and the label ends in the last page's number: 724 / 20 = 36.
  Data().CurrentLv().SetValue(45);
  Data().HighestLvlNormal().SetValue(45);
  OpenMenu();
  PressAndRun("BtnLevels");
  SelectMapPopup& list = *List("SelectMapNormal");
  ASSERT_TRUE(Shown("SelectMapNormal"));
  EXPECT_EQ(VisibleLevels(list), Range(40, 59));
  EXPECT_EQ(list.Page().Value(), 2);
  EXPECT_EQ(Label("Canvas/SelectMapNormal/Box/TxtPage"), "Page \n2/36");

  // The steps depend on their order, each starting from the page the one before left: 2, 1, 0, 36
  // and 0 again.
  struct Step {
    const char* button;
    std::vector<int> levels;
  };
  // Back to the first page, back once more to the last (only five cells), and on past it.
  for (const Step& step :
       {Step{"BtnPrevPage", Range(20, 39)}, Step{"BtnPrevPage", Range(0, 19)},
        Step{"BtnPrevPage", Range(720, 724)}, Step{"BtnNextPage", Range(0, 19)}}) {
    SCOPED_TRACE(step.button);
    PressAndRun(step.button, 0.1);
    EXPECT_EQ(VisibleLevels(list), step.levels);
  }
  PressAndRun("BtnCloseList");
  EXPECT_FALSE(Shown("SelectMapNormal"));
  // Six presses leave a single event, so five of them must log nothing.
  EXPECT_EQ(Logged(), (Events{{"main_menu", "click_show_main", "on_main_menu"}}));
}

TEST_F(LevelListsTest, CellsShowLockedReachedAndTheLevelToPlayNext) {
  Data().HighestLvlNormal().SetValue(6);
  OpenMenu();
  PressAndRun("BtnLevels");
  auto cells = List("SelectMapNormal")->Cells();
  // Guards the indexing below. A cell's index equals its level only because the list opens on the
  // first page.
  ASSERT_EQ(cells.size(), 20u);
  struct Case {
    int lv;
    bool unlocked;
    bool highlighted;
    const char* sprite;
  };
  // Levels 6 and 7 are the two sides of the border: the highest level reached is itself open, the
  // next one is locked.
  for (const Case& c : {Case{0, true, false, "cell_open"}, Case{6, true, true, "cell_next"},
                        Case{7, false, false, "cell_lock"}}) {
    SCOPED_TRACE(c.lv);
    auto* cell = cells[static_cast<std::size_t>(c.lv)];
    EXPECT_EQ(cell->Unlocked(), c.unlocked);
    EXPECT_EQ(cell->Highlighted(), c.highlighted);
    EXPECT_EQ(cell->gameObject().GetComponent<engine::Image>()->Sprite(), c.sprite);
    EXPECT_EQ(cell->gameObject().Find("Number")->ActiveSelf(), c.unlocked)
        << "numbers only when reached";
  }
  // Once the highest level is won it is no longer singled out.
  Data().SetHighestLvlComplete(true);
  // The list is closed and opened again to refresh its cells. The pointers taken at the first
  // opening are used once more, so the list has to keep its cell objects.
  PressAndRun("BtnCloseList");
  PressAndRun("BtnLevels");
  EXPECT_FALSE(cells[6]->Highlighted());
}

TEST_F(LevelListsTest, ANormalCellPlaysItsLevelWithoutHeartsAndAnUnshippedOneDoesNothing) {
  // Level 724 makes the list open on its last page, levels 720 to 724, where Cell4 is the last
  // level.
  Data().HighestLvlNormal().SetValue(724);
  Data().CurrentLv().SetValue(724);
  Data().Heart().SetValue(0);
  OpenMenu();
  PressAndRun("BtnLevels");
  testsupport::LogCapture log;
  const int requests = LoadingScene::RequestCount();
  PressAndRun("SelectMapNormal/Box/Grid/Cell4");  // level 725, the last, not shipped
  EXPECT_EQ(LoadingScene::RequestCount(), requests);
  EXPECT_TRUE(log.Contains("normal level 725 is not shipped yet")) << log.Text();
  EXPECT_TRUE(Shown("SelectMapNormal"));

  // Going on from the last page wraps to the first. Cells are named by their place in the grid, so
  // Cell2 now stands for level 2.
  PressAndRun("BtnNextPage", 0.1);
  PressAndRun("SelectMapNormal/Box/Grid/Cell2", 2.5);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "PlayGame");
  EXPECT_EQ(Data().CurrentLv().Value(), 2);
}

TEST_F(LevelListsTest, ATreasureButtonShowsTheLockUntilItsLevelAndThenOpensTheList) {
  struct Case {
    int currentLv;
    const char* label;
    const char* opens;
  };
  // The border lies between 29 and 30: "Win level 30" names the level with index 29, and once that
  // is won the current level is 30.
  for (const Case& c :
       {Case{29, "unlock", "NotifyTreasure"}, Case{30, "Lv 1/1", "SelectMapTreasure"}}) {
    SCOPED_TRACE(c.currentLv);
    Data().CurrentLv().SetValue(c.currentLv);
    OpenMenu();
    EXPECT_EQ(Label("Canvas/MainUI/BtnTreasure/TxtLv"), c.label);
    PressAndRun("BtnTreasure");
    EXPECT_TRUE(Shown(c.opens));
    EXPECT_EQ(Logged(), (Events{{"main_menu", "click_show_main", "click_mode_2"}}));
    // The press selects the mode even in the locked case, where only the notice opens.
    EXPECT_EQ(Data().ModeGame().ModeType(), ModeGameplayType::Treasure);
    if (Shown("NotifyTreasure")) {
      EXPECT_EQ(Label("Canvas/NotifyTreasure/Box/TxtUnlock"),
                "Win level 30\nto open the treasure hunt");
      PressAndRun("BtnCloseNotify");
      EXPECT_FALSE(Shown("NotifyTreasure"));
      EXPECT_EQ(Logged().back(),
                (TrackingManager::Event{"main_menu", "click_show_main", "on_main_menu"}));
    }
  }
}

TEST_F(LevelListsTest, AnExtraModeCellNeedsAHeartAndAModeWithoutLevelsOnlyWarns) {
  // Level 60 is far enough for both the treasure and the escape button to open their lists instead
  // of a notice.
  Data().CurrentLv().SetValue(60);
  Data().Heart().SetValue(0);
  OpenMenu();
  PressAndRun("BtnTreasure");
  ASSERT_TRUE(Shown("SelectMapTreasure"));
  PressAndRun("SelectMapTreasure/Box/Grid/Cell0");
  EXPECT_TRUE(Shown("HeartPanel")) << "no hearts: the no-hearts panel";
  EXPECT_FALSE(Shown("SelectMapTreasure")) << "and the list closes";

  // The princess escape ships no level yet: its list shows, its cell only warns.
  Data().Heart().SetValue(5);
  // Hearts were refilled first, so the missing level is the only thing left that can hold the
  // escape cell back.
  PressAndRun("BtnCloseHeart");
  PressAndRun("BtnEscape");
  ASSERT_TRUE(Shown("SelectMapEscape"));
  testsupport::LogCapture log;
  PressAndRun("SelectMapEscape/Box/Grid/Cell0");
  EXPECT_TRUE(log.Contains("escape level 1 is not shipped yet")) << log.Text();
  EXPECT_TRUE(Shown("SelectMapEscape"));

  PressAndRun("BtnCloseList");
  PressAndRun("BtnTreasure");
  // The same cell that was refused with no hearts now starts its level.
  PressAndRun("SelectMapTreasure/Box/Grid/Cell0", 2.5);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "GamePlayTreasure");
}

TEST_F(LevelListsTest, LineDrawingIsPaidForOnceItsLevelIsWon) {
  OpenMenu();
  PressAndRun("BtnDrawing");
  ASSERT_TRUE(Shown("NotifyDrawing"));
  EXPECT_FALSE(Shown("BtnUnlockDrawing")) << "before level 160 there is nothing to pay";
  EXPECT_FALSE(Shown("BtnPlayDrawing"));
  PressAndRun("BtnCloseNotify");

  // The mode has two locks, one opened by level and one by coins. Opening the first makes the pay
  // button appear; the coins are then set one short of the price.
  Data().Mode4().UnlockByLvl();
  Data().Coin().SetValue(5999);
  testsupport::Received<MessagePopupMessage> notEnough;
  PressAndRun("BtnDrawing");
  PressAndRun("BtnUnlockDrawing");
  EXPECT_EQ(notEnough.Count(), 1u);
  EXPECT_FALSE(Data().Mode4().UnlockGold().Value());
  PressAndRun("MessagePopup/Panel/BtnClose");

  Data().Coin().SetValue(6000);
  // Drops what the refused attempt logged, since the payment's three events are compared exactly
  // and in order.
  TrackingManager::Instance()->ClearEvents();
  PressAndRun("BtnUnlockDrawing");
  // Having exactly the price is enough: 6000 - 6000 leaves 0.
  EXPECT_EQ(Data().Coin().Value(), 0);
  EXPECT_TRUE(Data().Mode4().UnlockGold().Value());
  EXPECT_EQ(Logged(), (Events{{"popup_unlock_mode", "unlock_success", "mode_success_4_menu"},
                              {"cash_flow", "system_subtraction_coins_unlock_map4", "6000"},
                              {"sum_coin", "sum_coin_subtraction", "6000"}}));
  EXPECT_FALSE(Shown("BtnUnlockDrawing"));
  ASSERT_TRUE(Shown("BtnPlayDrawing"));
  // No line-drawing level ships yet: play warns and stays.
  const int requests = LoadingScene::RequestCount();
  PressAndRun("BtnPlayDrawing");
  EXPECT_EQ(LoadingScene::RequestCount(), requests);
  // Open now by level and by coins, the menu button leads to the list.
  PressAndRun("BtnCloseNotify");
  PressAndRun("BtnDrawing");
  EXPECT_TRUE(Shown("SelectMapDrawing"));
}

TEST_F(LevelListsTest, ReturningFromALineDrawingLevelReopensItsList) {
  Data().Mode4().UnlockByLvl();
  Data().Mode4().UnlockByGold();
  // The flag is static, so it outlives a change of scene. It has to be set before the menu loads,
  // and the menu clears it so that later visits open normally.
  Mode4::OpenSelectMap = true;
  OpenMenu();
  EXPECT_TRUE(Shown("SelectMapDrawing"));
  EXPECT_FALSE(Mode4::OpenSelectMap) << "once";
  EXPECT_FALSE(Shown("SelectMapNormal"));
}

TEST_F(LevelListsTest, TheUnlockNoticeAfterANormalWinLeadsIntoTheNewMode) {
  LoadScene("PlayGame");
  RunFrames(10);
  Data().CurrentLv().SetValue(29);  // the treasure hunt's first unlock level, just won
  TrackingManager::Instance()->ClearEvents();
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(NotifyUnlockNewModePopupMessage{ModeGameplayType::Treasure});
  RunFrames(1);
  EXPECT_TRUE(Shown("UnlockTreasure"));
  EXPECT_FALSE(Shown("UnlockEscape")) << "each notice opens for its own mode only";
  EXPECT_EQ(Logged(), (Events{{"popup_unlock_mode", "unlock_success", "mode_success_2"}}));

  // A mode whose levels are not shipped keeps the player where he is.
  broker.Publish(NotifyUnlockNewModePopupMessage{ModeGameplayType::Mode3});
  PressAndRun("UnlockEscape/Box/BtnPlayMode");
  EXPECT_EQ(Data().CurrentLv().Value(), 29);
  EXPECT_FALSE(LoadingScene::IsShowing());
  PressAndRun("UnlockEscape/Box/BtnCloseNotify");
  EXPECT_FALSE(Shown("UnlockEscape"));

  // The treasure notice was not closed in the meantime, so its button still works after the escape
  // notice has come and gone.
  PressAndRun("UnlockTreasure/Box/BtnPlayMode", 2.5);
  EXPECT_EQ(Data().CurrentLv().Value(), 30) << "the won level is passed";
  EXPECT_EQ(Data().ModeGame().ModeType(), ModeGameplayType::Treasure);
  EXPECT_EQ(engine::World::Instance().ActiveScene().Name(), "GamePlayTreasure");
}

}  // namespace
}  // namespace zorvik
