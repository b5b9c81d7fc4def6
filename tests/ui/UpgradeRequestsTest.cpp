/*
 * Checks which requests the upgrade panels send, down to the bytes for cards and heroes. Each test
 * first gives a panel its selection or the city its buildings, then calls the panel's request
 * method directly, without tapping a button, and reads what the headless network recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HostConstants.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"

namespace {

// The fields after the message id and the sequence id.
std::vector<uint8_t> fieldsOf(const HeadlessNetWorker::Sent& sent) {
  // The two ids take the first six bytes, so the payload must hold at least that many; a shorter
  // one would make an invalid range.
  return {sent.payload.begin() + 6, sent.payload.end()};
}

}  // namespace

TEST(UpgradeRequests, CardAndHeroLevelUpAskForTheShownOne) {
  Harness h;
  // Nothing has been selected yet, so both calls must log and send nothing instead of asking for
  // an id of zero.
  SoldierInfoPanel_getModule().requestUpgrade();
  HeroInfoPanel_getModule().requestHeroLvlUp();
  EXPECT_TRUE(h.net().sent().empty());
  EXPECT_TRUE(h.logged("no card shown"));
  EXPECT_TRUE(h.logged("no hero shown"));

  SoldierInfoPanel_getModule().setCardTypeAndId(E_CardType_Skill, 0x0102);
  HeroInfoPanel_getModule().setSelHeroId(0x0304, 1, true);
  SoldierInfoPanel_getModule().requestUpgrade();
  HeroInfoPanel_getModule().requestHeroLvlUp();
  ASSERT_EQ(h.net().sent().size(), 2u);
  EXPECT_EQ(h.net().sent()[0].id(), _MSG_REQUEST_CARD_LVLUP);
  // Ids travel low byte first: 0x0102 becomes 02 01. Two different bytes are used so that a
  // swapped order would be noticed.
  EXPECT_EQ(fieldsOf(h.net().sent()[0]), (std::vector<uint8_t>{E_CardType_Skill, 0x02, 0x01}));
  EXPECT_EQ(h.net().sent()[1].id(), _MSG_REQUEST_HERO_LVLUP);
  EXPECT_EQ(fieldsOf(h.net().sent()[1]), (std::vector<uint8_t>{0x04, 0x03}));
}

TEST(UpgradeRequests, NoInstantCardUpgradeOnlyTellsSo) {
  Harness h;
  h.host().texts().texts[30225] = "No instant upgrade";
  SoldierInfoPanel_getModule().setCardTypeAndId(E_CardType_Soldier, 7);
  SoldierInfoPanel_getModule().requestUpgradeIMM();
  EXPECT_TRUE(h.net().sent().empty());
  ASSERT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(h.host().toasts().toasts[0].text, "No instant upgrade");
}

TEST(UpgradeRequests, BuildingUpgradeFreesABuilderFirstWhenAllAreBusy) {
  using Request = CityRequest;
  struct Case {
    const char* name;
    int farmers;
    int64_t mineLeft;
    std::vector<Request> requests;
  };
  // With one builder and 60 left on building 7, that builder is busy, so speedUp 7 has to go out
  // before upgrade 5. With no builders and nothing running there is nothing to speed up, and the
  // upgrade goes out alone.
  for (const Case& c : {Case{"a free builder", 2, 60, {{"upgrade", 5}}},
                        Case{"all busy", 1, 60, {{"speedUp", 7}, {"upgrade", 5}}},
                        Case{"no builder, nothing running", 0, 0, {{"upgrade", 5}}}}) {
    // A new harness for each case keeps the earlier city and its requests out of the comparison.
    Harness h{server_sends::playerFromServer()};
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) { data.Farmer = static_cast<uint8_t>(c.farmers); });
    auto mine = server_sends::building(7, 1, c.mineLeft);
    mine.BaseID = 12;
    server_sends::sendCity(h, {server_sends::building(5, 1), mine});
    BuildUpgradePanel_getModule().requestUpgrade(5);
    EXPECT_EQ(cityRequests(h.host().net()), c.requests) << c.name;
  }
}
