/*
 * Checks the profile panel for the player himself and for others. The own profile mixes live
 * client state with a record fetched anew at every opening, while another player's profile is
 * drawn from his record alone, taken from the cache if it is there. The fixture therefore gives
 * the player and the sample record different values nearly everywhere, so that a number on the
 * screen tells its source. Tests open the panel with showPlayInfo or respCallFunc, answer the
 * record request where one is sent, and then read the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/headless/WireBuffer.h"
#include "social/GuildScreens.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/PlayerInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/LoginReplies.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// Ends with a dot so that a widget name can follow directly. It is a plain character pointer, so
// one side of a join must be a std::string.
constexpr const char* kBase = "panelPlayerInfo.panelBaseInfo.";

// The player (user 1001 "Me", captain of "Lions") at level 10 with 120 of 500 experience, his
// deck of two copies of soldier 101 and a spell 201 led by hero 501, his main city at level 5
// and guard tower at 3; the city's records give hp, attack, range and speed per level.
struct Profile : GuildScreens {
  Profile() {
    for (int id : {51195, 50377, 50378}) h.host().texts().texts[id] = std::to_string(id);
    h.host().texts().texts[55060] = "Lv%d ";
    // One row per building: 1 is the main city, 4 the guard tower. The speed is stored in
    // thousandths and shown in whole units, 1500 as "1.5" and 800 as "0.8".
    setTable(h, "sceneBuild", "ID\tattackSpeed\tatkDisGridY\n1\t1500\t7\n4\t800\t9\n");
    // Levels 5 and 3 serve the player's own buildings, 8 and 6 those of the sample record. A level
    // outside these rows has no hp or attack.
    setTable(h, "sceneBuildLvl",
             "id\tlevel\thp\tattack\n1\t5\t3000\t120\n4\t3\t900\t45\n1\t8\t5000\t200\n4\t6\t1500\t70\n");
    setTable(h, "playerLvl", "id\texp\n10\t500\n");
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.Name = "Me"; });
    server_sends::sendTotals(h, {.level = 10, .exp = 120, .honor = 3200, .honorMax = 3500, .arenaLevel = 5, .victories = 77});
    // The own levels, 4 for the soldier and 2 for the spell, differ from the 3 and 4 in record(),
    // so a test can tell whose level is shown.
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 101, 4, 1));
    h.deliver(login_replies::cardOwned(E_CardType_Skill, 201, 2, 1));
    h.deliver(login_replies::heroOwned(501, 6));
    server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 5), server_sends::building(BuildingType::tower, 3)});
    CardDataMng::Formation deck;
    // Both lists have the full deck length, with 0 in the empty slots. A slot's type and id stand
    // at the same position, so they must be filled together.
    deck.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
    deck.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
    deck.Type[0] = deck.Type[1] = E_CardType_Soldier, deck.ID[0] = deck.ID[1] = 101;
    deck.Type[2] = E_CardType_Skill, deck.ID[2] = 201;
    deck.HeroID = 501;
    CardDataMng_getModule().initFormationCardInfos({deck});
  }

  PlayerInfoPanel& screen() { return PlayerInfoPanel_getModule(); }
  // The three BattleCard lists run in parallel: position 2 is the spell 201 at level 4. The
  // GuildID of 0 means no guild, and no hero is set; tests that need one add it.
  static Msg_Player_DB record(int64_t userId) {
    Msg_Player_DB r{.UserID = userId, .Name = "Rival", .Lvl = 14, .Medal = 5000, .GuildID = 0,
                    .GuildGivingCount = 3, .TopMedal = 5100, .VictoryTimes = 9};
    r.BattleCard_Type = {E_CardType_Soldier, E_CardType_Soldier, E_CardType_Skill};
    r.BattleCard_Lvl = {3, 3, 4};
    r.BattleCard_ID = {101, 101, 201};
    r.ArenaLvl = 7;
    r.HavaCardCount = 61;
    r.HomeLvl = 8;
    r.TowerLvl = 6;
    return r;
  }
  void answer(const Msg_Player_DB& r) { deliver(Msg_Resp_PlayerInfo{.PlayerDB = r}); }
  std::vector<int64_t> recordRequests() {
    std::vector<int64_t> ids;
    for (const auto& request : sentRequests<Msg_Request_PlayerDB>(h)) ids.push_back(request.UserID);
    return ids;
  }
  bool shown() { return h.shown("PlayerInfoPanel"); }
  bool sees(const std::string& path) { return seen("PlayerInfoPanel", path); }
  std::string at(const std::string& path) { return widget("PlayerInfoPanel", path)->getText(); }
  // The parentheses make the inner part a std::string first, so that the pointer kBase can be
  // joined to it.
  std::string info(int slot) { return at(kBase + ("panelInfo_" + std::to_string(slot)) + ".labelNum"); }
  // Gives five strings: the title, then hp, attack, range and speed. Index 1 is therefore the hp.
  std::vector<std::string> building(const std::string& box) {
    std::vector<std::string> rows{at("panelPlayerInfo." + box + ".labelTitle")};
    for (int i = 1; i <= 4; ++i)
      rows.push_back(at("panelPlayerInfo." + box + ".infoLayout_" + std::to_string(i) + ".numLayout.labelNumber"));
    return rows;
  }
  void tap(const std::string& path) { press("PlayerInfoPanel", path); }
};

}  // namespace

TEST(PlayerInfoPanel, OwnProfileOpensWithAFreshRecordAndShowsThePlayersOwnState) {
  Profile t;
  auto stale = Profile::record(GuildScreens::kOwnUserId);
  stale.GuildGivingCount = 1;
  // A cached record would be enough to open another player's profile at once; here it must not be
  // used. Its count of 1 would give it away against the 42 answered later.
  PlayerDBs_getModule().savePlayerDB(stale);
  t.screen().showPlayInfo(false);
  EXPECT_EQ(t.recordRequests(), std::vector<int64_t>{GuildScreens::kOwnUserId});
  EXPECT_FALSE(t.shown()) << "the own record is always fetched anew";

  auto own = Profile::record(GuildScreens::kOwnUserId);
  own.GuildGivingCount = 42;
  t.answer(own);
  ASSERT_TRUE(t.shown());
  EXPECT_EQ(t.at("panelPlayerInfo.labelID"), "1001");
  EXPECT_EQ(t.at(std::string(kBase) + "labelPlayerName"), "Me");
  EXPECT_EQ(t.at(std::string(kBase) + "frameLV.labelLV"), "10");
  EXPECT_NE(t.widget("PlayerInfoPanel", std::string(kBase) + "frameLV")->getTexture().find("arena_5"), std::string::npos);
  EXPECT_EQ(t.at(std::string(kBase) + "frameCap.labelCapNum"), "3200");
  // Just the 42 comes from the answered record. Arena level 5, 77 victories and the best honor
  // 3500 are the player's own totals, where the record holds 7, 9 and 5100. Slot 3 is left out.
  EXPECT_EQ((std::vector<std::string>{t.info(1), t.info(2), t.info(4), t.info(5), t.info(6)}),
            (std::vector<std::string>{"5", "77", "3500", "120/500", "42"}));
  EXPECT_TRUE(t.sees(std::string(kBase) + "iconVexor"));
  EXPECT_EQ(t.at(std::string(kBase) + "labelVexorName"), "Lions");
  EXPECT_EQ(t.at(std::string(kBase) + "labelPosition"), "55014");
  EXPECT_TRUE(t.sees("panelPlayerInfo.reNameButton"));
  EXPECT_FALSE(t.sees("panelPlayerInfo.friendButton"));

  EXPECT_EQ(t.widget("PlayerInfoPanel", "panelPlayerInfo.panelBattleCard.btnHero")->getTag(), 501);
  // Three filled slots make two entries, because the two copies of soldier 101 are counted in
  // formationNum. The level 4 is that of the owned card.
  ASSERT_EQ(t.screen().attackCardTable().size(), 2u);
  EXPECT_EQ(t.screen().attackCardTable()[0].cardLvl, 4);
  EXPECT_EQ(t.screen().attackCardTable()[0].formationNum, 2);
  EXPECT_EQ(t.building("panelMainCityInfo"), (std::vector<std::string>{"Lv5 50377", "3000", "120", "7", "1.5"}));
  EXPECT_EQ(t.building("panelGuard"), (std::vector<std::string>{"Lv3 50378", "900", "45", "9", "0.8"}));

  // The home screen redraws the experience line whenever it changes.
  server_sends::sendTotals(t.h, {.exp = 300});
  t.screen().refreshExpInfo();
  EXPECT_EQ(t.info(5), "300/500");

  // The own hero opens at the player's own level.
  t.tap("panelPlayerInfo.panelBattleCard.btnHero");
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 501);
  EXPECT_TRUE(HeroInfoPanel_getModule().ownView());
  EXPECT_TRUE(HeroInfoPanel_getModule().isShown());
}

TEST(PlayerInfoPanel, AnotherPlayersProfileShowsHisRecordAndIsCachedForTheNextOpening) {
  Profile t;
  t.screen().respCallFunc(2002);
  EXPECT_EQ(t.recordRequests(), std::vector<int64_t>{2002});
  EXPECT_FALSE(t.shown());
  // A record is matched by user id with the one asked for, so an answer for 3003 must not open the
  // panel while 2002 is awaited.
  t.answer(Profile::record(3003));  // a late record of someone else opens nothing
  EXPECT_FALSE(t.shown());
  t.answer(Profile::record(2002));
  ASSERT_TRUE(t.shown());

  EXPECT_EQ(t.at("panelPlayerInfo.labelID"), "2002");
  EXPECT_EQ(t.at(std::string(kBase) + "labelPlayerName"), "Rival");
  EXPECT_EQ(t.at(std::string(kBase) + "frameLV.labelLV"), "14");
  EXPECT_EQ(t.at(std::string(kBase) + "frameCap.labelCapNum"), "5000");
  // His card count stands where the own profile shows the experience.
  EXPECT_EQ((std::vector<std::string>{t.info(1), t.info(2), t.info(4), t.info(5), t.info(6)}),
            (std::vector<std::string>{"7", "9", "5100", "61", "3"}));
  // The record's GuildID is 0, so the guild's icon, name and position must be hidden and not left
  // with the values of an earlier profile.
  for (const char* guildPart : {"iconVexor", "labelPosition", "labelVexorName"}) {
    EXPECT_FALSE(t.sees(kBase + std::string(guildPart))) << guildPart;
  }
  EXPECT_FALSE(t.sees("panelPlayerInfo.reNameButton"));
  EXPECT_TRUE(t.sees("panelPlayerInfo.friendButton"));
  // Hp and attack follow his city level 8. Range and speed are the same as in the own profile,
  // since they belong to the building and not to its level.
  EXPECT_EQ(t.building("panelMainCityInfo"), (std::vector<std::string>{"Lv8 50377", "5000", "200", "7", "1.5"}));
  EXPECT_EQ(t.building("panelGuard"), (std::vector<std::string>{"Lv6 50378", "1500", "70", "9", "0.8"}));

  // The viewer's own experience never lands on another player's profile.
  t.screen().refreshExpInfo();
  EXPECT_EQ(t.info(5), "61");

  // Two copies of a card are one entry; its detail opens at the level of his deck.
  ASSERT_EQ(t.widget("PlayerInfoPanel", "panelPlayerInfo.panelBattleCard.listViewCard")->getCellNums(), 2);
  EXPECT_EQ(t.screen().attackCardTable()[0].formationNum, 2);
  t.pressInCell("PlayerInfoPanel", "panelPlayerInfo.panelBattleCard.listViewCard", 0, "cardButton");
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard().has_value());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 101);
  // The viewer owns the same soldier at level 4; the 3 shows that the detail takes the level from
  // the record.
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 3);
  ASSERT_TRUE(t.h.tap("SoldierInfoPanel", "closeButton"));

  t.tap("panelPlayerInfo.friendButton");
  const auto asked = sentRequests<Msg_Request_Friend_Add>(t.h);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].UserID, 2002);
  EXPECT_EQ(asked[0].Name, "Rival");

  t.tap("panelPlayerInfo.closeButton");
  EXPECT_FALSE(t.shown());
  // Without this the request from the first opening would still be counted below.
  t.h.net().clearSent();
  t.screen().respCallFunc(2002);
  EXPECT_TRUE(t.shown());
  // The answered record was kept, so the second opening shows at once and asks for nothing, unlike
  // the own profile.
  EXPECT_TRUE(t.recordRequests().empty());
}

TEST(PlayerInfoPanel, AnotherPlayersHeroShowsAtHisLevelOrNotAtAll) {
  struct Case {
    uint32_t heroId;
    bool shown;
  };
  // Hero id 0 means that he has none, and the button is hidden. Hero 601 is not among the viewer's
  // own heroes, so its level can only come from the record.
  for (const Case& c : {Case{0, false}, Case{601, true}}) {
    SCOPED_TRACE(c.heroId);
    Profile t;
    auto r = Profile::record(2002);
    r.Battle_HeroID = c.heroId;
    r.Battle_HeroLvl = 9;
    // With the record already cached, the panel opens inside respCallFunc and no answer has to be
    // delivered.
    PlayerDBs_getModule().savePlayerDB(r);
    t.screen().respCallFunc(2002);
    EXPECT_EQ(t.sees("panelPlayerInfo.panelBattleCard.btnHero"), c.shown);
    if (!c.shown) continue;
    t.tap("panelPlayerInfo.panelBattleCard.btnHero");
    EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 601);
    EXPECT_EQ(HeroInfoPanel_getModule().selectedLevel(), 9);
    EXPECT_FALSE(HeroInfoPanel_getModule().ownView());
    EXPECT_TRUE(HeroInfoPanel_getModule().isShown());
  }
}

TEST(PlayerInfoPanel, TheFriendButtonOffersTheRequestOnlyToANewFriendWithinTheLimit) {
  struct Case {
    const char* name;
    bool friendAlready;
    int friends;
    std::string text, texture;
    float scale;
    bool touchable;
  };
  // The limit is tested on both sides: a full list blocks the request, one friend fewer allows it.
  // The text for the full list is drawn at the smaller scale of 0.45.
  const std::vector<Case> cases = {
      {"a friend", true, 3, "51151", "new_ui/button/btn_7.png", 0.6f, false},
      {"the friend list full", false, MAX_FRIEND_NUM, "51195", "new_ui/button/btn_7.png", 0.45f, false},
      {"room for one more", false, MAX_FRIEND_NUM - 1, "51143", "new_ui/button/btn_10.png", 0.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile t;
    FriendManager& friends = FriendManager_getModule();
    // The condition covers the whole test before the question mark. Three friends including him
    // become 2002, 9001 and 9002; in the other cases 2002 is not in the list, so its length alone
    // decides.
    for (int i = 0; i < c.friends; ++i) friends.addFriendUserId(c.friendAlready && i == 0 ? 2002 : 9000 + i);
    PlayerDBs_getModule().savePlayerDB(Profile::record(2002));
    t.screen().respCallFunc(2002);
    auto button = t.widget("PlayerInfoPanel", "panelPlayerInfo.friendButton");
    EXPECT_EQ(t.at("panelPlayerInfo.friendButton.labelBMFont"), c.text);
    EXPECT_FLOAT_EQ(t.widget("PlayerInfoPanel", "panelPlayerInfo.friendButton.labelBMFont")->scale(), c.scale);
    EXPECT_EQ(button->normalTexture(), c.texture);
    EXPECT_EQ(button->touchEnabled(), c.touchable);
  }
}

TEST(PlayerInfoPanel, ARenameFromTheOwnProfileShowsOnlyOnceTheServerAcceptsIt) {
  Profile t;
  t.screen().showPlayInfo();
  // The own profile waits for its record, so the rename button can be pressed only after this
  // answer.
  t.answer(Profile::record(GuildScreens::kOwnUserId));
  t.tap("panelPlayerInfo.reNameButton");
  EXPECT_TRUE(t.h.shown("SetNamePanel"));

  // Writes the reply's fields into a buffer and delivers the bytes under the message id, so the
  // rename goes through the normal decoding.
  auto reply = [&](uint8_t ret, const std::string& name) {
    WireWriter w;
    msg::write_fields(Msg_Resp_SetName{.Ret = ret, .Name = name}, w);
    t.h.deliver(_MSG_RESP_SET_NAME, w.bytes());
  };
  // A refusal carries a name too; the panel must go by Ret and keep "Me".
  reply(1, "Taken");
  EXPECT_EQ(t.at(std::string(kBase) + "labelPlayerName"), "Me");
  reply(0, "New Me");
  EXPECT_EQ(t.at(std::string(kBase) + "labelPlayerName"), "New Me");
  EXPECT_EQ(t.screen().shownName(), "New Me");
}

TEST(PlayerInfoPanel, ABuildingLevelWithoutStaticRecordShowsZerosAndIsLogged) {
  Profile t;
  auto r = Profile::record(2002);
  // sceneBuildLvl has no row for main city level 99, while the sceneBuild row for the building
  // itself exists.
  r.HomeLvl = 99;
  PlayerDBs_getModule().savePlayerDB(r);
  t.screen().respCallFunc(2002);
  ASSERT_TRUE(t.shown());
  // Hp and attack fall back to 0 for want of a level row. The title still shows the level from the
  // record, and range and speed still come from sceneBuild.
  EXPECT_EQ(t.building("panelMainCityInfo"), (std::vector<std::string>{"Lv99 50377", "0", "0", "7", "1.5"}));
  EXPECT_TRUE(t.h.logged("no building record 1 at level 99"));
  // The gap stays with the one building: the tower still finds its level 6 row with 1500 hp.
  EXPECT_EQ(t.building("panelGuard")[1], "1500");
}
