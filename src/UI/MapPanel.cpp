/*
 * Runs the world map screen: it builds the panel, sends a touched island to the screen that fits
 * its state, and keeps activity timers, relic islands and cloud areas up to date. The host reaches
 * it through functions registered by name in defineGlobals, which forward to the one module
 * instance. A touch passes the prerequisite, cloud and relic checks in mapSpriteTouched before the
 * island's type decides what opens. Unlocking an area is a round trip: requestUnlockArea sends the
 * id, and netCallback records the accepted area and refreshes the clouds. initialise must succeed
 * before show, isShowNow or close is called, since they use the panel it creates.
 */
#include "src/UI/MapPanel.h"

#include <limits>
#include <vector>

#include "host/BroadCastManager.h"
#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeMapPanel.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/AudioEngine.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/DoublePvePanel.h"
#include "src/UI/DungenNestPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/RelicsOverPanel.h"
#include "src/UI/RelicsPanel.h"

namespace {

constexpr const char* kPath = "src/UI/MapPanel";
// Used both to register the network handler and to define the function it names, so the two cannot
// drift apart.
constexpr const char* kNetCallback = "MapPanel_NetCallback";
CLIENT_MODULE(MapPanel, kPath);

constexpr Color kRed{255, 0, 0};
constexpr int kMyCityText = 30;
constexpr int kChapterLockedText = 30258;
constexpr int kAreaNeedsLevelText = 30222;
constexpr int kChapterNotOpenText = 24013;
constexpr int kNotYetOpenText = 55124;
constexpr int kAllStagesDoneText = 30252;
constexpr int kOpensInText = 30249;
constexpr int kEndsInText = 30250;
constexpr int kCampLockedText = 55164;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
NativeMapPanel& worldMap() { return NativeMapPanel::instance(); }
StaticDataManager& statics() { return StaticDataManager::instance(); }
DungeonDataManager& dungeons() { return DungeonDataManager_getModule(); }
void redToast(const std::string& line) { WindTextPanel::instance().pushString(line, kRed); }
// Activity opening and closing are judged by this server time, not by the device clock.
int64_t now() { return NativePlayer::instance().getServerTime(); }

std::string nameOf(const StaticRecord& record) {
  return text(static_cast<int>(record.getInt("nameId")));
}

}  // namespace

MapPanel& MapPanel_getModule() { return ModuleTable::instance().access<MapPanel>(kPath); }

MapRelicStore& MapPanel_relicStore() { return ModuleTable::instance().record<MapPanel>(kPath).relics; }

// Replaces the whole set of relic sites. The islands of the earlier set go first, so a site
// present in both sets is removed and created again rather than removed after its creation. The
// list is moved into the store last because the loop above still reads it.
void MapPanel_setRelicSites(std::vector<RelicRecord> sites) {
  MapRelicStore& store = MapPanel_relicStore();
  for (const RelicRecord& earlier : store.sites()) worldMap().removeIsland(earlier.WorldID);
  for (const RelicRecord& site : sites) {
    NativeIslandPtr island = worldMap().createIsland(site.WorldID, 0, worldMap().getWorldModelId(site.WorldID), false);
    StaticRecordPtr explorer = statics().getExplorerInfo(site.BaseID);
    // A site without an explorer record still gets its island, only without a name set here.
    if (island && explorer) island->setIslandName(nameOf(*explorer));
  }
  store.setRelicInfo(std::move(sites));
}

// Returns false when the panel cannot be created, before anything is registered. The callback
// names passed here as strings must match the ones in defineGlobals.
bool MapPanel::initialise() {
  MapPanelObject = PanelsManager::instance().createPanel("MapPanel", true);
  if (!MapPanelObject) return false;
  MapPanelObject->createMap();
  MapPanelObject->setSwallowTouches(false);
  MapPanelObject->showMask(false);
  // The zoom buttons stay visible on Windows only; touchCallback handles their presses.
  if (config().targetPlatform != PLATFORM_OS_WINDOWS) {
    MapPanelObject->getQZChildByName("panelBig.btnBig")->setVisible(false);
    MapPanelObject->getQZChildByName("panelBig.btnSmall")->setVisible(false);
  }
  scrollView = MapPanelObject->getQZChildByName("scrollView");
  // A touch that begins on the map closes the island pop-up; the pop-up's own buttons lie above
  // the scroll view and take their touches first.
  scrollView->addTouchListener("MapPanel_ScrollViewTouched", scrollView->getLocalZOrder(), false);
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_UNLOCL_CLOUD, kNetCallback);
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_BuildingLevel,
                                                      "MapPanel_RefreshCloudState");
  return true;
}

void MapPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("MapPanel_RefreshPanel", [] { MapPanel_getModule().refreshPanel(); });
  g.define<void(float)>("MapPanel_Update",
                         [](float dt) { MapPanel_getModule().refreshActivityIsland(dt); });
  g.define<void(int)>("MapPanel_MapSpriteTouched",
                      [](int worldId) { MapPanel_getModule().mapSpriteTouched(worldId); });
  g.define<void(WidgetRef, int)>("MapPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    MapPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    MapPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(int)>("MapPanel_RefreshCloudState",
                      [](int buildingId) { MapPanel_getModule().refreshCloudState(buildingId); });
  g.define<bool(int, float, float)>("MapPanel_ScrollViewTouched", [](int eventType, float, float) {
    // Only the start of a touch counts, and only while the map is visible, so the pop-up is left
    // alone when another screen uses it.
    if (eventType == TouchEventType::began && MapPanel_getModule().isShowNow()) {
      DungeonOperationPanel_getModule().show(false);
    }
    return false;
  });
}

// Showing the map hides the city's menu and main panel, but hiding the map does not bring them
// back; goHome does that. The second argument is ignored.
void MapPanel::show(bool on, bool) {
  if (on) {
    MainMenu_getModule().show(false);
    MainPanel_getModule().show(false);
    DungeonOperationPanel_getModule().show(false);
    GameHost::instance().setGameState(GameStateType::MainDisplay);
    MainMenu_getModule().setFightTipShow(false);
  }
  AudioEngine_getModule().playMusicById(kMusic, true);
  MapPanelObject->show(on);
  MainHomePanel_getModule().show(on);
  if (on) {
    GuideManager& guide = GuideManager_getModule();
    const int step = guide.chectPlayerGuideByMap();
    // The guide is started after the panel is visible, and only when the guide manager reports a
    // step for the map.
    if (step != GuideManager::kNoGuideStep) Guide_getModule().starGuide(step);
  }
  if (NativeIslandPtr city = worldMap().getIsland(kOwnCityWorld)) {
    if (WidgetRef label = city->getChildNode("mycity")) label->setText(text(kMyCityText));
  }
}

bool MapPanel::isShowNow() const { return MapPanelObject->isVisible(); }

void MapPanel::close() { MapPanelObject->close(); }

void MapPanel::requestUnlockArea(int areaId) {
  // The message carries a 16-bit id, so the range is checked before the cast: 65536 would
  // otherwise be sent as 0, and -1 as 65535.
  if (areaId < 0 || areaId > std::numeric_limits<uint16_t>::max()) {
    GameHost::instance().cclog("cloud area " + std::to_string(areaId) + " not requested: no such area");
    return;
  }
  NetManager_getModule().sendMsg(MSG_REQUEST_UNLOCL_CLOUD{.ID = static_cast<uint16_t>(areaId)},
                                 true);
}

void MapPanel::refreshPanel() {
  const int latest = dungeons().getLatestChapterId();
  // The view jumps to the latest chapter only while this flag is set. Later refreshes move the
  // chapter mark but leave the map where the player scrolled it.
  if (isFristOpen) {
    worldMap().moveToChapterIsland(latest);
    isFristOpen = false;
  }
  worldMap().showCurChapterMark(latest);
  Guide_getModule().nextGuide(E_Guide_Step_UnlockDefenseTower,
                              E_Guide_Sub_Step_UnlockDefenseTower_Fight);
}

void MapPanel::goHome() {
  show(false);
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
  DungeonOperationPanel_getModule().show(false);
}

// The checks run in a fixed order and the first that applies ends the touch: own city, unknown
// island, unmet prerequisite, clouded area, relic site, then the island's type.
void MapPanel::mapSpriteTouched(int worldId) {
  if (worldId == kOwnCityWorld) {
    Guide_getModule().nextGuide(E_Guide_Step_BackMainMune, E_Guide_Sub_Step_BackMainMune_Back);
    goHome();
    return;
  }
  NativeIslandPtr island = worldMap().getIsland(worldId);
  if (!island) return;
  const int d = island->getDungeonId();
  const int kind = island->getIslandType();

  // A chapter island carries its chapter id, so its prerequisite is read as a dungeon's too.
  if (d > 0) {
    if (StaticRecordPtr dungeon = statics().getDungeonInfo(d)) {
      const int prerequisite = static_cast<int>(dungeon->getInt("unlockLevelId"));
      StaticRecordPtr before = statics().getDungeonInfo(prerequisite);
      // A prerequisite counts as met once its score is above 0. One without a dungeon record
      // blocks nothing, as there is no name to show for it.
      if (dungeons().getDungeonScore(prerequisite) <= 0 && before) {
        // A chapter island only shows a toast, while other islands open the pop-up in its locked
        // state with the prerequisite's name.
        if (kind == eIslandType_PVE) {
          redToast(formatText(text(kChapterLockedText), nameOf(*before)));
        } else {
          DungeonOperationPanel_getModule().showById(*island, worldId,
                                                     DungeonOperationPanel::lockState,
                                                     nameOf(*before));
        }
        return;
      }
    }
  }

  if (!worldMap().isIslandUnlocked(worldId)) {
    if (StaticRecordPtr chapter = statics().getChapterInfo(worldMap().getIslandChapterId(worldId))) {
      // Within an opened chapter the clouds depend on level, so the toast names the level the area
      // needs. Otherwise the chapter itself is reported as not open. Without a chapter record the
      // touch ends silently.
      if (chapter->getInt("isOpened") != 0) {
        redToast(formatText(text(kAreaNeedsLevelText),
                            worldMap().getAreaUnlockNeedLevel(worldMap().getIslandAreaId(worldId))));
      } else {
        redToast(text(kChapterNotOpenText));
      }
    }
    return;
  }

  // Tested before the type switch, so a relic site opens its relic screen whatever type its island
  // has.
  if (const RelicRecord* relic = relics.getRelicInfo(worldId)) return openRelic(*relic);

  DungenPvePanel& chapters = DungenPvePanel_getModule();
  // Clears the chapter chosen by an earlier touch; only the chapter branch below sets a new one.
  chapters.setChapterId(0);
  switch (kind) {
    case eIslandType_PVE:
      // Chapter 1 has no predecessor to check. For a later one, say 3, the type reported for
      // chapter 2 must be elite; if not, the toast names chapter 2.
      if (d <= 1 || dungeons().getChapterType(d - 1) == ChapterType::elite) {
        chapters.setChapterId(d);
        chapters.setWorldId(worldId);
        chapters.show(true);
      } else if (StaticRecordPtr previous = statics().getChapterInfo(d - 1)) {
        redToast(formatText(text(kChapterLockedText), nameOf(*previous)));
      }
      break;
    case eIslandType_Story:
      if (d > 0) {
        DungeonOperationPanel_getModule().showById(*island, worldId,
                                                   DungeonOperationPanel::normalState);
      }
      break;
    case eIslandType_Active:
      if (d > 0) routeActivityIsland(worldId, d);
      break;
    case eIslandType_SMALL_PVE:
      if (d > 0) {
        DungeonOperationPanel_getModule().showById(*island, worldId,
                                                   DungeonOperationPanel::normalState);
      }
      island->setIslandNew(false);
      break;
    case eIslandType_Resource:
      routeResourceIsland(worldId);
      break;
    default:
      break;
  }
}

// Two-player activities are checked here for start time and for stages left, while the others go
// straight to their own panel. A refused touch returns early, so the island keeps its new mark
// until a panel is really opened.
void MapPanel::routeActivityIsland(int worldId, int dungeonId) {
  const ActiveDungeonDB* activity = dungeons().getActivityDungeonInfo(worldId);
  StaticRecordPtr dungeon = statics().getDungeonInfo(dungeonId);
  if (!activity || !dungeon) return;
  const bool twoPlayer = dungeon->getInt("isDoublePve") != 0;
  if (twoPlayer) {
    if (now() < activity->AtivateTime) return redToast(text(kNotYetOpenText));
    if (dungeons().getDungeonShedule(worldId).allDone != 0) {
      return redToast(text(kAllStagesDoneText));
    }
    DoublePvePanel_getModule().showById(worldId);
  } else {
    DungenNestPanel_getModule().openByWorldId(worldId);
  }
  if (NativeIslandPtr island = worldMap().getIsland(worldId)) island->setIslandNew(false);
}

void MapPanel::routeResourceIsland(int worldId) {
  NativeIslandPtr island = worldMap().getIsland(worldId);
  const ResDungeonDB* mine = dungeons().getResourceDungeonInfo(worldId);
  if (!island || !mine) return;
  const char* state = DungeonOperationPanel::resourceMineState;
  // With both ids set, the mine is shown in the normal state until kEnemyAfterSeconds have passed
  // since StartTime, and as an enemy's from that second on. With only a dungeon id it is normal,
  // and with no dungeon id it stays a plain resource mine.
  if (mine->DungeonID > 0 && mine->DestUserID > 0) {
    state = secondsSince(mine->StartTime) >= kEnemyAfterSeconds ? DungeonOperationPanel::resourceEnemyState
                                                          : DungeonOperationPanel::normalState;
  } else if (mine->DungeonID > 0) {
    state = DungeonOperationPanel::normalState;
  }
  DungeonOperationPanel_getModule().showById(*island, worldId, state);
  island->setIslandNew(false);
}

void MapPanel::openRelic(const RelicRecord& relic) {
  // An explored relic needs only its world id, as the record is looked up by it; a new exploration
  // also needs the relic's BaseID.
  if (isRelicExplored(relic)) {
    RelicsOverPanel& exploration = RelicsOverPanel_getModule();
    exploration.setWorldId(relic.WorldID);
    exploration.show(true);
    return;
  }
  RelicsPanel& start = RelicsPanel_getModule();
  start.setRelicId(relic.BaseID);
  start.setWorldId(relic.WorldID);
  start.show(true);
}

// Expired islands are collected during the walk and removed after it: removing one changes
// the list being walked.
void MapPanel::refreshActivityIsland(double) {
  // Read once, so every activity in this pass is compared with the same moment.
  const int64_t t = now();
  NativeTools& tools = NativeTools::instance();
  std::vector<int> expired;
  for (const ActiveDungeonDB& activity : dungeons().getAllActiveDungeonInfo()) {
    const DungeonDataManager::Schedule schedule = dungeons().getDungeonShedule(activity.WorldID);
    NativeIslandPtr island = worldMap().getIsland(activity.WorldID);
    // The schedule counts stages from 1 and the list from 0, so current 1 reads entry 0. A current
    // of 0 gives -1 and is skipped, as is a stage past the end of the list.
    const int index = schedule.current - 1;
    if (!island || index < 0 || index >= static_cast<int>(activity.DungeonID.size())) continue;
    StaticRecordPtr stage = statics().getDungeonInfo(activity.DungeonID[index]);
    if (!stage) continue;
    // The start second already counts as open and the end second as expired. Before the start only
    // the countdown changes; the stage name, or the all-done text in its place, is set while the
    // activity runs.
    if (t < activity.AtivateTime) {
      island->setTime(formatText(text(kOpensInText), tools.converTimeToString(shownSeconds(secondsBetween(t, activity.AtivateTime)))));
    } else if (t < activity.EndTime) {
      island->setTime(formatText(text(kEndsInText), tools.converTimeToString(shownSeconds(secondsBetween(t, activity.EndTime)))));
      island->setIslandName(schedule.allDone != 0 ? text(kAllStagesDoneText) : nameOf(*stage));
    } else {
      expired.push_back(activity.WorldID);
    }
  }
  for (int worldId : expired) dungeons().removeActiveDungeonInfo(worldId);
}

void MapPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Acts on release only, so one press runs its action once.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // Matches by prefix: any widget whose name begins with "button" hides its parent and reaches no
  // later branch. A new button with its own action needs a different beginning, as backButton has.
  if (name.starts_with("button")) {
    widget->getParent()->setVisible(false);
  } else if (name == "backButton") {
    goHome();
  } else if (name == "cardButton") {
    // The second value fills the placeholder in the toast shown while the camp is locked.
    const auto [unlocked, required] = MainPanelModule_isBuildingActived(BuildingType::camp);
    if (!unlocked) {
      WindTextPanel::instance().pushString(formatText(text(kCampLockedText), required));
    } else {
      CardRoomPanel_getModule().show(true);
    }
  } else if (name == "btnBig") {
    worldMap().zoomScaleToMap(kZoomStep);
  } else if (name == "btnSmall") {
    worldMap().zoomScaleToMap(-kZoomStep);
  }
}

void MapPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_UNLOCL_CLOUD) return;
  const auto* reply = message.as<MSG_RESP_UNLOCL_CLOUD>();
  if (!reply) {
    GameHost::instance().cclog("short cloud unlock reply ignored");
    return;
  }
  // A nonzero Ret means the unlock was not granted, so neither the stored areas nor the pop-up
  // change.
  if (reply->Ret != 0) return;
  // The area is recorded before the refresh. The main city's id is passed because
  // refreshCloudState ignores every other building.
  dungeons().insertCloudInfo(reply->ID);
  DungeonOperationPanel_getModule().show(false);
  refreshCloudState(BuildingType::mainCity);
}

// Drops the relic record together with the island, so the store keeps no site whose island is
// gone.
void MapPanel::removeCastle(int worldId) {
  worldMap().removeIsland(worldId);
  relics.removeRelicInfo(worldId);
}

void MapPanel::refreshCloudState(int buildingId) {
  // The level broadcast passes a building id, and only the main city's level decides which areas
  // are unlocked.
  if (buildingId != BuildingType::mainCity) return;
  worldMap().unlockAreaByLevel(BuildManager::instance().getBuildingLevel(BuildingType::mainCity));
}
