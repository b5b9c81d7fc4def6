/*
 * Shows the one statue that is not placed yet and sends what the player decides about it.
 * refreshPanel takes the statue from BuildManager, keeps its id in StatueId and picks between two
 * layouts by the build time left; refreshLeftTime makes the same choice again as the time runs.
 * Touches send requests and netCallback acts on the answers, so after a place or a cancel the
 * screen closes once the server agrees. Recycling differs: its answer comes through MainPanel's
 * statueReplies, which confirmRecycleStatue joins before it sends and which an answer or a timeout
 * leaves again.
 */
#include "src/UI/StatueBuildPanel.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/StatuePanel.h"

namespace {

constexpr const char* kPath = "src/UI/StatueBuildPanel";
constexpr const char* kNetCallback = "StatueBuildPanel_NetCallback";
CLIENT_MODULE(StatueBuildPanel, kPath);

constexpr int kBonusWordText = 30175, kCrystalNameText = 30153, kRecycleQuestionText = 30194;
constexpr int kRefusedText = 30006, kSpeedUpRefusedText = 30073, kCannotSpeedUpText = 30004;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
BuildManager& city() { return BuildManager::instance(); }

// The first entry of a reward or cost list of a static record; none without one.
StaticRecordPtr firstEntry(const StaticRecordPtr& record, const char* field) {
  // The list may be missing or empty, and both give null, which intOf then turns into 0. The
  // record itself is used unchecked, so a caller has to test it first, as refreshPanel and
  // touchCallback do.
  auto list = record->getList(field);
  return list && list->getSize() > 0 ? list->at(0) : nullptr;
}

int intOf(const StaticRecordPtr& record, const char* field) {
  return record ? static_cast<int>(record->getInt(field)) : 0;
}

}  // namespace

StatueBuildPanel& StatueBuildPanel_getModule() { return ModuleTable::instance().access<StatueBuildPanel>(kPath); }

bool StatueBuildPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("StatueBuildPanel", false);
  if (!panel_) return false;
  building_ = panel_->getQZChildByName("onBuildingLayout");
  countdown_ = building_->getChildByName("timeTextBMFont_1");
  built_ = panel_->getQZChildByName("buildOverLayout");
  bonus_ = built_->getChildByName("onBuildingTextBMFont_1");
  reward_ = built_->getChildByName("recyclTextBMFont_1");
  secondReward_ = built_->getChildByName("recyclTextBMFont_2");
  putFull_ = built_->getChildByName("labelPutfull");
  putButton_ = built_->getChildByName("putButton");
  statueNode_ = panel_->getQZChildByName("statueNode");
  WidgetRef down = panel_->getQZChildByName("downLayout");
  slotCount_ = down->getChildByName("templeNumTextBMFont");
  energy_ = down->getChildByName("energyLayout")->getChildByName("energyNumTextBMFont");
  // The box of kind n sits at index n - 1, so kind 12 is crystalBoxes_[11]. The longest name,
  // srystalLayout_12, takes 17 bytes with its terminator and fits the buffer.
  for (int kind = 1; kind <= kCrystalKinds; ++kind) {
    char name[32];
    std::snprintf(name, sizeof name, "srystalLayout_%d", kind);
    crystalBoxes_[kind - 1] = down->getChildByName(name);
  }
  building_->setVisible(false);
  built_->setVisible(false);
  putFull_->setVisible(false);
  // The recycle answer is the city's; it passes it on while this screen's recycle waits.
  for (int id : {_MSG_RESP_STATUE_PLACE, _MSG_RESP_STATUE_CREATE_CANCEL, _MSG_RESP_STATUE_CREATE_SPEEDUP}) {
    NetWorker::instance().RegisterMsgHandler(id, kNetCallback);
  }
  city().refreshEnergy();
  return true;
}

void StatueBuildPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("StatueBuildPanel_RefreshPanel", [] { StatueBuildPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("StatueBuildPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    StatueBuildPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    StatueBuildPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(float)>("StatueBuildPanel_Update", [](float) { StatueBuildPanel_getModule().refreshLeftTime(); });
}

void StatueBuildPanel::show(bool on) { panel_->show(on); }
bool StatueBuildPanel::isVisible() const { return panel_->isVisible(); }
void StatueBuildPanel::close() { panel_->close(); }
void StatueBuildPanel::setLimitShow(bool on) { countdown_->setVisible(on); }

std::string StatueBuildPanel::switchStatueProperWord(int kind) {
  return kind == 0 ? std::string{} : text(kBonusWordText + kind);
}

std::string StatueBuildPanel::switchStatueRwardWord(int kind) {
  // Kind 1 gives text 30154. Kind 0 must not reach the sum, since 30153 is the id StatuePanel uses
  // for its build question.
  return kind == 0 ? std::string{} : text(kCrystalNameText + kind);
}

// Hundredths in their shortest decimal form: 250 is 2.5, 200 is 2, 205 is 2.05.
std::string StatueBuildPanel::bonusText(int kind, int value) {
  // The value is widened before its sign is dropped, so the lowest int has a magnitude too. For
  // 205 the whole part is 2 and the rest 5, which needs the zero of ".0"; for 250 the rest is 50,
  // cut to 5. The sign is put back from the value itself, because the whole part of -50 is 0 and
  // could not carry it.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  std::string number = std::to_string(magnitude / 100);
  if (const long long hundredths = magnitude % 100; hundredths != 0) {
    number += hundredths % 10 == 0 ? "." + std::to_string(hundredths / 10)
                                   : (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
  }
  return switchStatueProperWord(kind) + "+" + (value < 0 ? "-" : "") + number + "%";
}

void StatueBuildPanel::refreshPanel() {
  BuildManager& buildings = city();
  const int placed = buildings.getUseingStatuNum();
  slotCount_->setText(std::to_string(placed) + "/" + std::to_string(kSlots));
  energy_->setText(std::to_string(buildings.getMyEnergy()));
  refreshCystalInfo();
  // With 2 of 3 slots taken the button shows, with 3 the mark does. This and the counts are drawn
  // before the statue is looked up, so they are current even when there is none.
  putFull_->setVisible(placed >= kSlots);
  putButton_->setVisible(placed < kSlots);
  const auto statue = buildings.getNoUseStatueInfo();
  if (!statue) return;
  StatueId = statue->BaseID;
  const bool building = buildings.getBuildingUpgradeLeftTime(StatueId) > 0;
  building_->setVisible(building);
  built_->setVisible(!building);
  bonus_->setText(bonusText(statue->attType, statue->attValue));
  // Both reward labels go first, so that a statue without a level record does not keep the reward
  // of the one shown before.
  reward_->setVisible(false);
  secondReward_->setVisible(false);
  StaticRecordPtr level = StaticDataManager::instance().getBuildLvlInfo(StatueId, 1);
  if (!level) return;
  StaticRecordPtr reward = firstEntry(level, "staRecoveWard");
  reward_->setVisible(true);
  reward_->setText(switchStatueRwardWord(intOf(reward, "subType")) + "X" + std::to_string(intOf(reward, "nums")));
  // The old picture is found by its tag and removed, otherwise repeated refreshes would stack
  // pictures on the node.
  statueNode_->removeChildByTag(kPictureTag);
  WidgetRef picture = BuildingArmatureManager::instance().createBuildingArmature(StatueId);
  if (!picture) return;
  picture->setTag(kPictureTag);
  statueNode_->addChild(picture);
}

void StatueBuildPanel::refreshLeftTime() {
  const int64_t left = city().getBuildingUpgradeLeftTime(StatueId);
  if (left > 0) {
    building_->setVisible(true);
    built_->setVisible(false);
    countdown_->setText(NativeTools::instance().converTimeToString(left));
  } else if (!built_->isVisible()) {
    // The layouts are switched once, on the first call that finds no time left; later calls find
    // the built layout visible and do nothing.
    built_->setVisible(true);
    building_->setVisible(false);
  }
}

void StatueBuildPanel::refreshCystalInfo() {
  NativePlayer& player = NativePlayer::instance();
  std::vector<std::pair<int, int>> shown;  // kind, amount
  // Kinds are tested in groups 1-3, 4-6, 7-9 and 10-12, and one held kind brings in its whole
  // group. If the player holds just kind 5, kinds 4, 5 and 6 fill the first three boxes, 4 and 6
  // with a 0. At most twelve pairs result, which is the number of boxes, so the index below stays
  // in range.
  for (int first = 1; first <= kCrystalKinds; first += 3) {
    const int amounts[] = {player.getCurrencyValue(first), player.getCurrencyValue(first + 1),
                           player.getCurrencyValue(first + 2)};
    if (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0) continue;
    for (int i = 0; i < 3; ++i) shown.emplace_back(first + i, amounts[i]);
  }
  for (const WidgetRef& box : crystalBoxes_) box->setVisible(false);
  for (size_t i = 0; i < shown.size(); ++i) {
    const WidgetRef& box = crystalBoxes_[i];
    box->setVisible(true);
    box->getChildByName("crystalNumTextBMFont")->setText(std::to_string(shown[i].second));
    StatuePanel::switchCostImg(box->getChildByName("crystalIconSprite"), shown[i].first);
  }
}

void StatueBuildPanel::confirmRecycleStatue() {
  // Listening starts before the request goes out, so the answer finds this screen in the list. The
  // screen hides at once, without waiting; onRecycleAnswer still reports a refusal.
  MainPanel_getModule().statueReplies.add(_MSG_RESP_STATUE_PICKUP, kNetCallback);
  // Without an answer in time the screen stops listening, so a later answer to the city's own
  // recycle is not taken for this one.
  recycleWait_.start([] { MainPanel_getModule().statueReplies.remove(_MSG_RESP_STATUE_PICKUP, kNetCallback); });
  NetManager_getModule().sendMsg(MSG_REQUEST_STATUE_PICKUP{.Pos = 0});
  ConfirmPanel_getModule().show(false);
  show(false);
}

void StatueBuildPanel::putStatueInPos(int slot) {
  NetManager_getModule().sendMsg(MSG_REQUEST_STATUE_PLACE{.Pos = static_cast<uint8_t>(slot)});
  ConfirmPanel_getModule().show(false);
}

void StatueBuildPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "recyclButton") {
    StaticRecordPtr level = StaticDataManager::instance().getBuildLvlInfo(StatueId, 1);
    if (!level) return;
    StaticRecordPtr reward = firstEntry(level, "staRecoveWard");
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                 [](const DialogParam&) { StatueBuildPanel_getModule().confirmRecycleStatue(); });
    dialog.showByContent(formatText(text(kRecycleQuestionText), intOf(reward, "nums"),
                                    switchStatueRwardWord(intOf(reward, "subType")), level->getInt("energy")));
  } else if (name == "putButton") {
    for (int slot = 1; slot <= kSlots; ++slot) {
      // Slots count from 1. The return stops at the first free one, so one touch sends one
      // request; with slots 1 and 2 taken it is slot 3, and with all three taken nothing is sent.
      if (!city().getUseingStatueInfo(slot)) return putStatueInPos(slot);
    }
  } else if (name == "speedButton") {
    if (!city().canBuildingUpgradeSpeedUp(StatueId)) {
      WindTextPanel::instance().pushString(kCannotSpeedUpText);
    } else {
      PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::buildingLvlUp, StatueId, true);
    }
  } else if (name == "doNotButton") {
    NetManager_getModule().sendMsg(MSG_REQUEST_STATUE_CREATE_CANCEL{.Pos = 0});
  }
}

void StatueBuildPanel::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_STATUE_PICKUP) return onRecycleAnswer(message);
  if (msgId == _MSG_RESP_STATUE_PLACE) {
    const auto* reply = message.as<MSG_RESP_STATUE_PLACE>();
    if (!reply) return GameHost::instance().cclog("short statue place reply ignored");
    // The reply's Pos doubles as the result: 255 is a refusal, which no slot from 1 to 3 can be
    // mistaken for.
    if (reply->Pos == kRefused) {
      WindTextPanel::instance().pushString(kRefusedText);
    } else {
      show(false);
    }
    return;
  }
  if (msgId != _MSG_RESP_STATUE_CREATE_CANCEL && msgId != _MSG_RESP_STATUE_CREATE_SPEEDUP) return;
  const auto* reply = message.as<StatueRetReply>();
  if (!reply) return GameHost::instance().cclog("short statue reply " + std::to_string(msgId) + " ignored");
  if (msgId == _MSG_RESP_STATUE_CREATE_CANCEL) {
    refreshCystalInfo();
    if (reply->Ret != 0) return WindTextPanel::instance().pushString(kRefusedText);
    show(false);
    StatuePanel_getModule().show(true);
    return;
  }
  if (reply->Ret != 0) return WindTextPanel::instance().pushString(kSpeedUpRefusedText);
  // The end time is cleared before the refresh, because the refresh chooses the layout by the time
  // left.
  if (auto statue = city().getBuilding(StatueId)) statue->setUpgradeEndTime(0);
  refreshLeftTime();
}

// Passed on by the city while this screen's recycle waited; the next recycle asks again.
void StatueBuildPanel::onRecycleAnswer(const Message& message) {
  // When the wait yields no answer, the listener stays in the list for a later one or for the
  // timeout. Once an answer is taken the listener is removed, whether the recycle was accepted or
  // refused.
  const auto answer = recycleWait_.take<MSG_RESP_STATUE_PICKUP>(message, kNetCallback);
  if (!answer) return;
  MainPanel_getModule().statueReplies.remove(_MSG_RESP_STATUE_PICKUP, kNetCallback);
  refreshCystalInfo();
  if (answer->reply.Pos == kRefused) {
    WindTextPanel::instance().pushString(kRefusedText);
  } else {
    show(false);
  }
}
