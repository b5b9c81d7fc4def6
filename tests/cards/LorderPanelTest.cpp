/*
 * Checks the panel that shows a hero's skills and asks the server to raise one. The Skills fixture
 * loads texts, tables, two heroes and 100 gold before the panel is shown. Tests then select heroes
 * and skills by tapping, press the raise button, and feed answers back through answer(). What the
 * panel painted at selection matters later, because the price check at the button relies on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/UI/LorderPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "LorderPanel";
// Both the text and the colour of this label are checked: white when the gold covers the price,
// red when it does not.
constexpr const char* kCost = "lorderLayout.skillBGSprite.consumBGSprite.consumNumTextBMFont";
// Skill slots count from 1, with the initiative skill in slot 1 and the passive one in slot 2.
// Hero cells below count from 0.
std::string slot(int s) { return "lorderLayout.skillBGSprite.skillButton_" + std::to_string(s); }
std::string heroCell(int c) { return "heroListSprite.heroListView.cell[" + std::to_string(c) + "].heroButton"; }

// Hero 5 has skill 101 at level 1 (the next level costs 50 gold) and skill 102 at level 1, its
// last (no record). Hero 6 has only skill 103 at level 1, costing 500. The player holds 100 gold.
struct Skills {
  Harness h;
  Skills() {
    auto& texts = h.host().texts().texts;
    for (auto [id, t] : std::vector<std::pair<int, std::string>>{
             {40101, "Strike"}, {40102, "Guard"}, {40103, "Roar"}, {40201, "Hits hard"}, {40202, "Holds"},
             {40203, "Scares"}, {30152, "No hero"}, {30174, "Too little gold"}, {30173, "Raised"},
             {30172, "Not raised"}, {30101, "Ann"}, {30102, "Ann's tale"}, {30103, "Bo"}, {30104, "Bo's tale"}}) {
      texts[id] = t;
    }
    // Hero 6 has 0 as its passive skill, which must leave slot 2 hidden.
    setTable(h, "hero",
             "id\tnameId\tintroduce\tinitiativeSklID\tpassiveSklID\n5\t30101\t30102\t101\t102\n"
             "6\t30103\t30104\t103\t0\n");
    setTable(h, "skill", "id\tNameID\tResumeID\n101\t40101\t40201\n102\t40102\t40202\n103\t40103\t40203\n");
    // The level 2 row of skill 101 gives the price of 70 expected after a successful raise.
    setTable(h, "skillLvl", "id\tlevel\tcostRecource.nums\n101\t1\t50\n101\t2\t70\n103\t1\t500\n");
    h.deliver(login_replies::heroOwned(5, 2));
    h.deliver(login_replies::heroOwned(6, 1));
    server_sends::sendTotals(h, {.gold = 100});
  }
  LorderPanel& panel() { return LorderPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, path); }
  // Returns copies of the sent records in order, without the flag that travels beside them.
  std::vector<MSG_REQUEST_HERO_SKILLUP> sent() {
    std::vector<MSG_REQUEST_HERO_SKILLUP> out;
    for (const auto& [record, flag] : sentRecords<MSG_REQUEST_HERO_SKILLUP>(h.net())) out.push_back(record);
    return out;
  }
  // Without a toast this gives an empty string, so back() is not called on an empty list.
  std::string lastToast() { return h.host().toasts().toasts.empty() ? "" : h.host().toasts().toasts.back().text; }
  // The answer carries a result code alone, 0 for success. It names neither hero nor skill, so the
  // panel has to know which skill it concerns.
  void answer(uint8_t ret) { h.deliver(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{ret})); }
};

}  // namespace

TEST(LorderPanel, ShowsTheFirstHeroWithItsSkillsAndSendsTheSelectedSkill) {
  Skills t;
  t.panel().show(true);
  ASSERT_TRUE(t.h.shown(kLayout));
  EXPECT_EQ(t.widget("lorderLayout.heroLayout.heroNameBGSprite.heroNameTextBMFont")->getText(), "Ann");
  EXPECT_EQ(t.widget("heroDecLayout.heroDecSprite.heroDecText")->getText(), "Ann's tale");
  EXPECT_TRUE(t.widget(slot(1))->isVisible());
  EXPECT_TRUE(t.widget(slot(2))->isVisible());
  EXPECT_FALSE(t.widget(slot(3))->isVisible());
  // This sprite marks the selected skill: opening selects slot 1, whose name, text and price are
  // painted.
  EXPECT_TRUE(t.widget(slot(1) + ".skillBGSprite_2")->isVisible());
  EXPECT_FALSE(t.widget(slot(2) + ".skillBGSprite_2")->isVisible());
  EXPECT_EQ(t.widget("lorderLayout.skillBGSprite.skillaNameTextBMFont")->getText(), "Strike");
  EXPECT_EQ(t.widget("lorderLayout.skillBGSprite.skillDecText")->getText(), "Hits hard");
  EXPECT_EQ(t.widget(kCost)->getText(), "50");
  EXPECT_EQ(t.widget(kCost)->getColor(), (Color{255, 255, 255}));

  struct Case {
    int slot;
    uint16_t skill;
    const char* cost;
  };
  // The skill at its last level has no next level record: cost 0, and the request still goes.
  for (const Case& c : {Case{1, 101, "50"}, Case{2, 102, "0"}}) {
    ASSERT_TRUE(t.h.tap(kLayout, slot(c.slot))) << c.slot;
    EXPECT_EQ(t.widget(kCost)->getText(), c.cost) << c.slot;
    ASSERT_TRUE(t.h.tap(kLayout, "lorderLayout.skillBGSprite.lorderButton")) << c.slot;
    // Must stop the test here, since the next lines call back() on the list.
    ASSERT_FALSE(t.sent().empty()) << c.slot;
    EXPECT_EQ(t.sent().back().HeroID, 5) << c.slot;
    EXPECT_EQ(t.sent().back().SkillID, c.skill) << c.slot;
  }
  // One request per press; the second goes out although the first has had no answer.
  EXPECT_EQ(t.sent().size(), 2u);
}

TEST(LorderPanel, ASkillTooDearForTheGoldHeldWhenSelectedIsRefusedUntilSelectedAgain) {
  Skills t;
  t.panel().show(true);
  ASSERT_TRUE(t.h.tap(kLayout, heroCell(1)));
  EXPECT_EQ(t.widget("lorderLayout.heroLayout.heroNameBGSprite.heroNameTextBMFont")->getText(), "Bo");
  EXPECT_FALSE(t.widget(slot(2))->isVisible()) << "no passive skill";
  EXPECT_EQ(t.widget(kCost)->getText(), "500");
  EXPECT_EQ(t.widget(kCost)->getColor(), (Color{255, 0, 0}));
  // More gold arrives, but the panel still goes by the 100 held when the skill was selected, so
  // the press below is refused with a toast.
  server_sends::sendTotals(t.h, {.gold = 1000});
  ASSERT_TRUE(t.h.tap(kLayout, "lorderLayout.skillBGSprite.lorderButton"));
  EXPECT_EQ(t.lastToast(), "Too little gold");
  EXPECT_TRUE(t.sent().empty());
  // Choosing the hero again repaints nothing; choosing another and back repaints.
  ASSERT_TRUE(t.h.tap(kLayout, heroCell(1)));
  EXPECT_EQ(t.widget(kCost)->getColor(), (Color{255, 0, 0}));
  // Leaving for hero 5 and coming back selects skill 103 afresh, now against 1000 gold, so the
  // price of 500 turns white and the request can go.
  ASSERT_TRUE(t.h.tap(kLayout, heroCell(0)));
  ASSERT_TRUE(t.h.tap(kLayout, heroCell(1)));
  EXPECT_EQ(t.widget(kCost)->getColor(), (Color{255, 255, 255}));
  ASSERT_TRUE(t.h.tap(kLayout, "lorderLayout.skillBGSprite.lorderButton"));
  ASSERT_EQ(t.sent().size(), 1u);
  EXPECT_EQ(t.sent()[0].SkillID, 103);
}

TEST(LorderPanel, TheAnswerRepaintsTheSkillAtItsNewLevelOrRefuses) {
  Skills t;
  t.panel().show(true);
  // A refusal keeps the level, so the price stays at that of level 1.
  t.answer(1);
  EXPECT_EQ(t.lastToast(), "Not raised");
  EXPECT_EQ(t.widget(kCost)->getText(), "50");
  ASSERT_TRUE(t.h.tap(kLayout, "lorderLayout.skillBGSprite.lorderButton"));
  // Success takes skill 101 from level 1 to 2, and the price follows from 50 to 70.
  t.answer(0);
  EXPECT_EQ(t.lastToast(), "Raised");
  EXPECT_EQ(t.widget(kCost)->getText(), "70");
  // An answer too short for its record changes nothing.
  ASSERT_TRUE(t.h.tap(kLayout, "lorderLayout.skillBGSprite.lorderButton"));
  // Counted before the empty answer, as the earlier toasts are still in the list.
  const size_t toasts = t.h.host().toasts().toasts.size();
  t.h.deliver(_MSG_RESP_HERO_SKILLUP, {});
  EXPECT_EQ(t.h.host().toasts().toasts.size(), toasts);
  EXPECT_EQ(t.widget(kCost)->getText(), "70");
  EXPECT_TRUE(t.h.logged("a skill level-up answer that cannot be read"));
}

TEST(LorderPanel, WithoutAHeroItDoesNotOpen) {
  Skills t;
  // Both heroes are taken away after the fixture delivered them, leaving the player with none.
  for (int hero : {5, 6}) t.h.deliver(login_replies::heroLost(hero));
  t.panel().show(true);
  EXPECT_FALSE(t.h.shown(kLayout));
  EXPECT_EQ(t.lastToast(), "No hero");
}

TEST(LorderPanel, EachShowingTogglesTheDescriptionDrawer) {
  Skills t;
  // Read before the first showing, as the resting position the moves are measured from.
  const float x = t.panel().descLayoutPosX;
  struct Case {
    float expectedX;
  };
  // The drawer's state outlives hiding the panel, so successive showings alternate between x and x
  // - 145.
  for (const Case& c : {Case{x}, Case{x - 145}, Case{x}}) {
    t.panel().show(true);
    // The position is read after a frame of 0.2 seconds, by which time the drawer must have
    // arrived.
    t.h.host().frame(0.2f);
    EXPECT_FLOAT_EQ(t.widget("heroDecLayout")->getPositionX(), c.expectedX);
    t.panel().show(false);
  }
  // By the alternation this fourth showing heads for x - 145, and the button then sends the drawer
  // back to x.
  t.panel().show(true);
  ASSERT_TRUE(t.h.tap(kLayout, "heroDecLayout.heroDecButton"));
  t.h.host().frame(0.2f);
  EXPECT_FLOAT_EQ(t.widget("heroDecLayout")->getPositionX(), x);
}
