/*
 * Holds the help screen's content as one table, built on the first call and shared by reference
 * afterwards. HelpPanel finds topics and entries by their position in it and hands an entry's last
 * three values to wantToGoUI when its go button is tapped.
 */
#include "src/UI/HelpPanel.h"

#include "src/Enum.h"

namespace {
constexpr int kPlayerLvl = 1;  // the one kind of condition: a player level
constexpr int kNote = 50693;   // the level note, formatted with the entry's level
}  // namespace

// Rows fill HelpEntry by position, and most columns are ints, so two swapped values still compile.
// The ids depend on the target kind: for ToWorldMap, -1 leads to the latest dungeon, 0 to the map
// alone and 9 to dungeon 9. For MainHomePage, the row ending in 12, 67 scrolls the city to 67
// percent and calls showMenuButton(12). A target kind of 0 hides the go button.
const std::vector<HelpTopic>& helpKeyInfos() {
  // Title, description, icon, condition kind and level, note, target kind, id, sub-id.
  static const std::vector<HelpTopic> topics = {
    {4006,
     {
         {4125, 4524, "help_strong_1", kPlayerLvl, 1, kNote, S_WantToGo::CityUp, 1, -1},
         {4126, 4525, "help_strong_2", kPlayerLvl, 1, kNote, S_WantToGo::CityUp, 26, -1},
         {4127, 4526, "help_strong_3", kPlayerLvl, 6, kNote, S_WantToGo::CardUp, 0, -1},
         {4128, 4527, "help_strong_4", kPlayerLvl, 8, kNote, S_WantToGo::Shop_Box, 100, -1},
         {4129, 4528, "help_strong_5", kPlayerLvl, 1, kNote, S_WantToGo::HeroUp, 0, -1},
     }},
    {4007,
     {
         {4130, 4530, "help_dungeon", kPlayerLvl, 10, kNote, S_WantToGo::ToWorldMap, 0, -1},
         {4131, 4531, "help_strong_3", kPlayerLvl, 1, kNote, S_WantToGo::CardUp, 0, -1},
         {4132, 4532, "help_strong_1", kPlayerLvl, 1, kNote, 0, 0, -1},
     }},
    {4001,
     {
         {4101, 4501, "help_dungeon", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, -1, -1},
         {4102, 4502, "help_litterIsland", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, 0, -1},
         {4103, 4503, "help_goldIsland", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, 0, -1},
         {4104, 4504, "help_akm", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, 0, -1},
         {4105, 4505, "help_double", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, 0, -1},
         {4106, 4506, "help_gold", kPlayerLvl, 1, kNote, S_WantToGo::MainHomePage, 12, 67},
         {4107, 4507, "help_shop", kPlayerLvl, 8, kNote, S_WantToGo::Shop_Res, 1, -1},
     }},
    {4003,
     {
         {4115, 4515, "help_sour", kPlayerLvl, 3, kNote, S_WantToGo::MainHomePage, 14, 100},
         {4123, 4523, "help_sourIsland", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, 9, -1},
         {4116, 4516, "help_shop", kPlayerLvl, 8, kNote, S_WantToGo::Shop_Res, 9, -1},
     }},
    {4004,
     {
         {4117, 4517, "help_dungeon", kPlayerLvl, 1, kNote, S_WantToGo::ToWorldMap, -1, -1},
         {4118, 4518, "help_needCard", kPlayerLvl, 10, kNote, S_WantToGo::MainHomePage, 25, 100},
         {4119, 4519, "help_shop", kPlayerLvl, 8, kNote, S_WantToGo::Shop_Mystery, 0, -1},
         {4120, 4520, "help_box", kPlayerLvl, 1, kNote, S_WantToGo::Shop_Box, 0, -1},
     }},
    {4005,
     {
         {4121, 4521, "help_sendCard", kPlayerLvl, 10, kNote, S_WantToGo::MainHomePage, 25, 100},
         {4122, 4522, "help_box", kPlayerLvl, 1, kNote, S_WantToGo::Shop_Box, 0, -1},
     }},
  };
  // The table lives until the program ends, so pointers to its topics and entries stay valid
  // between calls.
  return topics;
}
