/*
 * Prepares the start of a relic exploration. A refresh joins the site's stored record with the
 * static explorer record of its kind, draws rewards, costs and duration, and leaves in two flags
 * whether explorers and gold suffice. The explore button consults those flags instead of counting
 * again, so a refresh has to come first. An accepted reply puts the new record into the world
 * map's relic store and hands over to the exploration screen, which reads it from there.
 */
#include "src/UI/RelicsPanel.h"

#include <algorithm>
#include <string>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/UI/IconManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicsOverPanel.h"

namespace {

constexpr const char* kPath = "src/UI/RelicsPanel";
constexpr const char* kNetCallback = "RelicsPanel_NetCallback";
CLIENT_MODULE(RelicsPanel, kPath);

constexpr int kExplorersText = 30017;
constexpr int kExplorersShortText = 30175;
constexpr int kGoldShortText = 30174;
constexpr int kRefusedText = 30167;
constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }
void log(const std::string& line) { GameHost::instance().cclog("RelicsPanel: " + line); }

// The `nums` of the first entry of a list field of records; 0 without one.
long long firstNums(const StaticRecord& record, const std::string& field) {
  auto list = record.getList(field);
  if (!list || list->getSize() <= 0) return 0;
  StaticRecordPtr entry = list->at(0);
  return entry ? entry->getInt("nums") : 0;
}

// The explorers the explorer camp holds: from its current level record, or its level-1 record
// while it is not built; 0 when the record names none.
long long explorerCapacity() {
  StaticRecordPtr level;
  if (auto camp = BuildManager::instance().getBuilding(BuildingType::explorerCamp)) {
    level = camp->getBuildingLvlRecord();
  } else {
    level = StaticDataManager::instance().getBuildLvlInfo(BuildingType::explorerCamp, 1);
  }
  if (!level) return 0;
  auto values = level->getList("vecValue1");
  // A missing list makes n 0 and skips the loop. The first value of the explorer type wins; later
  // ones are not added to it.
  for (int i = 0, n = values ? values->getSize() : 0; i < n; ++i) {
    StaticRecordPtr value = values->at(i);
    if (value && value->getInt("resourceType") == EBuildingResourceType_ExplorerNums) {
      return value->getInt("nums");
    }
  }
  return 0;
}

}  // namespace

RelicsPanel& RelicsPanel_getModule() { return ModuleTable::instance().access<RelicsPanel>(kPath); }

bool RelicsPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("RelicsPanel", false);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName(path); };
  name_ = at("buildNameTextBMFont");
  for (int i = 0; i < kRewardPictures; ++i) {
    // Widget names count from 1 and the array from 0: i = 0 takes rewardSprite_1, i = 3 takes
    // rewardSprite_4.
    rewardSprite_[static_cast<size_t>(i)] = at("rewardLayout.rewardSprite_" + std::to_string(i + 1));
  }
  people_ = at("infoLayout_1.labelInfoNum");
  gold_ = at("infoLayout_2.labelInfoNum");
  duration_ = at("infoLayout_3.labelInfoNum");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_RELIC_PROBE, kNetCallback);
  return true;
}

void RelicsPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("RelicsPanel_RefreshPanel", [] { RelicsPanel_getModule().refreshPanel(); });
  g.define<void(float)>("RelicsPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("RelicsPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    RelicsPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    RelicsPanel_getModule().netCallback(msgId, message);
  });
}

void RelicsPanel::show(bool on) { panel_->show(on); }

void RelicsPanel::close() { panel_->close(); }

void RelicsPanel::refreshPanel() {
  const RelicRecord* relic = MapPanel_relicStore().getRelicInfo(worldId);
  StaticRecordPtr explorer = StaticDataManager::instance().getExplorerInfo(relicId);
  // Both records are needed: the stored one for the rewards, the static one for name, costs and
  // duration.
  if (!relic || !explorer) {
    log("nothing to show for world " + std::to_string(worldId) + ", relic kind " +
        std::to_string(relicId));
    return;
  }
  name_->setText(text(static_cast<int>(explorer->getInt("nameId"))));

  const IconManager& icons = IconManager_getModule();
  // All pictures are hidden first, since an earlier site may have had more rewards. The last one
  // is then used for RadomReward: with two fixed rewards, pictures 1, 2 and 4 end up visible and 3
  // stays hidden.
  for (const WidgetRef& picture : rewardSprite_) picture->setVisible(false);
  size_t picture = 0;
  for (const auto& reward : relic->Reward) {
    if (!reward) break;
    icons.createIconByItemType(reward->Type, 0, rewardSprite_[picture]);
    rewardSprite_[picture++]->setVisible(true);
  }
  WidgetRef& last = rewardSprite_.back();
  icons.createIconByItemType(relic->RadomReward.Type, 0, last);
  last->setVisible(true);

  const long long needed = explorer->getInt("costPeople");
  // Explorers already out are taken off the camp's capacity: 10 with 7 out leaves 3, so a site
  // that needs 4 is shown in red. With 12 out of 10 the result is held at 0 rather than shown as
  // -2.
  const long long free =
      std::max<long long>(0, explorerCapacity() - MapPanel_relicStore().getRelicCostPeople());
  isPeopleEnough = free >= needed;
  people_->setText(formatText(text(kExplorersText), needed, free));
  people_->setColor(isPeopleEnough ? kWhite : kRed);

  const long long gold = firstNums(*explorer, "costResource");
  // An exact match is enough: a cost of 500 passes with 500 gold. A record without a cost entry
  // gives 0.
  isResourceEnough = gold <= NativePlayer::instance().getGold();
  gold_->setText(std::to_string(gold));
  gold_->setColor(isResourceEnough ? kWhite : kRed);

  duration_->setText(NativeTools::instance().converTimeToString(explorer->getInt("limitedTime")));
}

void RelicsPanel::requestExplore() {
  // These flags come from the last refresh and only hold back the request; the Ret of the reply
  // still decides whether the exploration starts.
  if (!isPeopleEnough) return WindTextPanel::instance().pushString(text(kExplorersShortText));
  if (!isResourceEnough) return WindTextPanel::instance().pushString(text(kGoldShortText));
  // WorldID has 16 bits, so the cast below would turn 65536 into 0 and -1 into 65535, naming a
  // different world. Such values stop here.
  if (worldId < 0 || worldId > UINT16_MAX) {
    log("world " + std::to_string(worldId) + " not explored: no such world");
    return;
  }
  NetManager_getModule().sendMsg(MSG_REQUEST_RELIC_PROBE{.WorldID = static_cast<uint16_t>(worldId)});
}

void RelicsPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "diamondUpButton") {
    requestExplore();
  } else if (name == "closeButton") {
    show(false);
  }
}

void RelicsPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_RELIC_PROBE) return;
  const auto* reply = message.as<MSG_RESP_RELIC_PROBE>();
  if (!reply) return log("short probe reply ignored");
  // A refusal leaves this panel open and the store as it was, so the player can try again.
  if (reply->Ret != 0) return WindTextPanel::instance().pushString(text(kRefusedText));
  const RelicRecord relic = RelicRecord::fromWire(reply->RelicDB);
  // The order matters: setWorldId looks the site up in the store, so the record must be stored
  // first, or the exploration screen would get no site or an older record. That screen must also
  // have its site before it is shown.
  MapPanel_relicStore().changeRelicInfo(relic);
  RelicsOverPanel& exploration = RelicsOverPanel_getModule();
  exploration.setWorldId(relic.WorldID);
  show(false);
  exploration.show(true);
}
