/*
 * Pins down the shared helpers for text splitting, bit arrays, numbers, widget lookup and scaling,
 * and the layout of marked-up text into bitmap-font labels. The plain helpers are checked with
 * tables of input and expected result. Widget tests first define a layout, then create its panel,
 * and only then fetch widgets from it. The markup tests share a fixture that holds one hidden
 * template label; every layout call reads that template and writes numbered sibling labels, which
 * the fixture reads back for comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>

#include "src/Tools.h"
#include "support/Harness.h"

namespace {

using Strings = std::vector<std::string>;

TextPiece plain(std::string s) {
  return {.type = TextPiece::kPlain, .str = std::move(s)};
}
TextPiece run(std::string s) {
  return {.type = TextPiece::kEnclosed, .str = std::move(s)};
}

// The 1-based entries of a bit array that hold 1.
std::vector<int> setEntries(const BitArray& bits) {
  std::vector<int> entries;
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == 1) entries.push_back(static_cast<int>(i) + 1);
  }
  return entries;
}

}  // namespace

// Each character of the separator text separates on its own, so " ;" cuts at a space or at a
// semicolon. An empty separator text leaves the input whole.
TEST(Tools, SplitDropsEmptyRunsAndStepsWholeCharacters) {
  Harness h;
  struct Case {
    const char* text;
    const char* separators;
    Strings expected;
  };
  const Case cases[] = {
      {"a,b,,c", ",", {"a", "b", "c"}},
      {",a,", ",", {"a"}},
      {"a b;c", " ;", {"a", "b", "c"}},
      {"", ",", {}},
      {"abc", "", {"abc"}},
      {"甲、乙、、丙", "、", {"甲", "乙", "丙"}},
      // "ã" shares its first byte with "é": only whole characters separate.
      {"aéb", "ã", {"aéb"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tools_getModule().split(c.text, c.separators), c.expected) << c.text;
}

// Here the separator is one whole string, unlike in split(). Matching goes left to right without
// overlap: "aaa" cut at "aa" gives an empty piece and then "a".
TEST(Tools, Split2KeepsEmptyPieces) {
  Harness h;
  struct Case {
    const char* text;
    const char* separator;
    Strings expected;
  };
  const Case cases[] = {
      {"a,,b", ",", {"a", "", "b"}},
      {"", ",", {""}},
      {"abc", ",", {"abc"}},
      {",a,", ",", {"", "a", ""}},
      {"a--b--", "--", {"a", "b", ""}},
      {"aaa", "aa", {"", "a"}},
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tools_getModule().split2(c.text, c.separator), c.expected) << c.text;
}

TEST(Tools, ReplaceAndFindAllPositionsDoNotOverlap) {
  Harness h;
  const Tools& tools = Tools_getModule();
  // Positions are 1-based and the search resumes after the whole match, so "aaaa" has "aa" at 1
  // and 3 but not at 2.
  EXPECT_EQ(tools.getFindAllPos("aaaa", "aa"), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(tools.getFindAllPos("x{y}{", "{"), (std::vector<size_t>{2, 5}));
  EXPECT_TRUE(tools.getFindAllPos("abc", "").empty());
  EXPECT_EQ(tools.replaceStr("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(tools.replaceStr("a\\nb\\n", "\\n", "\n"), "a\nb\n");
  // Inserted text is not searched again; otherwise replacing "%" with "%%" would never come to an
  // end.
  EXPECT_EQ(tools.replaceStr("%s%d", "%", "%%"), "%%s%%d");
  EXPECT_EQ(tools.replaceStr("", "x", "y"), "");
}

TEST(Tools, SplitByTwoFindsRunsAndLeavesUnmatchedBracesInPlainText) {
  Harness h;
  struct Case {
    const char* text;
    std::vector<TextPiece> expected;
  };
  // An opening brace pairs with the first closing brace after it, with no nesting: "{a{b}c}" gives
  // the run "a{b" and then the plain text "c}". Empty plain text between runs makes no piece, but
  // an empty run does.
  const Case cases[] = {
      {"ab{x}cd", {plain("ab"), run("x"), plain("cd")}},
      {"{x}{y}", {run("x"), run("y")}},
      {"{}", {run("")}},
      {"a}b{c}", {plain("a}b"), run("c")}},
      {"{a{b}c}", {run("a{b"), plain("c}")}},
      {"a{b", {plain("a{b")}},
      {"}", {plain("}")}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tools_getModule().splitByTwo(c.text, "{", "}"), c.expected) << c.text;
}

TEST(Tools, BitArraysPutEachBitInItsEntryForBothOrders) {
  Harness h;
  const Tools& tools = Tools_getModule();
  struct Case {
    uint32_t n;
    std::vector<int> mostSignificantFirst;
    std::vector<int> leastSignificantFirst;
  };
  std::vector<int> all(32);
  for (int i = 0; i < 32; ++i) all[static_cast<size_t>(i)] = i + 1;
  // For 5, binary 101, bits 0 and 2 are set. Most significant first puts them in entries 32 and
  // 30, least significant first in entries 1 and 3.
  const Case cases[] = {
      {0, {}, {}},
      {1, {32}, {1}},
      {2, {31}, {2}},
      {5, {30, 32}, {1, 3}},
      {6, {30, 31}, {2, 3}},
      {0x80000000u, {1}, {32}},
      {0xFFFFFFFFu, all, all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setEntries(tools.d2b_32(c.n)), c.mostSignificantFirst) << c.n;
    EXPECT_EQ(setEntries(tools.rd2b_32(c.n)), c.leastSignificantFirst) << c.n;
  }
}

TEST(Tools, BitArraysRoundTripAndReadOnlyOnes) {
  Harness h;
  const Tools& tools = Tools_getModule();
  std::vector<uint32_t> values = {0, 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  // Unsigned arithmetic wraps at 32 bits, so this gives the same well-spread values on every run,
  // filling the list up to 200 after the hand-picked edges.
  for (uint32_t n = 12345; values.size() < 200; n = n * 2654435761u + 1) values.push_back(n);
  for (uint32_t n : values) {
    EXPECT_EQ(tools.b2d_32(tools.d2b_32(n)), n);
    EXPECT_EQ(tools.rb2d_32(tools.rd2b_32(n)), n);
  }
  BitArray bits{};
  bits[0] = 1;  // counts
  bits[1] = 2;  // any value but 1 counts as 0
  bits[31] = -1;
  // Only entry 1 counts here. It is worth 2^31 when the most significant bit comes first and 1
  // when the least significant does; the 2 and the -1 add nothing.
  EXPECT_EQ(tools.b2d_32(bits), 0x80000000u);
  EXPECT_EQ(tools.rb2d_32(bits), 1u);
}

TEST(Tools, SetTextNumShowsSignAndColour) {
  Harness h;
  struct Case {
    long long n;
    const char* text;
    Color colour;
  };
  // Zero is shown like a gain, with a plus sign and in green.
  const Case cases[] = {{0, "+0", {0, 255, 0}}, {12, "+12", {0, 255, 0}}, {-3, "-3", {255, 0, 0}}};
  h.defineLayout("P", {{"label", WidgetKind::Text}});
  PanelsManager::instance().createPanel("P", false);
  auto label = h.panel("P")->widget("label");
  for (const Case& c : cases) {
    Tools_getModule().setTextNum(WidgetRef(label), c.n);
    EXPECT_EQ(label->getText(), c.text);
    EXPECT_EQ(label->getColor(), c.colour);
  }
}

TEST(Tools, SeekNodeByNameWalksDirectChildren) {
  Harness h;
  h.defineLayout("P", {{"root.a.b.c", WidgetKind::Node}});
  PanelsManager::instance().createPanel("P", false);
  auto root = h.panel("P")->widget("root");
  auto c = root->child("a")->child("b")->child("c");
  const Tools& tools = Tools_getModule();
  const WidgetRef rootRef(root);

  EXPECT_TRUE(tools.seekNodeByName(rootRef, "a.b.c") == WidgetRef(c));
  // Empty steps in the path are skipped, so a doubled dot does no harm and an empty path answers
  // the starting node itself.
  EXPECT_TRUE(tools.seekNodeByName(rootRef, "a..b.c") == WidgetRef(c));
  EXPECT_TRUE(tools.seekNodeByName(rootRef, "") == rootRef);

  testing::internal::CaptureStdout();
  // A failed walk prints the whole path asked for, not just the step that was missing.
  // seekNodeByNameParentShow() answers the same way but prints nothing.
  EXPECT_FALSE(tools.seekNodeByName(rootRef, "a.x.c"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "can not find child in childName is a.x.c\n");

  testing::internal::CaptureStdout();
  EXPECT_FALSE(tools.seekNodeByNameParentShow(rootRef, "a.x"));
  EXPECT_TRUE(tools.seekNodeByNameParentShow(rootRef, "a.b") ==
              WidgetRef(root->child("a")->child("b")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The walk never makes the missing child.
  EXPECT_FALSE(root->child("a")->hasChild("x"));
}

TEST(Tools, BooleanAndNumberHelpers) {
  struct Case {
    bool a, b, orResult, andResult;
  };
  for (Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                 Case{false, true, true, false}, Case{true, true, true, true}}) {
    EXPECT_EQ(C_Or(c.a, c.b), c.orResult);
    EXPECT_EQ(C_And(c.a, c.b), c.andResult);
  }
  // With no arguments the results are the neutral values: false for "or", true for "and".
  EXPECT_FALSE(CP_Or());
  EXPECT_TRUE(CP_Or(false, false, true));
  EXPECT_FALSE(CP_Or(false, false, false));
  EXPECT_TRUE(CP_And());
  EXPECT_FALSE(CP_And(true, true, false));
  EXPECT_TRUE(CP_And(true, true, true));

  EXPECT_EQ(getIntPart(2.5), 2);
  // The fraction is cut off toward zero; rounding down would give -3.
  EXPECT_EQ(getIntPart(-2.5), -2);
  EXPECT_EQ(getIntPart(3), 3);
  EXPECT_EQ(getResNum(-7), -7);
  EXPECT_EQ(getResNumShow(1234567890123), "1234567890123");
  EXPECT_EQ(getResNumShow(-5), "-5");
}

TEST(Tools, ScaleToFitScreenCoversTheVisibleScreen) {
  Harness h;
  h.host().director().visibleSize = {960, 640};
  h.defineLayout("P", {{"bg480", WidgetKind::Sprite}, {"bg960", WidgetKind::Sprite},
                       {"bg1920", WidgetKind::Sprite}, {"bg0", WidgetKind::Sprite}});
  PanelsManager::instance().createPanel("P", false);
  struct Case {
    Size content;
    float scale;
  };
  // The larger of the two ratios wins, so the picture covers the screen in both directions. For
  // 480x480 they are 960/480 = 2 and 640/480 = 1.33, giving 2; for 960x320 they are 1 and 2,
  // giving 2 again. A content width of 0 cannot be divided by and leaves the scale at 1.
  for (Case c :
       {Case{{480, 480}, 2}, Case{{960, 320}, 2}, Case{{1920, 1280}, 0.5f}, Case{{0, 100}, 1}}) {
    // The widget is found through the content width, so a new case needs a matching "bg" name in
    // the layout above.
    auto node = h.panel("P")->widget("bg" + std::to_string(static_cast<int>(c.content.width)));
    node->setContentSize(c.content);
    Tools_getModule().scaleToFitScreen(WidgetRef(node));
    EXPECT_FLOAT_EQ(node->getScaleX(), c.scale) << c.content.width;
    EXPECT_FLOAT_EQ(node->getScaleY(), c.scale) << c.content.width;
  }
  Tools_getModule().scaleToFitScreen(WidgetRef{});  // an absent node is left alone
}

// The marked-up layout over a bitmap-font template "box.tmpl" at (100, 200) with the anchor in
// its middle. Headless glyphs are 10 wide and 20 high.
class ToolsMarkupLayout : public testing::Test {
 protected:
  // A copy of what one label shows, so results stay comparable after the next layout call changes
  // or removes the labels.
  struct Shown {
    std::string text;
    Color colour;
    float scale, x, y;
    bool visible;
  };

  void SetUp() override {
    h.defineLayout("P", {{"box.tmpl", WidgetKind::TextBMFont}});
    PanelsManager::instance().createPanel("P", false);
    box = h.panel("P")->widget("box");
    tmpl = box->child("tmpl");
    tmpl->setText("X");
    // Hidden on purpose: the labels made from the template must turn out visible all the same.
    tmpl->setVisible(false);
    tmpl->setPosition(100, 200);
    tmpl->setColor({10, 20, 30});
  }

  void layOut(std::string_view text) { Tools_getModule().createBMFString(text, WidgetRef(tmpl)); }

  std::vector<Shown> shown() const {
    std::vector<Shown> labels;
    // Labels are numbered from 1 without gaps, and reading stops at the first missing number.
    for (int n = 1; box->hasChild("LabelBMF_" + std::to_string(n)); ++n) {
      auto l = box->child("LabelBMF_" + std::to_string(n));
      labels.push_back(
          {l->getText(), l->getColor(), l->getScaleX(), l->x(), l->y(), l->isVisible()});
    }
    return labels;
  }

  Strings texts() const {
    Strings t;
    for (const Shown& s : shown()) t.push_back(s.text);
    return t;
  }

  Harness h;
  std::shared_ptr<HeadlessWidget> box, tmpl;
};

TEST_F(ToolsMarkupLayout, RunsTakeTheirColourAndScaleOverTheTemplate) {
  tmpl->setScale(1.5f);
  // Six pieces: two plain ones and four runs. The last run carries a colour above 255 and a scale
  // that is not a number, to show that its text is still laid out.
  layOut("a{r:255}b{str:Hi,g:128,b:7}{str:Big,scale:2}{str:x,r:999,scale:big}");
  const auto labels = shown();
  ASSERT_EQ(labels.size(), 6u);
  // Plain text: the template's colour and scale.
  EXPECT_EQ(labels[0].text, "a");
  EXPECT_EQ(labels[0].colour, (Color{10, 20, 30}));
  EXPECT_FLOAT_EQ(labels[0].scale, 1.5f);
  // A run without `str` shows its whole content, here in the run's red.
  EXPECT_EQ(labels[1].text, "r:255");
  EXPECT_EQ(labels[1].colour, (Color{255, 20, 30}));
  EXPECT_EQ(labels[2].text, "b");
  EXPECT_EQ(labels[3].text, "Hi");
  EXPECT_EQ(labels[3].colour, (Color{10, 128, 7}));
  EXPECT_FLOAT_EQ(labels[3].scale, 1.5f);
  // `scale` multiplies the template's scale; the colour stays the template's.
  EXPECT_EQ(labels[4].text, "Big");
  EXPECT_FLOAT_EQ(labels[4].scale, 3);
  EXPECT_EQ(labels[4].colour, (Color{10, 20, 30}));
  // Values that are not numbers (or no colour) leave their attribute to the template.
  EXPECT_EQ(labels[5].text, "x");
  EXPECT_EQ(labels[5].colour, (Color{10, 20, 30}));
  EXPECT_FLOAT_EQ(labels[5].scale, 1.5f);
  EXPECT_TRUE(h.logged("marked-up text: r value \"999\" is not usable; ignored"));
  EXPECT_TRUE(h.logged("marked-up text: scale value \"big\" is not usable; ignored"));
  for (const Shown& s : labels) EXPECT_TRUE(s.visible);
  // The template itself is not touched.
  EXPECT_EQ(tmpl->getText(), "X");
  EXPECT_FALSE(tmpl->isVisible());
}

TEST_F(ToolsMarkupLayout, LinePlacedAsTheTemplateAnchorWouldPlaceOneLabel) {
  struct Case {
    Point anchor;
    float x1, x2, y;
  };
  // Widths 20 and 30, line width 50.
  for (Case c : {Case{{0.5f, 0.5f}, 85, 110, 200}, Case{{0, 0}, 100, 120, 200},
                 Case{{1, 1}, 70, 100, 200}}) {
    tmpl->setAnchorPoint(c.anchor);
    layOut("ab{str:cde}");
    const auto labels = shown();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0].x, c.x1);
    EXPECT_FLOAT_EQ(labels[1].x, c.x2);
    EXPECT_FLOAT_EQ(labels[0].y, c.y);
    EXPECT_FLOAT_EQ(labels[1].y, c.y);
  }
}

TEST_F(ToolsMarkupLayout, BackslashNBreaksLinesInTextAndRuns) {
  tmpl->setScale(2);  // line height 20 * 2 + 2
  // The marker is the two characters backslash and n, not a newline. "two" and the run's "a" share
  // the middle line, so four labels stand on three lines, 42 apart.
  layOut("one\\ntwo{str:a\\nb,r:1}");
  const auto labels = shown();
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(texts(), (Strings{"one", "two", "a", "b"}));
  // Two breaks: a block of 84 centred on the template's y.
  EXPECT_FLOAT_EQ(labels[0].y, 242);
  EXPECT_FLOAT_EQ(labels[1].y, 200);
  EXPECT_FLOAT_EQ(labels[2].y, 200);
  EXPECT_FLOAT_EQ(labels[3].y, 158);
  EXPECT_EQ(labels[2].colour.r, 1);
  EXPECT_EQ(labels[3].colour.r, 1);
  // A real newline character is text, not a break.
  layOut("a\nb");
  EXPECT_EQ(texts(), (Strings{"a\nb"}));
}

TEST_F(ToolsMarkupLayout, WrapsAtTheTemplateWidthOneCharacterAtATime) {
  struct Case {
    const char* text;
    float maxLineWidth;
    Strings lines;
  };
  // Glyphs are 10 wide, so a width of 50 holds five. A piece starts where the one before it ended:
  // after "abcd" only "e" still fits. When not even the first character fits, an empty label stays
  // on the old line and the text moves to the next.
  const Case cases[] = {
      // No maximum width: lines break only at markers.
      {"abcdefghijkl", 0, {"abcdefghijkl"}},
      {"abcdefgh", 50, {"abcde", "fgh"}},
      // Wider than the whole width: broken over several lines.
      {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      // The second piece continues the line, then wraps.
      {"abcd{str:efg}", 50, {"abcd", "e", "fg"}},
      // Overflowing on its first character: the piece begins on the next line.
      {"abcde{str:fg}", 50, {"abcde", "", "fg"}},
      // Multi-byte characters are measured and cut whole (full-width ones are two glyphs).
      {"甲乙丙丁戊己", 60, {"甲乙丙", "丁戊己"}},
      {"甲乙丙", 50, {"甲乙", "丙"}},
      {"é€😀aé€😀", 35, {"é€", "😀a", "é€", "😀"}},
      // A character wider than the whole line stays at its line's start.
      {"abc", 5, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    tmpl->setMaxLineWidth(c.maxLineWidth);
    layOut(c.text);
    EXPECT_EQ(texts(), c.lines) << c.text;
  }
}

TEST_F(ToolsMarkupLayout, WrappedLinesStackAndKeepTheirAttributes) {
  tmpl->setMaxLineWidth(30);
  layOut("{str:abcdef,r:200,scale:1}");
  const auto labels = shown();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "abc");
  EXPECT_EQ(labels[1].text, "def");
  EXPECT_EQ(labels[1].colour, (Color{200, 20, 30}));
  // At scale 1 a line is 20 + 2 = 22 high. One break makes a block of 22 centred on 200, so the
  // lines lie at 211 and 189.
  EXPECT_FLOAT_EQ(labels[0].y, 211);
  EXPECT_FLOAT_EQ(labels[1].y, 189);
  EXPECT_FLOAT_EQ(labels[0].x, 100);
}

TEST_F(ToolsMarkupLayout, FewerPiecesRemoveTheSurplusLabels) {
  layOut("a\\nb\\nc");
  EXPECT_EQ(texts(), (Strings{"a", "b", "c"}));
  // Holding the pointer lets the later comparison prove identity; it also keeps the old widget
  // alive, so a rebuilt label could not reappear at the same address.
  std::shared_ptr<HeadlessWidget> first = box->child("LabelBMF_1");
  layOut("x{str:y}");
  EXPECT_EQ(texts(), (Strings{"x", "y"}));
  EXPECT_FALSE(box->hasChild("LabelBMF_3"));
  // The first label is reused, not rebuilt.
  EXPECT_EQ(box->child("LabelBMF_1"), first);
  layOut("a}b");
  EXPECT_EQ(texts(), (Strings{"a}b"}));
  EXPECT_FALSE(box->hasChild("LabelBMF_2"));
}

TEST_F(ToolsMarkupLayout, DeletedTemplateIsHarmless) {
  const WidgetRef ref(tmpl);
  // The fixture's own pointers have to go as well, since they would keep the widgets alive after
  // the panels are deleted. The reference is taken before that, while the template still exists.
  tmpl.reset();
  box.reset();
  PanelsManager::instance().deleteAllPanels();
  Tools_getModule().createBMFString("a{r:1}b", ref);
}

TEST_F(ToolsMarkupLayout, MalformedMarkupAndBrokenUtf8LayOutWithoutHarm) {
  // Fragments of markup, numbers out of range and cut or stray UTF-8 bytes, in random order.
  const std::vector<std::string> fragments = {"{",    "}",  ",",      ":",    "\\", "n",    "\\n",
                                              "str:", "r:", "scale:", "255",  "-1", "1e40", "nan",
                                              "a",    "é",  "\xE4",   "\x80", "甲"};
  std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1), length(0, 40), width(0, 8);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (size_t n = length(h.host().random()); n > 0; --n)
      text += fragments[pick(h.host().random())];
    // Widths run from 0 to 80 in steps of 10, where 0 switches wrapping off and so covers both
    // ways of laying out.
    tmpl->setMaxLineWidth(static_cast<float>(width(h.host().random()) * 10));
    layOut(text);
    const auto labels = shown();
    // Numbering stays dense: nothing after the last label.
    EXPECT_FALSE(box->hasChild("LabelBMF_" + std::to_string(labels.size() + 1))) << text;
    for (const Shown& s : labels) {
      EXPECT_TRUE(s.visible);
      // "nan" and "1e40", which is beyond the range of a float, can land behind "scale:"; neither
      // may reach a label's scale or position.
      EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.scale)) << text;
    }
  }
}
