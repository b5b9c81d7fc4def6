#include "apps/headless-client/TourStops.h"

#include <optional>
#include <string>

namespace {

using Stop = ScreenTour::Stop;
using Press = ScreenTour::Press;
using List = ScreenTour::List;

List unchecked(std::string widget) { return {std::move(widget), [] { return std::optional<int>(); }}; }

// A screen that one press of the home screen opens and one press closes.
Stop fromHome(std::string screen, Press open, std::string layout, std::vector<List> lists, std::string close) {
  Stop stop{std::move(screen), {std::move(open)}, layout, std::move(lists), {layout, std::move(close)}};
  return stop;
}

Press menu(std::string widget) { return {"MainMenu", std::move(widget)}; }
Press topBar(std::string widget) { return {"MainHomePanel", std::move(widget)}; }

}  // namespace

std::vector<ScreenTour::Stop> tourStops(HeadlessHost&) {
  std::vector<Stop> stops = {
      fromHome("friends", menu("leftLayout.friendButton"), "FriendPanel",
               {unchecked("panelFriend.panelMyFreend.myFriendListView")}, "panelFriend.btnClose"),
      fromHome("achievements", menu("leftLayout.achievementButton"), "AchievementPanel",
               {unchecked("PanelLayout.achievementListView")}, "PanelLayout.closeButton"),
      fromHome("mail", menu("leftLayout.emailButton"), "EmailPanel", {unchecked("panelEmail.emailListView")},
               "panelEmail.closeButton"),
      fromHome("settings", menu("leftLayout.settingButton"), "SettingPanel", {}, "panelSetting.closeButton"),
      fromHome("chat", menu("leftLayout.chatButton"), "ChatPanel", {}, "PanelChat.closeLayout"),
      fromHome("rank", menu("right_downLayout.rankButton"), "RankPanel",
               {unchecked("panelRank.panelInfo.listViewPlayer")}, "closeButton"),
      fromHome("world map", menu("left_downLayout.fightButton"), "MapPanel", {}, "backButton"),
      fromHome("activities", menu("btnActAll"), "ActAllPanel", {unchecked("panelActive.listViewTitle")},
               "closeButton"),
      fromHome("help", menu("btnChangeStrong"), "HelpPanel", {unchecked("panelHelp.listViewTitle")},
               "panelHelp.closeButton"),
      fromHome("vitality", menu("btnVitality"), "VitalityPanel", {unchecked("taskListView")}, "closeButton"),
      fromHome("seven-day sign-in", menu("btnSevenDay"), "ActSevenDay", {unchecked("panelSevenDay.listViewItem")},
               "closeButton"),
      fromHome("daily tasks", menu("taskButton"), "TaskPanel", {unchecked("panelTask.panelInfo.taskListView")},
               "panelTask"),
      fromHome("battle reports", menu("reportButton"), "BattleReportPanel",
               {unchecked("BattleReportBG.BattleReportListView")}, "BattleReportBG.closeButton"),
      fromHome("arena levels", menu("honorImageView"), "ArenaInfoPanel", {unchecked("panelArena.arenaPageView")},
               "panelArena.btnClose"),
      fromHome("chest slot 1", menu("panelBoxPage.btnOpenBox_1"), "OpenBoxSpeed", {}, "panelBoxInfo.btnClose"),
      fromHome("profile", topBar("panelInfo.imageExp"), "PlayerInfoPanel",
               {unchecked("panelPlayerInfo.panelBattleCard.listViewCard")}, "panelPlayerInfo.closeButton"),
      fromHome("main task", topBar("btnTaskGo.btnTaskMain"), "TaskMainPanel", {}, "panelTaskMain.btnClose"),
      fromHome("arena levels (top bar)", topBar("panelInfo.btnHonor"), "ArenaInfoPanel",
               {unchecked("panelArena.arenaPageView")}, "panelArena.btnClose"),
      fromHome("shop: chests", topBar("resourceInfoLayout.dustSprite"), "StoreMainPanel",
               {unchecked("panelStore.panelGoodsInfo.listViewGoods")}, "panelStore.closeButton"),
      fromHome("shop: resources", topBar("resourceInfoLayout.goldSprite"), "StoreMainPanel",
               {unchecked("panelStore.panelGoodsInfo.listViewGoods")}, "panelStore.closeButton"),
      fromHome("shop: diamonds", topBar("resourceInfoLayout.diamondsBGSprite"), "StoreMainPanel",
               {unchecked("panelStore.panelGoodsInfo.listViewGoods")}, "panelStore.closeButton"),
  };
  return stops;
}
