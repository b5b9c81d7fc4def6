/*
 * Runs the chat screen: the tabs, sending with a wait per channel, the list of private partners
 * and a column of cells in each of four scroll views. ChatManager owns the entries and calls in
 * here to add or delete cells, so the order of a view's cells has to mirror its list. A sent line
 * waits in pendingSends_ until the server's answer either stores it through the model or drops it.
 * New cells go through beginCell and endCell, which size the view and lay the column out again.
 * Two timers drive the countdowns and the delayed refresh of the partner list while the screen is
 * shown.
 */
#include "src/UI/Chat/ChatPanel.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/LayoutTimelines.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "host/CursorTextField.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatNeighbours.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/PlayerOperationPanel.h"

CLIENT_MODULE(ChatPanel, "src/UI/Chat/ChatPanel");

ChatPanel& ChatPanel_getModule() { return ModuleTable::instance().access<ChatPanel>("src/UI/Chat/ChatPanel"); }

namespace {

// This order is shared by tabButtons_, the tab names in initialise and views_, and slotOf has to
// return the matching index. A channel's value is not its index: notices are 99 but sit in slot 3.
constexpr int kTabs[] = {E_ChatType_World, E_ChatType_Gulid, E_ChatType_Private, E_ChatType_Notice};
constexpr float kFirstTabX = 38.09f, kTabStep = 116.06f;
constexpr const char* kPartnerSelected = "res/ui/new_ui/button/btn_13.png";
constexpr const char* kPartnerIdle = "res/ui/new_ui/button/btn_12.png";

size_t slotOf(int tab) {
  switch (tab) {
    case E_ChatType_Gulid:
      return 1;
    case E_ChatType_Private:
      return 2;
    case E_ChatType_Notice:
      return 3;
    // World and any unknown channel end in slot 0, so the result is always a valid index.
    default:
      return 0;
  }
}

int64_t now() { return NativePlayer::instance().getServerTime(); }

ChatManager& model() { return ChatManager_getModule(); }

bool hasGuild() { return chatGuildSelfId() != 0; }

void showBadge(const WidgetRef& badge, int count) {
  // The number is written only when it will be seen; at 0 the badge is hidden and keeps its old
  // text.
  if (count > 0) badge->getChildByName("textBMFont")->setText(std::to_string(count));
  badge->setVisible(count > 0);
}

void setButtonUsable(const WidgetRef& button, bool usable) {
  button->setBright(usable);
  button->setTouchEnabled(usable);
  button->setEnabled(usable);
}

}  // namespace

// The timers are registered outside the panel, so they would go on ticking after it is gone if
// they were not cancelled here.
ChatPanel::~ChatPanel() { cancelTimers(); }

WidgetRef ChatPanel::child(const std::string& path) const { return panel_->getQZChildByName("PanelChat." + path); }

ChatPanel::View& ChatPanel::view(int tab) { return views_[slotOf(tab)]; }
const ChatPanel::View& ChatPanel::view(int tab) const { return views_[slotOf(tab)]; }

bool ChatPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ChatPanel", false);
  if (!panel_) return false;
  const char* tabNames[] = {"btnTabWorld", "btnTabGuild", "btnTabPrivacy", "btnTabSYS"};
  for (size_t i = 0; i < tabButtons_.size(); ++i) {
    tabButtons_[i] = child(std::string("panelTab.") + tabNames[i]);
    // The tag carries the channel, which refreshTabBtnChoose compares with the current tab.
    tabButtons_[i]->setTag(kTabs[i]);
  }
  worldPanel_ = child("panelTalkWorld");
  worldSend_ = child("panelTalkWorld.btnSendInfo");
  worldTime_ = child("panelTalkWorld.btnSendInfo.timeText");
  worldIcon_ = child("panelTalkWorld.btnSendInfo.iconChat");
  guildPanel_ = child("panelTalkGuild");
  guildSend_ = child("panelTalkGuild.btnSendInfo");
  guildTime_ = child("panelTalkGuild.btnSendInfo.timeText");
  guildIcon_ = child("panelTalkGuild.btnSendInfo.iconChat");
  guildIconVexor_ = child("panelTalkGuild.iconVexor");
  guildVexorName_ = child("panelTalkGuild.labelVexorName");
  guildInfoButton_ = child("panelTalkGuild.btnInfo");
  views_[0].scroll = child("worldScrollView");
  views_[1].scroll = child("guildScrollView");
  views_[3].scroll = child("sysScrollView");
  privacyPanel_ = child("panelPrivacy");
  partnerList_ = child("panelPrivacy.nameListView");
  views_[2].scroll = child("panelPrivacy.privacyScrollView");
  worldTime_->setVisible(false);
  guildTime_->setVisible(false);

  const std::string placeholder = GameHost::instance().getLanguage() == E_Language_CN
                                      ? MapResumeManager::instance().getContent(50405)
                                      : std::string{};
  for (auto [field, bar] : {std::pair{&worldField_, &worldPanel_}, std::pair{&guildField_, &guildPanel_}}) {
    *field = CursorTextField::instance().textFieldWithPlaceHolder((*bar)->getChildByName("frameTextBG"), placeholder,
                                                                  "", kInputMaxChars);
  }
  // An empty view's inner container is as high as the view itself. beginCell, delChatCell and
  // clearView keep that height as the minimum.
  for (View& v : views_) {
    v.scrollHeight = viewHeight(v);
    v.scroll->setInnerContainerSize({v.scroll->getContentSize().width, v.scrollHeight});
  }
  // The list paints its rows by calling this global with the row's index from 0, so the name has
  // to match the one in defineGlobals.
  partnerList_->registerRefreshCellCallback("PrivacyChatPlayerView_RefreshCell");
  partnerList_->setCellNums(0);

  setCurChatType(E_ChatType_World);
  for (int tab : kTabs) refreshChatTipNum(tab);
  return true;
}

void ChatPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ChatPanel_RefreshPanel", [] { ChatPanel_getModule().onRefreshPanel(); });
  g.define<void()>("ChatPanel_RefreshByShowFalse", [] { ChatPanel_getModule().onRefreshByShowFalse(); });
  g.define<void(WidgetRef, int)>("ChatPanel_TouchCallback",
                                 [](WidgetRef widget, int type) { ChatPanel_getModule().onTouch(widget, type); });
  g.define<void(WidgetRef, int, float, float)>(
      "ChatPanel_ButtonCallback",
      [](WidgetRef widget, int type, float x, float y) { ChatPanel_getModule().onCellButton(widget, type, x, y); });
  g.define<void(int)>("PrivacyChatPlayerView_RefreshCell",
                      [](int index) { ChatPanel_getModule().refreshPartnerCell(index); });
  // The timers reach the panel through a global and check first that the module is loaded, so a
  // late tick does nothing. chatUpdate below does the same.
  g.define<void(float)>("chatSecondEvent", [](float) {
    if (ModuleTable::instance().isLoaded("src/UI/Chat/ChatPanel")) ChatPanel_getModule().chatSecondEvent();
  });
  g.define<void(float)>("chatUpdate", [](float) {
    if (ModuleTable::instance().isLoaded("src/UI/Chat/ChatPanel")) ChatPanel_getModule().chatUpdate();
  });
}

// Timers run while the screen is shown (they do nothing while it is hidden) and end with it.
void ChatPanel::scheduleTimers() {
  // The ids live in shared slots, and a filled slot means that a timer is already running, so
  // calling this again adds no second one. The panel notes the ids it started itself, which
  // cancelTimers needs to tell its own timers from others.
  TimerSlots& slots = timerSlots();
  Scheduler& scheduler = Scheduler::instance();
  if (!slots.Chat_ScheduleId) {
    slots.Chat_ScheduleId = scheduler.schedule([](float dt) { globals().call<void(float)>("chatSecondEvent", dt); }, 1);
    secondTimer_ = slots.Chat_ScheduleId;
  }
  if (!slots.Chat_ScheduleDelId) {
    slots.Chat_ScheduleDelId = scheduler.schedule([](float dt) { globals().call<void(float)>("chatUpdate", dt); }, 0);
    frameTimer_ = slots.Chat_ScheduleDelId;
  }
}

void ChatPanel::cancelTimers() {
  // The destructor also comes through here, possibly when no scheduler is installed any more; then
  // there is nothing to cancel.
  if (!Scheduler::isInstalled()) return;
  TimerSlots& slots = timerSlots();
  for (auto [slot, own] : {std::pair{&slots.Chat_ScheduleId, &secondTimer_}, std::pair{&slots.Chat_ScheduleDelId, &frameTimer_}}) {
    // A slot is unscheduled and emptied only while it still holds the id this panel put there. If
    // another timer has taken the slot, it keeps running; the panel's own note is cleared either
    // way.
    if (*own && *slot == *own) {
      Scheduler::instance().unschedule(**slot);
      slot->reset();
    }
    own->reset();
  }
}

void ChatPanel::show(bool visible) {
  if (panel_->isVisible() == visible) return;
  panel_->show(visible);
}

void ChatPanel::onRefreshPanel() {
  // Showing the screen again calls off a close under way: the handler in closeAction finds the
  // flag cleared and does not hide the panel.
  closing_ = false;
  panel_->playAnimation("showUp");
  refreshTabBtnInfo();
  ChatManager& chat = model();
  // What piled up on the current tab while the screen was hidden counts as read now. Force gets
  // past the check in changeTipNum that ignores changes to the channel on screen; the other tabs
  // keep their counts.
  switch (currentTab()) {
    case E_ChatType_World:
      chat.setWorldChatTipNum(0, true);
      break;
    case E_ChatType_Gulid:
      chat.setGuildChatTipNum(0, true);
      break;
    case E_ChatType_Private:
      chat.setPrivacyChatTipNumByUserId(chat.getCurPrivacyPlayerUserId(), 0, true);
      break;
    default:
      break;
  }
  scheduleTimers();
  // Brings the send button up to date at once instead of at the first tick of the second timer.
  refreshChatCDTime();
}

void ChatPanel::onRefreshByShowFalse() { cancelTimers(); }

void ChatPanel::closeAction() {
  // Further taps during the closing animation do nothing.
  if (closing_) return;
  closing_ = true;
  // The panel is hidden when the animation reports its event, not at the tap. The handler looks
  // the module up again instead of capturing this.
  LayoutTimelines::instance().playTimeline(panel_, "showDown", [](const std::string& event) {
    ChatPanel& chat = ChatPanel_getModule();
    if (event != "showDown" || !chat.closing_) return;
    chat.closing_ = false;
    chat.show(false);
  });
}

std::pair<bool, int> ChatPanel::getChatPanelState() const { return {panel_->isVisible(), currentTab()}; }

void ChatPanel::refreshChatTipNum(int tab) {
  const ChatManager& chat = model();
  // The notice tab matches no branch below and stays at 0, so its badge is hidden.
  int count = 0;
  if (tab == E_ChatType_World) count = chat.getWorldChatTipNum();
  else if (tab == E_ChatType_Gulid) count = chat.getGuildChatTipNum();
  else if (tab == E_ChatType_Private) count = chat.getPrivacyAllTipNum();
  showBadge(tabButtons_[slotOf(tab)]->getChildByName("promptsprite"), count);
}

void ChatPanel::setCurChatType(int tab) {
  if (curTab_ == tab) return;
  // The guild's name and emblem are filled in before its bar becomes visible.
  if (tab == E_ChatType_Gulid) joinGuild();
  // The tab is stored before the calls at the end, since marking the chosen tab and refreshing the
  // wait both work from the current one.
  curTab_ = tab;
  // World and private share one input bar and one text field; guild has its own, and notices have
  // none.
  const bool worldBar = tab == E_ChatType_World || tab == E_ChatType_Private;
  worldPanel_->setVisible(worldBar);
  guildPanel_->setVisible(tab == E_ChatType_Gulid);
  // Touch follows visibility, so the field of a hidden bar does not take input.
  worldField_->setTouchEnabled(worldBar);
  guildField_->setTouchEnabled(tab == E_ChatType_Gulid);
  views_[0].scroll->setVisible(tab == E_ChatType_World);
  views_[1].scroll->setVisible(tab == E_ChatType_Gulid);
  privacyPanel_->setVisible(tab == E_ChatType_Private);
  views_[3].scroll->setVisible(tab == E_ChatType_Notice);
  ChatManager& chat = model();
  if (tab == E_ChatType_World) chat.setWorldChatTipNum(0, true);
  else if (tab == E_ChatType_Gulid) chat.setGuildChatTipNum(0, true);
  else if (tab == E_ChatType_Private) chat.setPrivacyChatTipNumByUserId(chat.getCurPrivacyPlayerUserId(), 0, true);
  refreshTabBtnChoose();
  refreshChatCDTime();
}

void ChatPanel::refreshTabBtnChoose() {
  for (const WidgetRef& button : tabButtons_) {
    button->getChildByName("iconChoose")->setVisible(button->getTag() == currentTab());
  }
}

void ChatPanel::refreshTabBtnInfo() {
  int shown = 0;
  for (size_t i = 0; i < tabButtons_.size(); ++i) {
    const WidgetRef& button = tabButtons_[i];
    const bool visible = kTabs[i] != E_ChatType_Gulid || hasGuild();
    button->setVisible(visible);
    if (!visible) continue;
    // Shown buttons close up without a gap. With no guild, the private tab takes the second place
    // at 38.09 + 116.06 = 154.15 and the notices the third at 270.21.
    button->setPosition(kFirstTabX + kTabStep * static_cast<float>(shown), button->getPositionY());
    ++shown;
  }
}

void ChatPanel::refreshGuildInfo() {
  guildVexorName_->setText(chatGuildSelfName());  // plain text
  guildVexorName_->setFontSize(GameHost::instance().getLanguage() == E_Language_Per ? 16 : 36);
  CommonUITool_getModule().refreshGuildIconByGuildIconId(guildIconVexor_, chatGuildSelfIcon());
}

void ChatPanel::joinGuild() {
  refreshTabBtnInfo();
  refreshGuildInfo();
}

// Goes by the button as refreshTabBtnInfo last left it, not by the guild data, and is false while
// the button has not been fetched.
bool ChatPanel::hasGuildTab() const {
  const WidgetRef& guildTab = tabButtons_[1];
  return guildTab && guildTab->isVisible();
}

void ChatPanel::exitGuild() {
  refreshTabBtnInfo();
  // The model's list is cleared without a word to the screen, so the cells have to go here as
  // well. Clearing just one side would put positions and cells out of step.
  model().delAllGuildChatInfo();
  clearView(E_ChatType_Gulid);
  // The guild tab's button has just been hidden if the guild is gone, so the player must not be
  // left on it.
  if (currentTab() == E_ChatType_Gulid) setCurChatType(E_ChatType_World);
}

void ChatPanel::clearView(int tab) {
  View& v = view(tab);
  // Nodes are removed by name, which works because beginCell puts a new serial number into each
  // name.
  for (const Cell& cell : v.cells) v.scroll->removeChildByName(cell.node->getName());
  v.cells.clear();
  v.contentHeight = 0;
  // The height is recomputed after the cells are gone, so that the next cell starts from an empty
  // column.
  v.scrollHeight = viewHeight(v);
  v.scroll->setInnerContainerSize({v.scroll->getContentSize().width, v.scrollHeight});
}

// Sending.

WidgetRef ChatPanel::inputInUse() const { return currentTab() == E_ChatType_Gulid ? guildField_ : worldField_; }

bool ChatPanel::isSendChatLegitimate(const std::string& line) const {
  if (line.empty()) {
    WindTextPanel::instance().pushString(51203);
    return false;
  }
  // The message field holds MAX_CHAT_MESSAGE - 1 bytes and its end mark: a longer line is
  // refused whole rather than cut.
  if (line.size() >= static_cast<size_t>(MAX_CHAT_MESSAGE)) {
    WindTextPanel::instance().pushString(50326);
    return false;
  }
  return true;
}

void ChatPanel::sendChatBtnEvent() {
  if (!curTab_ || *curTab_ == E_ChatType_Notice) return;
  const int64_t partner = model().getCurPrivacyPlayerUserId();
  // A private line needs a receiver; 0 means that no partner is chosen.
  if (*curTab_ == E_ChatType_Private && partner == 0) {
    WindTextPanel::instance().pushString(55140);
    return;
  }
  const std::string line = inputInUse()->getText();
  if (!isSendChatLegitimate(line)) return;
  // The wait starts with the send and not with the answer, so the button is blocked in between.
  // delChatTime lifts it again if the server refuses.
  setChatCDTime();
  // The line is queued before the request goes out, because the answer does not say which line it
  // belongs to and is matched by order alone.
  pendingSends_.push_back({*curTab_, partner, line});
  model().requestSendChat(*curTab_, line, partner);
}

void ChatPanel::setChatCDTime() {
  switch (currentTab()) {
    case E_ChatType_World:
      // The end is kept as server time, so the wait goes on while another tab is open or the
      // screen is hidden. A world line sent at 100 frees the button at 120, a guild or private
      // line at 103.
      worldCdEnd_ = now() + 20;
      break;
    case E_ChatType_Gulid:
      guildCdEnd_ = now() + 3;
      break;
    case E_ChatType_Private:
      privacyCdEnd_ = now() + 3;
      break;
    default:
      return;
  }
  refreshChatCDTime();
}

void ChatPanel::refreshChatCDTime() {
  const int tab = currentTab();
  if (tab == E_ChatType_Notice) return;
  // Private uses the world bar's widgets but has its own end time. One button therefore stands for
  // two waits, and this has to run on each change of tab to show the right one.
  const bool guild = tab == E_ChatType_Gulid;
  const WidgetRef& button = guild ? guildSend_ : worldSend_;
  const WidgetRef& label = guild ? guildTime_ : worldTime_;
  const WidgetRef& icon = guild ? guildIcon_ : worldIcon_;
  const int64_t end = tab == E_ChatType_World ? worldCdEnd_ : guild ? guildCdEnd_ : privacyCdEnd_;
  const int64_t left = end - now();
  // With an end of 120 the label reads 3s at 117, and at 120 the button is usable again. An end of
  // 0 means no wait.
  if (left <= 0) {
    label->setVisible(false);
    icon->setVisible(true);
    setButtonUsable(button, true);
    return;
  }
  label->setText(std::to_string(left) + "s");
  label->setVisible(true);
  icon->setVisible(false);
  setButtonUsable(button, false);
}

// Each result answers the oldest send: the line is stored as it was sent, on the tab and with
// the partner it was sent to, even when the player has moved on since.
void ChatPanel::saveChatSelfInfo() {
  if (pendingSends_.empty()) return;
  // The send is copied because pop_front destroys the element in the queue.
  const PendingSend send = pendingSends_.front();
  pendingSends_.pop_front();
  const WidgetRef field = send.tab == E_ChatType_Gulid ? guildField_ : worldField_;
  // The field is emptied only if it still holds the sent line, so text typed while waiting for the
  // answer is kept.
  if (field->getText() == send.line) field->setText("");
  NativePlayer& player = NativePlayer::instance();
  // The last argument marks the line as the player's own, which keeps saveChatInfo from listing
  // the player as a partner.
  model().saveChatInfo(ChatManager::getChatInfoTable(send.tab, player.getUserId(), send.partner, player.getUserName(),
                                                     send.line, 0, 0, ChangeIconManager_getModule().getIconIndex()),
                       true, true);
}

void ChatPanel::delChatTime() {
  if (pendingSends_.empty()) return;
  const int tab = pendingSends_.front().tab;
  pendingSends_.pop_front();
  // The wait that ends is the one of the tab the line was sent from; the player may be on another
  // tab by now.
  if (tab == E_ChatType_World) worldCdEnd_ = 0;
  else if (tab == E_ChatType_Gulid) guildCdEnd_ = 0;
  else privacyCdEnd_ = 0;
  refreshChatCDTime();
  (tab == E_ChatType_Gulid ? guildField_ : worldField_)->setText("");
}

void ChatPanel::forgetOldestSend() {
  // Neither the wait nor the text in the field is touched: the wait runs out by itself.
  if (!pendingSends_.empty()) pendingSends_.pop_front();
}

// Private partners.

void ChatPanel::refreshPrivacyPlayerInfos() { partnerList_->setCellNums(model().getPrivacyPlayerNum()); }

void ChatPanel::refreshPartnerCell(int index) {
  const WidgetRef cell = partnerList_->getCell(index);
  // Rows count from 0, the model's positions from 1.
  const auto partner = model().getPrivacyPlayerInfo(index + 1);
  // A row that is not painted at the moment or has no partner any more is skipped.
  if (!cell || !partner) return;
  const WidgetRef button = cell->getChildByName("btnName");
  const bool current = partner->UserId == model().getCurPrivacyPlayerUserId();
  button->loadTextureNormal(current ? kPartnerSelected : kPartnerIdle);
  // The button is remembered so that selectPartnerButton can set it back to idle without
  // repainting the list.
  if (current) selectedPartner_ = button;
  button->getChildByName("labelPlayName")->setText(partner->Name);  // plain text
  showBadge(button->getChildByName("promptsprite"), model().getPrivacyChatTipNumByUserId(partner->UserId));
}

// Updates just the badge of one row and leaves its button and name as they are; a row not in view
// gets its number from refreshPartnerCell when it is painted.
void ChatPanel::refreshPrivacyChatTipNumByIdx(int index) {
  const WidgetRef cell = partnerList_->getCell(index);
  const auto partner = model().getPrivacyPlayerInfo(index + 1);
  if (!cell || !partner) return;
  showBadge(cell->getChildByName("btnName")->getChildByName("promptsprite"),
            model().getPrivacyChatTipNumByUserId(partner->UserId));
}

void ChatPanel::selectPartnerButton(const WidgetRef& button) {
  // The old button is set to idle before the new one is marked, so tapping the chosen partner
  // again still leaves him marked.
  if (selectedPartner_) selectedPartner_->loadTextureNormal(kPartnerIdle);
  button->loadTextureNormal(kPartnerSelected);
  selectedPartner_ = button;
}

void ChatPanel::refreshCurPrivacyPlayer(int64_t userId) {
  // The view is emptied first in any case, so partner 0 or one without entries shows an empty
  // conversation.
  clearView(E_ChatType_Private);
  if (userId == 0) return;
  const ChatManager::ChatList* entries = model().getPrivacyChatInfos(userId);
  if (entries == nullptr) return;
  // The store runs from newest to oldest, but each new cell goes on top. Walking backwards puts
  // the newest entry in at last, at position 1 as in the store.
  for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
    if (it->SubType == E_PrivacyChatType_Battle) createPrivacyBattleCell(*it);
    else createChatCell(*it);
  }
}

// Cells in a view.

bool ChatPanel::takeHeader(int tab, int64_t partner, bool special) {
  // Notices take no header, and special entries take none until ready_ is set.
  if (tab == E_ChatType_Notice || (special && !ready_)) return false;
  // World and guild have one stamp each; a null pointer stands for private, where each partner has
  // his own. His stamp is copied into a local, so one check serves all three and asking does not
  // add a record to the map.
  std::optional<int64_t>* stamp = tab == E_ChatType_World ? &worldStamp_ : tab == E_ChatType_Gulid ? &guildStamp_ : nullptr;
  std::optional<int64_t> privacyStamp;
  if (stamp == nullptr) {
    if (auto found = privacyStamps_.find(partner); found != privacyStamps_.end()) privacyStamp = found->second;
    stamp = &privacyStamp;
  }
  const int64_t t = now();
  // The gap is measured from the last header and not from the last entry, because the stamp moves
  // only when a header is taken. A steady flow of lines thus still gets a header from time to
  // time, and the first entry gets one at once.
  if (*stamp && t - **stamp < kHeaderGapSeconds) return false;
  // The private stamp was a local copy, so it is written back to the map by partner.
  if (tab == E_ChatType_Private) privacyStamps_[partner] = t;
  else *stamp = t;
  return true;
}

WidgetRef ChatPanel::beginCell(int tab, const std::string& name, float height) {
  View& v = view(tab);
  // The column must hold the old cells and the new one but never be lower than the view. With a
  // view of 500, content of 450 and a cell of 100 it becomes 550 and the container moves to y =
  // -50; with content of 200 it stays at 500, y = 0.
  v.scrollHeight = std::max(v.contentHeight + height, viewHeight(v));
  const float width = v.scroll->getContentSize().width;
  v.scroll->setInnerContainerSize({width, v.scrollHeight});
  // The newest cell is at the top: the view shows it.
  v.scroll->setInnerContainerPosition({v.scroll->getInnerContainerPosition().x, viewHeight(v) - v.scrollHeight});
  // Cell nodes carry a serial: several cells of one kind live side by side in a view.
  WidgetRef node = PanelsManager::instance().createWidget(WidgetKind::Node, name + "_" + std::to_string(++cellSerial_));
  node->setContentSize({width, height});
  v.scroll->addChild(node);
  return node;
}

void ChatPanel::endCell(int tab, const WidgetRef& node, float height, CellKind kind, int64_t ownerId) {
  View& v = view(tab);
  // The new cell goes to the front, as its entry does in the store. This call has to follow each
  // beginCell with the same tab and height: until then the node is in the view but has no
  // position, and no delete by index can reach it.
  v.cells.insert(v.cells.begin(), Cell{node, height, kind, ownerId});
  refreshCellPos(tab);
}

// Adds a cell that takes up a position but no room, so that later positions still match the store.
void ChatPanel::addEmptyCell(int tab) {
  const WidgetRef node = beginCell(tab, "emptyCell", 0);
  endCell(tab, node, 0, CellKind::Empty, 0);
}

void ChatPanel::refreshCellPos(int tab) {
  View& v = view(tab);
  float sum = 0;
  for (const Cell& cell : v.cells) {
    // Node positions count from the bottom, so cells are placed downwards from scrollHeight. At
    // 550, cells of 100 and 450 land at 450 and 0. A column shorter than the view stays at the
    // top.
    cell.node->setPosition(0, v.scrollHeight - sum - cell.height);
    sum += cell.height;
  }
  v.contentHeight = sum;
}

void ChatPanel::delChatCell(int tab, int index) {
  View& v = view(tab);
  if (index >= 1 && index <= static_cast<int>(v.cells.size())) {
    const Cell cell = v.cells[static_cast<size_t>(index - 1)];
    // The height shrinks before the cells are placed again, since refreshCellPos measures from it;
    // the view's own height is the lower bound. An index out of range removes nothing and merely
    // repeats the layout.
    v.scrollHeight = std::max(v.scrollHeight - cell.height, viewHeight(v));
    v.scroll->setInnerContainerSize({v.scroll->getContentSize().width, v.scrollHeight});
    v.scroll->removeChildByName(cell.node->getName());
    v.cells.erase(v.cells.begin() + (index - 1));
  }
  refreshCellPos(tab);
}

// Timers and touches.

void ChatPanel::chatSecondEvent() {
  if (!panel_->isVisible()) return;
  refreshChatCDTime();
  refreshAidCDTime();
}

void ChatPanel::chatUpdate() {
  if (!panel_->isVisible() || !refreshPartnersPending_) return;
  // The list is rebuilt on the second tick after the request: the first raises the counter to 1
  // and returns, the second reaches 2 and goes on.
  if (++refreshPartnersFrames_ < 2) return;
  refreshPrivacyPlayerInfos();
  refreshPartnersFrames_ = 0;
  refreshPartnersPending_ = false;
}

void ChatPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  for (size_t i = 0; i < tabButtons_.size(); ++i) {
    // Tabs are recognised by the widget itself, before any comparison by name.
    if (widget == tabButtons_[i]) return setCurChatType(kTabs[i]);
  }
  // Both input bars name their button this way; sendChatBtnEvent takes the channel from the
  // current tab.
  if (name == "btnSendInfo") {
    sendChatBtnEvent();
  } else if (name == "chatButton" || name == "closeLayout") {
    closeAction();
    PlayerOperationPanel_getModule().show(false);
  } else if (name == "btnInfo") {
    GuildBGPanel_getModule().show(true);
  } else if (name == "panelChatInfo") {
    PlayerOperationPanel_getModule().showUserId(widget, widget->getTag());
  } else if (name == "btnName" || name == "btnDelete") {
    // The partner is the one of the list cell that holds the button.
    for (int i = 0; i < partnerList_->getCellNums(); ++i) {
      const WidgetRef cell = partnerList_->getCell(i);
      if (!cell) continue;  // only the cells in view are painted
      const WidgetRef button = cell->getChildByName("btnName");
      // Rows share the same widget names, so the name only tells which kind of button was touched.
      // Comparing the widgets finds the row, and its index gives the partner.
      if (widget != button && widget != button->getChildByName("btnDelete")) continue;
      const auto partner = model().getPrivacyPlayerInfo(i + 1);
      if (!partner) return;
      if (name == "btnDelete") return model().removePrivacyPlayerInfo(partner->UserId);
      // The model goes first: it clears the partner's count and has his conversation drawn. Then
      // just the two button textures are swapped, without rebuilding the list.
      model().setCurPrivacyPlayerUserId(partner->UserId);
      return selectPartnerButton(button);
    }
  }
}
