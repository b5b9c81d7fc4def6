/*
 * Plays chat entries one at a time on two layers that take turns: the layer named by WaitLayer
 * gets the text and slides in while the one named by CurShowLayer slides out. A line runs through
 * a chain of node actions: playChatInfo starts both slides, the end of the slide-in starts
 * callTextAction, and its last step, callNextChatInfo, swaps the two names and plays the next
 * queued entry or starts the closing countdown. isCanPlay is false from the start of a line until
 * that swap, and addChatInfo queues what arrives meanwhile.
 */
#include "src/UI/ChatRunPanel.h"

#include "host/GameHost.h"
#include "host/GameState.h"
#include "host/Globals.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/Chat/ChatPanel.h"

CLIENT_MODULE(ChatRunPanel, "src/UI/ChatRunPanel");

ChatRunPanel& ChatRunPanel_getModule() { return ModuleTable::instance().access<ChatRunPanel>("src/UI/ChatRunPanel"); }

namespace {

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

NodeActions& actions() { return NodeActions::instance(); }

namespace na = node_action;

}  // namespace

bool ChatRunPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ChatRunPanel", false);
  // The other methods use panel_ without testing it, so a panel that could not be created has to
  // end in a failed initialise.
  if (!panel_) return false;
  panel_->showMask(false);
  panel_->setMaskEnable(false);
  panel_->setSwallowTouches(false);
  return true;
}

void ChatRunPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ChatRunPanel_RefreshPanel", [] {});
  g.define<void(float)>("ChatRunPanel_Update", [](float dt) {
    if (ModuleTable::instance().isLoaded("src/UI/ChatRunPanel")) ChatRunPanel_getModule().onUpdate(dt);
  });
  g.define<void(WidgetRef, int)>("ChatRunPanel_TouchCallback",
                                 [](WidgetRef widget, int type) { ChatRunPanel_getModule().onTouch(widget, type); });
}

WidgetRef ChatRunPanel::layer(const std::string& name) const {
  return panel_->getQZChildByName("panelTips.panelCut." + name);
}

void ChatRunPanel::addChatInfo(const ChatInfo& info) {
  if (GameState::instance().getGameState() != GameStateType::MainDisplay) return;
  // Both tests are needed: isCanPlay is false while a line runs, and a new entry must not overtake
  // lines that already wait.
  if (ChatInfos.empty() && isCanPlay) {
    playChatInfo(info);
  } else {
    if (ChatInfos.size() >= kQueueLimit) {
      ChatInfos.pop_front();
      // One line now and then: a flood would otherwise fill the log as well.
      if (++droppedLines_ == 1 || droppedLines_ % static_cast<int>(kQueueLimit) == 0) {
        // The counter is not reset here and the limit is 50, so drops 1, 50, 100 and so on are
        // logged.
        GameHost::instance().cclog("ChatRunPanel: " + std::to_string(droppedLines_) + " waiting lines dropped beyond " +
                                   std::to_string(kQueueLimit));
      }
    }
    ChatInfos.push_back(info);
  }
  show(true);
}

// A type or subtype without a case gives an empty string; playChatInfo still plays such an entry
// for its full turn.
std::string ChatRunPanel::lineOf(const ChatInfo& info) {
  const auto nameAndLine = [&] { return formatText(text(55107), info.SrcName, info.Chat); };
  switch (info.Type) {
    case E_ChatType_World:
      return nameAndLine();
    case E_ChatType_Gulid:
      switch (info.SubType) {
        case E_GuildChatType_Chat:
          return nameAndLine();
        case E_GuildChatType_SendCard:
          return formatText(text(55108), info.SrcName);
        case E_GuildChatType_Battle:
          return formatText(text(55122), info.SrcName);
        case E_GuildChatType_BuildAid:
          return formatText(text(55127), info.SrcName);
        default:
          return {};
      }
    case E_ChatType_Private:
      if (info.SubType == E_PrivacyChatType_Chat) return nameAndLine();
      if (info.SubType == E_PrivacyChatType_Battle) return formatText(text(55130), info.SrcName);
      return {};
    case E_ChatType_Notice:
      return formatText(text(55107), text(50737), info.Chat);
    default:
      return {};
  }
}

void ChatRunPanel::playChatInfo(const ChatInfo& info) {
  const WidgetRef label = layer(WaitLayer)->getChildByName("labelTitle");
  // An earlier long line may have left this label scrolled to a negative x.
  label->setPosition(0, label->getPositionY());
  // The entry's texts are arguments of the format, never the format: they show as they stand.
  label->setText(formatText(text(55156), lineOf(info)));
  CurChatType = info.Type;
  isCanClose = false;
  isCanPlay = false;
  LayerOutAction();
  LayerInAction();
}

void ChatRunPanel::LayerOutAction() {
  const WidgetRef showing = layer(CurShowLayer);
  actions().stopAllActions(showing);
  actions().runAction(showing, na::sequence({na::moveTo(kSlideSeconds, {0, kLayerStep}),
                                            na::call([] { ChatRunPanel_getModule().callResetPos(); })}));
}

void ChatRunPanel::LayerInAction() {
  const WidgetRef waiting = layer(WaitLayer);
  actions().stopAllActions(waiting);
  actions().runAction(waiting, na::sequence({na::moveTo(kSlideSeconds, {0, 0}),
                                            na::call([] { ChatRunPanel_getModule().callTextAction(); })}));
}

void ChatRunPanel::callResetPos() {
  // The layer that slid out waits below for the next line.
  const WidgetRef showing = layer(CurShowLayer);
  // Runs before the names are swapped, as callNextChatInfo follows the slide-in by at least
  // kPauseSeconds; CurShowLayer therefore still names the layer that just left. Without this jump
  // from 32 to -32 the layer's next line would come in from above.
  showing->setPosition(showing->getPositionX(), -kLayerStep);
}

void ChatRunPanel::callTextAction() {
  const WidgetRef label = layer(WaitLayer)->getChildByName("labelTitle");
  actions().stopAllActions(label);
  const float width = label->getTextSize().width;
  std::vector<NodeAction> steps;
  if (width > kVisibleWidth) {
    // A text 410 wide overhangs by 60: at 30 units a second it moves to x = -60 in 2 seconds,
    // which brings its end into view. A text of 350 or less goes straight to the pause.
    const float distance = width - kVisibleWidth;
    steps.push_back(na::moveTo(distance / kScrollSpeed, {-distance, label->getPositionY()}));
  }
  steps.push_back(na::delay(kPauseSeconds));
  steps.push_back(na::call([] { ChatRunPanel_getModule().callNextChatInfo(); }));
  actions().runAction(label, na::sequence(std::move(steps)));
}

void ChatRunPanel::callNextChatInfo() {
  // The swap must come before playChatInfo, which finds both layers by these names: the line just
  // read becomes the one to slide out, and the layer parked below takes the next text.
  std::swap(CurShowLayer, WaitLayer);
  isCanPlay = true;
  if (ChatInfos.empty()) {
    closeTime = kCloseSeconds;
    isCanClose = true;
    return;
  }
  // Copied, because pop_front destroys the element that front refers to.
  const ChatInfo next = ChatInfos.front();
  ChatInfos.pop_front();
  playChatInfo(next);
}

void ChatRunPanel::onUpdate(float dt) {
  // While a line runs isCanClose is false, so the countdown covers idle time only;
  // callNextChatInfo sets it afresh whenever the queue runs empty.
  if (!panel_->isVisible() || !isCanClose) return;
  closeTime -= dt;
  if (closeTime <= 0) show(false);
}

void ChatRunPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended || widget->getName() != "btnChat") return;
  ChatPanel& chat = ChatPanel_getModule();
  chat.setCurChatType(CurChatType);
  chat.show(true);
}
