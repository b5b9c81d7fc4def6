#include "src/UI/Guide/GuideManager.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"

CLIENT_MODULE(GuideManager, "src/UI/Guide/GuideManager");

namespace {
constexpr int kFirstStoryDungeon = 301;
constexpr int kSecondStoryDungeon = 302;
constexpr int kThirdStoryDungeon = 303;
constexpr int kEnterRefusedText = 30144;
}  // namespace

GuideManager& GuideManager_getModule() {
  return ModuleTable::instance().access<GuideManager>("src/UI/Guide/GuideManager");
}

void GuideManager::initGuideComplete() {
  marks_ = Tools_getModule().d2b_32(NativePlayer::instance().getGuide());
}

int GuideManager::isGuideComplete(int step) const {
  if (step == E_Guide_Step_SecondBattleResume || step == E_Guide_Step_ThirdBattleResume ||
      step == E_Guide_Step_SetName) {
    return 0;
  }
  if (step < 1 || step > static_cast<int>(marks_.size())) return 0;
  // Step k is bit k - 1 from the least significant end: entry 32 - k + 1 of the array.
  return marks_[marks_.size() - static_cast<size_t>(step)] == 1 ? 1 : 0;
}

void GuideManager::dealBeforeMenu() {
  const DungeonDataManager& dungeons = DungeonDataManager_getModule();
  if (dungeons.getDungeonScore(kFirstStoryDungeon) == 0) {
    firstScreen = FirstScreen::StoryDungeon;
  } else if (dungeons.getDungeonScore(kSecondStoryDungeon) == 0 ||
             dungeons.getDungeonScore(kThirdStoryDungeon) == 0 ||
             isGuideComplete(E_Guide_Step_BackMainMune) == 0) {
    firstScreen = FirstScreen::WorldMap;
  } else {
    firstScreen = FirstScreen::Home;
    LoadingPanel_getModule().show(false);
    MainMenu_getModule().show(true);
    MainPanel_getModule().show(true);
    AntiAddictionManager_getModule().update(true);
  }
}

void GuideManager::defineGlobals() {
  globals().define<void(int, const Message&)>("GuideManager_NetCallback", GuideManager_NetCallback);
}

void GuideManager_NetCallback(int msgId, const Message& message) {
  GuideManager_getModule().netCallback(msgId, message);
}

void GuideManager::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PVE_DUNGEON_ENTER) return;
  const auto* reply = message.as<MSG_RESP_PVE_DUNGEON_ENTER>();
  if (!reply) {
    GameHost::instance().cclog("tutorial: short dungeon enter reply ignored");
    return;
  }
  pendingDungeonEnter = false;
  if (reply->DungeonID != 0) {
    DungenPvePanel_getModule().enterDungeon(reply->WorldID, reply->DungeonID);
  } else {
    WindTextPanel::instance().pushString(kEnterRefusedText);
  }
}
