/*
 * Places a pop-up next to an island of the world map, shows what the island produces and what its
 * dungeon pays, and turns touches on its buttons into server requests. showById stores the world,
 * area, dungeon and state; show then plays the state's animation and writes the output line from
 * those fields, so they must be set first. refreshPanel separately settles the dungeon id by
 * island type and fills the reward amounts. Requests for a PvE enter or for dungeon info start a
 * wait, and netCallback matches the reply against it before handing the world and dungeon to
 * DungenPvePanel.
 */
#include "src/UI/DungeonOperationPanel.h"

#include <limits>
#include <sstream>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/PveMessages.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/Tools.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonDecPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SearchPanel.h"

namespace {

constexpr const char* kPath = "src/UI/DungeonOperationPanel";
// The handlers are registered under this name in initialise and the function is defined under it
// in defineGlobals, so both must use the same constant.
constexpr const char* kNetCallback = "DungeonOperationPanel_NetCallback";
CLIENT_MODULE(DungeonOperationPanel, kPath);

constexpr int kPrerequisiteText = 50505;
constexpr int kEnterRefusedText = 30144;
constexpr int kInfoRefusedText = 30220;
constexpr int kPerHourText = 103;
constexpr int kOutputKindText = 50501;
constexpr const char* kBitmapLabel = "LabelBMF_";

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
NativeMapPanel& worldMap() { return NativeMapPanel::instance(); }
void log(const std::string& line) { GameHost::instance().cclog(line); }

// Default stream formatting drops trailing zeros, so 120.0 is shown as "120" and 12.5 as "12.5".
std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The icon and the resource name of an island's output kind; none for other kinds.
struct OutputKind {
  const char* icon;
  int nameText;
};
std::optional<OutputKind> outputKind(int itemType) {
  switch (itemType) {
    case ItemType::gold: return OutputKind{"new_ui/interface/gold.png", 16001};
    case ItemType::wood: return OutputKind{"new_ui/mainPanelIcon/mainIcon_6.png", 16002};
    case ItemType::stone: return OutputKind{"new_ui/mainPanelIcon/mainIcon_2.png", 16000};
    default: return std::nullopt;
  }
}

// Island types outside this list get no enter request: requestEnterBattle hides the pop-up and
// stops there.
bool entersByRequest(int islandType) {
  return islandType == eIslandType_SMALL_PVE || islandType == eIslandType_PVE ||
         islandType == eIslandType_Active || islandType == eIslandType_Resource;
}

}  // namespace

DungeonOperationPanel& DungeonOperationPanel_getModule() {
  return ModuleTable::instance().access<DungeonOperationPanel>(kPath);
}

int DungeonOperationPanel_getSelectedId() { return DungeonOperationPanel_getModule().dungeonId; }

bool DungeonOperationPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DungeonOperationPanel", false, false);
  // Without a panel there is nothing to look children up in, so the set-up ends before any reply
  // handler is registered.
  if (!panel_) return false;
  panel_->showMask(false);
  panel_->setSwallowTouches(false);
  body_ = panel_->getQZChildByName("panelSmall");
  arrow_ = panel_->getQZChildByName("panelSmall.sptTriangle");
  markButton_ = panel_->getQZChildByName("panelSmall.btnMark");
  condition_ = panel_->getQZChildByName("panelSmall.labelCondition");
  const std::string bg = "panelSmall.imageBg.";
  for (int i = 0; i < 2; ++i) {
    slotFrames_[i] = panel_->getQZChildByName(bg + "frameBg_" + std::to_string(i + 1));
  }
  slotIcons_[0] = panel_->getQZChildByName(bg + "sptGold");
  slotIcons_[1] = panel_->getQZChildByName(bg + "sptWood");
  slotAmounts_[0] = panel_->getQZChildByName(bg + "labelGold");
  slotAmounts_[1] = panel_->getQZChildByName(bg + "labelWood");
  changeButton_ = panel_->getQZChildByName(bg + "btnChange");
  outputIcon_ = panel_->getQZChildByName(bg + "iconRes");
  outputAmount_ = panel_->getQZChildByName(bg + "labelNum");
  outputUnit_ = panel_->getQZChildByName(bg + "labelNum2");
  outputKind_ = panel_->getQZChildByName(bg + "labelState2");
  // The plain label starts hidden because fillOutputLine shows it for one language only; otherwise
  // it serves as the model for the bitmap text.
  outputKind_->setVisible(false);
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_PVE_DUNGEON_ENTER, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_PVP_DUNGEON_ENTER, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_DUNGEON_INFO, kNetCallback);
  return true;
}

void DungeonOperationPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("DungeonOperationPanel_RefreshPanel",
                   [] { DungeonOperationPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("DungeonOperationPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   DungeonOperationPanel_getModule().touchCallback(widget, eventType);
                                 });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    DungeonOperationPanel_getModule().netCallback(msgId, message);
  });
  g.define<int()>("DungeonOperationPanel_getSelectedId", DungeonOperationPanel_getSelectedId);
}

void DungeonOperationPanel::showById(const NativeIsland& island, int world,
                                     const std::string& state, const std::string& prerequisiteName) {
  // Without a prerequisite name the condition label keeps its earlier text.
  if (!prerequisiteName.empty()) {
    condition_->setText(formatText(text(kPrerequisiteText), prerequisiteName));
  }
  // An island with dungeon id 0 has no description to open, so its mark button is hidden.
  const int d = island.getDungeonId();
  markButton_->setVisible(d != 0);
  worldId = world;
  areaId = worldMap().getIslandAreaId(world);

  const Point at = island.getPosition();
  const float x = at.x, y = at.y;
  const Point s = island.converPosFromNodeToScreen(at);
  // The pop-up's size is scaled by the body because it is compared with screen distances. The
  // body's own size stays unscaled, since the arrow is the body's child and is placed in the
  // body's coordinates.
  const Size content = panel_->getContentSize();
  const float w = content.width * body_->getScaleX(), h = content.height * body_->getScaleY();
  const Size bodySize = body_->getContentSize();
  const float bw = bodySize.width, bh = bodySize.height;
  const Size screen = Director::instance().getVisibleSize();

  float px = x, py = y + h + kGap, rotation = 0, ax = bw / 2, ay = kArrowBelow;
  bool atSide = false;
  // Near the left or right screen edge the pop-up goes beside the island instead of above it. With
  // a scaled width of 200 and a gap of 20, an island at screen x 80 is below the limit of 120, so
  // the pop-up's x becomes the island's x + 120.
  if (s.x < kGap + w / 2) {
    px = x + w / 2 + kGap;
    py = y;
    rotation = 90;
    ax = -kArrowSide;
    ay = bh / 2;
    atSide = true;
  } else if (s.x + w / 2 > screen.width) {
    px = x - w / 2 - kGap;
    py = y;
    rotation = -90;
    ax = bw + kArrowSide;
    ay = bh / 2;
    atSide = true;
  }
  // The chosen spot is converted to screen coordinates so that it can be tested against the
  // screen's edges; the island's own screen position says nothing about the pop-up's height.
  const Point n = island.converPosFromNodeToScreen({px, py});
  if (n.y + h / 2 > screen.height) {
    if (atSide) {
      // A pop-up beside the island slides down by just the part that sticks out. With its centre
      // at 600, a height of 100 and a screen of 640, it reaches 650 and moves down by 10.
      py -= n.y + h / 2 - screen.height;
    } else {
      // A pop-up above the island has no room to slide without covering it, so it flips below,
      // with the arrow turned round on its upper edge.
      py = y - h / 2 - kGap;
      rotation = 180;
      ay = bh + kArrowAbove;
    }
  } else if (n.y <= 0) {
    py = y + h / 2 + kGap;
    rotation = 0;
    ay = kArrowBelow;
  }
  if (n.x <= 0) {
    px = x + kGap;
    rotation = -90;
    ax = -kArrowSide;
  } else if (n.x + w / 2 > screen.width) {
    px = x - w / 2 - kGap;
    rotation = 90;
    ax = bw + kArrowSide;
  }
  arrow_->setPosition(ax, ay);
  arrow_->setRotation(rotation);
  // Converted again because the edge corrections may have moved px and py since the first
  // conversion.
  const Point placed = island.converPosFromNodeToScreen({px, py});
  body_->setPosition(placed.x, placed.y);

  // State and dungeon are stored before show, which plays the animation named by currentState.
  currentState = state;
  dungeonId = d;
  show(true);
}

void DungeonOperationPanel::show(bool on) {
  // The pop-up stands over the map; the map's scroll view holds it in the native host.
  if (!placed_) {
    panel_->setLocalZOrder(kZOrder);
    placed_ = true;
  }
  panel_->show(on);
  if (on) {
    panel_->playAnimation(currentState);
    fillOutputLine();
  } else {
    // Hiding also drops the map's selected island, so every path that calls show(false), the
    // attack included, ends the selection.
    worldMap().closeSelIsland();
  }
}

void DungeonOperationPanel::close() { panel_->close(); }

void DungeonOperationPanel::fillOutputLine() {
  WidgetRef row = outputKind_->getParent();
  // Removes the numbered labels left from the previous fill, counting from 1 up to the first
  // missing number. This comes before the island check, so the old text goes even when the world
  // has no island.
  for (int i = 1; row->findChild(kBitmapLabel + std::to_string(i)); ++i) {
    row->removeChildByName(kBitmapLabel + std::to_string(i));
  }
  NativeIslandPtr island = worldMap().getIsland(worldId);
  if (!island) return;
  // The output is multiplied by 60 to match the unit shown beside it: an output of 2 reads "120".
  outputAmount_->setText(numberText(island->getOutput() * 60));
  outputUnit_->setText("/" + text(kPerHourText));
  // The unit follows the right edge of the amount, so the amount's text must be set first. At x
  // 100, with a width of 40 and a scale of 0.5, the unit starts at 120.
  outputUnit_->setPosition(outputAmount_->getPositionX() +
                               outputAmount_->getContentSize().width * outputAmount_->getScaleX(),
                           outputUnit_->getPositionY());
  std::string kindText;
  if (auto kind = outputKind(island->getOutputType())) {
    outputIcon_->loadTexture(kind->icon);
    kindText = formatText(text(kOutputKindText), text(kind->nameText));
  }
  if (GameHost::instance().getLanguage() != E_Language_Per) {
    Tools_getModule().createBMFString(kindText, outputKind_);
  } else {
    outputKind_->setText(kindText);
    outputKind_->setVisible(true);
  }
  // The bitmap labels take over the opacity of the hidden model label. When the plain label is
  // used, the numbered ones were removed above and the loop ends at once.
  for (int i = 1;; ++i) {
    WidgetRef label = row->findChild(kBitmapLabel + std::to_string(i));
    if (!label) break;
    label->setOpacity(outputKind_->getOpacity());
  }
}

void DungeonOperationPanel::refreshPanel() {
  // A locked island keeps the dungeon id that showById gave it, and its reward slots are left
  // alone.
  if (currentState == lockState) return;
  const DungeonDataManager& records = DungeonDataManager_getModule();
  switch (worldMap().getIslandType(worldId)) {
    case eIslandType_SMALL_PVE:
      if (const auto* island = records.getSmallPVEDungeonInfo(worldId)) dungeonId = island->DungeonID;
      break;
    case eIslandType_Active:
      if (const auto* island = records.getActivityDungeonInfo(worldId)) {
        // Stages count from 1 and the list from 0: stage 2 takes DungeonID[1]. A stage of 0 or one
        // past the list's end leaves dungeonId as it was.
        const int stage = records.getDungeonShedule(worldId).current;
        if (stage >= 1 && stage <= static_cast<int>(island->DungeonID.size())) {
          dungeonId = island->DungeonID[static_cast<size_t>(stage - 1)];
        }
      }
      break;
    case eIslandType_Resource:
      // The change button carries its world in its tag, which touchCallback reads back when the
      // button is pressed.
      changeButton_->setTag(worldId);
      if (const auto* island = records.getResourceDungeonInfo(worldId)) dungeonId = island->DungeonID;
      break;
    default:
      break;
  }
  fillRewardSlots(dungeonId);
}

void DungeonOperationPanel::fillRewardSlots(int forDungeon) {
  StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(forDungeon);
  // For a dungeon without a record the slots stay as they were last filled.
  if (!dungeon) return;
  int slot = 0;
  for (const char* field : {"goldMin", "woodMin", "stoneMin"}) {
    const long long amount = dungeon->getInt(field);
    if (amount <= 0 || slot >= 2) continue;
    for (const WidgetRef& part : {slotFrames_[slot], slotIcons_[slot], slotAmounts_[slot]}) {
      part->setVisible(true);
    }
    slotAmounts_[slot]->setText(std::to_string(amount));
    ++slot;
  }
  // Slots without an amount must be hidden explicitly, because a dungeon shown earlier may have
  // left them visible.
  for (; slot < 2; ++slot) {
    for (const WidgetRef& part : {slotFrames_[slot], slotIcons_[slot], slotAmounts_[slot]}) {
      part->setVisible(false);
    }
  }
}

// The parameters hide the members of the same names. They are copies, so nothing that show(false)
// sets off can change which battle is requested.
void DungeonOperationPanel::requestEnterBattle(std::optional<int> worldId, std::optional<int> dungeonId) {
  show(false);
  if (!worldId || !dungeonId) {
    log("enter request not sent: no world and dungeon to enter");
    return;
  }
  const int world = *worldId;
  const int dungeon = *dungeonId;
  // World 0 stands for no island: here the PvP id asks for an online match instead. enterWait_ is
  // not started, as the PvP reply is checked against the running arena search.
  if (world == 0 && dungeon == PVP_DUNGEON_BASEID) {
    NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_MATCH_PVP{.Ope = 1}, true);
    return;
  }
  if (world == 0 && dungeon == FRIENDSHIP_DUNGEON_BASEID) return;
  if (!entersByRequest(worldMap().getIslandType(world))) return;
  // The message holds the id in 16 bits. Without this check 65536 would be cut to 0 and 65537 to
  // 1, which names another dungeon.
  if (dungeon < 0 || dungeon > std::numeric_limits<uint16_t>::max()) {
    log("enter request for dungeon " + std::to_string(dungeon) + " not sent: no such dungeon id");
    return;
  }
  msg::write_buffer(Msg_Request_Pve_Dungeon_Enter{.WorldID = world,
                                                  .DungeonID = static_cast<uint16_t>(dungeon)});
  // Without this start the reply would count as not awaited and netCallback would drop it.
  enterWait_.start();
}

void DungeonOperationPanel::requestDungeonDetail() {
  NetManager_getModule().sendMsg(MSG_REQUEST_DUNGEON_INFO{});
  detailWait_.start();
}

void DungeonOperationPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // A press also reports other phases; acting on the end alone sends one request for one tap.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btlClose") {
    show(false);
  } else if (name == "btnAttack") {
    // Both other panels are hidden before the request, so neither stands open when the reply
    // enters the dungeon.
    ConfirmPanel_getModule().show(false);
    DungenPvePanel_getModule().show(false);
    requestEnterBattle(worldId, dungeonId);
  } else if (name == "btnChange") {
    const int world = widget->getTag();
    // The world travels in 16 bits as well, so a tag outside 0 to 65535 sends nothing rather than
    // a cut-off number.
    if (world < 0 || world > std::numeric_limits<uint16_t>::max()) return;
    msg::write_buffer(MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON{.WorldID = static_cast<uint16_t>(world)});
  } else if (name == "btnMark") {
    DungeonDecPanel_getModule().showByDungeonId(dungeonId);
  } else if (name == "unlockButton") {
    MapPanel_getModule().requestUnlockArea(areaId);
  }
}

void DungeonOperationPanel::netCallback(int msgId, const Message& message) {
  // Shared by both enter replies: shows the reason and resets the last entered world, so
  // lastEnteredWorld() does not report an earlier battle after a refusal.
  auto refuse = [this](int textId) {
    WindTextPanel::instance().pushString(textId);
    lastEnteredWorld_ = 0;
  };
  switch (msgId) {
    case _MSG_RESP_PVE_DUNGEON_ENTER: {
      // The tutorial's own request: its answer is the tutorial's, whole.
      if (GuideManager_getModule().awaitsDungeonEnter()) {
        GuideManager_NetCallback(msgId, message);
        return;
      }
      // Taken after the tutorial check, so a reply meant for the tutorial does not touch this
      // module's wait.
      const auto answer = enterWait_.take<MSG_RESP_PVE_DUNGEON_ENTER>(message, kNetCallback);
      if (!answer) return;
      // A battle starts only for the player's own attack, never for a late or repeated reply.
      if (!answer->awaited)
        return log("dungeon enter reply ignored: no enter request waits for it");
      const MSG_RESP_PVE_DUNGEON_ENTER& reply = answer->reply;
      // Dungeon 0 is the server's refusal, whatever the world.
      if (reply.WorldID == 0 || reply.DungeonID == 0) return refuse(kEnterRefusedText);
      // Recorded even if the map has no such island; in that case no dungeon is entered.
      lastEnteredWorld_ = reply.WorldID;
      if (worldMap().getIsland(reply.WorldID)) {
        DungenPvePanel_getModule().enterDungeon(reply.WorldID, reply.DungeonID);
      }
      return;
    }
    case _MSG_RESP_PVP_DUNGEON_ENTER: {
      const auto* reply = message.as<MSG_RESP_PVP_DUNGEON_ENTER>();
      if (!reply) return log("short PvP enter reply ignored");
      // Only the arena search asks for it: without a running search it starts or reloads nothing.
      SearchPanel& search = SearchPanel_getModule();
      if (!search.searchRuns()) return log("PvP enter reply ignored: no arena search runs");
      if (reply->Ret != 0) return refuse(kEnterRefusedText);
      // The search is ended before the dungeon is entered, and only once the reply is known to be
      // an acceptance.
      search.endForBattle();
      lastEnteredWorld_ = reply->WorldID;
      if (NativeIslandPtr island = worldMap().getIsland(reply->WorldID)) {
        // This reply is used for its world alone; the dungeon id comes from the island on the map.
        DungenPvePanel_getModule().enterDungeon(reply->WorldID, island->getDungeonId());
      }
      return;
    }
    case _MSG_RESP_DUNGEON_INFO: {
      const auto answer = detailWait_.take<MSG_RESP_DUNGEON_INFO>(message, kNetCallback);
      if (!answer) return;
      if (!answer->awaited)
        return log("dungeon info reply ignored: no dungeon info request waits for it");
      const MSG_RESP_DUNGEON_INFO& reply = answer->reply;
      // A refusal here has its own text and leaves lastEnteredWorld_ alone, because this reply
      // never sets it.
      if (reply.Ret != 0) {
        WindTextPanel::instance().pushString(kInfoRefusedText);
        return;
      }
      if (NativeIslandPtr island = worldMap().getIsland(reply.WorldID)) {
        DungenPvePanel_getModule().enterDungeon(reply.WorldID, island->getDungeonId());
      }
      return;
    }
    default:
      return;
  }
}
