/*
 * Sizes the rank list of this older guild interface and sends that interface's guild requests.
 * initialise signs up for answers and asks for page 0; the answer comes through the rank model to
 * netCallback, which takes over the page numbers and sets the row count. show and close switch the
 * passing-on of answers together with the panel. The request methods write one message each and
 * change no state here.
 */
#include "src/UI/Guild/GuildPanel.h"

#include <algorithm>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/Guild/CreateGuildPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Rank/RankManager.h"

CLIENT_MODULE(GuildPanel, "src/UI/Guild/GuildPanel");

GuildPanel& GuildPanel_getModule() {
  return ModuleTable::instance().access<GuildPanel>("src/UI/Guild/GuildPanel");
}

namespace {
// defineGlobals defines the handler under this name and receiveAnswers hands the same name to the
// models, so the two uses must stay equal.
constexpr const char* kAnswers = "GuildPanel_NetCallback";
}  // namespace

bool GuildPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuildPanel", false);
  list_ = panel_->getQZChildByName("floorImageView.informationListView");
  list_->getChildByName("layout")->getChildByName("membersInfoLayout")->setVisible(false);
  list_->registerRefreshCellCallback("GuildPanel_RefreshCell");
  receiveAnswers(true);  // the first page is on its way
  requestGetGuildRankByPage(0);
  return true;
}

void GuildPanel::defineGlobals() {
  auto& g = globals();
  // These three globals have empty bodies, yet GuildPanel_RefreshCell has to exist because
  // initialise registers it with the list by name.
  g.define<void()>("GuildPanel_RefreshPanel", [] {});
  g.define<void(float)>("GuildPanel_Update", [](float) {});
  g.define<void(int)>("GuildPanel_RefreshCell", [](int) {});
  g.define<void(WidgetRef, int)>("GuildPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kAnswers, [](int msgId, const Message& message) {
    GuildPanel_getModule().netCallback(msgId, message);
  });
}

void GuildPanel::show(bool visible) {
  receiveAnswers(visible);
  panel_->show(visible);
}

void GuildPanel::close() {
  receiveAnswers(false);
  panel_->close();
}

// Signs the handler up with both models, or off again. Both directions walk the same ids and use
// the same name, so each sign-up has its counterpart.
void GuildPanel::receiveAnswers(bool receiving) const {
  GuildManager& guild = GuildManager_getModule();
  RankManager& rank = RankManager_getModule();
  for (int id : GuildManager::kPassedOnAnswers) {
    receiving ? guild.passOnAnswers(id, kAnswers) : guild.stopPassingOnAnswers(id, kAnswers);
  }
  receiving ? rank.passOnAnswers(kAnswers) : rank.stopPassingOnAnswers(kAnswers);
}

void GuildPanel::requestGetGuildRankByPage(int page) const {
  // Pages count from 0 and travel as one byte, so the argument must lie in 0 to 255; 256 would
  // wrap to 0.
  msg::write_buffer(Msg_Request_GuildRank{.Page = static_cast<uint8_t>(page)});
}

void GuildPanel::requestJoinGuild(int64_t guildId) const {
  msg::write_buffer(Msg_Request_GuildJoin{.GuildID = guildId});
}

void GuildPanel::requestDissolve() const {
  msg::write_buffer(Msg_Request_GuildDissolve{});
}

void GuildPanel::requestQuitGuild() const {
  msg::write_buffer(Msg_Request_GuildQuit{});
}

void GuildPanel::requestSearchGuild(const std::string& name) const {
  msg::write_buffer(Msg_Request_GuildSearch{.Name = name});
}

void GuildPanel::requestSetGuildAnnounce(const std::string& text) const {
  msg::write_buffer(Msg_Request_GuildAnnounce{.Announce = text});
}

void GuildPanel::requestPostGuild(int post) const {
  msg::write_buffer(Msg_Request_GuildPost{.DestUserID = NativePlayer::instance().getUserId(),
                                          .Post = static_cast<uint8_t>(post)});
}

void GuildPanel::requestLimitJoinGuild(int level) const {
  // The level is narrowed to one byte as well, with the same range.
  msg::write_buffer(Msg_Request_GuildJoinLimit{.Limit_Lvl = static_cast<uint8_t>(level)});
}

void GuildPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "establishButton") {
    CreateGuildPanel_getModule().show(true);
  }
}

void GuildPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_GUILD_RANK) return;  // the membership answers change nothing here
  const auto answer = msg::read_buffer<Msg_Resp_GuildRank>(message);
  // An answer too short for its fields leaves the page numbers and the list as they were.
  if (!answer.complete) {
    GameHost::instance().cclog("GuildPanel_NetCallback: short Msg_Resp_GuildRank ignored");
    return;
  }
  // A page past the answer's own page count comes from a faulty server. The page count is one
  // byte, so the list stays within 255 full pages.
  if (answer.value.Page >= std::max<int>(answer.value.MaxPage, 1)) {
    GameHost::instance().cclog("GuildPanel_NetCallback: page " + std::to_string(answer.value.Page) +
                               " of " + std::to_string(answer.value.MaxPage) + " ignored");
    return;
  }
  // An empty ranking gets this far: with MaxPage 0 the bound above becomes 1, so page 0 is
  // accepted and the list is set to 0 rows.
  curPage = answer.value.Page;
  maxPage = answer.value.MaxPage;
  // The rows of all pages are counted, each page as full: MaxPage 3 gives 3 times
  // MAX_GUILD_RANK_PAGE_NUM.
  list_->setCellNums(maxPage * MAX_GUILD_RANK_PAGE_NUM);
}
