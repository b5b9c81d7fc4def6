/*
 * Sends a typed or pasted gift code to the server and acts on the result that comes back. Touches
 * reach touchCallback through a named global, redeem checks the length and sends, and the answer
 * arrives later in netCallback through the raw handler bound in initialise. The text field is the
 * state both halves share: sending leaves it filled, and the answer decides whether it is emptied.
 */
#include "src/UI/GiftBagPanel.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/ResourceCost.h"
#include "src/UI/RewardShowPanel.h"

namespace {

constexpr const char* kPath = "src/UI/GiftBagPanel";
CLIENT_MODULE(GiftBagPanel, kPath);

constexpr const char* kNetCallback = "GiftBagPanel_NetCallback_Raw";
constexpr const char* kNumberFont = "ui/new_ui/font/gamefont_number.fnt";
constexpr int kEmptyCodeText = 50345;
constexpr int kCodeTooLongText = 50350;
// The field keeps its last byte for the end mark.
constexpr size_t kMaxCodeBytes = MAX_GIFT_CODE_LEN - 1;

// 0 opens the rewards; 255 shows a toast like the results 1 to 3, but also empties the field.
constexpr uint8_t kAccepted = 0, kRefusedAndCleared = 255;

// The refusals that leave the typed code in the field, with their toasts.
std::optional<int> refusalText(uint8_t ret) {
  switch (ret) {
    case 1: return 50346;
    case 2: return 50347;
    case 3: return 50348;
    case kRefusedAndCleared: return 50349;
    // No text for a result outside the list, so netCallback can log it instead of showing a wrong
    // toast.
    default: return std::nullopt;
  }
}

void toast(int textId) { WindTextPanel::instance().pushString(textId); }

}  // namespace

GiftBagPanel& GiftBagPanel_getModule() { return ModuleTable::instance().access<GiftBagPanel>(kPath); }

bool GiftBagPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("GiftBagPanel", false);
  field_ = panel_->getQZChildByName("panelGiftBag.giftInputBG.chilpLayout.giftTextField");
  // Pasting by button is offered on Windows only; elsewhere the button stays hidden.
  panel_->getQZChildByName("panelGiftBag.pasteButton")->setVisible(config().targetPlatform == PLATFORM_OS_WINDOWS);
  // With E_Language_Per the field keeps the font of its layout.
  if (GameHost::instance().getLanguage() != E_Language_Per) field_->setFntFile(kNumberFont);
  // The handler is bound by name, so it must be the same name that defineGlobals gives the global.
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_GIFT_RECEIVE, kNetCallback);
  return true;
}

void GiftBagPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("GiftBagPanel_RefreshPanel", [] { GiftBagPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("GiftBagPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GiftBagPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    GiftBagPanel_getModule().netCallback(msgId, message);
  });
}

void GiftBagPanel::show(bool visible) { panel_->show(visible); }
void GiftBagPanel::close() { panel_->close(); }

void GiftBagPanel::refreshPanel() { field_->setText(""); }

void GiftBagPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "okButton") {
    redeem(field_->getText());
  } else if (name == "pasteButton") {
    field_->setText(PlatformImpl::instance().getClipText());
  } else if (name == "closeButton") {
    show(false);
  }
}

void GiftBagPanel::redeem(const std::string& code) {
  if (code.empty()) {
    toast(kEmptyCodeText);
    return;
  }
  // The size counts bytes, not characters, so a code with multi-byte characters reaches the limit
  // sooner. If MAX_GIFT_CODE_LEN were 32, 31 bytes would be sent and 32 would get the toast.
  if (code.size() > kMaxCodeBytes) {
    toast(kCodeTooLongText);
    return;
  }
  msg::write_buffer(Msg_Request_Gift_Receive{.Code = code});
}

void GiftBagPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_GIFT_RECEIVE) return;
  const auto answer = msg::read_answer<Msg_Resp_Gift_Receive>(message, kNetCallback);
  // An answer that cannot be read leaves the screen and the typed code as they are.
  if (!answer) return;
  if (answer->Ret == kAccepted) {
    field_->setText("");
    const auto rewards = readResourceList(StaticDataManager::instance().formatToResourceCondition(answer->Gift));
    RewardShowPanel& popup = RewardShowPanel_getModule();
    popup.setReward({rewards.begin(), rewards.end()});
    popup.show(true);
    show(false);
    return;
  }
  const auto text = refusalText(answer->Ret);
  // An unknown result is only logged: the player sees no toast, and the code stays in the field.
  if (!text) {
    GameHost::instance().cclog(std::string(kNetCallback) + ": unknown result " + std::to_string(answer->Ret));
    return;
  }
  toast(*text);
  if (answer->Ret == kRefusedAndCleared) field_->setText("");
}
