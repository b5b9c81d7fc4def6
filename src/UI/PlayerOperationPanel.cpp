/*
 * Drives a small popup placed at a widget's centre, with one button for a user's profile and one
 * for his guild. Opening it resets the state kept for the previous user, shows the panel and then
 * lays it out from the cached record of the user. When that record is missing, the layout asks for
 * it and runs again from the reply callback. A tap hides the popup first and then runs either a
 * one-time action set from outside or the default panel for that button.
 */
#include "src/UI/PlayerOperationPanel.h"

#include <utility>

#include "host/Globals.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/PlayerInfoPanel.h"

CLIENT_MODULE(PlayerOperationPanel, "src/UI/PlayerOperationPanel");

namespace {
constexpr int kNoGuildText = 51150;
// Height given to both the content box and the operation box: one button row takes 60, two take
// 120.
constexpr float kOneRowHeight = 60, kTwoRowsHeight = 120;
constexpr Point kLonePlayerButton{36, 11}, kUpperGuildButton{36, 67}, kLowerPlayerButton{36, 16};

// A point of `node`'s space in the space of the panel's root: each ancestor places its
// children from its lower-left corner, at its position less its anchor's share of its size.
Point toPanelSpace(WidgetRef node, Point point) {
  // Walks up through the parents until there is none; a null start returns the point unchanged.
  // Example: a node at (100, 50) with anchor (0.5, 0.5), size 40 by 20 and scale 2 turns the point
  // (10, 5) into (100 + (10 - 20) * 2, 50 + (5 - 10) * 2) = (80, 40).
  for (; node; node = node->getParent()) {
    const Point anchor = node->getAnchorPoint();
    const Size size = node->getContentSize();
    point = {node->getPositionX() + (point.x - anchor.x * size.width) * node->getScaleX(),
             node->getPositionY() + (point.y - anchor.y * size.height) * node->getScaleY()};
  }
  return point;
}
}  // namespace

PlayerOperationPanel& PlayerOperationPanel_getModule() {
  return ModuleTable::instance().access<PlayerOperationPanel>("src/UI/PlayerOperationPanel");
}

bool PlayerOperationPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("PlayerOperationPanel", false);
  if (!panel_) return false;
  panel_->showMask(false);
  content_ = panel_->getQZChildByName("contentPanel");
  operation_ = panel_->getQZChildByName("contentPanel.operationPanel");
  operation_->setPosition(0, 0);
  playerButton_ = panel_->getQZChildByName("contentPanel.operationPanel.playerInfoButton");
  guildButton_ = panel_->getQZChildByName("contentPanel.operationPanel.guildInfoButton");
  return true;
}

void PlayerOperationPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("PlayerOperationPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("PlayerOperationPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    PlayerOperationPanel_getModule().onTouch(widget, eventType);
  });
}

void PlayerOperationPanel::place(const WidgetRef& widget) {
  const Point anchor = widget->getAnchorPoint();
  const Size size = widget->getContentSize();
  // The conversion starts at the parent because a widget's position is given in its parent's
  // space.
  const Point at = toPanelSpace(widget->getParent(), {widget->getPositionX(), widget->getPositionY()});
  // Moves from the anchor to the centre: with anchor (0, 0) and size 60 by 40, a widget at (100,
  // 50) puts the popup at (130, 70).
  content_->setPosition(at.x + (0.5f - anchor.x) * size.width, at.y + (0.5f - anchor.y) * size.height);
}

void PlayerOperationPanel::showUserId(const WidgetRef& widget, int64_t userId, bool withGuild) {
  withGuild_ = withGuild;
  playerAction_ = nullptr;
  guildID_.reset();
  curUserId_ = userId;
  recordRequests_ = 0;
  place(widget);
  // Must come before the refresh, which returns at once while the panel is hidden.
  show(true);
  refreshPanelFunc();
}

void PlayerOperationPanel::layOut(float height, bool withGuildRow) {
  for (const WidgetRef& box : {content_, operation_}) box->setContentSize({box->getContentSize().width, height});
  guildButton_->setVisible(withGuildRow);
  const Point player = withGuildRow ? kLowerPlayerButton : kLonePlayerButton;
  playerButton_->setPosition(player.x, player.y);
  if (withGuildRow) guildButton_->setPosition(kUpperGuildButton.x, kUpperGuildButton.y);
}

void PlayerOperationPanel::refreshPanelFunc() {
  // A reply callback can arrive after the popup was closed; it then changes nothing and sends no
  // further request.
  if (!isShow()) return;
  const Msg_Player_Base_DB* record = PlayerBaseDBs_getModule().getPlayerBaseDB(curUserId_);
  // One row is final when no guild was asked for or the record says guild 0. A missing record also
  // gives one row, but only until the reply arrives.
  if (!withGuild_ || (record != nullptr && record->GuildID == 0)) {
    layOut(kOneRowHeight, false);
  } else if (record != nullptr) {
    guildID_ = record->GuildID;
    layOut(kTwoRowsHeight, true);
  } else {
    layOut(kOneRowHeight, false);
    // A record the server does not give stays missing: the popup asks once more, then keeps
    // its one row.
    if (recordRequests_ >= kMostRecordRequests) return;
    // Counted before sending, so the limit holds even if the callback runs during the request.
    // With a limit of 2, a record that stays missing is asked for at counts 0 and 1, and the third
    // pass stops.
    ++recordRequests_;
    PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
    // The callback captures no user: it lays out for whoever curUserId_ names when it runs, which
    // may be a user opened later.
    summaries.setSendLenSum(1, [] { PlayerOperationPanel_getModule().refreshPanelFunc(); });
    summaries.requestPlayerDBs({curUserId_});
  }
}

void PlayerOperationPanel::requestPlayerFunc() {
  show(false);
  if (playerAction_) {
    // The member is emptied before the call, so the action runs once and may itself store a new
    // one. The explicit nullptr is needed because a moved-from std::function has an unspecified
    // state.
    UserAction action = std::move(playerAction_);
    playerAction_ = nullptr;
    action(curUserId_);
    return;
  }
  PlayerInfoPanel_getModule().respCallFunc(curUserId_);
}

void PlayerOperationPanel::requestGuildFunc() {
  if (!isShow()) return;
  show(false);
  int64_t guildId = guildID_.value_or(0);
  // No guild was stored by the layout, so the cached record is read again; it may have arrived
  // since. If it is still missing, the id stays 0 and the player gets the no-guild message.
  if (!guildID_) {
    if (const Msg_Player_Base_DB* record = PlayerBaseDBs_getModule().getPlayerBaseDB(curUserId_)) {
      guildId = record->GuildID;
    }
  }
  if (guildId == 0) {
    playerAction_ = nullptr;
    WindTextPanel::instance().pushString(kNoGuildText);
    return;
  }
  if (guildAction_) {
    GuildAction action = std::move(guildAction_);
    guildAction_ = nullptr;
    action(guildId);
    return;
  }
  GuildBGPanel& frame = GuildBGPanel_getModule();
  frame.show(true);
  frame.setSelBtnTag(GuildMainBtnTag::SearchGuild);
  // The guild id is handed over before the child panel is opened, so it is already set when the
  // panel comes up.
  GuildMainPanel_getModule().setCurGuildId(guildId, GuildInfoBackPost::GuildSearch);
  frame.openChildPanel(GuildMainPanel::kPath);
}

void PlayerOperationPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "playerInfoButton") {
    requestPlayerFunc();
  } else if (name == "guildInfoButton") {
    requestGuildFunc();
  } else if (name == "touchLayout") {
    show(false);
  }
}
