/*
 * Asks the player for a name and acts on the server's answer. refreshPanel() decides from the
 * stored user name whether this is a first naming or a renaming and records it in Type, which
 * onSetName() reads when the reply comes to choose the follow-up. Touches lead through the name
 * check to the request. The screen stays open until the server accepts, so a refused name can be
 * corrected in place.
 */
#include "src/UI/SetNamePanel.h"

#include <optional>

#include "host/GameHost.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/MainMenu.h"
#include "src/UI/PlayerInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/SetNamePanel";
CLIENT_MODULE(SetNamePanel, kPath);

constexpr const char* kNetCallback = "SetNamePanel_NetCallback_Raw";
constexpr int kFirstNamingTitle = 50252;
constexpr int kRenamingTitle = 50632;
constexpr int kNameTakenText = 30124;
constexpr int kEmptyNameText = 30125;
constexpr int kNameTooLongText = 30126;
constexpr int kTooFewDiamondsText = 55054;
constexpr int kRenamedText = 55166;
constexpr Color kGreen{0, 255, 0};

// The toast of a refused name, by the reply's code.
std::optional<int> refusalText(uint8_t ret) {
  // Codes 3 and 4 share one text. An unlisted code yields nothing, and onSetName() then leaves the
  // screen open without a toast.
  switch (ret) {
    case 1: return kNameTakenText;
    case 2: return kEmptyNameText;
    case 3:
    case 4: return kNameTooLongText;
    default: return std::nullopt;
  }
}

}  // namespace

SetNamePanel& SetNamePanel_getModule() { return ModuleTable::instance().access<SetNamePanel>(kPath); }

// Random names come from the host's one generator, which the host seeds (and tests replay);
// the client keeps no generator of its own to seed from the device clock.
bool SetNamePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SetNamePanel", false);
  panel_->setMaskEnable(false);
  // Bound once, when the screen is built, and not with each request. The name must be the one
  // defineGlobals() gives to netCallback().
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_SET_NAME, kNetCallback);
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("setNameSprite." + path); };
  closeButton_ = child("btnClose");
  setNameButton_ = child("setNameButton");
  nameField_ = child("setNameBGSprite.setNameTextField");
  randomBox_ = child("randonBGSprite");
  renameButton_ = child("reNameButton");
  title_ = child("setNameTextBMFont");
  renameButton_->getChildByName("labelNum")->setText(std::to_string(GameXML::instance().getSetNamePrice()));
  return true;
}

void SetNamePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("SetNamePanel_RefreshPanel", [] { SetNamePanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("SetNamePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SetNamePanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    SetNamePanel_getModule().netCallback(msgId, message);
  });
}

void SetNamePanel::show(bool visible) { panel_->show(visible); }
void SetNamePanel::close() { panel_->close(); }

std::string SetNamePanel::randomName() const { return StaticDataManager::instance().getRandomName(); }

bool SetNamePanel::isRightName(const std::string& name) const {
  if (name.empty()) {
    WindTextPanel::instance().pushString(kEmptyNameText);
    return false;
  }
  if (name.size() >= static_cast<size_t>(MAX_NAME)) {
    WindTextPanel::instance().pushString(kNameTooLongText);
    return false;
  }
  return true;
}

void SetNamePanel::requestSetName(const std::string& name) {
  // A refused name has already raised its toast inside isRightName(), so nothing more is done
  // here.
  if (isRightName(name)) msg::write_buffer(Msg_Request_SetName{.Name = name});
}

void SetNamePanel::refreshPanel() {
  // An empty stored name marks a player who has not been named yet. Everything below follows from
  // it, including whether there is a close button.
  const bool firstNaming = NativePlayer::instance().getUserName().empty();
  Type = firstNaming ? kFirstNaming : kRenaming;
  title_->setText(MapResumeManager::instance().getContent(firstNaming ? kFirstNamingTitle : kRenamingTitle));
  // A name is suggested for a first naming under E_Language_CN. Otherwise the field is cleared, so
  // text from an earlier showing does not remain.
  const bool offerRandomName = firstNaming && config().tagetLanguage == E_Language_CN;
  nameField_->setText(offerRandomName ? randomName() : std::string{});
  randomBox_->setVisible(offerRandomName);
  closeButton_->setVisible(!firstNaming);
  renameButton_->setVisible(!firstNaming);
  setNameButton_->setVisible(firstNaming);
}

void SetNamePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "setNameButton") {
    requestSetName(nameField_->getText());
  } else if (name == "randomButton") {
    nameField_->setText(randomName());
  } else if (name == "reNameButton") {
    // Equality passes: a price of 100 with a credit of 100 sends the request, while a credit of 99
    // gives the toast. The button for a first naming has no such check.
    if (GameXML::instance().getSetNamePrice() > NativePlayer::instance().getCredit()) {
      WindTextPanel::instance().pushString(kTooFewDiamondsText);
    } else {
      requestSetName(nameField_->getText());
    }
  } else if (name == "btnClose") {
    show(false);
  }
}

void SetNamePanel::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_SET_NAME) onSetName(message);
}

void SetNamePanel::onSetName(const Message& message) {
  const auto reply = msg::read_buffer<Msg_Resp_SetName>(message);
  // A reply cut short could carry a false result code, so it is dropped before Ret is read.
  if (!reply.complete) {
    GameHost::instance().cclog("naming: a short set-name reply was ignored");
    return;
  }
  if (reply.value.Ret != 0) {
    if (const auto text = refusalText(reply.value.Ret)) WindTextPanel::instance().pushString(*text);
    return;
  }
  show(false);
  PlatformImpl::instance().CallPlatSubmitExtendData();
  // Type still holds what refreshPanel() found before this name was accepted. Testing the stored
  // user name here instead could give a different answer.
  if (Type == kFirstNaming) {
    MainMenu_getModule().isHaveGuide();
  } else {
    WindTextPanel::instance().pushString(kRenamedText, kGreen);
    // Takes the name from the reply, not from the text field, which the player may have edited
    // since sending.
    PlayerInfoPanel_getModule().refreshName(reply.value.Name);
  }
}
