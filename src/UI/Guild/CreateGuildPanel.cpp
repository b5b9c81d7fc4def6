/*
 * Sends a guild creation request from a small popup and turns the answer into a toast and a next
 * screen. A tap on establishButton sends the typed name and starts createWait_; the answer comes
 * back through GuildManager under the name in kAnswers and ends in netCallback. Whether answers
 * are passed on depends on two pieces of shared state, visible_ and createWait_, so the code that
 * changes either of them calls refreshReceiving afterwards.
 */
#include "src/UI/Guild/CreateGuildPanel.h"

#include <optional>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildPanel.h"

CLIENT_MODULE(CreateGuildPanel, "src/UI/Guild/CreateGuildPanel");

CreateGuildPanel& CreateGuildPanel_getModule() {
  return ModuleTable::instance().access<CreateGuildPanel>("src/UI/Guild/CreateGuildPanel");
}

namespace {

constexpr const char* kAnswers = "CreateGuildPanel_NetCallback";
constexpr const char* kNameInput = "plateImageView.inputboxImageView.InputTextField";

// What a create answer shows and where the player goes next.
struct CreateOutcome {
  int ret;
  int toast;
  bool hidePopup;
  bool showList;
};
// Rows are matched on ret, so their order carries no meaning. Ret 0 is the one row that also opens
// the guild list; rets 1 and 2 leave the popup open, so the name can be changed and sent again.
constexpr CreateOutcome kCreateOutcomes[] = {
    {0, 30223, true, true},  // founded: on to the guild list
    {1, 30222, false, false}, {2, 55008, false, false},
    {3, 30084, true, false},  {255, 30006, true, false},
};

}  // namespace

bool CreateGuildPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("CreateGuildPanel", false);
  return true;
}

void CreateGuildPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("CreateGuildPanel_RefreshPanel", [] {});
  g.define<void(int)>("CreateGuildPanel_RefreshCell", [](int) {});
  g.define<void(float)>("CreateGuildPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("CreateGuildPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   CreateGuildPanel_getModule().touchCallback(widget, eventType);
                                 });
  g.define<void(int, const Message&)>(kAnswers, [](int msgId, const Message& message) {
    CreateGuildPanel_getModule().netCallback(msgId, message);
  });
}

// Hiding leaves createWait_ running, so a request already sent still gets its answer. visible_ has
// to be set before refreshReceiving, which reads it.
void CreateGuildPanel::show(bool visible) {
  visible_ = visible;
  refreshReceiving();
  panel_->show(visible);
}

// Unlike show(false), this also gives up the pending request. The wait is stopped before
// refreshReceiving; otherwise the answers would still be passed on.
void CreateGuildPanel::close() {
  visible_ = false;
  createWait_.stop();
  refreshReceiving();
  panel_->close();
}

void CreateGuildPanel::refreshReceiving() const {
  GuildManager& guild = GuildManager_getModule();
  visible_ || createWait_.waiting() ? guild.passOnAnswers(_MSG_RESP_GUILD_CREATE, kAnswers)
                                    : guild.stopPassingOnAnswers(_MSG_RESP_GUILD_CREATE, kAnswers);
}

void CreateGuildPanel::requestCreateGuild(const std::string& name) const {
  msg::write_buffer(Msg_Request_GuildCreate{.Name = name});
}

void CreateGuildPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "establishButton") {
    requestCreateGuild(panel_->getQZChildByName(kNameInput)->getText());
    // The callback given to the wait calls refreshReceiving again, so the subscription is judged
    // anew when the wait reports back.
    createWait_.start([this] { refreshReceiving(); });
    refreshReceiving();
  }
}

void CreateGuildPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_GUILD_CREATE) return;
  const auto answer = createWait_.take<Msg_Resp_GuildCreate>(message, kAnswers);
  if (!answer) return;
  refreshReceiving();
  // The first row whose ret equals the reply's decides. A value with no row shows no toast and
  // leaves the popup as it is.
  for (const CreateOutcome& outcome : kCreateOutcomes) {
    if (outcome.ret != answer->reply.Ret) continue;
    WindTextPanel::instance().pushString(outcome.toast);
    if (outcome.hidePopup) show(false);
    if (outcome.showList) GuildPanel_getModule().show(true);
    return;
  }
}
