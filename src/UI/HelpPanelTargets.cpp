/*
 * Turns a target (kind, id, sub-id) into the screens to open, close or scroll. wantToGoTask reads
 * the target from a static task record and passes it to wantToGoUI, which checks the level, then
 * acts by kind. goToWorldMap resolves the world map's ids to an island, and scrollCity moves the
 * city view for the kinds that use the sub-id. Bad ids from tables are logged and skipped, while
 * refusals the player should know about appear as red toasts.
 */
#include <string>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativeMapPanel.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/PlayerInfoPanel.h"
#include "src/UI/SearchPanel.h"
#include "src/UI/StoreMainPanel.h"
#include "src/UI/TaskMainPanel.h"

namespace {

constexpr int kLevelTooLowText = 51109, kUpgradingText = 30002, kArenaLockedText = 51115;
constexpr int kNone = -1;
constexpr Color kRed{255, 0, 0};

void redToast(const std::string& text) { WindTextPanel::instance().pushString(text, kRed); }
std::string text(int id) { return MapResumeManager::instance().getContent(id); }
void log(const std::string& line) { GameHost::instance().cclog("navigation: " + line); }

bool isChatChannel(int id) {
  return id == E_ChatType_World || id == E_ChatType_Gulid || id == E_ChatType_Private ||
         id == E_ChatType_Notice;
}

}  // namespace

bool HelpPanel::wantToGoUI(int kind, int id, int subId, int level, int reserve, int fromHome) {
  (void)reserve;
  // Levels 0 and 1 mean no condition. For level 8, a player at 7 is refused and one at 8 passes.
  if (level > 1 && level > NativePlayer::instance().getPlayerLevel()) {
    redToast(formatText(text(kLevelTooLowText), level));
    return false;
  }
  switch (kind) {
    case S_WantToGo::CityUp:
      // Tested before any screen is opened, so a refusal leaves the player where he was.
      if (BuildManager::instance().getBuildingUpgradeLeftTime(id) > 0) {
        redToast(text(kUpgradingText));
        return false;
      }
      // Only a call with fromHome 1 brings the main menu and city view up first; otherwise the
      // upgrade info opens over what is shown.
      if (fromHome == 1) {
        MainMenu_getModule().show(true);
        MainPanel_getModule().show(true, true);
      }
      MainPanel_getModule().showBuildingUpgradeInfo(id);
      scrollCity(subId);
      break;
    case S_WantToGo::ToWorldMap:
      goToWorldMap(id);
      break;
    case S_WantToGo::PVP:
      // The lock is checked before the screens below are hidden, or a refusal would leave the
      // player with none of them.
      if (!MainPanelModule_isBuildingActived(E_BuildType_Arena).first) {
        redToast(text(kArenaLockedText));
        return false;
      }
      show(false);
      MainMenu_getModule().show(false);
      MainPanel_getModule().show(false);
      MapPanel_getModule().show(false);
      SearchPanel_getModule().show(true);
      break;
    case S_WantToGo::CardUp:
      CardRoomPanel_getModule().show(true);
      break;
    case S_WantToGo::MainHomePage:
      show(false);
      scrollCity(subId);
      // Id 0 stands for no building: the city is only scrolled. With id 12 and sub-id 67 the view
      // moves to 67 percent first, then the menu button for 12 is shown.
      if (id != 0) MainPanel_getModule().showMenuButton(id);
      break;
    case S_WantToGo::HeroUp: {
      ChooseHeroPanel& heroes = ChooseHeroPanel_getModule();
      // Set before showing, because the hero list acts on its state: in LookInfo a picked hero is
      // sent to the server at once, while in Formation the list only refreshes the card room.
      heroes.setPanelState(HeroPanelState::LookInfo);
      heroes.show(true);
      break;
    }
    case S_WantToGo::RoleInfo:
      PlayerInfoPanel_getModule().showPlayInfo(true);
      break;
    case S_WantToGo::Shop_Box:
      StoreMainPanel_getModule().openShop(ShopType::Box);
      break;
    case S_WantToGo::Shop_Mystery:
      StoreMainPanel_getModule().openShop(ShopType::Mystery);
      break;
    case S_WantToGo::Shop_Res:
      // The resource shop is the one shop kind that also passes the target's id on.
      StoreMainPanel_getModule().openShop(ShopType::Resources, id);
      break;
    case S_WantToGo::Shop_Credit:
      StoreMainPanel_getModule().openShop(ShopType::Credit);
      break;
    case S_WantToGo::TaskMainLook:
      TaskMainPanel_getModule().show(true);
      break;
    case S_WantToGo::HonorLook:
      // The level shown is the player's current arena level; the target's id plays no part.
      ArenaInfoPanel_getModule().showArenaLv(true, NativePlayer::instance().getArenaLvl());
      break;
    case S_WantToGo::DailyTask:
      MainMenu_getModule().taskButtonEvent();
      scrollCity(subId);
      break;
    case S_WantToGo::FriendUI: {
      FriendPanel& friends = FriendPanel_getModule();
      friends.show(true);
      if (id != kNone) friends.refreshSelTabBtn(id);
      scrollCity(subId);
      break;
    }
    case S_WantToGo::Chat: {
      show(false);
      ChatPanel& chat = ChatPanel_getModule();
      // The channel comes from a static table: one the chat lacks keeps the current channel.
      if (id != kNone && isChatChannel(id)) {
        chat.setCurChatType(id);
      } else if (id != kNone) {
        log("no chat channel " + std::to_string(id));
      }
      chat.show(true);
      scrollCity(subId);
      break;
    }
    default:
      break;
  }
  return true;
}

bool HelpPanel::wantToGoTask(const StaticRecord& task, int fromHome) {
  auto field = [&task](const char* name) { return static_cast<int>(task.getInt(name)); };
  // An empty field has to become -1, since 0 is a real position to which scrollCity would move the
  // view.
  const int subId = task.getString("gotoPercent").empty() ? kNone : field("gotoPercent");
  return wantToGoUI(field("gotoType"), field("gotoID"), subId, field("playerLvl"),
                    field("gotoReserve"), fromHome);
}

void HelpPanel::goToWorldMap(int id) {
  show(false);
  MainMenu_getModule().show(false);
  MainPanel_getModule().show(false);
  MapPanel_getModule().show(true);
  // Id 0 asks for the map alone, so no island is looked up or touched.
  if (id == 0) return;

  const DungeonDataManager& dungeons = DungeonDataManager_getModule();
  int chapter = 0, dungeon = 0;
  // -1 leads to the latest dungeon of the latest chapter. If that chapter has none, dungeon stays
  // 0 and the lookup below falls back to the chapter's island.
  if (id == kNone) {
    chapter = dungeons.getLatestChapterId();
    if (auto latest = dungeons.getLatestDungeonId(chapter)) dungeon = latest->dungeonId;
  } else {
    dungeon = id;
    // For a given dungeon the chapter is derived from it, as both the fallback island and the map
    // movement need the chapter id.
    chapter = dungeons.getChapterIdByDungeonId(id);
  }
  // The dungeon's own island, else its chapter's (a chapter island carries the chapter id).
  NativeMapPanel& map = NativeMapPanel::instance();
  NativeIslandPtr island = dungeon > 0 ? map.getIslandByDungeonId(dungeon) : nullptr;
  if (!island && chapter > 0) island = map.getIslandByDungeonId(chapter);
  // The map is already open by now, so an unknown id still leaves the player on a usable screen.
  if (!island) {
    log("no island of dungeon " + std::to_string(dungeon) + " or chapter " +
        std::to_string(chapter) + "; the map is shown alone");
    return;
  }
  map.moveToChapterIsland(chapter);
  DungenPvePanel_getModule().setFirstPlayChallegeEffect(true);
  MapPanel_getModule().mapSpriteTouched(island->getWorldId());
}

void HelpPanel::scrollCity(int subId) {
  // -1 means no scrolling and is not worth a log line; other values outside 0 to 100 are logged
  // and dropped. Both ends are allowed.
  if (subId == kNone) return;
  if (subId < 0 || subId > 100) {
    log("no city position " + std::to_string(subId) + "%");
    return;
  }
  GameHost::instance().setMainPanelPercent(subId);
}
