/*
 * Sends a draw request for the touched button and paints the answer as reward icons in an overlay.
 * A touch reaches onTouch, which picks the draw kind and calls requestDraw; the answer comes back
 * through the chest model to the global named by kNetCallback and from there to onMessage. That
 * route is open only from show(true) until show(false) or close. The kind last requested stays in
 * lastDrawType for the draw-again buttons.
 */
#include "src/UI/DrawPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/IconManager.h"

namespace {

constexpr const char* kPath = "src/UI/DrawPanel";
constexpr const char* kNetCallback = "DrawPanel_NetCallback";
constexpr int kDrawFailedText = 30104;

std::string iconName(int i) {
  return "item_" + std::to_string(i) + "Sprite";
}

}  // namespace

CLIENT_MODULE(DrawPanel, kPath);

DrawPanel& DrawPanel_getModule() {
  return ModuleTable::instance().access<DrawPanel>(kPath);
}

bool DrawPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DrawPanel", true);
  overLayout_ = panel_->getQZChildByName("overLayout");
  oneOverLayout_ = overLayout_->getChildByName("oneOverLayout");
  tenOverLayout_ = overLayout_->getChildByName("tenOverLayout");
  return true;
}

void DrawPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("DrawPanel_RefreshPanel", [] { DrawPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("DrawPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    DrawPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("DrawPanel_Update", [](float) {});
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    DrawPanel_getModule().onMessage(msgId, message);
  });
}

void DrawPanel::show(bool visible) {
  ChestManager& chests = ChestManager_getModule();
  if (visible) {
    // The model gets the callback by name, so the name must be the one registered in defineGlobals
    // and the one used to stop.
    chests.passOnAnswers(_MSG_RESP_DRAW, kNetCallback);
  } else {
    chests.stopPassingOnAnswers(_MSG_RESP_DRAW, kNetCallback);
  }
  panel_->show(visible);
}

void DrawPanel::close() {
  // Closing does not go through show(false), so it has to end the forwarding itself.
  ChestManager_getModule().stopPassingOnAnswers(_MSG_RESP_DRAW, kNetCallback);
  panel_->close();
}

void DrawPanel::refreshPanel() {
  overLayout_->setVisible(false);
}

void DrawPanel::requestDraw(int kind) {
  // The model is told before the request goes out, so the mark is in place whenever the answer
  // arrives.
  ChestManager_getModule().markDrawOfOtherScreen();
  msg::write_buffer(Msg_Request_Draw{.DrawID = static_cast<uint32_t>(kind)});
  lastDrawType = kind;
}

void DrawPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "item_1Button") {
    requestDraw(drawTypePropsOne);
  } else if (name == "item_10Button") {
    requestDraw(drawTypePropsTen);
  } else if (name == "diam_1Button") {
    requestDraw(drawTypeDiamondOne);
  } else if (name == "diam_10Button") {
    requestDraw(drawTypeDiamondTen);
  } else if (name == "defineButton" || name == "define_tButton") {
    overLayout_->setVisible(false);
  } else if (name == "onceAgainButton" || name == "onceAgain_tButton") {
    overLayout_->setVisible(false);
    // After a ten-draw with diamonds this sends kind 4 again; the overlay stays hidden until the
    // new answer opens it.
    requestDraw(lastDrawType);
  } else if (name == "closeButton") {
    show(false);
  }
}

void DrawPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_DRAW) return;
  const std::optional<Msg_Resp_Draw> reply = msg::read_answer<Msg_Resp_Draw>(message, kNetCallback);
  // A refused draw brings no rewards to show: it is reported like an unreadable answer.
  if (!reply || reply->Ret != 0) {
    WindTextPanel::instance().pushString(kDrawFailedText);
    return;
  }
  showDrowResult(*reply);
}

void DrawPanel::showDrowResult(const Msg_Resp_Draw& reply) {
  overLayout_->setVisible(true);
  IconManager& icons = IconManager_getModule();
  auto paint = [&icons](const T_RewardInfo& reward, const WidgetRef& sprite) {
    icons.createIcon(reward.Type, static_cast<int>(reward.BaseID), static_cast<int>(reward.Num),
                     sprite);
  };
  // Len picks the layout, and the other one is hidden because an earlier draw may have left it
  // visible.
  if (reply.Len == 1 && !reply.Draws.empty()) {
    oneOverLayout_->setVisible(true);
    tenOverLayout_->setVisible(false);
    paint(reply.Draws[0], oneOverLayout_->getChildByName("that_1Sprite"));
  } else if (reply.Len == kIconCount) {
    oneOverLayout_->setVisible(false);
    tenOverLayout_->setVisible(true);
    // Widgets count from 1 and Draws from 0, so item_10Sprite shows Draws[9]. The size check comes
    // first and keeps a short Draws from being read past its end.
    for (int i = 1; i <= kIconCount; ++i) {
      const WidgetRef sprite = tenOverLayout_->getChildByName(iconName(i));
      // The answer's fixed slots past what was drawn come empty.
      const bool drawn = static_cast<size_t>(i) <= reply.Draws.size() &&
                         reply.Draws[static_cast<size_t>(i - 1)].Type != 0;
      // Set for each slot on every ten-draw, since an earlier answer may have hidden the icon.
      sprite->setVisible(drawn);
      if (drawn) paint(reply.Draws[static_cast<size_t>(i - 1)], sprite);
    }
  }
}
