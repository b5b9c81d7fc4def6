#include <gtest/gtest.h>

#include "src/Broadcast.h"
#include "src/Enum.h"
#include "src/ModelManager/HeroManager.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Player.h"
#include "src/UI/BackpackManager/BackpackManager.h"
#include "src/UI/Marquee.h"
#include "src/UI/Template.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "support/Harness.h"

namespace {

std::vector<int>& seenEvents() {
  static std::vector<int> seen;
  return seen;
}

void listen(std::initializer_list<int> kinds) {
  seenEvents().clear();
  for (int kind : kinds) {
    BroadCast_getModule().registerBroadCastEvent(kind, [kind](const BroadCast::Arguments&) {
      seenEvents().push_back(kind);
    });
  }
}

}  // namespace

TEST(BroadCast, PlainAndSubKeyListsAreApart) {
  Harness h;
  std::vector<std::string> calls;
  BroadCast& bus = BroadCast_getModule();
  bus.registerBroadCastEvent(1005, [&](const BroadCast::Arguments& a) {
    calls.push_back("plain" + std::to_string(std::any_cast<int>(a.at(0))));
  });
  bus.registerBroadCastEvent(1005, [&](const BroadCast::Arguments&) { calls.push_back("state2"); }, 2);
  bus.broadcastEvent(1005, 0, {7});
  bus.broadcastEvent(1005, 2);
  bus.broadcastEvent(1005, 3);   // a sub-key without callbacks
  bus.broadcastEvent(999, 0);    // a kind nobody registered
  EXPECT_EQ(calls, (std::vector<std::string>{"plain7", "state2"}));
}

TEST(Player, SettersAnnounceOnlyChangesAndAddersGoThroughThem) {
  Harness h;
  listen({eventType::gold, eventType::name, eventType::farmer});
  Player& player = Player_getModule();
  player.setGold(10);
  player.setGold(10);
  player.addGold(0);
  player.addGold(5);
  player.setName("Ann");
  player.setName("Ann");
  player.addFarmer(1);
  EXPECT_EQ(player.getGold(), 15);
  EXPECT_EQ(seenEvents(), (std::vector<int>{eventType::gold, eventType::gold, eventType::name, eventType::farmer}));
}

TEST(Player, BaseRecordFeedsTheSettersInOrder) {
  Harness h;
  listen({eventType::userId, eventType::name, eventType::gold, eventType::level, eventType::exp});
  Player& player = Player_getModule();
  player.setPlayerDataBase(nullptr);
  EXPECT_FALSE(player.getPlayerDataBase().has_value());
  Msg_Resp_PlayerDataBase base{};
  base.UserID = 42;
  base.Name = "Bo";
  base.Gold = 100;
  base.Lvl = 3;
  player.setPlayerDataBase(&base);
  EXPECT_EQ(seenEvents(), (std::vector<int>{eventType::userId, eventType::name, eventType::gold, eventType::level}));
  EXPECT_TRUE(player.getPlayerDataBase().has_value());
}

TEST(Player, AddItemByTypeHandsHeroesAndPropsOn) {
  Harness h;
  h.host().staticData().tables["item"] = {std::make_shared<FieldRecord>(FieldRecord{{"id", "501"}, {"label", "2"}})};
  Player& player = Player_getModule();
  struct Case {
    int type, id, num;
    bool result;
  };
  for (Case c : {Case{ItemType::gold, 0, 30, false}, Case{ItemType::credit, 0, 2, false},
                 Case{ItemType::soldier, 3, 1, true}, Case{ItemType::fame, 0, 9, true},
                 Case{ItemType::hero, 77, 1, true}, Case{ItemType::prop, 501, 4, true},
                 Case{ItemType::prop, 999, 4, true}, Case{ItemType::chest, 1, 1, false}}) {
    EXPECT_EQ(player.addItemByType(c.type, c.id, c.num), c.result) << c.type;
  }
  EXPECT_EQ(player.getGold(), 30);
  EXPECT_EQ(player.getCredit(), 2);
  ASSERT_EQ(HeroManager_getModule().getAllHerosInfo().size(), 1u);
  EXPECT_EQ(HeroManager_getModule().getAllHerosInfo()[0].BaseID, 77);
  const BackpackManager& backpack = BackpackManager_getModule();
  EXPECT_EQ(backpack.getItemNumsByAllType(), 1);  // the item without static data was ignored
  ASSERT_NE(backpack.getItemsByType(2), nullptr);
  EXPECT_EQ(backpack.getItemsByType(2)->at(0).Num, 4);
}

TEST(TemplatePanel, CloseButtonHidesThePanel) {
  Harness h;
  TemplatePanel_getModule().show(true);
  ASSERT_TRUE(h.panel("TemplatePanel")->isVisible());
  h.tap("TemplatePanel", "closeButton");
  EXPECT_FALSE(h.panel("TemplatePanel")->isVisible());
}

TEST(Marquee, ShowsTheNoticeTextOnlyForTheNoticeRecord) {
  Harness h;
  Marquee& marquee = Marquee_getModule();
  auto panel = h.panel("Marquee");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->swallowTouches());
  Message other{.id = 1, .bytes = {}, .record = MSG_RESP_SEND_NOTICE{"ignored"}};
  marquee.onNotice(1, other);
  Message bare{.id = _MSG_RESP_SEND_NOTICE};
  marquee.onNotice(_MSG_RESP_SEND_NOTICE, bare);
  EXPECT_FALSE(panel->isVisible());
  Message notice{.id = _MSG_RESP_SEND_NOTICE, .bytes = {}, .record = MSG_RESP_SEND_NOTICE{"%s 100% off"}};
  globals().call<void(int, const Message&)>("Marquee_NetCallback", int{_MSG_RESP_SEND_NOTICE}, notice);
  EXPECT_TRUE(panel->isVisible());
  auto label = panel->widget("Marquee")->findChild("MarqueeText");
  ASSERT_TRUE(label.alive());
  EXPECT_EQ(label->getText(), "%s 100% off");
  EXPECT_EQ(label->getColor(), (Color{255, 255, 255}));
}
