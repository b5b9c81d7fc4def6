#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/UI/BuildingInfoPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

BuildingInfoPanel& dialog() { return BuildingInfoPanel_getModule(); }

constexpr int kRows = 10;  // in the layout

// A main city at level 3 holding 50 gold, 50 wood, 100 iron and 200 food itself, with crystal
// towers of 900 HP; a gold warehouse of 1000; a gold mine at level 2 (600 stored at most, 5 a
// minute) with 150 waiting; a tower; a church at level 2 (energy 40) and statue 1001. The player
// has 140 gold, 30 iron and 500 food. A building `notBuilt` is left out of the city.
struct InfoCity {
  Harness h;
  explicit InfoCity(int notBuilt = 0) {
    setTable(h, "build",
             "id\tname\tintro\tbuildingType\n"
             "1\t7001\t901\t1\n10\t7010\t910\t10\n12\t7012\t912\t12\n22\t7022\t922\t22\n26\t7026\t9"
             "26\t26\n"
             "1001\t7101\t0\t1001\n");
    setTable(h, "buildLvl",
             "id\tlevel\tmovementPath\tvecValue1{resourceType,nums}\n"
             "1\t3\tcity3\t7,50;8,50;27,100;29,900;28,200\n"
             "10\t1\tstore1\t7,1000\n"
             "12\t1\tmine1\t24,300;20,2\n"
             "12\t2\tmine2\t24,600;20,5\n"
             "22\t2\tchurch2\t33,40\n"
             "26\t1\ttower1\t29,800;31,400\n"
             "1001\t1\tstatue1\t\n");
    h.host().texts().texts = {{30017, "%d/%d"},      {50292, " Lv "},      {50316, "h"},
                              {30078, "Stored"},     {30079, "Gold"},      {30082, "In store"},
                              {30128, "Gold cap"},   {30129, "Wood cap"},  {30131, "Iron cap"},
                              {30132, "Crystal HP"}, {30166, "Food cap"},  {50322, "Side HP"},
                              {50020, "Energy"},     {912, "Digs gold"},   {30177, "Attack"},
                              {7001, "Main City"},   {7010, "Gold Store"}, {7012, "Mine"},
                              {7022, "Church"},      {7026, "Tower"},      {7101, "Statue"}};
    server_sends::sendTotals(h, {.gold = 140, .food = 500});
    h.host().player().iron = 30;  // no message of the server carries iron
    std::vector<MSG_RESP_PLAYER_DATA_BUILD::Building> city;
    for (const auto& [id, level] :
         {std::pair{BuildingType::mainCity, 3}, std::pair{BuildingType::goldWareHouse, 1},
          std::pair{BuildingType::goldMine, 2}, std::pair{BuildingType::church, 2},
          std::pair{BuildingType::tower, 1}, std::pair{1001, 1}}) {
      if (id != notBuilt) city.push_back(server_sends::building(id, level));
    }
    server_sends::sendCity(h, city);
    if (notBuilt != BuildingType::goldMine) waiting(150);
  }
  void build(int id, int level) { server_sends::sendCity(h, {server_sends::building(id, level)}); }
  // What the mine has produced since its last pickup, as the city keeps it on the building.
  void waiting(double amount) {
    h.host().buildings().getBuilding(BuildingType::goldMine)->setReserved(amount);
  }
  void open(int id) {
    dialog().setBuildingId(id);
    dialog().show(true);
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) {
    return h.widget("BuildingInfoPanel", "panelBuildInfo." + path);
  }
  std::shared_ptr<HeadlessWidget> row(int n) { return at("panelNotCardBuild.panelInfo_" + std::to_string(n)); }
  std::vector<int> shownRows() {
    std::vector<int> shown;
    for (int n = 1; n <= kRows; ++n) {
      if (row(n)->isVisible()) shown.push_back(n);
    }
    return shown;
  }
  std::string name(int n) { return row(n)->getChildByName("labelName")->getText(); }
  std::string value(int n) { return row(n)->getChildByName("labelNum")->getText(); }
  std::string description() { return at("panelDec.labelDec")->getText(); }
};

}  // namespace

TEST(BuildingInfoPanel, RowsByKind) {
  struct Case {
    int id;
    std::vector<int> shown;
    std::vector<std::string> names, values;  // of the shown rows, in order
  };
  const std::vector<Case> cases = {
      // what waits against what the mine holds, then the output per hour
      {BuildingType::goldMine, {1, 2}, {"Stored", "Gold/h"}, {"150/600", "300"}},
      // the stock beyond the main city's 50
      {BuildingType::goldWareHouse, {1}, {"In store"}, {"90/1000"}},
      // the gold and wood rows keep their places hidden; the capacities against the stocks
      {BuildingType::mainCity, {3, 4, 5}, {"Iron cap", "Crystal HP", "Food cap"}, {"30/100", "900", "200/200"}},
      {BuildingType::tower, {1, 2}, {"Crystal HP", "Side HP"}, {"800", "400"}},
      {BuildingType::church, {1}, {"Energy"}, {"40"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    InfoCity t;
    t.open(c.id);
    ASSERT_TRUE(t.h.shown("BuildingInfoPanel"));
    EXPECT_EQ(t.shownRows(), c.shown);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(t.name(c.shown[i]), c.names[i]);
      EXPECT_EQ(t.value(c.shown[i]), c.values[i]);
    }
    EXPECT_FALSE(t.at("panelHaveCardBuild")->isVisible());
  }
}

TEST(BuildingInfoPanel, TitleDescriptionAndPicture) {
  InfoCity t;
  t.open(BuildingType::goldMine);
  EXPECT_EQ(t.at("labelTitle")->getText(), "2 Lv Mine");
  EXPECT_EQ(t.description(), "Digs gold");
  auto& armatures = t.h.host().buildingArmatures();
  WidgetRef picture = t.at("iconBuild")->getChildByTag(building_attributes::kPictureTag);
  ASSERT_TRUE(picture);
  EXPECT_FLOAT_EQ(picture->getScaleX(), 0.8f);
  EXPECT_EQ(armatures.movements[&*picture], "mine2");

  // A refresh replaces the picture rather than adding one; the main city's is smaller.
  t.open(BuildingType::mainCity);
  EXPECT_EQ(armatures.pictures.size(), 2u);
  WidgetRef city = t.at("iconBuild")->getChildByTag(building_attributes::kPictureTag);
  EXPECT_FLOAT_EQ(city->getScaleX(), 0.5f);
  EXPECT_EQ(armatures.movements[&*city], "city3");
  EXPECT_FALSE(t.at("iconBuild")->findChild("buildingArmature12"));

  t.h.tap("BuildingInfoPanel", "panelBuildInfo.closeButton");
  EXPECT_FALSE(t.h.shown("BuildingInfoPanel"));
}

TEST(BuildingInfoPanel, ABuildingNotBuiltYetShowsItsFirstLevel) {
  for (const bool inTheCity : {false, true}) {
    SCOPED_TRACE(inTheCity ? "in the city at level 0" : "not in the city");
    InfoCity t(inTheCity ? 0 : BuildingType::goldMine);
    if (inTheCity) t.build(BuildingType::goldMine, 0);
    t.h.host().texts().texts[7012] = "A building";  // the mine's static name
    t.open(BuildingType::goldMine);
    EXPECT_EQ(t.at("labelTitle")->getText(), inTheCity ? "1 Lv Mine" : "1 Lv A building");
    EXPECT_EQ(t.shownRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.value(1), "0/300") << "nothing waits in a mine not built";
    EXPECT_EQ(t.value(2), "120");
  }
}

TEST(BuildingInfoPanel, WarehouseHoldsOnlyWhatTheMainCityCannot) {
  struct Case {
    int gold;
    const char* shown;
  };
  for (const Case& c : {Case{30, "0/1000"}, Case{50, "0/1000"}, Case{1100, "1050/1000"}}) {
    InfoCity t;
    server_sends::sendTotals(t.h, {.gold = c.gold});
    t.open(BuildingType::goldWareHouse);
    EXPECT_EQ(t.value(1), c.shown) << c.gold;
  }
  // Without a main city the warehouse shows the whole stock.
  InfoCity t(BuildingType::mainCity);
  t.open(BuildingType::goldWareHouse);
  EXPECT_EQ(t.value(1), "140/1000");
}

TEST(BuildingInfoPanel, StatueShowsTheBonusOfItsSlot) {
  InfoCity t;
  auto& statues = t.h.host().buildings().statues;
  statues = {StatueInfo{3, 1001, 2, 250}};  // slots 1 and 2 empty
  t.open(1001);
  EXPECT_EQ(t.description(), "Attack+2.5%");
  EXPECT_EQ(t.shownRows(), std::vector<int>{});

  statues[0].attValue = 200;
  statues[0].attType = 0;
  dialog().refreshBuildingProperty();
  EXPECT_EQ(t.description(), "+2%");

  statues.clear();  // in no slot: the description stays
  dialog().refreshBuildingProperty();
  EXPECT_EQ(t.description(), "+2%");
}

TEST(BuildingInfoPanel, NothingChangesWithoutABuildingOrItsRecords) {
  InfoCity t;
  dialog().refreshBuildingProperty();  // no building yet
  EXPECT_EQ(t.at("labelTitle")->getText(), "");
  t.open(77);  // no static record
  EXPECT_EQ(t.at("labelTitle")->getText(), "");
  t.build(BuildingType::goldMine, 9);  // a level without a record
  t.open(BuildingType::goldMine);
  EXPECT_EQ(t.at("labelTitle")->getText(), "");
  EXPECT_TRUE(t.h.host().buildingArmatures().pictures.empty());
}
