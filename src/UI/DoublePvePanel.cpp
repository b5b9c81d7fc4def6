/*
 * Runs the co-op matching screen, from choosing the stage to entering the dungeon. showById sets
 * worldId, the refresh derives dungeonId from it, and the begin button sends both and starts a
 * countdown. openUpdate tells whether a match is pending: update counts only while it is set, and
 * a reply is acted on only then. The countdown, the end button and a failed reply all finish
 * through stopMatching, which restores the idle look and sends the cancel.
 */
#include "src/UI/DoublePvePanel.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeMapPanel.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/PveMessages.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonDecPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/IconManager.h"

namespace {

constexpr const char* kPath = "src/UI/DoublePvePanel";
constexpr const char* kNetCallback = "DoublePvePanel_NetCallback";
CLIENT_MODULE(DoublePvePanel, kPath);

constexpr int kStageTitleText = 50468;
constexpr int kCountdownText = 30012;
constexpr int kMatchFailedText = 51146;
// The reward panel's buttons are looked up until a name is missing; no layout holds more.
constexpr int kMaxRewardButtons = 16;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
void log(const std::string& line) { GameHost::instance().cclog(line); }
int64_t now() { return NativePlayer::instance().getServerTime(); }

// Ids travel as 16-bit unsigned numbers. Without this check the cast would turn 65536 into 0 and
// -1 into 65535, naming a different dungeon.
bool fitsWire(int dungeon) { return dungeon >= 0 && dungeon <= std::numeric_limits<uint16_t>::max(); }

}  // namespace

DoublePvePanel& DoublePvePanel_getModule() {
  return ModuleTable::instance().access<DoublePvePanel>(kPath);
}

bool DoublePvePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DoublePvePanel", false);
  if (!panel_) return false;
  const std::string root = "panelDouble.";
  title_ = panel_->getQZChildByName(root + "labelTitle");
  const std::string own = root + "panelOur.";
  levelButton_ = panel_->getQZChildByName(own + "lvButton");
  levelLabel_ = panel_->getQZChildByName(own + "lvButton.labelLV");
  nameLabel_ = panel_->getQZChildByName(own + "userNameText");
  trophiesLabel_ = panel_->getQZChildByName(own + "frameCap.labelCapNum");
  guildIcon_ = panel_->getQZChildByName(own + "iconVexor");
  guildName_ = panel_->getQZChildByName(own + "labelVexorName");
  guildPost_ = panel_->getQZChildByName(own + "labelPosition");
  tips_ = panel_->getQZChildByName(root + "panelOther.labelTips");
  doing_ = panel_->getQZChildByName(root + "panelOther.panelDoing");
  timeLabel_ = panel_->getQZChildByName(root + "panelOther.panelDoing.labelTime");
  const WidgetRef rewards = panel_->getQZChildByName(root + "panelReward");
  for (int i = 1; i <= kMaxRewardButtons; ++i) {
    // findChild is used because a missing name is expected here: with four buttons the loop ends
    // at btnReward_5. Names must run from 1 without a gap, or the later buttons are not collected.
    WidgetRef button = rewards->findChild("btnReward_" + std::to_string(i));
    if (!button) break;
    rewardButtons_.push_back(button);
  }
  beginButton_ = panel_->getQZChildByName(root + "btnBegin");
  endButton_ = panel_->getQZChildByName(root + "btnEnd");
  setIdleLook();
  // The handler is registered by name, and defineGlobals defines the function under the same
  // constant.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_DOUBLE_MATCH_PVP, kNetCallback);
  return true;
}

void DoublePvePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("DoublePvePanel_RefreshPanel", [] { DoublePvePanel_getModule().refreshPanel(); });
  g.define<void()>("DoublePvePanel_RefreshByShowFalse",
                   [] { DoublePvePanel_getModule().refreshByShowFalse(); });
  g.define<void(float)>("DoublePvePanel_Update", [](float) {
    // A tick that comes while the module is not loaded is dropped before the module is accessed.
    if (ModuleTable::instance().isLoaded(kPath)) DoublePvePanel_getModule().update();
  });
  g.define<void(WidgetRef, int)>("DoublePvePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    DoublePvePanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    DoublePvePanel_getModule().netCallback(msgId, message);
  });
}

// A finished world opens nothing and leaves worldId unchanged. Otherwise worldId is set before
// showing, because the stage is worked out from it.
void DoublePvePanel::showById(int world) {
  if (DungeonDataManager_getModule().getDungeonShedule(world).allDone != 0) return;
  worldId = world;
  show(true);
}

void DoublePvePanel::show(bool on) { panel_->show(on); }
void DoublePvePanel::close() { panel_->close(); }

void DoublePvePanel::refreshPanel() {
  refreshOwnCard();
  tips_->setVisible(true);
  doing_->setVisible(false);
  refreshStage();
  update();
}

// A guild id of 0 means no guild: the three guild widgets are hidden and the rest is skipped. A
// guild without an icon keeps the icon drawn before, and a missing post is looked up as 0.
void DoublePvePanel::refreshOwnCard() {
  NativePlayer& player = NativePlayer::instance();
  IconManager_getModule().createArenaFrame(player.getArenaLvl(), levelButton_);
  levelLabel_->setText(std::to_string(player.getPlayerLevel()));
  nameLabel_->setText(player.getUserName());
  trophiesLabel_->setText(std::to_string(player.getHonorPoints()));
  const GuildManager& guild = GuildManager_getModule();
  const bool inGuild = guild.getGuideSelfID() != 0;
  for (const WidgetRef& w : {guildIcon_, guildName_, guildPost_}) w->setVisible(inGuild);
  if (!inGuild) return;
  guildName_->setText(guild.getGuildSelfName());
  if (auto icon = guild.getGuildSelfIcon()) {
    CommonUITool_getModule().refreshGuildIconByGuildIconId(guildIcon_, *icon);
  }
  guildPost_->setText(CommonUITool_getModule().getGuildPostResume(guild.getGuildSelfPost().value_or(0)));
}

// The current stage is the first whose score is not above 0: scores 3, 1, 0, 0 give stage 3 and
// the dungeon at index 2. Without such a stage the title shows 1 and dungeonId keeps its earlier
// value.
void DoublePvePanel::refreshStage() {
  int stage = 1;
  if (const ActiveDungeonDB* ladder = DungeonDataManager_getModule().getActivityDungeonInfo(worldId)) {
    // The smaller of the two counts keeps the loop inside the score list when it is shorter than
    // the number of stages.
    const size_t stages = std::min(static_cast<size_t>(DungeonDataManager::activityStageCount(*ladder)),
                                   ladder->Score.size());
    for (size_t i = 0; i < stages; ++i) {
      if (ladder->Score[i] > 0) continue;
      stage = static_cast<int>(i) + 1;
      dungeonId = ladder->DungeonID[i];
      break;
    }
  }
  title_->setText(formatText(text(kStageTitleText), stage));

  // One button per reward kind the stage gives, in a fixed order; the chest shows no amount.
  std::vector<std::pair<int, long long>> kinds;
  if (StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(dungeonId)) {
    // Only the minimum amounts are read, and a kind with 0 takes no button. Gold 100, wood 0,
    // stone 50 and a filled reward list give gold, stone and chest on the first three buttons.
    for (const auto& [field, type] : {std::tuple{"goldMin", ItemType::gold},
                                      std::tuple{"woodMin", ItemType::wood},
                                      std::tuple{"stoneMin", ItemType::stone}}) {
      const long long amount = dungeon->getInt(field);
      if (amount > 0) kinds.emplace_back(type, amount);
    }
    auto rewards = dungeon->getList("vecReward");
    if (rewards && rewards->getSize() > 0) kinds.emplace_back(ItemType::chest, 0);
  }
  for (size_t i = 0; i < rewardButtons_.size(); ++i) {
    const WidgetRef& button = rewardButtons_[i];
    // Buttons beyond the kinds are hidden, since an earlier stage may have used them; kinds beyond
    // the buttons are not shown.
    button->setVisible(i < kinds.size());
    if (i >= kinds.size()) continue;
    CardInfoRefresh_getModule().refreshCardInfo(0, 0, button, false, 0, kinds[i].second, 0, kinds[i].first);
    // The frame gets the lower order, so it is drawn behind the card. Either child may be absent.
    if (WidgetRef card = button->findChild("iconCard")) card->setLocalZOrder(-1);
    if (WidgetRef frame = button->findChild("frameBtnBG")) frame->setLocalZOrder(-2);
  }
}

void DoublePvePanel::refreshByShowFalse() { stopMatching(); }

// The time left comes from the stored deadline and not from added frame times, so slow or skipped
// ticks do not stretch the wait. A due deadline clears openUpdate through stopMatching, so the
// cancel is sent once and not on each tick.
void DoublePvePanel::update() {
  if (!openUpdate) return;
  const int64_t remaining = secondsUntil(requestTimes);
  if (remaining <= 0) return stopMatching();
  timeLabel_->setText(formatText(text(kCountdownText), shownSeconds(remaining)));
}

void DoublePvePanel::setIdleLook() {
  tips_->setVisible(true);
  beginButton_->setVisible(true);
  doing_->setVisible(false);
  endButton_->setVisible(false);
}

// Sets the same four widgets as setIdleLook, each the other way round, so either look fully undoes
// the other. A widget added to one belongs in both.
void DoublePvePanel::setMatchingLook() {
  tips_->setVisible(false);
  beginButton_->setVisible(false);
  doing_->setVisible(true);
  endButton_->setVisible(true);
}

// Clearing the flag makes netCallback treat a reply that arrives later as outdated. The cancel
// goes out whether or not a match was pending.
void DoublePvePanel::stopMatching() {
  openUpdate = false;
  setIdleLook();
  sendCancel();
}

void DoublePvePanel::sendCancel() {
  if (!fitsWire(dungeonId)) return log("co-op cancel for dungeon " + std::to_string(dungeonId) + " not sent");
  msg::write_buffer(Msg_Request_Cancel_Double_Match_Pvp{.DungeonID = static_cast<uint16_t>(dungeonId)});
}

void DoublePvePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnBegin") {
    // Both ids are checked before anything changes, so a refused request leaves the screen idle
    // with no countdown.
    if (!fitsWire(worldId) || !fitsWire(dungeonId)) {
      return log("co-op match for world " + std::to_string(worldId) + " not sent");
    }
    requestTimes = secondsAfter(now(), kMatchSeconds);
    openUpdate = true;
    setMatchingLook();
    msg::write_buffer(Msg_Request_Double_Match_Pvp{.WorldID = static_cast<uint16_t>(worldId),
                                                   .DungeonID = static_cast<uint16_t>(dungeonId),
                                                   .MatchType = 0,
                                                   .DestUserID = 0});
    // Painted last: a deadline already due (the server clock at its end) gives the match up.
    update();
  } else if (name == "btnEnd") {
    stopMatching();
  } else if (name == "btnClose") {
    // Only hides the panel; the cancel is sent by refreshByShowFalse and not from here.
    show(false);
  } else if (name == "btnMark") {
    DungeonDecPanel_getModule().showByDungeonId(dungeonId);
  }
}

// A reply counts only while a match is pending. Ret 0 means a partner was found; another value
// ends the matching, which also sends a cancel, and shows the failure notice.
void DoublePvePanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_DOUBLE_MATCH_PVP) return;
  const auto* reply = message.as<MSG_RESP_DOUBLE_MATCH_PVP>();
  if (!reply) return log("short co-op match reply ignored");
  if (!openUpdate) {
    // Nothing is pending any more: a partner found now is let go again.
    if (reply->Ret == 0) sendCancel();
    return log("co-op match reply after the matching ended: no battle");
  }
  if (reply->Ret != 0) {
    stopMatching();
    WindTextPanel::instance().pushString(kMatchFailedText);
    return;
  }
  // Hiding the confirm dialog also drops its stored actions, so a question left open does not
  // carry over into the battle.
  ConfirmPanel_getModule().show(false);
  show(false);
  // The dungeon entered is the one the island reports, not dungeonId from the stage list. Without
  // an island for this world the panels are hidden and no dungeon is entered.
  if (NativeIslandPtr island = NativeMapPanel::instance().getIsland(worldId)) {
    DungenPvePanel_getModule().enterDungeon(worldId, island->getDungeonId());
  }
}
