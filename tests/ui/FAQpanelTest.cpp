/*
 * Drives the FAQ panel on a headless host, from its question list to the answer popup. The fixture
 * installs a tab-separated table and then shows the panel, so the list is built from that table.
 * Tests reach widgets by path, tap them and read back text and visibility. One test swaps the
 * table after the list is built, and another sends raw screen touches to try the open popup's
 * bounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/Enum.h"
#include "src/UI/FAQpanel.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kFaq = "FAQpanel";
// Ids run from 1 while list cells run from 0, so cell 2 holds id 3, "Who made this?".
constexpr const char* kThree =
    "id\tquestion\tanster\n"
    "1\tHow do I win?\tTake the towers.\n"
    "2\tWhat are chests?\tRewards.\n"
    "3\tWho made this?\tA small team.\n";

struct Faq {
  Harness h;
  explicit Faq(const char* table = kThree) {
    setTable(h, "faq", table);
    FAQpanel_getModule().show(true);
  }
  // Path of a cell's button, with cell counted from 0. Appending ".labelName" gives the label that
  // holds the question.
  std::string question(int cell) {
    return "panelQuestion.listViewQusetion.cell[" + std::to_string(cell) + "].btnDungeon";
  }
  bool answerShown() { return h.widget(kFaq, "panelAnswer")->isVisible(); }
  std::string text(const std::string& path) { return h.widget(kFaq, path)->getText(); }
  void touch(int phase, Point at) { h.host().touchScreen(at, phase); }
};

}  // namespace

TEST(FAQpanel, TheListHoldsEveryEntryAndATapShowsItsAnswer) {
  Faq s;
  EXPECT_EQ(s.h.widget(kFaq, "panelQuestion.listViewQusetion")->getCellNums(), 3);
  for (int cell = 0; cell < 3; ++cell) {
    EXPECT_EQ(s.h.widget(kFaq, s.question(cell))->getTag(), cell + 1);
  }
  EXPECT_EQ(s.text(s.question(2) + ".labelName"), "Who made this?");
  EXPECT_FALSE(s.answerShown());

  // Both buttons must close the popup. The question is tapped again in each pass, so the second
  // closer also starts from an open answer.
  for (const char* closer : {"panelAnswer.btnClose", "panelAnswer.btnConfirm"}) {
    SCOPED_TRACE(closer);
    s.h.tap(kFaq, s.question(1));
    EXPECT_TRUE(s.answerShown());
    EXPECT_EQ(s.text("panelAnswer.labelQuestion"), "What are chests?");
    EXPECT_EQ(s.text("panelAnswer.imageViewAnswer.labelName"), "Rewards.");
    s.h.tap(kFaq, closer);
    EXPECT_FALSE(s.answerShown());
  }

  s.h.tap(kFaq, "panelQuestion.btnCloseAll");
  EXPECT_FALSE(s.h.shown(kFaq));
}

TEST(FAQpanel, WithoutEntriesTheListIsEmpty) {
  Faq s("id\tquestion\tanster\n");
  EXPECT_EQ(s.h.widget(kFaq, "panelQuestion.listViewQusetion")->getCellNums(), 0);
  EXPECT_TRUE(s.h.shown(kFaq));
}

TEST(FAQpanel, AQuestionWhoseEntryHasGoneChangesNothing) {
  Faq s;
  s.h.tap(kFaq, s.question(0));
  ASSERT_TRUE(s.answerShown());
  s.h.tap(kFaq, "panelAnswer.btnClose");
  setTable(s.h, "faq", "id\tquestion\tanster\n1\tHow do I win?\tTake the towers.\n");
  // The list still has its three cells, but id 3 is gone from the table. The tap finds no entry,
  // so the popup stays closed and its label keeps the text of the first tap.
  s.h.tap(kFaq, s.question(2));
  EXPECT_FALSE(s.answerShown());
  EXPECT_EQ(s.text("panelAnswer.labelQuestion"), "How do I win?");
}

TEST(FAQpanel, TheOpenAnswerTakesTheScreensTouches) {
  Faq s;
  s.h.tap(kFaq, s.question(0));
  ASSERT_TRUE(s.answerShown());
  // The question list below the popup hears nothing while it is open.
  EXPECT_TRUE(s.h.host().tap(kFaq, s.question(2)).has_value());
  // Still the first question, so the tap on cell 2 did not get through.
  EXPECT_EQ(s.text("panelAnswer.labelQuestion"), "How do I win?");
  // The popup is 600 x 400 at the centre; a touch ending inside keeps it, one ending outside
  // closes it, wherever it began.
  s.touch(TouchEventType::began, {300, 200});
  s.touch(TouchEventType::ended, {700, 450});
  EXPECT_TRUE(s.answerShown());
  // Begins inside and is released outside: the end point decides.
  s.touch(TouchEventType::began, {480, 320});
  s.touch(TouchEventType::moved, {900, 320});
  s.touch(TouchEventType::ended, {900, 320});
  EXPECT_FALSE(s.answerShown());
  // Closed, the list takes its taps again.
  s.h.tap(kFaq, s.question(2));
  EXPECT_EQ(s.text("panelAnswer.labelQuestion"), "Who made this?");
}

TEST(FAQpanel, ReopeningStartsWithTheAnswerClosed) {
  Faq s;
  s.h.tap(kFaq, s.question(1));
  ASSERT_TRUE(s.answerShown());
  // Hidden with the answer still open, so the closed popup after show(true) comes from reopening
  // and not from a close button.
  FAQpanel_getModule().show(false);
  FAQpanel_getModule().show(true);
  EXPECT_FALSE(s.answerShown());
}
