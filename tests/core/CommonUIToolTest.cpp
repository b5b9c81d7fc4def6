/*
 * Checks the shared UI helpers: counters that roll a label towards a number, the countdown text,
 * guild emblems, arena badges, chest pictures, names and colours, guild sums and the switch for
 * building names. The counter tests use the Counters fixture, which advances the scheduler one
 * tick at a time and reads the label after each. A counter is kept per JumpNumberType inside the
 * module, so its shown value and callback last from one registration to the next, until the label
 * is deleted or the module discarded. The other tests need no more than a bare Harness with the
 * tables, texts or layouts they use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "support/Harness.h"

namespace {

// One frame of this length runs one step of the counters, which lets the tests count steps
// exactly.
constexpr float kTick = CommonUITool::kTickInterval;

// A top bar with one label per amount, and the counter tick driven a tick at a time.
struct Counters {
  // The layout has to be defined before createPanel, which builds the panel from it.
  Counters() {
    h.defineLayout("TopBar", {{"goldText", WidgetKind::TextBMFont},
                              {"woodText", WidgetKind::TextBMFont},
                              {"gold", WidgetKind::TextBMFont},
                              {"dust", WidgetKind::TextBMFont}});
    h.host().panels().createPanel("TopBar", false, false);
    panel = h.panel("TopBar");
  }
  // Fetched at each call, because some tests discard the module midway and a kept reference would
  // then be to the old one.
  CommonUITool& tool() { return CommonUITool_getModule(); }
  // Goes through panel, so panel must be set. The test that deletes the top bar resets it and
  // fetches the new one before it asks for a label again.
  std::shared_ptr<HeadlessWidget> label(const std::string& name = "goldText") {
    return panel->widget(name);
  }
  WidgetRef labelRef(const std::string& name = "goldText") { return WidgetRef(label(name)); }
  // The texts the label shows over `ticks` ticks.
  std::vector<std::string> roll(int ticks, const std::string& name = "goldText") {
    // Each text is read after its frame, so the first entry is what the first tick shows and not
    // the text before it.
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) {
      h.frame(kTick);
      shown.push_back(label(name)->getText());
    }
    return shown;
  }
  // The callback keeps a reference to the caller's variable, which therefore has to live as long
  // as the counter can still call it.
  std::function<void()> counting(int& calls) {
    return [&calls] { ++calls; };
  }

  // Declared before panel, so the panel pointer is released first when the fixture goes.
  Harness h;
  std::shared_ptr<HeadlessPanel> panel;
};

// The texts from one number towards another, in either direction. The end is included if the step
// meets it, otherwise the list stops short of it: 110 to 2010 by 100 gives twenty entries. The
// step must be above 0 or the loop would not end.
std::vector<std::string> numbers(long long from, long long to, long long step) {
  std::vector<std::string> shown;
  if (from <= to) {
    for (long long n = from; n <= to; n += step) shown.push_back(std::to_string(n));
  } else {
    for (long long n = from; n >= to; n -= step) shown.push_back(std::to_string(n));
  }
  return shown;
}

}  // namespace

// The step is 1000 / 20 = 50, so tick 1 shows 50 and tick 20 shows 1000. The check inside the
// callback fixes the order: label first, then callback.
TEST(CommonUITool, NewCounterRollsFromZeroInTwentyTicksAndCallsBackOnceOnTheLast) {
  Counters t;
  int calls = 0;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 1000, t.labelRef(), [&] {
    ++calls;
    EXPECT_EQ(t.label()->getText(), "1000");  // the label already shows the target
  });
  EXPECT_EQ(t.label()->getText(), "");  // the ticks roll it, not the registration
  std::vector<std::string> shown;
  for (int tick = 1; tick <= 20; ++tick) {
    shown.push_back(t.roll(1).back());
    EXPECT_EQ(calls, tick == 20 ? 1 : 0) << "tick " << tick;
  }
  EXPECT_EQ(shown, numbers(50, 1000, 50));
  // More ticks after the target: a finished counter must neither move on nor call back again.
  t.roll(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.label()->getText(), "1000");
}

// The step is a twentieth of the distance, rounded down but at least 1. From 10 to 25 that is 15 /
// 20 = 0, so it goes by 1 and takes 15 ticks; from 1000 to 0 it is 50. The last step is cut so
// that the label stops on the target.
TEST(CommonUITool, RetargetingGoesOnFromTheShownValueWithItsOwnStep) {
  struct Case {
    const char* name;
    long long shown, target;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"small rise steps by one", 10, 25, numbers(11, 25, 1)},
      {"small fall never passes the target", 100, 95, numbers(99, 95, 1)},
      // floor(2010 / 20) = 100: twenty steps and a last short one
      {"large rise", 10, 2020,
       [] {
         auto v = numbers(110, 2010, 100);
         v.push_back("2020");
         return v;
       }()},
      {"large fall", 1000, 0, numbers(950, 0, 50)},
  };
  for (const Case& c : cases) {
    Counters t;
    // Reach the shown value first, as the top bar does at login.
    t.tool().registerJumpInfo(JumpNumberType::MenuWood, c.shown, t.labelRef("woodText"));
    // Enough for every start value: a distance under 20 takes a tick for each unit, and 100 and
    // 1000 take twenty ticks.
    t.roll(40, "woodText");
    ASSERT_EQ(t.label("woodText")->getText(), std::to_string(c.shown)) << c.name;
    t.tool().registerJumpInfo(JumpNumberType::MenuWood, c.target, t.labelRef("woodText"));
    EXPECT_EQ(t.roll(static_cast<int>(c.expected.size()), "woodText"), c.expected) << c.name;
    EXPECT_EQ(t.roll(3, "woodText"), std::vector<std::string>(3, std::to_string(c.target)))
        << c.name;
  }
}

TEST(CommonUITool, RetargetDuringARollTakesANewStepFromTheValueShown) {
  Counters t;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 1000, t.labelRef());
  // Four ticks of 50 bring the label to 200, partway to 1000.
  t.roll(4);
  ASSERT_EQ(t.label()->getText(), "200");
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 160, t.labelRef());  // floor(40/20) = 2
  // The distance counts from the 200 on the label, not from 0 or the old target, and the roll
  // turns round: twenty steps of 2 down to 160.
  EXPECT_EQ(t.roll(20), numbers(198, 160, 2));
}

TEST(CommonUITool, TheShownValueAgainCallsBackAtOnceAndKeepsTheFirstCallback) {
  Counters t;
  int first = 0, second = 0;
  // A new counter starts at 0, so the target 0 is already reached. The callback comes from the
  // registration itself, without a tick.
  t.tool().registerJumpInfo(JumpNumberType::MenuDiamond, 0, t.labelRef(), t.counting(first));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(t.label()->getText(), "0");
  // The second callback is passed over, as this kind already has one. A caller that needs its own
  // must not count on registering over an existing counter.
  t.tool().registerJumpInfo(JumpNumberType::MenuDiamond, 3, t.labelRef(), t.counting(second));
  t.roll(3);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  t.label()->setText("changed elsewhere");
  // The target is the value the counter already has, but the label is written all the same, which
  // repairs a text set by other code.
  t.tool().registerJumpInfo(JumpNumberType::MenuDiamond, 3, t.labelRef());
  EXPECT_EQ(t.label()->getText(), "3");
  EXPECT_EQ(first, 3);
}

TEST(CommonUITool, KindsRollIndependently) {
  Counters t;
  // 100 goes by 5 a tick and stands at 25 after five ticks, while the 5 below goes by 1 and has
  // just arrived.
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 100, t.labelRef("gold"));
  t.tool().registerJumpInfo(JumpNumberType::MenuDust, 5, t.labelRef("dust"));
  t.roll(5);
  EXPECT_EQ(t.label("gold")->getText(), "25");
  EXPECT_EQ(t.label("dust")->getText(), "5");
}

TEST(CommonUITool, ACallbackThatRegistersAgainRollsOn) {
  Counters t;
  int calls = 0;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 2, t.labelRef(), [&] {
    // The callback stays with the counter and runs a second time at 4. Without this condition it
    // would register again from there as well.
    if (++calls == 1) {
      CommonUITool_getModule().registerJumpInfo(JumpNumberType::MenuGold, 4, t.labelRef());
    }
  });
  // The registration is made in the middle of a tick, yet the roll goes on from 2 at the next one
  // without a pause.
  EXPECT_EQ(t.roll(5), (std::vector<std::string>{"1", "2", "3", "4", "4"}));
  EXPECT_EQ(calls, 2);
}

TEST(CommonUITool, ACounterWhoseLabelWasDeletedIsDroppedNotTouched) {
  Counters t;
  int calls = 0, later = 0;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 100, t.labelRef(), t.counting(calls));
  t.roll(2);
  // The fixture's pointer and the host's panel list both keep the label alive, so both have to let
  // go before it is really deleted.
  t.panel.reset();
  t.h.host().panels().deleteAllPanels();
  // The counter stood at 10 of 100 with 18 ticks to go, so within 30 it would have called back if
  // it were still there.
  for (int i = 0; i < 30; ++i) t.h.frame(kTick);
  EXPECT_EQ(calls, 0);
  // A new top bar starts a new counter, from 0 and with its own callback.
  t.h.host().panels().createPanel("TopBar", false, false);
  t.panel = t.h.panel("TopBar");
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 40, t.labelRef(), t.counting(later));
  // 40 / 20 = 2, counted from 0: nothing of the old counter's 10 or its step of 5 is left.
  EXPECT_EQ(t.roll(1), std::vector<std::string>{"2"});
  t.roll(19);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(calls, 0);
}

TEST(CommonUITool, TheTickStartsOnFirstAccessAndTheGlobalRunsOneTick) {
  Counters t;
  ModuleTable::instance().load("src/CommonUITool");
  // Loading alone schedules nothing; the tick starts when the module is first fetched, as the
  // count of 1 below shows.
  EXPECT_EQ(t.h.host().scheduler().activeCount(), 0);
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 20, t.labelRef());
  EXPECT_EQ(t.h.host().scheduler().activeCount(), 1);
  // Each call runs one step without any frame: 20 / 20 = 1, so two calls leave the label at 2.
  globals().call<void()>("CommonUI_UpdateNumber");
  globals().call<void()>("CommonUI_UpdateNumber");
  EXPECT_EQ(t.label()->getText(), "2");
}

TEST(CommonUITool, ASecondLoginKeepsOneTickAndStartsWithNoCounters) {
  Counters t;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 1000, t.labelRef());
  t.roll(5);
  // The loading screen's first access loads the module afresh.
  ModuleTable::instance().discard("src/CommonUITool");
  ModuleTable::instance().load("src/CommonUITool");
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 1000, t.labelRef());
  // The first module's tick must be gone, otherwise the label would be stepped twice a frame. The
  // old counter had reached 250, and the 50 that comes first below shows that it went too.
  EXPECT_EQ(t.h.host().scheduler().activeCount(), 1);
  // From 0 again, at one step a tick.
  EXPECT_EQ(t.roll(10), numbers(50, 500, 50));
}

TEST(CommonUITool, ADiscardedModuleStopsTickingBeforeItIsLoadedAgain) {
  Counters t;
  t.tool().registerJumpInfo(JumpNumberType::MenuGold, 1000, t.labelRef());
  t.roll(1);
  ModuleTable::instance().discard("src/CommonUITool");
  t.roll(3);
  // The single tick before the discard left 50, and three more frames do not change it.
  EXPECT_EQ(t.label()->getText(), "50");
  EXPECT_EQ(t.h.host().scheduler().activeCount(), 0);
}

TEST(CommonUITool, RemainingTimeShowsWholeHoursMinutesAndSeconds) {
  Harness h;
  struct Case {
    long long seconds;
    const char* shown;
  };
  // Hours are not turned into days and may grow beyond two digits: 3 * 86400 + 7 seconds are
  // 72:00:07 and 360000 are 100:00:00. A time already past shows as zero rather than with a minus
  // sign.
  for (const Case& c :
       {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{60, "00:01:00"}, Case{3661, "01:01:01"},
        Case{86399, "23:59:59"}, Case{86400, "24:00:00"}, Case{90000, "25:00:00"},
        Case{3 * 86400 + 7, "72:00:07"}, Case{360000, "100:00:00"}, Case{-5, "00:00:00"}}) {
    EXPECT_EQ(CommonUITool_getModule().getSubTimeShow(c.seconds), c.shown) << c.seconds;
  }
}

TEST(CommonUITool, EmblemChoicesCoverEveryCombinationOnce) {
  Harness h;
  CommonUITool& tool = CommonUITool_getModule();
  struct Case {
    int index;
    uint32_t id;
  };
  // The index counts in threes, and each digit plus 1 becomes two places of the id. Index 8 is 0 *
  // 9 + 2 * 3 + 2, which gives 1, 03, 03; index 9 carries into the first place and gives 20101.
  for (const Case& c : {Case{0, 10101}, Case{1, 10102}, Case{2, 10103}, Case{3, 10201},
                        Case{8, 10303}, Case{9, 20101}, Case{26, 30303}}) {
    EXPECT_EQ(tool.getGuildIdByIdx(c.index), c.id) << c.index;
  }
  std::set<uint32_t> ids;
  for (int index = 0; index < 27; ++index) {
    const uint32_t id = tool.getGuildIdByIdx(index);
    // Splits the id into its three layers, each of which must name one of three pictures.
    for (uint32_t layer : {id / 10000, id % 10000 / 100, id % 100}) {
      EXPECT_GE(layer, 1u);
      EXPECT_LE(layer, 3u);
    }
    ids.insert(id);
  }
  // A set drops duplicates, so 27 ids from 27 indexes means that no combination comes twice.
  EXPECT_EQ(ids.size(), 27u);
}

TEST(CommonUITool, EmblemFilesByLayer) {
  Harness h;
  struct Case {
    uint32_t id;
    GuildIconRes files;
  };
  const std::string folder = "res/ui/new_ui/icon/";
  // Read from the left, the id holds top, centre and bottom, while the files are listed the other
  // way round: 20301 is bottom 1, centre 3, top 2.
  for (const Case& c : {Case{20301,
                             {folder + "guild_icon_but_1.png", folder + "guild_icon_center_3.png",
                              folder + "guild_icon_top_2.png"}},
                        Case{10101,
                             {folder + "guild_icon_but_1.png", folder + "guild_icon_center_1.png",
                              folder + "guild_icon_top_1.png"}},
                        Case{30203,
                             {folder + "guild_icon_but_3.png", folder + "guild_icon_center_2.png",
                              folder + "guild_icon_top_3.png"}}}) {
    EXPECT_EQ(CommonUITool_getModule().getIconResByGuildIconId(c.id), c.files) << c.id;
  }
}

TEST(CommonUITool, EmblemOnAWidgetAndTheLayersItHas) {
  Harness h;
  h.defineLayout("Guild", {{"emblemButton", WidgetKind::Button},
                           {"emblemButton.iconCenter", WidgetKind::Sprite},
                           {"emblemButton.iconTop", WidgetKind::Sprite},
                           {"emblemImage", WidgetKind::ImageView},
                           {"emblemImage.iconTop", WidgetKind::Sprite}});
  h.host().panels().createPanel("Guild", false, false);
  auto panel = h.panel("Guild");
  const std::string folder = "res/ui/new_ui/icon/";

  auto button = panel->widget("emblemButton");
  CommonUITool_getModule().refreshGuildIconByGuildIconId(WidgetRef(button), 20301);
  // On a button the bottom layer becomes the normal-state picture and the plain texture stays
  // empty; the image view further down takes it as its texture.
  EXPECT_EQ(button->normalTexture(), folder + "guild_icon_but_1.png");
  EXPECT_EQ(button->getTexture(), "");
  EXPECT_EQ(button->child("iconCenter")->getTexture(), folder + "guild_icon_center_3.png");
  EXPECT_EQ(button->child("iconTop")->getTexture(), folder + "guild_icon_top_2.png");

  // An emblem without a centre layer gets none made for it.
  auto image = panel->widget("emblemImage");
  CommonUITool_getModule().refreshGuildIconByGuildIconId(WidgetRef(image), 10203);
  EXPECT_EQ(image->getTexture(), folder + "guild_icon_but_3.png");
  EXPECT_EQ(image->child("iconTop")->getTexture(), folder + "guild_icon_top_1.png");
  EXPECT_FALSE(image->hasChild("iconCenter"));
}

TEST(CommonUITool, ArenaBadgeOnTheWidgetOrANewSprite) {
  Harness h;
  h.defineLayout("Arena", {{"badge", WidgetKind::ImageView}});
  h.host().panels().createPanel("Arena", false, false);
  auto badge = h.panel("Arena")->widget("badge");
  CommonUITool& tool = CommonUITool_getModule();
  // A widget that is passed in gets the picture and is returned itself.
  EXPECT_TRUE(tool.refreshArenaIconByArenaLv(WidgetRef(badge), 4) == WidgetRef(badge));
  EXPECT_EQ(badge->getTexture(), "res/ui/new_ui/icon/arena/arena_4.png");
  // With an empty reference there is nothing to draw on, so a new sprite is made and returned to
  // the caller.
  WidgetRef made = tool.refreshArenaIconByArenaLv({}, 2);
  ASSERT_TRUE(made.alive());
  EXPECT_EQ(made->getKind(), WidgetKind::Sprite);
  EXPECT_EQ(made->getTexture(), "res/ui/new_ui/icon/arena/arena_2.png");
}

TEST(CommonUITool, ChestOverlayIsAddedOnceWhenOpenAndRemovedWhenClosed) {
  Harness h;
  h.defineLayout("Chest", {{"chestIcon", WidgetKind::ImageView}});
  h.host().panels().createPanel("Chest", false, false);
  auto icon = h.panel("Chest")->widget("chestIcon");
  icon->setContentSize({80, 60});
  CommonUITool& tool = CommonUITool_getModule();

  tool.refreshTreasureIconByType(3, WidgetRef(icon), true);
  // Called twice on purpose: the overlay is found by its tag, and the second call must not add
  // another.
  tool.refreshTreasureIconByType(3, WidgetRef(icon), true);
  EXPECT_EQ(icon->getSpriteFrame(), "icon_box_3_1.png");
  ASSERT_EQ(icon->childCount(), 1u);
  WidgetRef lid = icon->getChildByTag(CommonUITool::kOpenOverlayTag);
  ASSERT_TRUE(lid.alive());
  EXPECT_EQ(lid->getSpriteFrame(), "icon_box_3_2.png");
  // Half of the 80 by 60 set above, so the overlay sits in the middle of the chest.
  EXPECT_EQ(lid->getPositionX(), 40);
  EXPECT_EQ(lid->getPositionY(), 30);

  tool.refreshTreasureIconByType(3, WidgetRef(icon), false);
  // A closed chest has a picture of its own, without a suffix, and the overlay must go or it would
  // still look open.
  EXPECT_EQ(icon->getSpriteFrame(), "icon_box_3.png");
  EXPECT_FALSE(icon->getChildByTag(CommonUITool::kOpenOverlayTag).alive());
  EXPECT_EQ(icon->childCount(), 0u);

  WidgetRef made = tool.refreshTreasureIconByType(5, {}, false);
  ASSERT_TRUE(made.alive());
  EXPECT_EQ(made->getSpriteFrame(), "icon_box_5.png");
}

TEST(CommonUITool, GuildPostAndJoinRuleTexts) {
  Harness h;
  // Each text spells out its own id, so the expected strings say which id was looked up.
  for (int id : {55001, 55002, 55003, 55011, 55012, 55013, 55014}) {
    h.host().texts().texts[id] = "t" + std::to_string(id);
  }
  CommonUITool& tool = CommonUITool_getModule();
  struct Case {
    int value;
    const char* text;
  };
  // A post that is not known, here 99, reads like having none.
  for (const Case& c : {Case{E_GUILD_POST_NONE, "t55011"}, Case{E_GUILD_POST_ELITE, "t55012"},
                        Case{E_GUILD_POST_VICECHAIRMAN, "t55013"},
                        Case{E_GUILD_POST_CAPTAIN, "t55014"}, Case{99, "t55011"}}) {
    EXPECT_EQ(tool.getGuildPostResume(c.value), c.text) << c.value;
  }
  for (const Case& c :
       {Case{GuildJoinType::AllowAnyPerson, "t55001"}, Case{GuildJoinType::NeedVerify, "t55002"},
        Case{GuildJoinType::CanNotjoin, "t55003"}, Case{7, "t55001"}}) {
    EXPECT_EQ(tool.getGuildJoinTypeResume(c.value), c.text) << c.value;
  }
}

TEST(CommonUITool, QualityNamesFormattedAndPrefixed) {
  Harness h;
  auto& texts = h.host().texts().texts;
  for (int id : {55036, 55037, 55038, 55039}) texts[id] = "q" + std::to_string(id);
  texts[55045] = "[%s]";
  texts[51200] = "Quality: ";
  // Soldier 8 has quality 3, the purple one, so a lookup by card has to end at text 55038.
  h.host().staticData().tables["soldier"].push_back(
      std::make_shared<FieldRecord>(FieldRecord{{"id", "8"}, {"Quality", "3"}}));
  CommonUITool& tool = CommonUITool_getModule();
  struct Case {
    int quality;
    bool formatted, prefixed;
    const char* text;
  };
  // The format is put round the name first and the prefix set before the result, so the brackets
  // do not enclose the prefix. Quality 0 falls back to white.
  for (const Case& c : {Case{E_CardQuality_White, false, false, "q55036"},
                        Case{E_CardQuality_Blue, false, false, "q55037"},
                        Case{E_CardQuality_Purple, true, false, "[q55038]"},
                        Case{E_CardQuality_Orange, true, true, "Quality: [q55039]"},
                        Case{E_CardQuality_Blue, false, true, "Quality: q55037"},
                        Case{0, false, false, "q55036"}}) {
    EXPECT_EQ(tool.getCardQualityResumeByQuality(c.quality, c.formatted, c.prefixed), c.text)
        << c.quality << c.formatted << c.prefixed;
  }
  EXPECT_EQ(tool.getCardQualityResume(E_CardType_Soldier, 8, true), "[q55038]");
  // There is no soldier 99, and a card without a record is named as white too.
  EXPECT_EQ(tool.getCardQualityResume(E_CardType_Soldier, 99), "q55036");
}

TEST(CommonUITool, QualityColours) {
  Harness h;
  struct Case {
    int quality;
    Color colour;
  };
  // Quality 0 matches none of the four and gets white, like the common one.
  for (const Case& c :
       {Case{eCardQuality_Common, GameColor::White}, Case{eCardQuality_Rare, GameColor::Blue},
        Case{eCardQuality_Epic, GameColor::Purple}, Case{eCardQuality_Legend, GameColor::Orange},
        Case{0, GameColor::White}}) {
    EXPECT_EQ(CommonUITool_getModule().getColorByQuality(c.quality), c.colour) << c.quality;
  }
}

TEST(CommonUITool, GuildSumsCountOnlyCachedMembers) {
  Harness h;
  CommonUITool& tool = CommonUITool_getModule();
  // An unknown guild gives no value at all, which callers can tell from the zeros of a guild whose
  // members are not cached yet.
  EXPECT_FALSE(tool.getGuildMedalAndGivingByGuildId(5).has_value());

  Msg_Guild_DB guild{.ID = 5, .Member_Len = 3, .Member_UserID = {11, 12, 13}};
  GuildDBs_getModule().saveGuildDB(guild);
  EXPECT_EQ(tool.getGuildMedalAndGivingByGuildId(5), (GuildMedalAndGiving{0, 0}));
  PlayerBaseDBs_getModule().savePlayerBaseDB({.UserID = 11, .Medal = 300, .GuildWeekGiving = 4});
  PlayerBaseDBs_getModule().savePlayerBaseDB({.UserID = 13, .Medal = 150, .GuildWeekGiving = 6});
  // User 99 is cached but not a member, so his 1000 medals stay out. Member 12 is not cached and
  // adds nothing, which leaves 300 + 150 medals and 4 + 6 given.
  PlayerBaseDBs_getModule().savePlayerBaseDB({.UserID = 99, .Medal = 1000, .GuildWeekGiving = 9});
  EXPECT_EQ(tool.getGuildMedalAndGivingByGuildId(5), (GuildMedalAndGiving{450, 10}));

  // A count above the list it came with reads only the list.
  guild.Member_Len = 40;
  GuildDBs_getModule().saveGuildDB(guild);
  EXPECT_EQ(tool.getGuildMedalAndGivingByGuildId(5), (GuildMedalAndGiving{450, 10}));
}

TEST(CommonUITool, ArenaLevelOfMedals) {
  Harness h;
  auto& arenas = h.host().staticData().tables["arena"];
  // Lowest and highest medals of levels 1 to 3, without gaps between them.
  const int bounds[][2] = {{0, 399}, {400, 999}, {1000, 1999}};
  for (int level = 1; level <= 3; ++level) {
    arenas.push_back(std::make_shared<FieldRecord>(
        FieldRecord{{"id", std::to_string(level)},
                    {"downGrade", std::to_string(bounds[level - 1][0])},
                    {"upGrade", std::to_string(bounds[level - 1][1])}}));
  }
  struct Case {
    long long medals, bound;
    int level;
  };
  // The second number shuts out each arena whose upper end lies above it. With a bound of 1500
  // level 3 is out, as it ends at 1999, so 1500 medals give level 2; with 300 even level 1 is out
  // and the result is 0. Medals above the last arena, here 2500, stay at the highest level.
  for (const Case& c : {Case{100, 5000, 1}, Case{400, 5000, 2}, Case{1500, 5000, 3},
                        Case{2500, 5000, 3}, Case{1500, 1500, 2}, Case{100, 300, 0}}) {
    EXPECT_EQ(CommonUITool_getModule().getBattleLvByMedalNum(c.medals, c.bound), c.level)
        << c.medals << " within " << c.bound;
  }
}

TEST(CommonUITool, BuildingNameSwitchIsSavedUnderItsKey) {
  Harness h;
  CommonUITool& tool = CommonUITool_getModule();
  // Nothing is stored yet, and a missing value means that the names are shown.
  EXPECT_FALSE(tool.isCloseBuildName());
  tool.setIsCloseBuildName(true);
  EXPECT_EQ(h.host().store().values["isCloseBuildName"], "true");
  EXPECT_TRUE(tool.isCloseBuildName());
  EXPECT_GE(h.host().store().flushCount, 1);
  tool.setIsCloseBuildName(false);
  EXPECT_FALSE(tool.isCloseBuildName());
}

TEST(CommonUITool, ALowEndDeviceHidesBuildingNamesAtEveryLoad) {
  struct Case {
    int device;
    bool closedAfterReload;
  };
  for (const Case& c : {Case{kDeviceMarkTypeLow, true}, Case{kDeviceMarkTypeNormal, false}}) {
    Harness h;
    // Has to be set before the load, which is when the module looks at the device.
    h.host().platform().deviceMarkType = c.device;
    ModuleTable::instance().load("src/CommonUITool");
    EXPECT_EQ(CommonUITool_getModule().isCloseBuildName(), c.closedAfterReload) << c.device;
    // The player shows the names; the next load of the module hides them again.
    CommonUITool_getModule().setIsCloseBuildName(false);
    ModuleTable::instance().discard("src/CommonUITool");
    ModuleTable::instance().load("src/CommonUITool");
    // On a low-end device loading overrides the choice saved just before. On a normal one the
    // saved false is left as it is.
    EXPECT_EQ(CommonUITool_getModule().isCloseBuildName(), c.closedAfterReload) << c.device;
  }
}
