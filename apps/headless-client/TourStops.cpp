#include "apps/headless-client/TourStops.h"

#include "apps/headless-client/CardTourStops.h"
#include "apps/headless-client/CityTourStops.h"
#include "apps/headless-client/GuildTourStops.h"
#include "apps/headless-client/HeroTourStops.h"
#include "apps/headless-client/MapTourStops.h"
#include "apps/headless-client/RewardTourStops.h"
#include "apps/headless-client/ShopTourStops.h"
#include "apps/headless-client/SocialTourStops.h"
#include "apps/headless-client/TourSteps.h"
#include "apps/headless-client/VersusTourStops.h"
#include "apps/headless-client/WorldTourStops.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <variant>

#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/BattleChosePanel.h"
#include "src/UI/CardRoomPanel.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/Logic/GuildDBs.h"
#include "src/UI/EmailData.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/LastLoginReward/ActSevenDay.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/Rank/RankManager.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/StoreMainPanel.h"
#include "src/UI/Vitality/VitalityManager.h"

namespace {

using namespace tour;

// What the client was given: the mails of the mailbox's answer, the friends of the friend list,
// the cards of the player's deck on the profile's answer, the lines of the world channel.
int mails() { return EmailData_getModule().getMailNums(); }
int worldLines() { return ChatManager_getModule().getWorldChatNum(); }
// The players of the own server's trophy ranking's first page.
int listedPlayers() {
  const RankPageData* page = RankManager_getModule().getRankData(RankObjectType::Player, RankRangeType::Local, 0);
  const auto* players = page == nullptr ? nullptr : std::get_if<std::vector<int64_t>>(page);
  return players == nullptr ? 0 : static_cast<int>(players->size());
}
List chatLines(std::string view, int (*lines)()) {
  List list = rowsOf(std::move(view), lines);
  list.nodes = true;
  return list;
}
int friends() { return FriendManager_getModule().getFriendNum(); }
int ownDeckCards() {
  const Msg_Player_DB* own = PlayerDBs_getModule().getPlayerDB(NativePlayer::instance().getUserId());
  return own == nullptr ? 0 : static_cast<int>(own->BattleCard_Infos.size());
}

// The marks of the static achievement table; the main task and the daily tasks of the login
// data; the activities of their answer; the help screen's topics; the vitality tasks; the
// partners of private chats; the arena levels of the static tables; the rows of the seven-day
// sign-in's days; the heroes owned, as cards and in the player's store.
int achievementMarks() { return static_cast<int>(StaticDataManager::instance().getAchievementMark().size()); }
int mainAndDailyTasks() {
  const TaskManager& tasks = TaskManager_getModule();
  return tasks.getMainTaskNums() + tasks.getDailyTaskNums();
}
int dailyTasks() { return TaskManager_getModule().getDailyTaskNums(); }
int activities() { return static_cast<int>(NetCallbackManager_getActivityInfo().size()); }
int helpTopics() { return static_cast<int>(helpKeyInfos().size()); }
int vitalityTasks() { return VitalityManager_getModule().getVitalityDataNum(); }
int chatPartners() { return ChatManager_getModule().getPrivacyPlayerNum(); }
int arenaLevels() { return static_cast<int>(StaticDataManager::instance().getArenaAllId().size()); }
int signInRows() {
  const int days = LastLoginRewardMng_getModule().getLastsLoginRewardInfosNum();
  return (days + ActSevenDay::kDaysPerRow - 1) / ActSevenDay::kDaysPerRow;
}
int heroCards() { return CardManager_getModule().getHeroCardNums(); }
// The rows of the card room (the deck editor) and of the older line-up editor (the attack
// line-up's): the cards outside the deck, a row's worth at a time, and the empty row after them.
int cardRoomRows() {
  const auto cards = static_cast<int>(CardManager_getModule().getAllCardNoFormation().size());
  return (cards + CardRoomPanel::kCardsPerRow - 1) / CardRoomPanel::kCardsPerRow + 1;
}
int deckEditorRows() {
  const int cards = CardManager_getModule().getUnbattledCardNums(FormationType::Attack);
  return (cards + BattleChosePanel::kCardsPerRow - 1) / BattleChosePanel::kCardsPerRow + 1;
}
int ownedHeroes() { return NativeHeroManager::instance().getOwnedHeroNums(); }

// The wine shop shows the shop on the tab it showed last.
List goodsOfShownTab() {
  return {kShopGoodsList, [] { return std::optional<int>(shopGoods(StoreMainPanel_getModule().getCurShopType())); }};
}


// A replay chosen from the report list and left with its exit button once its controls show:
// the report list is back, the replay's battle is gone, so its clock can never run out into a
// settlement, and none opens while the player stays at home.
constexpr double kStayAtHome = 10;
Stop replayLeftEarly(HeadlessHost& host) {
  Stop stop{"replay left early",
            {menu("reportButton"),
             {"BattleReportPanel", "BattleReportBG.BattleReportListView.cell[0].BGImageView.ResultsDataLayout.btnResult"},
             {"ConfirmPanel", "confirmButton"}},
            "BattlePanel",
            {},
            {"BattlePanel", "panelReportControl.btnExit"}};
  stop.patience = 30;  // the replay's loading and intro
  stop.alsoClose = {{"BattleReportPanel", "BattleReportBG.closeButton"}};
  stop.watchSeconds = kStayAtHome;
  stop.mustNotShow = [&host]() -> std::optional<std::string> {
    if (host.battle().loaded()) return "the left replay's battle still runs";
    const auto settlement = host.panels().find("SettlementPanel");
    if (settlement && settlement->isVisible()) return "the left replay opened its settlement";
    return std::nullopt;
  };
  return stop;
}


// The buttons of a building's menu that open a screen, and how that screen closes. The first
// four open the city menu's own screens; a layout may leave them out.
struct MenuButton {
  const char* button;
  const char* screen;
  const char* layout;
  const char* list;  // "" when the screen has none
  const char* close;
  int (*rows)() = nullptr;  // the rows its list draws; none: the data does not say
};
constexpr const char* kActivate = "activateButton";
constexpr MenuButton kMenuButtons[] = {
    {kActivate, "activation", "MainPanel", "", ""},
    {"pubButton", "hero shop", "HeroPanel", "heroLayout.heroListView", "closeButton"},
    {"statueButton", "statues", "StatuePanel", "", "closeButton"},
    {"altarButton", "hero skills", "LorderPanel", "heroListSprite.heroListView", "closeButton", ownedHeroes},
    {"infoButton", "building information", "BuildingInfoPanel", "", "panelBuildInfo.closeButton"},
    {"upGradeButton", "building upgrade", "BuildUpgradePanel", "", "panelBuildUp.closeButton"},
    {"cardButton", "card room", "CardRoomPanel", "CardRoomPanel.cardListView", "CardRoomPanel.returnButton", cardRoomRows},
    {"formationButton", "older line-up editor", "BattleChosePanel", "panelAllBG.panelRight.listViewChooseCard", "closeButton",
     deckEditorRows},
    {"heroButton", "hero list", "ChooseHeroPanel", "panelChooseHero.listViewHero", "panelChooseHero.closeHeroButton",
     heroCards},
    {"guildButton", "guild", "GuildBGPanel", "", "panelVexor.closeButton"},
    {"reinforceButton", "guild card aid", "GuildBGPanel", "", "panelVexor.closeButton"},
    {"searchButton", "arena search", "SearchPanel", "", "closeButton"},
};
constexpr int kOpeners = 4;

// A screen deeper than the one a menu button opens, and how the player backs out.
struct Deeper {
  const char* button;  // of the menu
  const char* screen;
  std::vector<Press> presses;  // after the menu button's
  const char* layout;
  Press close;
  Press under;  // the menu button's screen, closed after; none when the close closes both
  std::vector<List> lists = {};
  std::optional<ScreenTour::Action> action = {};
};
std::vector<Deeper> deeperScreens(HeadlessHost& host) {
  return {
    // The first card is chosen, then its information button pressed.
    {"cardButton", "card detail",
     {{"CardRoomPanel", "CardRoomPanel.cardListView.cell[0].cardButton_1"}, {"CardRoomPanel", "CardRoomPanel.panelChoose.btnInfo"}},
     "SoldierInfoPanel", {"SoldierInfoPanel", "closeButton"}, {"CardRoomPanel", "CardRoomPanel.returnButton"}},
    {"heroButton", "hero detail", {{"ChooseHeroPanel", "panelChooseHero.listViewHero.cell[0].heroButton.imageViewHero"}},
     "HeroInfoPanel", {"HeroInfoPanel", "closeButton"}, {"ChooseHeroPanel", "panelChooseHero.closeHeroButton"}},
    // A player in no guild: the guild list, a listed guild's page with its members, the creation.
    {"guildButton", "guild list", {{"GuildBGPanel", "panelVexor.panelTab.btnTabSearch"}}, "GuildSearch",
     {"GuildBGPanel", "panelVexor.closeButton"}, {}, {rowsOf("panelSearch.listViewVexor", listedGuilds)}},
    {"guildButton", "guild page",
     {{"GuildBGPanel", "panelVexor.panelTab.btnTabSearch"}, {"GuildSearch", "panelSearch.listViewVexor.cell[0].btnRank"}},
     "GuildMain", {"GuildBGPanel", "panelVexor.closeButton"}, {},
     {rowsOf("panelMain.panelInfo.listViewPlayer", shownGuildMembers)}},
    {"guildButton", "guild creation", {{"GuildNotAdd", "btnCreate"}}, "GuildCreate",
     {"GuildBGPanel", "panelVexor.closeButton"}, {}},
    {"guildButton", "guild searched", {{"GuildBGPanel", "panelVexor.panelTab.btnTabSearch"}}, "GuildSearch",
     {"GuildBGPanel", "panelVexor.closeButton"}, {}, {}, guildSearched(host)},
    // Then the player joins the first listed guild (open to anyone) with the join button of its
    // page's information row: the guild screen turns to its own guild.
    {"guildButton", "guild joined",
     {{"GuildBGPanel", "panelVexor.panelTab.btnTabSearch"}, {"GuildSearch", "panelSearch.listViewVexor.cell[0].btnRank"}},
     "GuildMain", {"GuildBGPanel", "panelVexor.closeButton"}, {},
     {rowsOf("panelMain.panelInfo.listViewPlayer", shownGuildMembers)},
     action<Msg_Request_GuildJoin, Msg_Resp_GuildJoin>(
         {{"GuildMain", "panelMain.panelInfo.listViewPlayer.cell[" +
                            std::to_string(GuildMainPanel::kRowsBeforeMembers - 1) +
                            "].panelVexorInfo.panelVexorDec.btnLeave"}},
         inOwnGuild)},
  };
}


// The city's buildings whose menus offered each button, by button.
using Offers = std::map<std::string, std::vector<int>>;

bool menuOffers(HeadlessHost& host, const std::string& button) {
  const auto city = host.panels().find("MainPanel");
  if (!city || !city->exists(kMenu + button)) return false;
  for (const auto& widget : city->chain(kMenu + button)) {
    if (!widget->isVisible()) return false;
  }
  return true;
}

// A building the static tables do not know cannot be told from the others by its tap.
std::function<std::optional<std::string>()> knownBuilding(HeadlessHost& host, int id) {
  return [&host, id]() -> std::optional<std::string> {
    if (host.staticData().getBuildInfo(id)) return std::nullopt;
    return "no data (no building record)";
  };
}

std::function<std::optional<std::string>()> inTheCity(HeadlessHost& host, int id) {
  return [&host, id]() -> std::optional<std::string> {
    const int level = host.buildings().getBuildingLevel(id);
    if (level <= 0) return std::nullopt;
    return "in the city at level " + std::to_string(level);
  };
}

// A building's menu, and then a stop for each button it offers; the arena's information button
// opens the arena's levels. A building the static tables do not know shows no menu.
Stop buildingMenu(HeadlessHost& host, int id, int type, const std::shared_ptr<Offers>& offers) {
  Stop stop{"menu of building " + std::to_string(id), {building(id)}, "MainPanel", {}, {}};
  stop.passOver = knownBuilding(host, id);
  stop.then = [&host, id, type, offers] {
    std::vector<Stop> buttons;
    for (const MenuButton& b : kMenuButtons) {
      if (!menuOffers(host, b.button)) continue;
      (*offers)[b.button].push_back(id);
      Stop next{std::string(b.screen) + " (building " + std::to_string(id) + ")",
                {building(id), {"MainPanel", std::string(kMenu) + b.button}}, b.layout, {}, {b.layout, b.close}};
      // An activated building stands in the city once the answer came.
      if (std::string_view(b.button) == kActivate) {
        next.action = ScreenTour::Action{"MSG_REQUEST_BUILD_ACTIVE", _MSG_REQUEST_BUILD_ACTIVE,
                                         "MSG_RESP_BUILD_ACTIVE",    _MSG_RESP_BUILD_ACTIVE,
                                         {next.presses.back()},      inTheCity(host, id)};
        next.presses.pop_back();
      }
      if (*b.list != '\0') next.lists.push_back(b.rows ? rowsOf(b.list, b.rows) : unchecked(b.list));
      if (std::string_view(b.button) == "infoButton" && type == E_BuildType_Arena) {
        next.layout = "ArenaInfoPanel";
        next.close = {"ArenaInfoPanel", "panelArena.btnClose"};
      }
      const std::vector<Press> opened = next.presses;
      for (const Deeper& d : deeperScreens(host)) {
        if (std::string_view(d.button) != b.button) continue;
        Stop deeper{std::string(d.screen) + " (building " + std::to_string(id) + ")", opened, d.layout, d.lists,
                    d.close};
        deeper.action = d.action;
        deeper.presses.insert(deeper.presses.end(), d.presses.begin(), d.presses.end());
        if (!d.under.widget.empty()) deeper.alsoClose = {d.under};
        buttons.push_back(std::move(next));
        next = std::move(deeper);
      }
      buttons.push_back(std::move(next));
    }
    if (buttons.empty()) buttons.push_back(Stop{"buttons of building " + std::to_string(id), {}, "MainPanel", {}, {}});
    buttons.back().passOver = buttons.back().presses.empty() ? [] { return std::optional<std::string>("none offered"); }
                                                             : buttons.back().passOver;
    return buttons;
  };
  return stop;
}

// After the buildings: the city menu's openers, each offered by some building's menu or not.
Stop opener(const MenuButton& b, const std::shared_ptr<Offers>& offers) {
  Stop stop{std::string(b.screen) + " (" + b.button + ")", {}, "MainPanel", {}, {}};
  stop.passOver = [button = std::string(b.button), offers] {
    const auto found = offers->find(button);
    if (found == offers->end()) return std::optional<std::string>("not offered");
    std::string by;
    for (int id : found->second) by += " " + std::to_string(id);
    return std::optional<std::string>("offered by building" + by);
  };
  return stop;
}

// The arena from the home screen's search button: the server finds an opponent in its own time,
// the battle loads and is fought (the host's timeline wins it), and its leave is answered with
// the result, which the settlement shows; its confirmation goes home. The local AI plays the
// opponent: a battle in which it played nothing is no arena battle fought.
constexpr double kArenaPatience = 90;

std::optional<std::string> arenaSettlementShows(HeadlessHost& host) {
  const auto settlement = host.panels().find("SettlementPanel");
  const std::string trophies = "panelSettlement.labelNum";
  if (!settlement || !settlement->isVisible() || !settlement->exists(trophies) ||
      !settlement->widget(trophies)->isVisible()) {
    return std::nullopt;
  }
  const auto& spawns = host.battle().spawns();
  const auto opponentPlays = std::count_if(spawns.begin(), spawns.end(), [](const auto& s) { return s.side == 1; });
  if (opponentPlays == 0) return std::nullopt;
  return "settlement against \"" + host.battle().destName + "\" (" + std::to_string(opponentPlays) +
         " plays): " + settlement->widget(trophies)->getText() + " trophies";
}

Stop arenaBattle(HeadlessHost& host) {
  Stop stop{"arena battle", {}, "MainMenu", {}, {}};
  stop.action = ScreenTour::Action{"MSG_REQUEST_ONLINE_MATCH_PVP", _MSG_REQUEST_ONLINE_MATCH_PVP,
                                   std::string(Msg_Resp_OnlinePvpLeave::kName), Msg_Resp_OnlinePvpLeave::kId,
                                   {menu("aerenaSearchButton")}, [&host] { return arenaSettlementShows(host); }};
  stop.action->afterwards = {{"SettlementPanel", "panelSettlement.btnConfirm"}};
  stop.action->patience = kArenaPatience;
  stop.action->inServerTime = _MSG_RESP_ONLINE_MATCH_PVP;
  return stop;
}

}  // namespace

std::vector<ScreenTour::Stop> tourStops(HeadlessHost& host) {
  std::vector<Stop> stops = {
      dailyTaskClaimedAtLogin(host),
      fromHome("friends", menu("leftLayout.friendButton"), "FriendPanel",
               {rowsOf("panelFriend.panelMyFreend.myFriendListView", friends)}, "panelFriend.btnClose"),
      tab("friends: search", menu("leftLayout.friendButton"), "FriendPanel", "panelFriend.panelTab.btnTabFriend_2",
          {}, "panelFriend.btnClose"),
      tab("friends: requests", menu("leftLayout.friendButton"), "FriendPanel", "panelFriend.panelTab.btnTabFriend_3",
          {}, "panelFriend.btnClose"),
      fromHome("achievements", menu("leftLayout.achievementButton"), "AchievementPanel",
               {rowsOf("PanelLayout.achievementListView", achievementMarks)}, "PanelLayout.closeButton"),
      tab("achievements: tasks", menu("leftLayout.achievementButton"), "AchievementPanel", "PanelLayout.taskButton",
          {rowsOf("PanelLayout.taskListView", mainAndDailyTasks)}, "PanelLayout.closeButton"),
      fromHome("mail", menu("leftLayout.emailButton"), "EmailPanel", {rowsOf("panelEmail.emailListView", mails)},
               "panelEmail.closeButton"),
      fromHome("settings", menu("leftLayout.settingButton"), "SettingPanel", {}, "panelSetting.closeButton"),
      fromHome("chat", menu("leftLayout.chatButton"), "ChatPanel",
               {chatLines("PanelChat.worldScrollView", worldLines)}, "PanelChat.closeLayout"),
      tab("chat: world", menu("leftLayout.chatButton"), "ChatPanel", "PanelChat.panelTab.btnTabWorld",
          {chatLines("PanelChat.worldScrollView", worldLines)}, "PanelChat.closeLayout"),
      tab("chat: guild", menu("leftLayout.chatButton"), "ChatPanel", "PanelChat.panelTab.btnTabGuild", {},
          "PanelChat.closeLayout"),
      tab("chat: private", menu("leftLayout.chatButton"), "ChatPanel", "PanelChat.panelTab.btnTabPrivacy",
          {rowsOf("PanelChat.panelPrivacy.nameListView", chatPartners)}, "PanelChat.closeLayout"),
      tab("chat: system", menu("leftLayout.chatButton"), "ChatPanel", "PanelChat.panelTab.btnTabSYS", {},
          "PanelChat.closeLayout"),
      fromHome("rank", menu("right_downLayout.rankButton"), "RankPanel",
               {rowsOf("panelRank.panelInfo.listViewPlayer", listedPlayers)}, "closeButton"),
      tab("rank: players", menu("right_downLayout.rankButton"), "RankPanel", "panelRank.panelTab.btnTabAllPlayer",
          {rowsOf("panelRank.panelInfo.listViewPlayer", listedPlayers)}, "closeButton"),
      tab("rank: guilds", menu("right_downLayout.rankButton"), "RankPanel", "panelRank.panelTab.btnTabVexor",
          {rowsOf("panelRank.panelInfo.listViewVexor", listedGuilds)}, "closeButton"),
      tab("rank: friends", menu("right_downLayout.rankButton"), "RankPanel", "panelRank.panelTab.btnTabFriend",
          {unchecked("panelRank.panelInfo.listViewPlayer")}, "closeButton"),
      fromHome("world map", menu("left_downLayout.fightButton"), "MapPanel", {}, "backButton"),
      fromHome("activities", menu("btnActAll"), "ActAllPanel", {rowsOf("panelActive.listViewTitle", activities)},
               "closeButton"),
      fromHome("help", menu("btnChangeStrong"), "HelpPanel", {rowsOf("panelHelp.listViewTitle", helpTopics)},
               "panelHelp.closeButton"),
      fromHome("vitality", menu("btnVitality"), "VitalityPanel", {rowsOf("taskListView", vitalityTasks)}, "closeButton"),
      fromHome("seven-day sign-in", menu("btnSevenDay"), "ActSevenDay", {rowsOf("panelSevenDay.listViewItem", signInRows)},
               "closeButton"),
      fromHome("daily tasks", menu("taskButton"), "TaskPanel", {rowsOf("panelTask.panelInfo.taskListView", dailyTasks)},
               "panelTask"),
      fromHome("battle reports", menu("reportButton"), "BattleReportPanel",
               {unchecked("BattleReportBG.BattleReportListView")}, "BattleReportBG.closeButton"),
      replayLeftEarly(host),
      fromHome("arena levels", menu("honorImageView"), "ArenaInfoPanel", {rowsOf("panelArena.arenaPageView", arenaLevels)},
               "panelArena.btnClose"),
      fromHome("chest slot 1", menu("panelBoxPage.btnOpenBox_1"), "OpenBoxSpeed", {}, "panelBoxInfo.btnClose"),
      fromHome("profile", topBar("panelInfo.imageExp"), "PlayerInfoPanel",
               {rowsOf("panelPlayerInfo.panelBattleCard.listViewCard", ownDeckCards)}, "panelPlayerInfo.closeButton"),
      fromHome("main task", topBar("btnTaskGo.btnTaskMain"), "TaskMainPanel", {}, "panelTaskMain.btnClose"),
      fromHome("arena levels (top bar)", topBar("panelInfo.btnHonor"), "ArenaInfoPanel",
               {rowsOf("panelArena.arenaPageView", arenaLevels)}, "panelArena.btnClose"),
      fromHome("shop: chests", topBar("resourceInfoLayout.dustSprite"), "StoreMainPanel",
               {goodsOf(ShopType::Box)}, "panelStore.closeButton"),
      fromHome("shop: resources", topBar("resourceInfoLayout.goldSprite"), "StoreMainPanel",
               {goodsOf(ShopType::Resources)}, "panelStore.closeButton"),
      fromHome("shop: diamonds", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel",
               {goodsOf(ShopType::Credit)}, "panelStore.closeButton"),
      tab("shop: tab 1", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel", "panelStore.panelTab.btnTab_1",
          {goodsOf(ShopType::Box)}, "panelStore.closeButton"),
      tab("shop: tab 2", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel", "panelStore.panelTab.btnTab_2",
          {goodsOf(ShopType::Resources)}, "panelStore.closeButton"),
      tab("shop: tab 3", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel", "panelStore.panelTab.btnTab_3",
          {goodsOf(ShopType::Credit)}, "panelStore.closeButton"),
      tab("shop: tab 4", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel", "panelStore.panelTab.btnTab_4",
          {goodsOf(ShopType::Mystery)}, "panelStore.closeButton"),
      tab("shop: tab 5", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel", "panelStore.panelTab.btnTab_5",
          {goodsOf(ShopType::HomePage)}, "panelStore.closeButton"),
  };
  for (Stop& stop : cityPickupStops(host)) stops.push_back(std::move(stop));
  const auto offers = std::make_shared<Offers>();
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type == BuildingType::wineShop) {
      stops.push_back(fromHome("shop (wine shop)", building(id), "StoreMainPanel", {goodsOfShownTab()},
                               "panelStore.closeButton"));
      stops.back().passOver = knownBuilding(host, id);
    } else if (entry.type == BuildingType::mailBox) {
      stops.push_back(fromHome("mail (mail box)", building(id), "EmailPanel", {rowsOf("panelEmail.emailListView", mails)},
                               "panelEmail.closeButton"));
      stops.back().passOver = knownBuilding(host, id);
    } else {
      stops.push_back(buildingMenu(host, id, entry.type, offers));
    }
  }
  for (int i = 0; i < kOpeners; ++i) stops.push_back(opener(kMenuButtons[i], offers));
  // The player joined a guild at its hall's menu: the guild can be asked to help an upgrade.
  for (Stop& stop : cityUpgradeStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : cardStops(host)) stops.push_back(std::move(stop));
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type != BuildingType::guild) continue;
    for (Stop& stop : guildStops(host, id)) stops.push_back(std::move(stop));
    break;
  }
  for (Stop& stop : socialStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : rewardStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : shopStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : heroStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : mapBattleStops(host)) stops.push_back(std::move(stop));
  for (Stop& stop : worldStops(host)) stops.push_back(std::move(stop));
  stops.push_back(arenaBattle(host));
  for (Stop& stop : versusStops(host)) stops.push_back(std::move(stop));
  return stops;
}
