// What the city's producing buildings hold for the player, the bubbles and lit menu buttons
// that show it, the pickups with their answers, and the airship that collects the resource
// islands.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "host/constants/BuildingEnums.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/NetManager/NetManager.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"

namespace {

// Turns the time since a building's last pickup into a reserve, offers it for collection and
// settles the server's answer. refreshCollectionState computes the reserve that requestPickup
// later checks, and refreshBubble puts up the button whose touch leads through resourceCollect and
// pickupWhenDue to that request. The answer enters at netCallback and ends in onBuildingPickup,
// which removes the bubble and restarts the production time. A top-bar counter is held from before
// the request until the coins have flown or it is clear that none will. The airship has its own
// path, from refreshAirship through requestGatherResIsland to onIslandPickup.
constexpr const char* kBoardImage = "icon/resource/baseBoard.png";
constexpr const char* kBoardPressedImage = "icon/resource/baseBoard_1.png";
constexpr const char* kAirshipButton = "airShipResButton";
constexpr const char* kAirshipIcon = "shop_main_res.png";
constexpr float kBubbleRise = 55, kBubbleScale = 1.5f;
constexpr float kAirshipRise = 40, kAirshipButtonScale = 1.6f, kAirshipIconScale = 0.3f;
constexpr float kAirshipPlateScale = 1.2f, kLeaveGrowth = 1.2f, kLeaveSeconds = 0.5f;
constexpr int kPickupFailedText = 30084;
constexpr Color kGreen{0, 255, 0};

BuildManager& city() { return BuildManager::instance(); }
int64_t now() { return NativePlayer::instance().getServerTime(); }
std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// A pickup within a second of the last one of its kind (or with the clock gone back) is a
// double touch.
bool tooSoon(const std::optional<int64_t>& lastAttempt, int64_t time) {
  // With no earlier attempt nothing is blocked. A difference of 1 second still blocks, 2 seconds
  // passes, and a negative difference blocks as well.
  return lastAttempt && secondsBetween(*lastAttempt, time) <= 1;
}

// refreshBubble uses this name to avoid a second bubble, and onBuildingPickup uses it to find and
// remove the first.
std::string bubbleName(int buildingId) { return "baseBoard" + std::to_string(buildingId); }

// The top-bar counter a pickup's coins fly to; none for food.
std::optional<MainHomePanel::Counter> counterOf(int buildingType) {
  switch (buildingType) {
    case BuildingType::goldMine: return MainHomePanel::Gold;
    case BuildingType::sawmill: return MainHomePanel::Wood;
    case BuildingType::stoneMine: return MainHomePanel::BlackWater;
    default: return std::nullopt;
  }
}

// While held, a counter does not refresh, so it cannot jump to the new amount before the coins
// arrive. Releasing it also redraws it at once to catch up. A hold without a later release leaves
// the counter standing still.
void holdCounter(MainHomePanel::Counter counter, bool held) {
  MainHomePanel& bar = MainHomePanel_getModule();
  switch (counter) {
    case MainHomePanel::Gold: bar.isRefreshGold(!held); break;
    case MainHomePanel::Wood: bar.isRefreshWood(!held); break;
    case MainHomePanel::BlackWater: bar.isRefreshBlackWater(!held); break;
    default: return;
  }
  if (!held) bar.refreshCounter(counter);
}

// Where a plate-anchored widget sits over a building's node: the plate's x (the node's without
// a plate) and above the node's top by `rise`.
Point aboveNode(const WidgetRef& layer, const WidgetRef& node, int buildingId, float rise) {
  WidgetRef plate = layer->findChild("buildNameBG" + std::to_string(buildingId));
  const float x = plate ? plate->getPositionX() : node->getPositionX();
  // Half the scaled height is added to the node's y to reach its top. A node at y 200, 100 high at
  // scale 1, with a rise of 55 gives 200 + 50 + 55 = 305.
  return {x, node->getPositionY() + node->getContentSize().height * node->getScaleY() * 0.5f + rise};
}

// The menu button a production rate lights, if any.
const char* buttonOfRate(long long kind) {
  // The food rate has no menu button and gives null, so the caller must test the result before
  // using it as a name.
  switch (kind) {
    case EBuildingResourceType_GoldSpeed: return "goldGatherButton";
    case EBuildingResourceType_WoodSpeed: return "woodGatherButton";
    case EBuildingResourceType_StoneSpeed: return "getHayButton";
    default: return nullptr;
  }
}

// Food counts as a rate here although buttonOfRate has nothing for it: its reserve is still
// computed, just without a button to light.
bool isRate(long long kind) {
  return kind == EBuildingResourceType_GoldSpeed || kind == EBuildingResourceType_WoodSpeed ||
         kind == EBuildingResourceType_FoodSpeed || kind == EBuildingResourceType_StoneSpeed;
}

// What each pickup answer names: its toast, and the building type whose coins it flies.
struct PickupReply {
  int doneText;
  int buildingType;
};

PickupReply pickupReplyOf(int msgId) {
  // netCallback passes on only the four pickup answers, so the default case is the food one.
  switch (msgId) {
    case _MSG_RESP_BUILD_GOLD_PICKUP: return {30085, BuildingType::goldMine};
    case _MSG_RESP_BUILD_WOOD_PICKUP: return {30086, BuildingType::sawmill};
    case _MSG_RESP_BUILD_BLACKWATER_PICKUP: return {55055, BuildingType::stoneMine};
    default: return {30151, BuildingType::granary};
  }
}

}  // namespace

const std::vector<MainPanel::Rate>& MainPanel::ratesOf(const StaticRecordPtr& levelRecord) {
  // The list is handed back by reference and belongs to rates_, not to the caller. The reader
  // passed in keeps just the entries of vecValue1 that are production rates and skips empty ones.
  return rates_.of(levelRecord, [](const StaticRecord& record) {
    std::vector<Rate> rates;
    if (auto values = record.getList("vecValue1")) {
      for (int i = 0; i < values->getSize(); ++i) {
        StaticRecordPtr value = values->at(i);
        if (value && isRate(value->getInt("resourceType"))) rates.push_back({value->getInt("resourceType"), value->getInt("nums")});
      }
    }
    return rates;
  });
}

// Production runs on the server's clock; a last pickup that lies ahead counts as now.
void MainPanel::refreshCollectionState(int buildingId) {
  auto building = city().getBuilding(buildingId);
  if (!building) return;
  StaticRecordPtr record = building->getBuildingLvlRecord();
  if (!record) return;
  const std::vector<Rate>& rates = ratesOf(record);
  // Buildings that produce nothing leave here, with their reserve and the menu buttons untouched.
  if (rates.empty()) return;
  const double elapsed = static_cast<double>(std::max<int64_t>(0, secondsSince(building->getOpTime())));
  for (const Rate& rate : rates) {
    // The rate is per minute and the time in seconds: 30 per minute over 10 seconds gives 30 / 60
    // * 10 = 5. The conversion to double comes first because 30 / 60 in whole numbers would be 0.
    const double produced = static_cast<double>(rate.perMinute) / 60 * elapsed;
    // Collection opens once more than one unit has been produced, or when a reserve is already
    // there. The reserve is replaced by the whole amount since the last pickup, not added to, so
    // repeated refreshes do not count the same time twice.
    const bool collectable = building->getReserved() > 0 || produced > 1;
    if (collectable) building->setReserved(produced);
    if (const char* name = buttonOfRate(rate.kind)) menu_->getChildByName(name)->setBright(collectable);
  }
}

void MainPanel::refreshBubble(int buildingId, const WidgetRef& node) {
  auto building = city().getBuilding(buildingId);
  // pickupWhenDue applies the same delay, so a bubble is not offered before its touch would be
  // accepted.
  if (!building || secondsSince(building->getOpTime()) < kPickupDelay) return;
  WidgetRef layer = node->getParent();
  const std::string name = bubbleName(buildingId);
  // An existing bubble stays as it is; without this test every refresh would stack another one on
  // top.
  if (!layer || layer->findChild(name)) return;
  int itemType = 0;
  switch (city().getBuildingType(buildingId)) {
    case BuildingType::goldMine: itemType = ItemType::gold; break;
    case BuildingType::sawmill: itemType = ItemType::wood; break;
    case BuildingType::granary: itemType = ItemType::food; break;
    case BuildingType::stoneMine: itemType = ItemType::stone; break;
    default: return;
  }
  if (!MainPanelModule_isBuildingActived(buildingId).first) return;
  PanelsManager& panels = PanelsManager::instance();
  // The name belongs to the outer node, so removing that one node takes the button and its icon
  // along.
  WidgetRef bubble = panels.createWidget(WidgetKind::Node, name);
  const Point at = aboveNode(layer, node, buildingId, kBubbleRise);
  bubble->setPosition(at.x, at.y);
  bubble->setLocalZOrder(kBubbleZOrder);
  WidgetRef button = panels.createWidget(WidgetKind::Button, "collectButton");
  button->loadTextureNormal(kBoardImage);
  button->loadTexturePressed(kBoardPressedImage);
  button->setScale(kBubbleScale);
  // resourceCollect reads the building id back from this tag.
  button->setTag(buildingId);
  button->registerTouchCallback("MainPanel_ResourceCollect");
  // The icon is optional; without one the button is still added and can be touched.
  if (WidgetRef icon = IconManager_getModule().createIconByItemType(itemType)) {
    const Size size = button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2 + 5);
    button->addChild(icon);
  }
  bubble->addChild(button);
  layer->addChild(bubble);
}

void MainPanel::resourceCollect(const WidgetRef& widget, int eventType) {
  // Only the end of a touch counts, so pressing down or moving does not send a request.
  if (eventType == TouchEventType::ended) pickupWhenDue(widget->getTag());
}

void MainPanel::gatherResIsland(const WidgetRef&, int eventType) {
  if (eventType == TouchEventType::ended) requestGatherResIsland();
}

void MainPanel::pickupWhenDue(int buildingId) {
  auto building = city().getBuilding(buildingId);
  // Checked again here because the building may have been collected since the bubble appeared.
  if (!building || secondsSince(building->getOpTime()) < kPickupDelay) return;
  // The request methods take no id and read currentBuildingId. It is switched to the touched
  // building for the call and put back afterwards, so whatever was selected before stays selected.
  const int shown = currentBuildingId;
  currentBuildingId = buildingId;
  const int type = city().getBuildingType(buildingId);
  const auto counter = counterOf(type);
  // The hold comes before the request so that the counter is already still when the new amount
  // arrives.
  if (counter) holdCounter(*counter, true);
  bool sent = false;
  switch (type) {
    case BuildingType::goldMine: sent = requestGatherGold(); break;
    case BuildingType::sawmill: sent = requestGatherWood(); break;
    case BuildingType::granary: sent = requestGatherFood(); break;
    case BuildingType::stoneMine: sent = requestBlackWater(); break;
    default: break;
  }
  // A request that was not sent brings no answer, so the counter is released here. After a sent
  // one, the release is left to onBuildingPickup or the coin flight.
  if (counter && !sent) holdCounter(*counter, false);
  currentBuildingId = shown;
}

// These four act on currentBuildingId, which must be set before the call. Each kind has its own
// entry in lastAttempt_, so collecting gold does not delay wood.
bool MainPanel::requestGatherGold() { return requestPickup(GoldPickup); }
bool MainPanel::requestGatherWood() { return requestPickup(WoodPickup); }
bool MainPanel::requestGatherFood() { return requestPickup(FoodPickup); }
bool MainPanel::requestBlackWater() { return requestPickup(BlackWaterPickup); }

bool MainPanel::requestPickup(PickupKind kind) {
  const int64_t time = now();
  if (tooSoon(lastAttempt_[kind], time)) return false;
  // The time is noted before the reserve is checked, so an attempt that fails on an empty reserve
  // also starts the wait. An attempt refused as too soon does not extend it.
  lastAttempt_[kind] = time;
  // Only a building that is found and has an empty reserve stops the request; one that is not
  // found does not.
  if (auto building = city().getBuilding(currentBuildingId); building && building->getReserved() <= 0) return false;
  const auto id = static_cast<uint16_t>(currentBuildingId);
  switch (kind) {
    case GoldPickup: msg::write_buffer(Msg_Request_Build_GoldPick{.BuildID = id}); break;
    case WoodPickup: msg::write_buffer(Msg_Request_Build_WoodPick{.BuildID = id}); break;
    case BlackWaterPickup: msg::write_buffer(Msg_Request_BuildBlackWaterPickUp{.BuildID = id}); break;
    case FoodPickup: NetManager_getModule().sendMsg(MSG_REQUEST_BUILD_FORAGE_PICKUP{.BuildID = id}); break;
    default: return false;
  }
  // True means that the request went out, not that anything was collected. That result comes with
  // the answer.
  return true;
}

bool MainPanel::requestGatherResIsland() {
  const int64_t time = now();
  if (tooSoon(lastAttempt_[IslandPickup], time)) return false;
  // Unlike in requestPickup, the time is noted only after this check, so a touch while no island
  // is ready does not delay the next one.
  if (!DungeonDataManager_getModule().canResourceIslandGather()) return false;
  lastAttempt_[IslandPickup] = time;
  msg::write_buffer(MSG_REQUEST_BUILD_RES_PICKUP{.BuildID = static_cast<uint16_t>(BuildingType::airship)});
  return true;
}

// The coins fly only for a pickup that collected something, so a held counter is released here
// whenever no flight will release it.
void MainPanel::onBuildingPickup(int msgId, int ret, long long value, int buildingId, long long left) {
  // The message id alone decides the toast and the counter; the building id is used for the node,
  // the bubble and the building's data.
  const PickupReply reply = pickupReplyOf(msgId);
  const auto counter = counterOf(reply.buildingType);
  if (ret != 0) {
    WindTextPanel::instance().pushString(kPickupFailedText);
  } else {
    WindTextPanel::instance().pushString(formatText(text(reply.doneText), value), kGreen);
  }
  bool flying = false;
  if (WidgetRef node = BuildingArmatureManager::instance().getBuildingArmature(buildingId)) {
    WidgetRef layer = node->getParent();
    if (WidgetRef bubble = layer->findChild(bubbleName(buildingId))) {
      if (ret == 0 && counter) {
        // The coins start from the bubble's place on screen, so it has to be read before the
        // bubble is removed.
        const Point from = bubble->convertToWorldSpace({0, 0});
        MainMenu_getModule().playCollectionAction(from.x, from.y, reply.buildingType);
        flying = true;
      }
      // The bubble goes even when the pickup failed. The pickup time is unchanged in that case, so
      // refreshBubble can put it back on a later refresh.
      layer->removeChildByName(bubbleName(buildingId));
    }
  }
  if (counter && !flying) holdCounter(*counter, false);
  if (ret != 0) return;
  if (auto building = city().getBuilding(buildingId)) {
    // Setting the time to now restarts both the production sum and the delay before the next
    // bubble. The reserve becomes what the server says is left.
    building->setOpTime(now());
    building->setReserved(static_cast<double>(left));
  }
}

void MainPanel::onIslandPickup(const Message& message) {
  const auto reply = msg::read_buffer<MSG_RESP_BUILD_RES_PICKUP>(message);
  // Completeness is tested before any field is used, as a short message would not fill them all.
  if (!reply.complete) {
    GameHost::instance().cclog("short resource-island pickup reply ignored");
    return;
  }
  const auto& r = reply.value;
  if (r.Ret != 0) {
    WindTextPanel::instance().pushString(kPickupFailedText);
    return;
  }
  // One answer can carry several resources, so each row is handled separately. Gold 500, Wood 0
  // and BlackWater 20 give two toasts and two flights, and the zero row is passed over.
  const struct {
    int32_t amount;
    int doneText;
    int buildingType;
  } amounts[] = {{r.Gold, 30085, BuildingType::goldMine},
                 {r.Wood, 30086, BuildingType::sawmill},
                 {r.BlackWater, 55055, BuildingType::stoneMine}};
  for (const auto& a : amounts) {
    if (a.amount > 0) WindTextPanel::instance().pushString(formatText(text(a.doneText), a.amount), kGreen);
  }
  if (WidgetRef node = BuildingArmatureManager::instance().getBuildingArmature(r.BuildID)) {
    // There is no bubble here, so the coins of all resources start from the building's own node.
    const Point from = node->convertToWorldSpace({0, 0});
    for (const auto& a : amounts) {
      if (a.amount > 0) MainMenu_getModule().playCollectionAction(from.x, from.y, a.buildingType);
    }
  }
  // A failed or short answer returns earlier and leaves the island time unchanged.
  DungeonDataManager_getModule().setResourceIslandOpTime(now());
}

// The airship stands while an island can be gathered; otherwise it leaves, with a swell the
// first time after it stood, at once before it ever stood.
void MainPanel::refreshAirship(const WidgetRef& node) {
  WidgetRef layer = node->getParent();
  if (!layer) return;
  WidgetRef button = layer->findChild(kAirshipButton);
  // Built once per layer and found by name afterwards. Its place is worked out only at that
  // moment.
  if (!button) {
    PanelsManager& panels = PanelsManager::instance();
    button = panels.createWidget(WidgetKind::Button, kAirshipButton);
    button->loadTextureNormal(kBoardImage);
    button->loadTexturePressed(kBoardPressedImage);
    button->registerTouchCallback("MainPanel_GatherResIsIand");
    button->setLocalZOrder(kAirshipZOrder);
    button->setScale(kAirshipButtonScale);
    const Point at = aboveNode(layer, node, BuildingType::airship, kAirshipRise);
    button->setPosition(at.x, at.y);
    WidgetRef icon = panels.createWidget(WidgetKind::Sprite, "resIcon");
    icon->setSpriteFrame(kAirshipIcon);
    const Size size = button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2 + 5);
    icon->setScale(kAirshipIconScale);
    button->addChild(icon);
    layer->addChild(button);
  }
  // The plate comes from createNamePlate, so the airship's name plate has to be refreshed before
  // this method runs.
  WidgetRef plate = layer->findChild("buildNameBG" + std::to_string(BuildingType::airship));
  NodeActions& actions = NodeActions::instance();
  if (DungeonDataManager_getModule().canResourceIslandGather()) {
    // Running actions are stopped first, because the last step of an unfinished departure would
    // hide the airship again.
    for (const WidgetRef& part : {node, button, plate}) {
      actions.stopAllActions(part);
      part->setVisible(true);
    }
    // A stopped swell can leave any size between normal and enlarged, so all three scales are
    // reset. Stopping also drops the callback that would have cleared airshipLeaving_, so the flag
    // is cleared here.
    node->setScale(1);
    button->setScale(kAirshipButtonScale);
    plate->setScale(kAirshipPlateScale);
    airshipShown_ = true;
    airshipLeaving_ = false;
    return;
  }
  // A departure is already under way; starting it again on each refresh would keep it from ever
  // finishing.
  if (airshipLeaving_) return;
  // The swell needs an airship that stands and that has been hidden at least once before. When it
  // is over airshipShown_ is false, so later refreshes take the immediate path, which merely hides
  // the widgets again.
  hideAirship(node, button, plate, !airshipNeverHidden_ && airshipShown_);
}

void MainPanel::hideAirship(const WidgetRef& node, const WidgetRef& button, const WidgetRef& plate, bool animated) {
  if (!animated) {
    for (const WidgetRef& part : {node, button, plate}) part->setVisible(false);
    airshipNeverHidden_ = false;
    airshipShown_ = false;
    return;
  }
  airshipLeaving_ = true;
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  // Each part grows, shrinks back and then hides, ending at the scale it started from. The button
  // goes from 1.6 to 1.92 and back, half a second each way.
  auto swell = [](float scale) {
    return std::vector<NodeAction>{scaleTo(kLeaveSeconds, scale * kLeaveGrowth), scaleTo(kLeaveSeconds, scale), hide()};
  };
  std::vector<NodeAction> nodeSteps = swell(1);
  // Only the node's sequence carries the callback. The three sequences last equally long, so one
  // is enough to mark the end, and it runs after the hide step.
  nodeSteps.push_back(call([] {
    // The panel is looked up when the callback runs, so the waiting action holds no pointer to it.
    MainPanel& panel = MainPanel_getModule();
    panel.airshipShown_ = false;
    panel.airshipLeaving_ = false;
  }));
  actions.runAction(node, sequence(std::move(nodeSteps)));
  actions.runAction(button, sequence(swell(kAirshipButtonScale)));
  actions.runAction(plate, sequence(swell(kAirshipPlateScale)));
}

void MainPanel::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_BUILD_UPGRADE_CANCEL: return onUpgradeCancel(message);
    case _MSG_RESP_STATUE_PICKUP: return onStatuePickup(message);
    case _MSG_RESP_BUILD_RES_PICKUP: return onIslandPickup(message);
    // This answer has a message type of its own, but its fields lead into the same handler as the
    // other three pickups.
    case _MSG_RESP_BUILD_BLACKWATER_PICKUP: {
      const auto reply = msg::read_buffer<Msg_Resp_BuildBlackWaterPickUp>(message);
      if (!reply.complete) {
        GameHost::instance().cclog("short blackwater pickup reply ignored");
        return;
      }
      const auto& r = reply.value;
      return onBuildingPickup(msgId, r.Ret, r.Value, r.BuildID, r.BuildValue);
    }
    case _MSG_RESP_BUILD_GOLD_PICKUP:
    case _MSG_RESP_BUILD_WOOD_PICKUP:
    case _MSG_RESP_BUILD_FORAGE_PICKUP: {
      // The cast gives null for a message too short for the record, so the pointer must be tested
      // before any field is read. Gold, wood and food share this layout, and msgId is passed along
      // to tell them apart.
      const auto* r = message.as<BuildPickupReply>();
      if (!r) {
        GameHost::instance().cclog("short pickup reply " + std::to_string(msgId) + " ignored");
        return;
      }
      return onBuildingPickup(msgId, r->Ret, r->Value, r->BuildID, r->BuildValue);
    }
    default: return;
  }
}
