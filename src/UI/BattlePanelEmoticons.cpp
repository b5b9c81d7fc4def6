// Battle emoticons: the controls, sending and receiving, the bubbles and the AI's emoticons.

#include <string>

#include "host/BattleEngine.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/NodeActions.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/constants/Enums.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"

namespace na = node_action;

namespace {

// The local z order of the chat layout among the map layer's children; it has to exceed that of
// the units, or they would be drawn over the bubbles.
constexpr int kAboveUnits = 40000000;
constexpr int kTextMuteOff = 50669, kTextMuteOn = 50668;
constexpr const char* kTouchCallback = "BattlePanel_TouchCallback";
constexpr const char* kButtonPrefix = "btnChat_";

void log(const std::string& line) { GameHost::instance().cclog("emoticons: " + line); }

// The battles that have emoticon controls: the test harness, the co-operative battle and live
// online arena and friendship battles.
bool hasControls() {
  return isBattleTest() || BattleTool_IsOnlinePVE() ||
         (BattleTool_IsOnlinePVP() && !BattleDataTest_IsReplay());
}

}  // namespace

// Looks the chat widgets up once and hides the buttons, bubbles and panel until showChatLayout.
// The original parent has to be noted here, before showChatLayout moves the layout onto the map,
// because takeChatLayoutHome needs it to undo the move.
void BattlePanelTest::buildChat() {
  chatLayout_ = panel_->getQZChildByName("chatLayout");
  chatLayoutHome_ = chatLayout_->getParent();
  chatButton_ = panel_->getQZChildByName("chatLayout.chatButton");
  noChatButton_ = panel_->getQZChildByName("chatLayout.noChatButton");
  srcChatBubble_ = panel_->getQZChildByName("chatLayout.srcChatBubble");
  destChatBubble_ = panel_->getQZChildByName("chatLayout.destChatBubble");
  panelChat_ = panel_->getQZChildByName("chatLayout.panelChat");
  chatButton_->setVisible(false);
  noChatButton_->setVisible(false);
  srcChatBubble_->setVisible(false);
  destChatBubble_->setVisible(false);
  panelChat_->setVisible(false);
  btnChatTable_.clear();
  // The search ends at the first missing number, so the buttons must be numbered from 1 without
  // gaps. The tag holds the emoticon's number, which chatTouch passes on; button 3 has tag 3 and
  // sits at index 2 of the table.
  for (int i = 1; WidgetRef button = panelChat_->findChild(kButtonPrefix + std::to_string(i)); ++i) {
    button->setTag(i);
    button->registerTouchCallback(kTouchCallback);
    btnChatTable_.push_back(button);
  }
  // The controls keep their callbacks when they move onto the map layer.
  for (const WidgetRef& w : {chatLayout_, chatButton_, noChatButton_}) {
    w->registerTouchCallback(kTouchCallback);
  }
}

void BattlePanelTest::showChatLayout() {
  if (hasControls()) {
    chatButton_->setVisible(true);
    noChatButton_->setVisible(true);
    BattleEngine& engine = BattleEngine::instance();
    if (WidgetRef map = engine.getMapLayer()) {
      // On the map layer the bubbles share the coordinates of the battlefield and move with it.
      map->addChild(chatLayout_);
      chatLayout_->setLocalZOrder(kAboveUnits);
      // The world origin expressed in map coordinates puts the layout at the corner of the screen,
      // wherever the map is scrolled at this moment.
      const Point origin = map->convertToNodeSpace({0, 0});
      chatLayout_->setPosition(origin.x, origin.y);
      // The inverse scale cancels the map's zoom, so the controls keep their size: a zoom of 0.8
      // gives a scale of 1.25. A zoom of 0 falls back to 1 to avoid dividing by zero.
      const float zoom = map->getParent() ? map->getParent()->getScaleX() : 1.0f;
      chatLayout_->setScale(zoom != 0 ? 1 / zoom : 1.0f);
    }
    chatLayout_->setVisible(true);
    srcChatBubble_->setVisible(false);
    destChatBubble_->setVisible(false);
  } else {
    chatButton_->setVisible(false);
    noChatButton_->setVisible(false);
  }
  closeChatPanel();
}

void BattlePanelTest::takeChatLayoutHome() {
  // Does nothing when the layout is already at home, so it may be called more than once.
  if (chatLayoutHome_ && !(chatLayout_->getParent() == chatLayoutHome_)) chatLayoutHome_->addChild(chatLayout_);
}

bool BattlePanelTest::isChatPanelOpen() const { return panelChat_->isVisible(); }

void BattlePanelTest::closeChatPanel() { panelChat_->setVisible(false); }

void BattlePanelTest::openChatPanel() {
  chatButton_->setVisible(false);
  noChatButton_->setVisible(false);
  panelChat_->setVisible(true);
  NodeActions& actions = NodeActions::instance();
  for (size_t i = 0; i < btnChatTable_.size(); ++i) {
    const WidgetRef& button = btnChatTable_[i];
    // Actions left from an earlier opening would otherwise compete with the new ones for the
    // button's scale.
    actions.stopAllActions(button);
    button->setScale(0);
    // The buttons pop up one after another: the third starts after 0.1 seconds, and each takes
    // 0.34 seconds to swing around full size and settle at 1.
    actions.runAction(button, na::sequence({na::delay(0.05f * static_cast<float>(i)),
                                            na::scaleTo(0.1f, 1.1f), na::scaleTo(0.08f, 0.95f),
                                            na::scaleTo(0.08f, 1.1f), na::scaleTo(0.08f, 1)}));
  }
}

// closeChatPanel only hides the panel; the two buttons that openChatPanel hid are brought back
// here.
void BattlePanelTest::dismissChatPanel() {
  closeChatPanel();
  chatButton_->setVisible(true);
  noChatButton_->setVisible(true);
}

void BattlePanelTest::toggleEmoticons() {
  // The switch affects what arrives: receiveEmoticon and popupChatBubbleByAI check it, while the
  // player's own emoticons are still shown and sent.
  emoticonsEnabled_ = !emoticonsEnabled_;
  noChatButton_->getChildByName("labelName")->setText(
      MapResumeManager::instance().getContent(emoticonsEnabled_ ? kTextMuteOff : kTextMuteOn));
}

// Returns true when the touch belongs to the chat controls, whether or not it had an effect, and
// false for any other widget.
bool BattlePanelTest::chatTouch(const WidgetRef& widget, int eventType) {
  const std::string name = widget->getName();
  if (name == "chatLayout") {
    // A touch on the layout itself closes an open panel as soon as it begins; the buttons below
    // wait for the touch to end.
    if (eventType == TouchEventType::began && isChatPanelOpen()) dismissChatPanel();
    return true;
  }
  // The prefix btnChat_ has eight characters and one digit follows, so btnChat_7 has the nine
  // tested for.
  const bool isEmoticon = name.size() == 9 && name.starts_with("btnChat");
  if (name != "chatButton" && name != "noChatButton" && !isEmoticon) return false;
  if (eventType != TouchEventType::ended) return true;
  if (name == "chatButton") {
    if (isChatPanelOpen()) {
      closeChatPanel();
    } else {
      openChatPanel();
    }
  } else if (name == "noChatButton") {
    toggleEmoticons();
  } else {
    sendEmoticon(widget->getTag());
  }
  return true;
}

void BattlePanelTest::sendEmoticon(int index) {
  dismissChatPanel();
  // The player's own bubble appears at once, without waiting for the server.
  popupChatBubble(0, index);
  // A test battle or an opponent played by the AI has nobody to receive the message, so only the
  // bubble is shown.
  if (isBattleTest() || BattleEngine::instance().isAI()) return;
  const auto idx = static_cast<uint8_t>(index);
  if (BattleTool_IsOnlinePVP()) {
    msg::write_buffer(Msg_Request_Online_Pvp_Send_Emoticon{.Idx = idx});
  } else if (BattleTool_IsOnlinePVE()) {
    msg::write_buffer(Msg_Request_Double_Pvp_Send_Emoticon{.Idx = idx});
  }
}

void BattlePanelTest::receiveEmoticon(const Message& message, bool coOperative) {
  if (!emoticonsEnabled_) return;  // muted: dropped unread
  int index = 0;
  if (coOperative) {
    auto reply = msg::read_answer<Msg_Resp_Double_Pvp_Send_Emoticon>(message, "BattlePanel_NetCallback");
    if (!reply) return;
    index = reply->Idx;
  } else {
    auto reply = msg::read_answer<Msg_Resp_Online_Pvp_Send_Emoticon>(message, "BattlePanel_NetCallback");
    if (!reply) return;
    index = reply->Idx;
  }
  // The number comes from the network and is checked before it is used to look up a text; valid
  // numbers run from 1 to the button count.
  if (index < 1 || index > chatButtonCount()) {
    log("emoticon " + std::to_string(index) + " out of range ignored");
    return;
  }
  popupChatBubble(1, index);
}

void BattlePanelTest::popupChatBubble(int side, int index) {
  BattleEngine& engine = BattleEngine::instance();
  // side is 0 for the player and 1 for the other one. In a co-operative battle both stand on side
  // 0 and the number selects the seat; elsewhere it selects the side, with seat 0.
  WidgetRef home = BattleTool_IsOnlinePVE()
                       ? engine.getBTNodeBySpecialType(0, side, E_SpecialObject_Home)
                       : engine.getBTNodeBySpecialType(side, 0, E_SpecialObject_Home);
  const WidgetRef& bubble = side == 0 ? srcChatBubble_ : destChatBubble_;
  if (!home) {
    log("getBTNodeBySpecialType = nil");
    return;
  }
  const int chatId = StaticDataManager::instance().getRandomBattleChat(index);
  if (chatId == 0) {
    log("chatId = nil");
    return;
  }
  // The home and the bubble have different parents, so the position goes through world space to
  // become valid for the bubble.
  const Point scene = home->getParent()->convertToWorldSpace(
      {home->getPositionX(), home->getPositionY()});
  const Point at = bubble->getParent()->convertToNodeSpace(scene);
  NodeActions& actions = NodeActions::instance();
  // Without this, the pending hide of an earlier bubble would cut the new one short.
  actions.stopAllActions(bubble);
  bubble->setScale(0);
  bubble->setPosition(at.x, at.y);
  bubble->setVisible(true);
  // Growing and rising run side by side and take 0.3 seconds together; after 2 more seconds the
  // bubble hides, 2.3 seconds after it appeared.
  actions.runAction(bubble, na::sequence({na::spawn({na::scaleTo(0.2f, 1),
                                                     na::moveTo(0.3f, {at.x, at.y + 80})}),
                                          na::delay(2), na::hide()}));
  bubble->getChildByName("labelTitle")->setText(MapResumeManager::instance().getContent(chatId));
}

void BattlePanelTest::popupChatBubbleByAI(int percent) {
  if (!emoticonsEnabled_ || !BattleEngine::instance().isAI()) return;
  Random& random = Random::instance();
  // With percent 30 the draws 0 to 29 pass, which is 30 in 100; 0 lets none through and 100 all.
  // The empty table is ruled out because the next draw would have no range.
  if (random.randomInt(0, 99) >= percent || btnChatTable_.empty()) return;
  popupChatBubble(1, random.randomInt(1, chatButtonCount()));
}
