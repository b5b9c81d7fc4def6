#include "apps/headless-client/GuildTourStops.h"

#include <algorithm>
#include <memory>

#include "apps/headless-client/TourSteps.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/CommonUITool.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Rank/RankManager.h"

using namespace tour;

int listedGuilds() {
  const GuildRankPage* page = RankManager_getModule().getLocalGuildRank(0);
  return page == nullptr ? 0 : page->Len;
}

int shownGuildMembers() {
  const Msg_Guild_DB* guild =
      GuildDBs_getModule().getGuildDB(GuildMainPanel_getModule().getCurGuildId());
  return GuildMainPanel::kRowsBeforeMembers + (guild == nullptr ? 0 : guild->Member_Len);
}

std::optional<std::string> inOwnGuild() {
  const auto& own = GuildManager_getModule().guildBaseInfo;
  const Msg_Guild_DB* guild = GuildDBs_getModule().getGuildDB(own.ID.value_or(0));
  const int64_t player = NativePlayer::instance().getUserId();
  if (guild == nullptr || std::find(guild->Member_UserID.begin(), guild->Member_UserID.end(),
                                    player) == guild->Member_UserID.end()) {
    return std::nullopt;
  }
  return "in guild \"" + own.Name.value_or("") + "\", " + std::to_string(shownGuildMembers()) +
         " rows";
}

namespace {

constexpr const char* kSearchedGuild = "Night Watch";
// The canned guild mates' requests for help with a building and for copies of a card.
constexpr int64_t kAskingForHelp = 100004;
constexpr int64_t kAskingForCards = 100005;
constexpr const char* kGuildLine = "Hello, guild.";
// The founded guild's recruit, the second of its members by medals.
constexpr int kRecruitRow = GuildMainPanel::kRowsBeforeMembers + 1;
constexpr int kMedalLimit = 200;  // one step of the settings' medal limit
constexpr const char* kFoundedName = "Tour Lions";
constexpr const char* kFoundedAnnouncement = "Founded on the tour.";
constexpr const char* kNewAnnouncement = "New members welcome.";

const Press kGuildButton{"MainPanel", std::string(kMenu) + "guildButton"};
const Press kCloseGuild{"GuildBGPanel", "panelVexor.closeButton"};

std::optional<std::string> inNoGuild() {
  if (GuildManager_getModule().getGuideSelfID() != 0) return std::nullopt;
  return std::optional<std::string>("in no guild");
}

// The row of the own guild's page that shows its name and announcement.
std::string guildInfoRow() {
  return "panelMain.panelInfo.listViewPlayer.cell[" +
         std::to_string(GuildMainPanel::kRowsBeforeMembers - 1) + "].panelVexorInfo.";
}

// The own guild's page once it shows the guild `name` with the announcement `text`.
std::optional<std::string> ownPageShows(HeadlessHost& host, const std::string& name,
                                        const std::string& text) {
  if (GuildManager_getModule().getGuideSelfID() == 0 ||
      shownText(host, "GuildMain", guildInfoRow() + "panelVexorInfo.labelVexorName") != name ||
      shownText(host, "GuildMain", guildInfoRow() + "panelVexorDec.labelDec") != text) {
    return std::nullopt;
  }
  return "own guild \"" + name + "\" shows \"" + text + "\"";
}

// The guild channel's cell of `kind` of member `userId`, and a widget under it.
std::optional<std::string> guildCell(ChatPanel::CellKind kind, int64_t userId,
                                     const std::string& under) {
  for (const ChatPanel::Cell& cell : ChatPanel_getModule().cells(E_ChatType_Gulid)) {
    if (cell.kind == kind && cell.ownerId == userId)
      return "PanelChat.guildScrollView." + cell.node->getName() + under;
  }
  return std::nullopt;
}

// The guild channel's newest cell, when it is the player's own line `line`.
std::optional<std::string> ownGuildLine(HeadlessHost& host, const std::string& line) {
  const auto& cells = ChatPanel_getModule().cells(E_ChatType_Gulid);
  const int64_t player = NativePlayer::instance().getUserId();
  if (cells.empty() || cells.front().kind != ChatPanel::CellKind::Chat ||
      cells.front().ownerId != player) {
    return std::nullopt;
  }
  const std::string text =
      "PanelChat.guildScrollView." + cells.front().node->getName() + ".ChatBg.chatText";
  if (shownText(host, "ChatPanel", text) != line) return std::nullopt;
  return "the guild channel shows the own line \"" + line + "\"";
}

// A guild mate's building request once it shows `helps` helps, the player's among them.
std::optional<std::string> helped(HeadlessHost& host, int64_t userId, int helps) {
  const auto help = BuildSpeedUpHelpManager_getModule().getBuildSpeedUpHelpInfo(userId);
  const auto label =
      guildCell(ChatPanel::CellKind::BuildAid, userId, ".bgImage.helpPrgBgImage.helpNumLabel");
  if (!help || help->ProNum != helps || help->AidNum == 0 || !label) return std::nullopt;
  const auto shown = shownText(host, "ChatPanel", *label);
  if (!shown || shown->rfind(std::to_string(helps) + "/", 0) != 0) return std::nullopt;
  return "the building request of " + std::string(help->ReqName) + " shows " + *shown + " helps";
}

// A mate's card request once it shows `given` copies given, as the model and its cell tell.
std::optional<std::string> cardGiven(HeadlessHost& host, int64_t userId, int given) {
  const auto aid = GuildAidManager_getModule().getUserGuildAidInfo(userId);
  const auto label = guildCell(ChatPanel::CellKind::SendCard, userId,
                               ".bgImage.cardInfoLayer.recievePrgBgImage.recieveNumLabel");
  if (!aid || aid->ProNum != given || !label) return std::nullopt;
  const auto shown = shownText(host, "ChatPanel", *label);
  if (!shown || shown->rfind(std::to_string(given) + "/", 0) != 0) return std::nullopt;
  return "the card request of " + std::string(aid->ReqName) + " shows " + *shown + " copies";
}

// The member screen once it shows the post `post`.
std::optional<std::string> memberHasPost(HeadlessHost& host, int post) {
  const std::string text = CommonUITool_getModule().getGuildPostResume(post);
  if (shownText(host, "GuildMenbersInfo",
                "panelPlayerInfo.panelInfo.panelBaseInfo.labelPosition") != text) {
    return std::nullopt;
  }
  return "the member's page shows the post \"" + text + "\"";
}

// The own guild's record once it lists `members` members.
std::optional<std::string> ownGuildHolds(size_t members) {
  const Msg_Guild_DB* guild =
      GuildDBs_getModule().getGuildDB(GuildManager_getModule().getGuideSelfID());
  if (guild == nullptr || guild->Member_UserID.size() != members) return std::nullopt;
  return "the own guild lists " + std::to_string(members) + " member" + (members == 1 ? "" : "s");
}

// What a member of a guild sees and does, once the player has joined one at the guild hall `hall`:
// the own guild's page, a member's page (a member's row offers it in a pop-up), the card aid he
// asks for, and the guild's chat channel, where he writes, gives a card to a mate's request and
// helps with a mate's building.
std::vector<Stop> memberStops(HeadlessHost& host, int hall) {
  Stop page{"own guild page (member)",
            {building(hall), kGuildButton},
            "GuildMain",
            {rowsOf("panelMain.panelInfo.listViewPlayer", shownGuildMembers)},
            kCloseGuild};
  Stop member{"guild member (member)",
              {building(hall),
               kGuildButton,
               {"GuildMain", "panelMain.panelInfo.listViewPlayer.cell[" +
                                 std::to_string(GuildMainPanel::kRowsBeforeMembers) + "].btnRank"},
               {"PlayerOperationPanel", "contentPanel.operationPanel.playerInfoButton"}},
              "GuildMenbersInfo",
              {},
              {"GuildMenbersInfo", "panelPlayerInfo.returnButton"}};
  member.alsoClose = {kCloseGuild};
  // Asking for the first card listed shows the player's request on the guild channel.
  Stop aid{"guild card aid (member)",
           {building(hall), {"MainPanel", std::string(kMenu) + "reinforceButton"}},
           "GuildSendCard",
           {},
           {"ChatPanel", "PanelChat.closeLayout"}};
  aid.action = action<Msg_Request_GuildGivingAid, Msg_Resp_GuildGivingAid>(
      {{"GuildSendCard", "panelBG.cardPageView.cell[0].cardButton_1"}, {"ConfirmPanel", "confirmButton"}},
      [&host]() -> std::optional<std::string> {
        const int64_t player = NativePlayer::instance().getUserId();
        const auto own = GuildAidManager_getModule().getUserGuildAidInfo(player);
        if (!own || !guildCell(ChatPanel::CellKind::SendCard, player, "") || host.panels().shown("GuildSendCard"))
          return std::nullopt;
        return "the guild channel shows the own request for " + std::to_string(own->CardNum) + " of card " +
               std::to_string(own->CardBaseID);
      });
  const Press openGuildChat{"ChatPanel", "PanelChat.panelTab.btnTabGuild"};
  Stop chat{"chat: guild (member)",
            {menu("leftLayout.chatButton"), openGuildChat},
            "ChatPanel",
            {},
            {"ChatPanel", "PanelChat.closeLayout"}};
  chat.action = action<Msg_Request_Chat, Msg_Resp_ChatSendResult>(
      {{"ChatPanel", "PanelChat.panelTalkGuild.frameTextBG.textField", 0, kGuildLine},
       {"ChatPanel", "PanelChat.panelTalkGuild.btnSendInfo"}},
      [&host] { return ownGuildLine(host, kGuildLine); });
  // A help gives one more to a mate's request than it held when the action began.
  const auto expected = std::make_shared<int>(0);
  Stop help = chat;
  help.screen = "guild building helped";
  help.action = action<Msg_Request_GuildBuildSpeedUpAssist, Msg_Resp_GuildBuildSpeedUpAssist>(
      {{"ChatPanel", "", 0, std::nullopt,
        [] { return guildCell(ChatPanel::CellKind::BuildAid, kAskingForHelp, ".bgImage.helpBtn"); },
        true}},
      [&host, expected] { return helped(host, kAskingForHelp, *expected); });
  help.action->before = [expected] {
    const auto request =
        BuildSpeedUpHelpManager_getModule().getBuildSpeedUpHelpInfo(kAskingForHelp);
    *expected = request ? request->ProNum + 1 : 1;
  };
  // A card given to a mate's request shows one more copy given than it held.
  const auto given = std::make_shared<int>(0);
  Stop give = chat;
  give.screen = "guild card given";
  give.action = action<Msg_Request_GuildGiving, Msg_Resp_GuildGiving>(
      {{"ChatPanel", "", 0, std::nullopt,
        [] { return guildCell(ChatPanel::CellKind::SendCard, kAskingForCards, ".bgImage.cardInfoLayer.sendCardBtn"); },
        true}},
      [&host, given] { return cardGiven(host, kAskingForCards, *given); });
  give.action->before = [given] {
    const auto request = GuildAidManager_getModule().getUserGuildAidInfo(kAskingForCards);
    *given = request ? request->ProNum + 1 : 1;
  };
  return {page, member, aid, chat, give, help};
}

// Then the player leaves that guild, founds one of his own by typing its name and announcement
// (its recruit joins it), changes its announcement and its medal limit in its settings, raises
// the recruit's post, lowers it again and removes him, and dissolves the guild; each change shows
// on the guild's screens as the server kept it.
std::vector<Stop> guildOfHisOwnStops(HeadlessHost& host, int hall) {
  const List members = rowsOf("panelMain.panelInfo.listViewPlayer", shownGuildMembers);
  Stop left{"guild left", {building(hall), kGuildButton}, "GuildMain", {members}, kCloseGuild};
  left.action = action<Msg_Request_GuildQuit, Msg_Resp_GuildQuit>(
      {{"GuildMain", guildInfoRow() + "panelVexorDec.btnLeave"}, {"ConfirmPanel", "confirmButton"}},
      inNoGuild);
  Stop founded{"guild founded",
               {building(hall), kGuildButton, {"GuildNotAdd", "btnCreate"}},
               "GuildCreate",
               {},
               kCloseGuild};
  founded.action = action<Msg_Request_GuildCreate, Msg_Resp_GuildCreate>(
      {{"GuildCreate", "panelCreate.panelVexorName.labelName", 0, kFoundedName},
       {"GuildCreate", "panelCreate.panelVexorDec.labelDec", 0, kFoundedAnnouncement},
       {"GuildCreate", "panelCreate.btnCreate"},
       {"PopupWindowPanel", "determineButton"}},
      [&host] { return ownPageShows(host, kFoundedName, kFoundedAnnouncement); });
  const Press openSettings{"GuildMain", guildInfoRow() + "panelVexorDec.btnSetting"};
  Stop settings{"guild settings",
                {building(hall), kGuildButton, openSettings},
                "GuildSetting",
                {},
                kCloseGuild};
  settings.action = action<Msg_Request_GuildAnnounce, Msg_Resp_GuildAnnounce>(
      {{"GuildSetting", "panelCreate.panelVexorDec.labelDec", 0, kNewAnnouncement},
       {"GuildSetting", "panelCreate.btnCreate"}},
      [&host] { return ownPageShows(host, kFoundedName, kNewAnnouncement); });
  Stop rules = settings;
  rules.screen = "guild join rules";
  rules.action = action<Msg_Request_GuildJoinLimit, Msg_Resp_GuildJoinLimit>(
      {{"GuildSetting", "panelCreate.btnNextNum"}, {"GuildSetting", "panelCreate.btnCreate"}},
      [&host] {
        const auto limit = shownText(host, "GuildMain",
                                     guildInfoRow() + "panelVexorInfo.panelNeedCapNum.labelNum");
        return limit == std::to_string(kMedalLimit)
                   ? std::optional<std::string>("own guild asks for " + *limit + " medals")
                   : std::nullopt;
      });
  // The recruit's page, from his row of the own guild's page.
  Stop promoted{"guild member promoted",
                {building(hall),
                 kGuildButton,
                 {"GuildMain", "panelMain.panelInfo.listViewPlayer.cell[" +
                                   std::to_string(kRecruitRow) + "].btnRank"},
                 {"PlayerOperationPanel", "contentPanel.operationPanel.playerInfoButton"}},
                "GuildMenbersInfo",
                {},
                {"GuildMenbersInfo", "panelPlayerInfo.returnButton"}};
  promoted.alsoClose = {kCloseGuild};
  promoted.action = action<Msg_Request_GuildPost, Msg_Resp_GuildPost>(
      {{"GuildMenbersInfo", "panelPlayerInfo.panelInfo.btnPromote"}},
      [&host] { return memberHasPost(host, E_GUILD_POST_ELITE); });
  Stop demoted = promoted;
  demoted.screen = "guild member demoted";
  demoted.action = action<Msg_Request_GuildPost, Msg_Resp_GuildPost>(
      {{"GuildMenbersInfo", "panelPlayerInfo.panelInfo.btnOut"}},
      [&host] { return memberHasPost(host, E_GUILD_POST_NONE); });
  // Removing the member opens the guild's page again.
  Stop removed = promoted;
  removed.screen = "guild member removed";
  removed.close = kCloseGuild;
  removed.alsoClose = {};
  removed.action = action<Msg_Request_GuildKick, Msg_Resp_GuildKick>(
      {{"GuildMenbersInfo", "panelPlayerInfo.panelInfo.btnOut"}}, [] { return ownGuildHolds(1); });
  Stop dissolved{
      "guild dissolved", {building(hall), kGuildButton}, "GuildMain", {members}, kCloseGuild};
  dissolved.action = action<Msg_Request_GuildDissolve, Msg_Resp_GuildDissolve>(
      {{"GuildMain", guildInfoRow() + "panelVexorDec.btnLeave"}, {"ConfirmPanel", "confirmButton"}},
      inNoGuild);
  return {left, founded, settings, rules, promoted, demoted, removed, dissolved};
}

}  // namespace

ScreenTour::Action guildSearched(HeadlessHost& host) {
  return action<Msg_Request_GuildSearch, Msg_Resp_GuildSearch>(
      {{"GuildSearch", "panelSearch.panelTop.textField", 0, kSearchedGuild},
       {"GuildSearch", "panelSearch.panelTop.btnSearch"}},
      [&host]() -> std::optional<std::string> {
        if (shownCells(host, "GuildSearch", "panelSearch.listViewVexor") != 1 ||
            shownText(host, "GuildSearch",
                      "panelSearch.listViewVexor.cell[0].btnRank.labelVexorName") !=
                kSearchedGuild) {
          return std::nullopt;
        }
        return "the list shows the guild \"" + std::string(kSearchedGuild) + "\" alone";
      });
}

std::vector<Stop> guildStops(HeadlessHost& host, int hall) {
  std::vector<Stop> stops = memberStops(host, hall);
  for (Stop& stop : guildOfHisOwnStops(host, hall)) stops.push_back(std::move(stop));
  return stops;
}
