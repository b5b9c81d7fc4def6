/*
 * Defines shared integer constants, grouped by namespace or name prefix, the text colours of the
 * card qualities, and two functions for values that come from the host. The members are plain
 * ints, so they compare directly with ints from elsewhere, and the compiler does not notice a
 * value of one table used where another is meant. As inline constexpr values they can serve as
 * case labels, and including the header in many files causes no duplicate definitions.
 */
#pragma once

#include <cstdint>

#include "host/Panels.h"

// The named value tables and constants that the screens of every subsystem share.
// Each table is a namespace of integer members, so `TouchEventType::ended` is an int.

namespace TouchEventType {
inline constexpr int began = 0, moved = 1, ended = 2, canceled = 3;
}
namespace GameStateType {
inline constexpr int None = 0, Login = 1, Loading = 2, MainDisplay = 3, PveDisplay = 4,
                     TestModelDisplay = 5;
}
namespace ItemType {
// The numbers are not contiguous: 12 has no member, so a loop from gold to chest meets a value
// without a name.
inline constexpr int gold = 1, wood = 2, credit = 3, soldier = 4, hero = 5, prop = 6, fame = 7,
                     playerExp = 8, stone = 9, iron = 10, heroPowder = 11, currency = 13,
                     food = 14, skill = 15, sceneBuilding = 16, chest = 17;
}
namespace BuildingType {
inline constexpr int mainCity = 1, camp = 2, formation = 3, heroAltar = 4, train = 5,
                     wineShop = 6, magicHouse = 7, studyHouse = 8, summonCircle = 9,
                     goldWareHouse = 10, woodWareHouse = 11, goldMine = 12, sawmill = 13,
                     stoneMine = 14, stoneHouse = 15, ironMine = 16, ironHouse = 17,
                     strongRoom = 18, godStatue = 19, hippoEyes = 20, explorerCamp = 21,
                     church = 22, granary = 23, mailBox = 24, guild = 25, tower = 26, airship = 27;
}
namespace SceneBuildType {
// Numbered apart from BuildingType: the city is 1 in both, but Tower is 4 here and tower is 26
// there.
inline constexpr int City = 1, Tower = 4, HellTower = 7;
}
namespace ShopType {
inline constexpr int Box = 1, Resources = 2, HomePage = 3, Credit = 10, Mystery = 11;
}
namespace EmailFlagType {
inline constexpr int New = 0, Read = 1, Receive = 2;
}
namespace UpgradeType {
inline constexpr int none = 0, buildingLvlUp = 1, cardLvlUp = 2, exploreSpeedUp = 3, buyHero = 4,
                     buyHeroTalent = 5, createGuild = 6;
}
namespace CheckBoxState {
// selected is 0, so testing the state as a boolean gives the opposite of what it seems to say;
// compare with the names.
inline constexpr int selected = 0, unselected = 1;
}
namespace UpdateEventCode {
// The ERROR_ codes lie among the others, at 0 to 2, 7, 10 and 11, so a range test cannot pick them
// out.
inline constexpr int ERROR_NO_LOCAL_MANIFEST = 0, ERROR_DOWNLOAD_MANIFEST = 1,
                     ERROR_PARSE_MANIFEST = 2, NEW_VERSION_FOUND = 3, ALREADY_UP_TO_DATE = 4,
                     UPDATE_PROGRESSION = 5, ASSET_UPDATED = 6, ERROR_UPDATING = 7,
                     UPDATE_FINISHED = 8, UPDATE_FAILED = 9, ERROR_DECOMPRESS = 10,
                     ERROR_DOWNLOAD_UPDATE_XML = 11, SURE_UPDATE = 12;
}
namespace BattlePanelState {
inline constexpr int normal = 1, playback = 2;
}
namespace BattlePanelCardCamp {
// Counts from 1, so a zero-initialised value is neither camp.
inline constexpr int our = 1, enemy = 2;
}
namespace FormationType {
inline constexpr int Attack = 1, Deffence = 2, Reserve = 3;
}
namespace RankObjectType {
inline constexpr int Player = 1, Guild = 2, Combat = 3;
}
namespace RankRangeType {
inline constexpr int Local = 1, World = 2;
}
namespace GuildMainBtnTag {
inline constexpr int MyGuild = 1, SearchGuild = 2;
}
namespace GuildJoinType {
// CanNotjoin is 0, so a join type left at zero reads as a guild that nobody can join.
inline constexpr int CanNotjoin = 0, AllowAnyPerson = 1, NeedVerify = 2;
}
namespace GuildIconNum {
// The number of images per emblem layer, 3 * 3 * 3 = 27 emblems in all.
// CommonUITool::getGuildIdByIdx splits its index by Center and But, so changing either one makes
// the same index give a different emblem.
inline constexpr int Top = 3, Center = 3, But = 3;
}
namespace GuildInfoBackPost {
inline constexpr int GuildSearch = 1, GuildInfo = 2, guildRank = 3, RankPanel = 4,
                     RankGuildInfo = 5;
}
namespace GuildPostChangeType {
inline constexpr int Permissions = 1, Demotion = 2;
}
namespace TreasureState {
inline constexpr int None = 0, CD = 1, Doing = 2, Open = 3, NoDoing = 4;
}
namespace HeroState {
// These are exclusive numbers, not bit flags: Die | LvUp is 2 | 3 = 3, which is LvUp again and not
// DieAndLvUp.
inline constexpr int None = 0, Skill = 1, Die = 2, LvUp = 3, DieAndLvUp = 4, NoOpen = 5;
}
namespace HeroPanelState {
inline constexpr int Formation = 1, LookInfo = 2;
}
namespace ChapterType {
inline constexpr int normal = 1, elite = 2;
}
// Replay speeds; the speed button steps up one and wraps from above End to Start.
namespace e_AccelerateSpeedType {
// Start and End are the bounds of the range and share their values with Half and FourSpeed. A
// switch cannot have cases for both names of a pair, and a faster speed added at the top must move
// End with it.
inline constexpr int Start = 1, Half = 1, Normal = 2, Double = 3, FourSpeed = 4, End = 4;
}
namespace S_WantToGo {
// The Shop_ destinations do not match ShopType: Shop_Credit is 11, while ShopType::Credit is 10
// and 11 there is Mystery. Going from one to the other needs a mapping.
inline constexpr int CityUp = 1, ToWorldMap = 2, PVP = 3, CardUp = 4, MainHomePage = 5,
                     HeroUp = 6, RoleInfo = 7, Shop_Box = 8, Shop_Mystery = 9, Shop_Res = 10,
                     Shop_Credit = 11, TaskMainLook = 12, HonorLook = 13, DailyTask = 14,
                     FriendUI = 15, Chat = 16;
}
// The rarities of a card's static `Quality`; with `All` (no filter) and the mana-cost buckets
// they are the filter values of the card screens.
inline constexpr int eCardQuality_Common = 1, eCardQuality_Rare = 2, eCardQuality_Epic = 3,
                     eCardQuality_Legend = 4;
// The cost buckets start at 11, clear of the rarities 1 to 4, so one int can hold either kind of
// filter. Cost1 to Cost6 are 10 plus their number: Cost3 is 13.
inline constexpr int eCardQuality_All = 0, eCardQuality_Cost1 = 11, eCardQuality_Cost2 = 12,
                     eCardQuality_Cost3 = 13, eCardQuality_Cost4 = 14, eCardQuality_Cost5 = 15,
                     eCardQuality_Cost6 = 16, eCardQuality_Cost7P = 17;
inline constexpr int E_PlayerSearchType_accurate = 0;
inline constexpr int E_PlayerSearchType_vague = 1;

// Text colour of each card quality.
namespace GameColor {
// CommonUITool::getColorByQuality gives Blue to Rare, Purple to Epic and Orange to Legend, and
// White to any other value.
inline constexpr Color White{234, 245, 255};
inline constexpr Color Blue{101, 163, 255};
inline constexpr Color Purple{252, 126, 255};
inline constexpr Color Orange{255, 255, 153};
}  // namespace GameColor

inline constexpr int m_FormationCardNum = 8;
// A function because its value is taken from the host's headers in src/Enum.cpp, which keeps them
// out of this header. Unlike the constants around it, the result cannot be an array size or a case
// label.
int BattledMaxNums();  // the host's MAX_DUNGEON_CARD_NUM
inline constexpr int g_MedalChangeOnce = 200;
inline constexpr int g_MedalNeedMax = 5000;
inline constexpr int MonthCardType = 1000;
inline constexpr int MonthSignType = 1001;
// The host's E_AchievementMark_Combat, or 25 where the host defines none.
int E_AchievementMark_Combat();

// Response kinds of the engine's HTTP request.
inline constexpr int XMLHTTPREQUEST_RESPONSE_STRING = 0;
inline constexpr int XMLHTTPREQUEST_RESPONSE_ARRAY_BUFFER = 1;
inline constexpr int XMLHTTPREQUEST_RESPONSE_BLOB = 2;
inline constexpr int XMLHTTPREQUEST_RESPONSE_DOCUMENT = 3;
inline constexpr int XMLHTTPREQUEST_RESPONSE_JSON = 4;
