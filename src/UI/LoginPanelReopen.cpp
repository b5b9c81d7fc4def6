// The return to login: the one way back from anywhere after the login screen to a fresh login
// screen, without restarting the app.

#include "host/BroadCastManager.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/Panels.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Logic/PlayerDBs.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/TimeScale.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/SelectServerPanel.h"

namespace {

template <class T>
T* loadedRecord(const char* path) {
  ModuleTable& modules = ModuleTable::instance();
  return modules.isLoaded(path) ? &modules.record<T>(path) : nullptr;
}

void cancel(TimerSlot& slot) {
  if (slot) Scheduler::instance().unschedule(*slot);
  slot.reset();
}

// Modules whose timers belong to one login and that the module list does not reload: a fresh
// record cancels the old one's timer.
constexpr const char* kPerLoginTimerModules[] = {"src/CommonUITool"};
// Managers the module list does not reload whose state belongs to one account (the next
// account must not see them): friends, chat, invitations and chests.
constexpr const char* kPerLoginStateModules[] = {"src/UI/Friend/FriendManager", "src/UI/Chat/ChatManager",
                                                 "src/Logic/FriendshipBattleManager", "src/UI/Chest/ChestManager"};

}  // namespace

void showReturnToLoginDialog(int textId) {
  auto backToLogin = [](const DialogParam&) { LoginPanel_getModule().reopen(); };
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, backToLogin);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, backToLogin);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeClose, backToLogin);
  dialog.showByContentId(textId);
  dialog.setMaskEnable(false);
}

void LoginPanel::reopen() {
  GameHost::instance().cclog("return to login");
  GameHost::instance().setGameState(GameStateType::Login);
  if (auto* loading = loadedRecord<LoadingPanel>("src/UI/LoadingPanel")) loading->reopen();
  if (ModuleTable::instance().isLoaded("src/NetManager/NetCallbackManager")) NetCallbackManager_resetData();
  if (ModuleTable::instance().isLoaded("src/UI/CardManager/CardManager")) CardManager_resetData();
  // Other players' records: another account may log in next.
  if (auto* summaries = loadedRecord<PlayerBaseDBs>("src/Logic/PlayerBaseDBs")) summaries->resetData();
  if (auto* records = loadedRecord<PlayerDBs>("src/Logic/PlayerDBs")) records->resetData();
  if (auto* guilds = loadedRecord<GuildDBs>("src/Logic/GuildDBs")) guilds->resetData();
  if (auto* guild = loadedRecord<GuildManager>("src/UI/Guild/GuildManager")) guild->resetData();
  if (auto* loading = loadedRecord<LoadingPanel>("src/UI/LoadingPanel")) loading->stopActive();
  if (auto* shop = loadedRecord<DiamondsManager>("src/Logic/DiamondsManager")) shop->stopCheckPayOrders();
  if (auto* serverList = loadedRecord<SelectServerPanel>("src/UI/SelectServerPanel")) serverList->reopen();
  NetWorker::instance().DisConnect();
  forgetServers();
  isPopUpNotice = true;
  PanelsManager::instance().deleteAllPanels();
  initialised = false;
  quickLogin = false;

  stopAwaitingListServer();
  bindListServerReplies();
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_ONLINE_REWARD_INFO, "NetCallbackManager_onlineInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, "NetCallbackManager_respWeekFreeHero");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, "NetCallbackManager_respPVEDungeonInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RELIC, "NetCallbackManager_respRelicInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, "NetCallbackManager_respResourceInfo");
  BroadCastManager::instance().removeAllBroadEvent();

  ModuleTable::instance().record<LoadingPanel>("src/UI/LoadingPanel").reloadScript();
  for (const char* path : kPerLoginTimerModules) ModuleTable::instance().reload(path);
  for (const char* path : kPerLoginStateModules) ModuleTable::instance().reload(path);
  TimerSlots& slots = timerSlots();
  cancel(slots.BattleBegin_ScheduleId);
  TimeScale_getModule().clearAll();
  // A battle's pause dialog or stopped replay may have paused the engine.
  Director::instance().resume();

  LoginPanel_getModule().show(true);

  for (TimerSlot* slot : {&slots.Chat_ScheduleId, &slots.Chat_ScheduleDelId, &slots.Friend_RefreshScheduleId,
                          &slots.MainMenu_RequestEmailSchedulerId, &slots.MainMenu_CharRecordSchedulerId,
                          &slots.SoldierPanel_SchedulerId, &slots.StarUpPanel_ScheduleId,
                          &slots.ResourceBuildingPanel_ScheduleId}) {
    cancel(*slot);
  }
}
