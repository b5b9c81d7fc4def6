/*
 * Checks the start screen of a relic site, from the login data that fills the store to the reply
 * that swaps this screen for the exploration screen. The store supplies the rewards and the
 * explorers already out, the tables supply costs and duration, and the camp level sets how many
 * explorers there are. Tests put sites into the store, call open, tap the explore button and
 * compare labels, colours, toasts and sent records. An explore request changes nothing by itself;
 * the site counts as explored when a successful reply arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "msg/HostRecordBodies.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/IconManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicsOverPanel.h"
#include "src/UI/RelicsPanel.h"
#include "support/Requests.h"
#include "map/RelicFixtures.h"

namespace {

constexpr const char* kStart = "RelicsPanel";
constexpr const char* kExploration = "RelicsOverPanel";
constexpr int64_t kNow = RelicWorld::kNow;

RelicsPanel& start() { return RelicsPanel_getModule(); }

// The kind is passed on its own and picks the table record, while the world picks the stored site.
// Both are set before the show, which fills the widgets from them.
void open(int world, int kind) {
  start().setRelicId(kind);
  start().setWorldId(world);
  start().show(true);
}

// Asks the icon manager for the expected path, so the tests check which item is pictured and need
// no change when an icon file moves.
std::string iconOf(int itemType) { return IconManager_getModule().getIconPathByItemType(itemType); }

}  // namespace

TEST(RelicsPanel, RelicsFromTheLoginDataFillTheMapsStore) {
  RelicWorld w;
  ModuleTable::instance().load("src/NetManager/NetCallbackManager");
  w.h.net().RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RELIC, "NetCallbackManager_respRelicInfo");
  // World 4 is being explored (kind 21), world 5 not yet (kind 22).
  w.h.deliver(_MSG_RESP_PLAYER_DATA_RELIC, bodies::of(bodies::relics()));
  // The delivery has to come first, since this call hands the map what the handler took in.
  // Without a delivery the store ends up empty, as the next test shows.
  NetCallbackManager_setRelicInfo();

  const RelicRecord* explored = w.store().getRelicInfo(4);
  ASSERT_NE(explored, nullptr);
  EXPECT_EQ(explored->BaseID, 21);
  EXPECT_EQ(explored->OpeTime, 1700000000);
  EXPECT_EQ(explored->ProbeEndTime, 1700003600);
  // A filled fixed slot holds a value and an empty one holds none, so a slot must be tested before
  // it is read. The random reward is a plain record without that test.
  ASSERT_TRUE(explored->Reward[0].has_value());
  EXPECT_EQ(explored->Reward[0]->Num, 900u);
  EXPECT_FALSE(explored->Reward[1].has_value());
  EXPECT_EQ(explored->RadomReward.Num, 40u);
  ASSERT_NE(w.store().getRelicInfo(5), nullptr);
  EXPECT_EQ(w.store().getRelicInfo(6), nullptr);
  // World 4 is being explored and takes kind 21's 2 explorers. World 5 is in the store too but
  // adds nothing, as its exploration has not begun.
  EXPECT_EQ(w.store().getRelicCostPeople(), 2);

  // The unexplored site offers kind 22: 3 needed, 4 - 2 free.
  open(5, RelicWorld::kLarge);
  EXPECT_EQ(w.h.widget(kStart, "buildNameTextBMFont")->getText(), "Sunken gate");
  // The camp is not built, so its level 1 record counts with 4 explorers. More needed than free is
  // still shown as it is, not cut to the free number.
  EXPECT_EQ(w.h.widget(kStart, "infoLayout_1.labelInfoNum")->getText(), "3 of 2");
}

// With no site for the world, both screens still open but leave their labels blank, even though
// kind 21 has a table record.
TEST(RelicsPanel, EmptyStoreShowsNoRelic) {
  RelicWorld w;
  ModuleTable::instance().load("src/NetManager/NetCallbackManager");
  NetCallbackManager_setRelicInfo();  // the login data carried no relic list
  EXPECT_EQ(w.store().getRelicInfo(4), nullptr);
  EXPECT_EQ(w.store().getRelicCostPeople(), 0);

  open(4, RelicWorld::kSmall);
  EXPECT_TRUE(w.h.shown(kStart));
  EXPECT_EQ(w.h.widget(kStart, "buildNameTextBMFont")->getText(), "");
  EXPECT_EQ(w.h.widget(kStart, "infoLayout_1.labelInfoNum")->getText(), "");

  RelicsOverPanel& exploration = RelicsOverPanel_getModule();
  exploration.setWorldId(4);
  exploration.show(true);
  EXPECT_EQ(exploration.getRelicInfo(), nullptr);
  EXPECT_EQ(w.h.widget(kExploration, "relicsGoingLayout.labelTime")->getText(), "");
  // Nothing to name: the buttons send nothing.
  w.h.tap(kExploration, "buttonLayout.unDoButton");
  w.h.tap("ConfirmPanel", "confirmButton");
  // Covers requests of every type, not just the cancel the confirm button would otherwise send.
  EXPECT_TRUE(w.h.net().sentRecords().empty());
}

TEST(RelicsPanel, StartScreenShowsRewardsCostsAndDuration) {
  RelicWorld w;
  // Fixed rewards of gold and wood, a gap, then stone: the gap ends the row.
  w.store().setRelicInfo({relicSite(7, RelicWorld::kSmall, 0, 0,
                                    {{ItemType::gold, 0, 100, 0}, {ItemType::wood, 0, 50, 0}, {}, {ItemType::stone, 0, 5, 0}},
                                    {ItemType::credit, 0, 10, 0})});
  open(7, RelicWorld::kSmall);

  const std::vector<std::pair<std::string, std::string>> pictures = {
      {"rewardLayout.rewardSprite_1", iconOf(ItemType::gold)},
      {"rewardLayout.rewardSprite_2", iconOf(ItemType::wood)},
      {"rewardLayout.rewardSprite_4", iconOf(ItemType::credit)},
  };
  // Sprites 1 to 3 belong to the fixed rewards and sprite 4 to the random one.
  for (const auto& [path, icon] : pictures) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(w.h.widget(kStart, path)->isVisible());
    EXPECT_EQ(w.h.widget(kStart, path)->getTexture(), icon);
  }
  // The empty third reward ends the row. The stone behind it is not moved up into this sprite, nor
  // does it displace the random reward in sprite 4.
  EXPECT_FALSE(w.h.widget(kStart, "rewardLayout.rewardSprite_3")->isVisible());
  EXPECT_EQ(w.h.widget(kStart, "buildNameTextBMFont")->getText(), "Old well");
  EXPECT_EQ(w.h.widget(kStart, "infoLayout_2.labelInfoNum")->getText(), "500");
  // Kind 21's limitedTime of 3600 s, written as hours, minutes and seconds.
  EXPECT_EQ(w.h.widget(kStart, "infoLayout_3.labelInfoNum")->getText(), "01:00:00");
}

// The explorer label reads needed "of" free, where free is the camp's number less those out at
// other sites. Each shortage colours its own label red, but a tap reports one reason at most,
// explorers before gold.
TEST(RelicsPanel, ExploreIsRefusedForExplorersFirstThenGold) {
  constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0};
  struct Case {
    const char* name;
    int campLevel;  // 0: not built
    std::vector<RelicRecord> others;
    int gold;
    std::string explorers;
    Color explorersColour, goldColour;
    std::vector<std::string> toasts;
    bool sent;
  };
  // Kind 21 needs 2 explorers and 500 gold. A level 3 camp with a kind 22 site running has 8 - 3 =
  // 5 free; the unbuilt one has 4 - 3 = 1, too few. 499 gold is refused and 500 is enough, so the
  // limit itself passes.
  const std::vector<Case> cases = {
      {"camp not built: its level-1 record holds 4", 0, {}, 1000, "2 of 4", kWhite, kWhite, {}, true},
      {"built camp: its own level's record", 3, {relicSite(8, RelicWorld::kLarge, kNow, kNow + 60)}, 1000,
       "2 of 5", kWhite, kWhite, {}, true},
      {"a level record naming no explorers holds none", 2, {}, 1000, "2 of 0", kRed, kWhite,
       {"Not enough explorers"}, false},
      {"explorers out elsewhere, gold short too: explorers are told", 0,
       {relicSite(8, RelicWorld::kLarge, kNow, kNow + 60)}, 100, "2 of 1", kRed, kRed,
       {"Not enough explorers"}, false},
      {"gold short", 0, {}, 499, "2 of 4", kWhite, kRed, {"Not enough gold"}, false},
      {"a site not yet explored holds no explorers", 0, {relicSite(8, RelicWorld::kLarge, 0, 0)}, 500,
       "2 of 4", kWhite, kWhite, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicWorld w;
    if (c.campLevel > 0) w.buildCamp(c.campLevel);
    // Replaces the 1000 gold that the world's constructor sent. It has to happen before open,
    // which picks the colours.
    server_sends::sendTotals(w.h, {.gold = c.gold});
    std::vector<RelicRecord> sites = c.others;
    sites.push_back(relicSite(7, RelicWorld::kSmall, 0, 0));
    w.store().setRelicInfo(sites);
    open(7, RelicWorld::kSmall);
    EXPECT_EQ(w.h.widget(kStart, "infoLayout_1.labelInfoNum")->getText(), c.explorers);
    EXPECT_EQ(w.h.widget(kStart, "infoLayout_1.labelInfoNum")->getColor(), c.explorersColour);
    EXPECT_EQ(w.h.widget(kStart, "infoLayout_2.labelInfoNum")->getColor(), c.goldColour);

    w.h.tap(kStart, "diamondUpButton");
    EXPECT_EQ(w.toasts(), c.toasts);
    const auto sent = sentRecords<MSG_REQUEST_RELIC_PROBE>(w.h.net());
    // Fatal, because the next check reads the first record. In the refused cases it also shows
    // that the request was held back, not just that a toast appeared.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].first.WorldID, 7);
    }
  }
}

// The reply carries the whole site, and on success that record takes the place of the unexplored
// one in the store.
TEST(RelicsPanel, ExploreReplyOpensTheExplorationScreen) {
  MSG_RESP_PLAYER_DATA_RELIC::Relic started{7, RelicWorld::kSmall, 0, kNow, kNow + 3600, {}, {ItemType::credit, 0, 10, 0}};
  started.Reward[0] = {ItemType::gold, 0, 100, 0};
  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    bool explored;
    std::vector<std::string> toasts;
  };
  // The refused reply carries the same started site as the successful one, so the result code
  // alone must keep it out of the store. The short body starts with 0, the success code, and must
  // still be dropped.
  const std::vector<Case> cases = {
      {"explored", encodeHostResponse(MSG_RESP_RELIC_PROBE{0, started}), true, {}},
      {"refused", encodeHostResponse(MSG_RESP_RELIC_PROBE{2, started}), false, {"Cannot explore"}},
      {"short", {0, 7}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicWorld w;
    w.store().setRelicInfo({relicSite(7, RelicWorld::kSmall, 0, 0)});
    open(7, RelicWorld::kSmall);
    w.h.tap(kStart, "diamondUpButton");
    w.h.deliver(_MSG_RESP_RELIC_PROBE, c.body);

    EXPECT_EQ(w.toasts(), c.toasts);
    // The two screens swap: either the start screen stays or the exploration screen takes over,
    // never both.
    EXPECT_EQ(w.h.shown(kStart), !c.explored);
    EXPECT_EQ(w.h.shown(kExploration), c.explored);
    // The site was stored with an end time of 0, so anything else after a refused or short reply
    // would mean the tap or the reply changed the store.
    EXPECT_EQ(w.store().getRelicInfo(7)->ProbeEndTime, c.explored ? kNow + 3600 : 0);
    EXPECT_EQ(w.store().getRelicCostPeople(), c.explored ? 2 : 0);
    if (c.explored) {
      const RelicRecord* shown = RelicsOverPanel_getModule().getRelicInfo();
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->WorldID, 7);
      ASSERT_TRUE(shown->Reward[0].has_value());
      EXPECT_EQ(shown->Reward[0]->Num, 100u);
      EXPECT_EQ(w.h.widget(kExploration, "relicsGoingLayout.labelTime")->getText(), "01:00:00");
    }
    // Picks the row by its name, so the "short" case must keep that name for the log to be
    // checked.
    if (std::string(c.name) == "short") {
      EXPECT_TRUE(w.h.logged("short probe reply ignored"));
    }
  }
}
