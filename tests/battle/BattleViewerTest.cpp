/*
 * Tests the HUD's viewer mode, in which cards are picked from a list to show their models and play
 * their sounds. The fixture switches the mode on, fills the static tables and installs a battle
 * before showing the HUD, which then builds its lists from the set-up. The chosen card is the
 * state the other two lists work on: one plays its sounds, the other holds the model, clearing and
 * animation buttons. Spawns and clears are read from the engine's recordings, sounds and messages
 * from the host's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants/Enums.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kHud = "BattlePanel";
using Spawn = HeadlessBattleEngine::Spawn;
using Source = HeadlessBattleEngine::SpawnSource;

// The HUD in the viewer mode over a set-up of three own soldiers and one opposing (one empty
// slot each), whose sounds are named after the soldier.
class BattleViewerTest : public testing::Test {
 protected:
  // The display mode, the tables and the loaded battle have to be in place before show(true),
  // which is where the HUD turns into the viewer.
  void SetUp() override {
    h.host().texts().texts[50313] = "#50313";
    h.host().battleSetups().settings.DisplayShowMode = 2;
    setTable(h, "soldier",
             "id\tisCard\tmodelId\tbulletEffectId\tSendAudio\tFirstAttackAudio\tAttackAudio\tDeadAudio\n"
             "11\t1\t7\t3\ts11.mp3\tf11.mp3\ta11.mp3\td11.mp3\n"
             "12\t1\t8\t0\ts12.mp3\t\ta12.mp3\td12.mp3\n"
             "13\t1\t7\t3\ts13.mp3\tf13.mp3\ta13.mp3\td13.mp3\n"
             "21\t1\t7\t0\ts21.mp3\tf21.mp3\ta21.mp3\td21.mp3\n");
    // Move sounds are a list split at the semicolon: model 7 has two and model 8 only one, which
    // leaves the second move button without a sound for soldier 12.
    setTable(h, "model", "id\tMoveAudio{file}\n7\tmove7.mp3;dash7.mp3\n8\tmove8.mp3\n");
    setTable(h, "bullet", "id\tstrLaunchSound\tstrHitSound\n3\tshot3.mp3\thit3.mp3\n");
    // A 0 is an empty slot, so side 0 brings the cards 11, 12 and 13 and side 1 brings 21.
    BattleSetupBuilder().soldiers(0, {11, 0, 12, 13}).soldiers(1, {21, 0}).install(h.host());
    engine.finishLoad();
    BattlePanelTest_getModule().show(true);
  }
  // Cells count from 0 and follow viewerCards, so card(3) is the opposing soldier 21.
  static std::string card(int cell) { return "panelTest.listCard.cell[" + std::to_string(cell) + "].btnCards"; }
  static std::string sound(int cell) { return "panelTest.listBtn_1.cell[" + std::to_string(cell) + "].btnChoose"; }
  static std::string model(int cell) { return "panelTest.listBtn_2.cell[" + std::to_string(cell) + "].btnHave"; }
  std::vector<std::string> played() {
    std::vector<std::string> files;
    for (const auto& [id, effect] : h.host().audio().effects) files.push_back(effect.file);
    return files;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // Builds the spawn a viewer model is expected to record; only the soldier id and the y
  // coordinate differ between calls.
  static Spawn viewerModel(int id, float y) {
    return {Source::ById, 0, 0, BATTLE_VIEWER_INDEX, E_CardType_Soldier, id, 1, 1200, y};
  }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
};

TEST_F(BattleViewerTest, TheHudBecomesTheViewerAndStartsTheBattle) {
  BattlePanelTest& hud = BattlePanelTest_getModule();
  EXPECT_TRUE(h.widget(kHud, "panelTest")->isVisible());
  for (const char* hidden : {"ermyPlayInfoLayout", "ourPlayInfoLayout", "cardsLayout", "btnHero", "panelBattleInfo"})
    EXPECT_FALSE(h.widget(kHud, hidden)->isVisible()) << hidden;
  ASSERT_EQ(hud.viewerCards.size(), 4u);  // side 0 then side 1, empty slots left out
  EXPECT_EQ(hud.viewerCards[2].CardBaseID, 13);
  EXPECT_EQ(hud.viewerCards[3].CardBaseID, 21);
  EXPECT_EQ(h.widget(kHud, "panelTest.listCard")->getCellNums(), 4);
  EXPECT_EQ(h.widget(kHud, "panelTest.listBtn_1")->getCellNums(), 8);
  EXPECT_EQ(h.widget(kHud, "panelTest.listBtn_2")->getCellNums(), 6);
  // The label means "bullet sound"; the one below means "clear on switching", the initial state of
  // the clear switch.
  EXPECT_EQ(h.widget(kHud, sound(6) + ".labelTabName")->getText(), "子弹音效");
  EXPECT_EQ(h.widget(kHud, model(1) + ".labelTabName")->getText(), "切换清空");
  EXPECT_TRUE(engine.started());
  EXPECT_FALSE(AudioEngine_getModule().isOpenMusic());
}

TEST_F(BattleViewerTest, TheViewerSpawnsTheChosenModels) {
  // Nothing answers before a card is chosen.
  ASSERT_TRUE(h.tap(kHud, model(0)));
  ASSERT_TRUE(h.tap(kHud, sound(0)));
  EXPECT_TRUE(engine.spawns().empty());
  EXPECT_TRUE(played().empty());
  EXPECT_FALSE(BattlePanelTest_getModule().viewerShowModel);

  ASSERT_TRUE(h.tap(kHud, card(0)));
  EXPECT_TRUE(h.widget(kHud, card(0) + ".frameChoose")->isVisible());
  // Choosing a card clears both sides, 0 and 1, even while no model is shown.
  EXPECT_EQ(engine.clears(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(engine.spawns().empty());  // the model switch is off

  ASSERT_TRUE(h.tap(kHud, model(0)));
  EXPECT_EQ(h.widget(kHud, model(0) + ".labelTabName")->getText(), "展示模型");
  // Turning the switch on shows the card chosen earlier at once, without another tap on it.
  EXPECT_EQ(engine.spawns(), std::vector<Spawn>{viewerModel(11, 6000)});
  EXPECT_EQ(engine.testCardAnimation(), E_RoleAniState_Move);

  ASSERT_TRUE(h.tap(kHud, model(4)));
  EXPECT_EQ(engine.testCardAnimation(), E_RoleAniState_Attack);
  ASSERT_TRUE(h.tap(kHud, card(2)));
  EXPECT_FALSE(h.widget(kHud, card(0) + ".frameChoose")->isVisible());
  EXPECT_TRUE(h.widget(kHud, card(2) + ".frameChoose")->isVisible());
  // This second model stands at y 5800 instead of 6000, and choosing it has put the animation back
  // from attack to move.
  EXPECT_EQ(engine.spawns().back(), viewerModel(13, 5800));
  EXPECT_EQ(engine.testCardAnimation(), E_RoleAniState_Move);

  // With the clear switch off, later models join the earlier ones at the same point.
  ASSERT_TRUE(h.tap(kHud, model(1)));
  EXPECT_EQ(h.widget(kHud, model(1) + ".labelTabName")->getText(), "保留之前");
  // The label now means "keep the previous". The count is remembered because the next two choices
  // must add no clears.
  const size_t clears = engine.clears().size();
  ASSERT_TRUE(h.tap(kHud, card(1)));
  ASSERT_TRUE(h.tap(kHud, card(3)));
  EXPECT_EQ(engine.clears().size(), clears);
  // The four spawns so far are 11, 13, 12 and 21; the size is checked before the elements are
  // read.
  ASSERT_EQ(engine.spawns().size(), 4u);
  EXPECT_EQ(engine.spawns()[2], viewerModel(12, 5800));
  EXPECT_EQ(engine.spawns()[3], viewerModel(21, 5800));

  // The model switch off removes every unit; choosing then places none.
  ASSERT_TRUE(h.tap(kHud, model(0)));
  // Two more clears, one for each side.
  EXPECT_EQ(engine.clears().size(), clears + 2);
  ASSERT_TRUE(h.tap(kHud, card(0)));
  EXPECT_EQ(engine.spawns().size(), 4u);
}

TEST_F(BattleViewerTest, SoundsOfTheChosenCard) {
  ASSERT_TRUE(h.tap(kHud, card(0)));
  // The cells run through the card's sounds in order: send, two move sounds, first attack, attack,
  // death, launch and hit.
  for (int cell = 0; cell < 8; ++cell) ASSERT_TRUE(h.tap(kHud, sound(cell)));
  EXPECT_EQ(played(), (std::vector<std::string>{"s11.mp3", "move7.mp3", "dash7.mp3", "f11.mp3", "a11.mp3", "d11.mp3",
                                                "shot3.mp3", "hit3.mp3"}));
  // Soldier 12 has no bullet, no first-attack sound and one move sound.
  ASSERT_TRUE(h.tap(kHud, card(1)));
  // The first card's sounds are dropped from the recording so that the empty check below sees only
  // soldier 12.
  h.host().audio().effects.clear();
  for (int cell : {2, 3, 6, 7}) ASSERT_TRUE(h.tap(kHud, sound(cell)));
  EXPECT_TRUE(played().empty());
  // Each of the four missing sounds brings up its own message with text 50313.
  EXPECT_EQ(toasts(), std::vector<std::string>(4, "#50313"));
  // A card without a static record only logs.
  ASSERT_TRUE(h.tap(kHud, card(3)));
  // The table is emptied after the card was chosen, so the record is already gone when the sound
  // button looks for it.
  setTable(h, "soldier", "id\tisCard\n");
  ASSERT_TRUE(h.tap(kHud, sound(0)));
  EXPECT_TRUE(h.logged("no find cardStaticDB"));
  EXPECT_TRUE(played().empty());
}

}  // namespace
