/*
 * Writes the guild requests, handles the guild answers and keeps the player's own membership in
 * step with both. A request goes out at once; its answer enters through onMessage, which runs the
 * matching handler and then passes the message on to the receivers that asked for it. Create,
 * join, quit and dissolve requests are also counted in waiting_, so that their handlers can tell
 * an answer to this client's own request from another one. Handlers change guildBaseInfo and the
 * cached guild and player records first and draw afterwards, because the screens read that state.
 * Changes to a guild record are made on a copy and saved back.
 */
#include "src/Msg/ReadAnswer.h"
#include "src/UI/Guild/GuildManager.h"

#include <algorithm>
#include <any>

#include "host/GameHost.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Msg/Codec.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/Guild/GuildSearch.h"
#include "src/UI/MainPanel.h"
#include "src/UI/PopupWindowPanel.h"

CLIENT_MODULE(GuildManager, "src/UI/Guild/GuildManager");

GuildManager& GuildManager_getModule() {
  return ModuleTable::instance().access<GuildManager>("src/UI/Guild/GuildManager");
}

namespace {

// The same name registers the handler in initialise and defines the global in defineGlobals, so
// the two must stay equal for answers to arrive. It is also handed to the answer readers.
constexpr const char* kNetCallback = "GuildManager_NetCallback";
constexpr Color kGreen{0, 255, 0};

constexpr int kEmptyNameText = 55004;
constexpr int kCreateTitleText = 50237;
constexpr int kCreateCostText = 55169;
constexpr int kCreateShortfallText = 30114;
constexpr int kEmptySearchText = 50359;
constexpr int kEmptyAnnouncementText = 55015;  // the placeholder shown for no announcement
constexpr int kCreatedText = 55006;
constexpr int kNotFoundText = 55016;
constexpr int kJoinedText = 55018;
constexpr int kDissolvedText = 55022;
constexpr int kQuitText = 55023;
constexpr int kQuitRefusedText = 55024;
constexpr int kDissolveRefusedText = 55025;
constexpr int kPostRefusedText = 55029;
constexpr int kPostDoneText = 55030;
constexpr int kRemovedText = 55031;

// Every id here needs a case in onMessage: an id without one would be received, then dropped by
// the default branch without reaching the receivers.
constexpr int kGuildAnswers[] = {
    _MSG_RESP_GUILD_CREATE, _MSG_RESP_GUILD_JOIN_LIMIT, _MSG_RESP_GUILD_ANNOUNCE,
    _MSG_RESP_GUILD_SEARCH, _MSG_RESP_GUILD_JOIN,       _MSG_RESP_GUILD_QUIT,
    _MSG_RESP_GUILD_DISSOLVE, _MSG_RESP_GUILD_POST,     _MSG_RESP_GUILD_KICK,
    _MSG_RESP_GUILD_MEMBER_UPDATE, _MSG_RESP_GUILD_MEMBER_NOTICE};

void toast(int textId, std::optional<Color> colour = std::nullopt) {
  WindTextPanel::instance().pushString(textId, colour);
}

void log(const std::string& line) { GameHost::instance().cclog("GuildManager_NetCallback: " + line); }

// The own guild's cached record, copied for an edit; nothing when it is not cached.
std::optional<Msg_Guild_DB> ownGuildRecord() {
  const int64_t ownId = GuildManager_getModule().getGuideSelfID();
  // No record is found until the own guild has been loaded into the cache, so callers have to
  // handle an empty result.
  const Msg_Guild_DB* cached = GuildDBs_getModule().getGuildDB(ownId);
  if (cached == nullptr) return std::nullopt;
  // The cached record is const and is copied here, so an edit takes effect only once the caller
  // hands the copy to saveGuildDB.
  return *cached;
}

// Opens the screen on whichever guild it was last given. A caller that needs a particular guild
// calls setCurGuildId first, as onCreate does.
void openMainScreen() { GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath); }

}  // namespace

bool GuildManager::initialise() {
  for (int id : kGuildAnswers) NetWorker::instance().RegisterMsgHandler(id, kNetCallback);
  initPermissionsInfo();
  return true;
}

void GuildManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    GuildManager_getModule().onMessage(msgId, message);
  });
}

void GuildManager::initPermissionsInfo() {
  using namespace GuildPostChangeType;
  // The captain may act on every lower post in both tables. E_GUILD_POST_CAPTAIN appears in no
  // target list, so nobody can promote, demote or kick a captain.
  const std::vector<int> belowCaptain = {E_GUILD_POST_VICECHAIRMAN, E_GUILD_POST_ELITE,
                                         E_GUILD_POST_NONE};
  permissions_ = {
      {Permissions,
       {{E_GUILD_POST_CAPTAIN, belowCaptain},
        {E_GUILD_POST_VICECHAIRMAN, {E_GUILD_POST_NONE}},
        {E_GUILD_POST_ELITE, {}},
        {E_GUILD_POST_NONE, {}}}},
      {Demotion,
       {{E_GUILD_POST_CAPTAIN, belowCaptain},
        {E_GUILD_POST_VICECHAIRMAN, {E_GUILD_POST_ELITE, E_GUILD_POST_NONE}},
        {E_GUILD_POST_ELITE, {E_GUILD_POST_NONE}},
        {E_GUILD_POST_NONE, {}}}},
  };
}

void GuildManager::initGuildBaseInfo(const MSG_RESP_PLAYER_DATA_BASE& playerRecord) {
  // The order follows the fields of GuildBaseInfo: id, name, icon, post.
  guildBaseInfo = {playerRecord.GuildID, playerRecord.GuildName, playerRecord.GuildIcon,
                   NativePlayer::instance().getGuildPost()};
}

// An unknown change kind or actor post gives no right. For example, a vice chairman acting on an
// elite member gets false for Permissions, whose list holds only E_GUILD_POST_NONE, but true for
// Demotion, whose list holds both lower posts.
bool GuildManager::judgePostPermissions(int changeKind, int actorPost, int targetPost) const {
  auto kind = permissions_.find(changeKind);
  if (kind == permissions_.end()) return false;
  auto actor = kind->second.find(actorPost);
  if (actor == kind->second.end()) return false;
  const std::vector<int>& targets = actor->second;
  return std::find(targets.begin(), targets.end(), targetPost) != targets.end();
}

// Requests.

void GuildManager::wantToCreateGuild(const GuildCreateValues& values) {
  if (values.name.empty()) {
    toast(kEmptyNameText);
    return;
  }
  // The values travel through the dialog and come back in its callback, so nothing has to be kept
  // here while the player decides. The request is written only from that callback.
  PopupWindowPanel_getModule().showByCostType(
      UpgradeType::createGuild, values,
      ResourceCost{ItemType::gold, 0, GameXML::instance().getGuildNeedGoldNum()},
      [](const DialogParam& chosen) {
        // The pointer form of any_cast gives null instead of throwing when the dialog hands back
        // something else; then no request is sent.
        if (const auto* confirmed = std::any_cast<GuildCreateValues>(&chosen)) {
          GuildManager_getModule().requestGuildCreate(*confirmed);
        }
      },
      kCreateTitleText, kCreateCostText, kCreateShortfallText);
}

void GuildManager::requestGuildCreate(const GuildCreateValues& values) {
  // The level limit and the join type are sent as single bytes, so callers must keep both within 0
  // to 255; 300 would go out as 44.
  msg::write_buffer(Msg_Request_GuildCreate{.Name = values.name,
                                            .GuildIcon = values.icon,
                                            .Limit_Lvl = static_cast<uint8_t>(values.levelLimit),
                                            .Limit_Medal = values.medalLimit,
                                            .JoinType = static_cast<uint8_t>(values.joinType),
                                            .Announce = values.announcement});
  // Requests are counted under the id of their answer, since that is what isOwnRequest looks up
  // when the answer comes.
  sent(_MSG_RESP_GUILD_CREATE);
}

bool GuildManager::requestGuildJoinLimit(int levelLimit, int medalLimit, int joinType) {
  const auto own = ownGuildRecord();
  if (!own) return false;
  // All three rules must match to count as unchanged; a change in one of them sends all three.
  if (own->Limit_Lvl == levelLimit && own->Limit_Medal == medalLimit && own->JoinType == joinType) {
    return false;
  }
  msg::write_buffer(Msg_Request_GuildJoinLimit{.Limit_Lvl = static_cast<uint8_t>(levelLimit),
                                               .Limit_Medal = medalLimit,
                                               .JoinType = static_cast<uint8_t>(joinType)});
  // True means only that the request was written. The cached record keeps the old rules until the
  // answer reaches setGuildJoinLimit.
  return true;
}

bool GuildManager::requestAnnounce(const std::string& text) {
  const auto own = ownGuildRecord();
  if (!own) return false;
  if (text == own->Announce) return false;
  // An empty announcement is displayed as the placeholder text, so an edit box left untouched
  // returns that text. Without this check the placeholder would be sent as a real announcement.
  if (own->Announce.empty() &&
      text == MapResumeManager::instance().getContent(kEmptyAnnouncementText)) {
    return false;
  }
  msg::write_buffer(Msg_Request_GuildAnnounce{.Announce = text});
  return true;
}

void GuildManager::requestSearchGuild(const std::string& name) {
  if (name.empty()) {
    toast(kEmptySearchText);
    return;
  }
  msg::write_buffer(Msg_Request_GuildSearch{.Name = name});
}

void GuildManager::requestJoinGuild(int64_t guildId) {
  msg::write_buffer(Msg_Request_GuildJoin{.GuildID = guildId});
  sent(_MSG_RESP_GUILD_JOIN);
}

void GuildManager::requestQuitGuild() {
  msg::write_buffer(Msg_Request_GuildQuit{});
  sent(_MSG_RESP_GUILD_QUIT);
}

void GuildManager::requestDissolveGuild() {
  msg::write_buffer(Msg_Request_GuildDissolve{});
  sent(_MSG_RESP_GUILD_DISSOLVE);
}

void GuildManager::requestGuildPost(int64_t userId, int post) {
  msg::write_buffer(Msg_Request_GuildPost{.DestUserID = userId, .Post = static_cast<uint8_t>(post)});
}

void GuildManager::requestGuildKick(int64_t userId) {
  msg::write_buffer(Msg_Request_GuildKick{.DestUserID = userId});
}

void GuildManager::requestGuildSelfData() { GuildDBs_getModule().requestGuildInfo(getGuideSelfID()); }

// Answer operations.

void GuildManager::setGuildJoinLimit(int levelLimit, int medalLimit, int joinType) {
  // Saving comes before opening the main screen, so that the cache already holds the new rules
  // when the screen opens. Without a cached record there is nothing to edit and the screen stays
  // as it is.
  auto own = ownGuildRecord();
  if (!own) return;
  own->Limit_Lvl = static_cast<uint8_t>(levelLimit);
  own->Limit_Medal = medalLimit;
  own->JoinType = static_cast<uint8_t>(joinType);
  GuildDBs_getModule().saveGuildDB(*own);
  openMainScreen();
}

void GuildManager::setGuildAnnounce(const std::string& text) {
  auto own = ownGuildRecord();
  if (!own) return;
  own->Announce = text;
  GuildDBs_getModule().saveGuildDB(*own);
  openMainScreen();
}

void GuildManager::setGuildPost(int64_t userId, int post) {
  // The player's own post is kept apart from the cached records, so it is updated here first. When
  // a captain makes another member captain, the answer names only that member, and the player's
  // own step down to vice chairman has to be derived.
  if (userId == NativePlayer::instance().getUserId()) {
    setGuildSelfPost(post);
  } else if (post == E_GUILD_POST_CAPTAIN && getGuildSelfPost() == E_GUILD_POST_CAPTAIN) {
    setGuildSelfPost(E_GUILD_POST_VICECHAIRMAN);  // the old captain steps down
  }
  // The post is held in two caches, the base record and the full player record. Either may lack
  // this user, so each is updated only where an entry exists.
  PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
  if (const Msg_Player_Base_DB* cached = summaries.getPlayerBaseDB(userId)) {
    Msg_Player_Base_DB record = *cached;
    record.GuildPost = static_cast<uint8_t>(post);
    summaries.savePlayerBaseDB(record);
  }
  PlayerDBs& players = PlayerDBs_getModule();
  if (const Msg_Player_DB* cached = players.getPlayerDB(userId)) {
    Msg_Player_DB record = *cached;
    record.GuildPost = static_cast<uint8_t>(post);
    players.savePlayerDB(record);
  }
  // The member screen chooses its buttons by both posts, the actor's and the target's, so it is
  // redrawn after both are up to date.
  GuildMenbersInfo_getModule().refreshPlayerInfo();
}

void GuildManager::delGuildPlayer(int64_t userId) {
  auto own = ownGuildRecord();
  if (!own) return;
  auto& members = own->Member_UserID;
  auto found = std::find(members.begin(), members.end(), userId);
  if (found == members.end()) {
    log("kicked user " + std::to_string(userId) + " is not a listed member");
    return;
  }
  members.erase(found);
  // Member_Len repeats the size of the member list and must follow each change to it.
  own->Member_Len = static_cast<uint8_t>(members.size());
  GuildDBs_getModule().saveGuildDB(*own);
  GuildBGPanel_getModule().refreshCurChildPanel();
}

// Entering and leaving.

void GuildManager::setOwnGuild(int64_t id, const std::string& name, uint32_t icon, int post) {
  guildBaseInfo = {id, name, icon, post};
}

void GuildManager::announceEntry() const {
  ChatPanel_getModule().joinGuild();
  redrawGuildBuildingMenu();
  GuildAidManager_getModule().requestGuildAidInfo();
}

void GuildManager::leaveGuild(std::optional<int64_t> givingCoolTime) {
  // This must come before setOwnGuild: afterwards getGuideSelfID returns 0 and the old guild's
  // record would stay in the cache.
  GuildDBs_getModule().delGuildDB(getGuideSelfID());
  setOwnGuild(0, "", 0, E_GUILD_POST_NONE);
  ChatPanel_getModule().exitGuild();
  redrawGuildBuildingMenu();
  // Quitting and dissolving bring a cool time. Removal by another member passes nullopt, which
  // leaves the stored one untouched.
  if (givingCoolTime) GuildAidManager_getModule().setGuildGivingCoolTime(*givingCoolTime);
}

void GuildManager::redrawGuildBuildingMenu() const {
  MainPanel& city = MainPanel_getModule();
  // The buttons are redrawn only while the guild building is the selected one; with another
  // building selected, this would replace nothing that depends on the membership.
  if (city.currentBuildingId == BuildingType::guild) city.showButtons(city.currentBuildingId);
}

// Answers.

void GuildManager::passOnAnswers(int msgId, const std::string& handler) {
  // Only the four owned answers can be asked for. Other ids are logged and refused, so a mistaken
  // registration shows up in the log.
  if (std::find(kPassedOnAnswers.begin(), kPassedOnAnswers.end(), msgId) == kPassedOnAnswers.end()) {
    GameHost::instance().cclog("GuildManager: answer " + std::to_string(msgId) +
                               " is not one it passes on");
    return;
  }
  forwards_.add(msgId, handler);
}

void GuildManager::sent(int answerId) {
  // The first request of a kind creates its entry. The time-out callback below keeps a reference
  // to it, which holds because std::map does not move entries when others are added.
  OwnRequests& requests = waiting_[answerId];
  ++requests.count;
  // Given up together: an answer after the time-out is another's.
  requests.wait.start([&requests] { requests.count = 0; });
}

// M::kId must be the answer's message id, the key used by sent. The check passed on here is not a
// plain question: each call that returns true uses up one waiting request.
template <class M>
std::optional<Answer<M>> GuildManager::takeOwnAnswer(const Message& message) {
  return takeAnswer<M>(message, kNetCallback, [this](const M&) { return isOwnRequest(M::kId); });
}

// Takes one request off the count. After two join requests the first answer lowers it from 2 to 1
// and the wait goes on; the second brings it to 0 and stops the wait; a third finds 0 and counts
// as not awaited.
bool GuildManager::isOwnRequest(int answerId) {
  auto found = waiting_.find(answerId);
  if (found == waiting_.end() || found->second.count == 0) return false;
  if (--found->second.count == 0) found->second.wait.stop();
  return true;
}

void GuildManager::onMessage(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_GUILD_CREATE: onCreate(message); break;
    case _MSG_RESP_GUILD_JOIN_LIMIT: onJoinLimit(message); break;
    case _MSG_RESP_GUILD_ANNOUNCE: onAnnounce(message); break;
    case _MSG_RESP_GUILD_SEARCH: onSearch(message); break;
    case _MSG_RESP_GUILD_JOIN: onJoin(message); break;
    case _MSG_RESP_GUILD_QUIT: onQuit(message); break;
    case _MSG_RESP_GUILD_DISSOLVE: onDissolve(message); break;
    case _MSG_RESP_GUILD_POST: onPost(message); break;
    case _MSG_RESP_GUILD_KICK: onKick(message); break;
    case _MSG_RESP_GUILD_MEMBER_UPDATE: onMemberUpdate(message); break;
    case _MSG_RESP_GUILD_MEMBER_NOTICE: break;  // nothing to show
    default: return;
  }
  // The receivers run after the model, so they already see the new membership. The handlers return
  // here whatever they found, so refused answers are passed on too and a receiver has to check the
  // result itself.
  forwards_.pass(msgId, message);
}

void GuildManager::onCreate(const Message& message) {
  const auto taken = takeOwnAnswer<Msg_Resp_GuildCreate>(message);
  if (!taken) return;
  const bool own = taken->awaited;
  const Msg_Resp_GuildCreate& answer = taken->reply;
  // Id 0 stands for being in no guild, so a success without an id cannot be stored as a
  // membership. The waiting request has already been used up by then.
  if (answer.Ret == 0 && answer.GuildID == 0) {
    log("guild created without an id; ignored");
    return;
  }
  if (answer.Ret != 0) {
    // 1, 2 and 3 are three refusals, any other value a general failure.
    static constexpr std::array<int, 4> kRefusals = {55007, 55008, 55009, 55010};
    // Ret is not 0 here, which keeps the index from going below zero. Ret 2 gives index 1, text
    // 55008; Ret 9 is cut to 4 and gives index 3, the general text 55010.
    if (own) toast(kRefusals[std::min<size_t>(answer.Ret, kRefusals.size()) - 1]);
    return;
  }
  // The membership is taken over even when the answer was not awaited; only the screen change and
  // the toast depend on that.
  setOwnGuild(answer.GuildID, answer.Name, answer.GuildIcon, E_GUILD_POST_CAPTAIN);
  if (own) {
    // The guild is set before the screen opens, since GuildMainPanel refuses to show without one.
    GuildMainPanel_getModule().setCurGuildId(answer.GuildID);
    openMainScreen();
  }
  announceEntry();
  if (own) toast(kCreatedText, kGreen);
}

void GuildManager::onJoinLimit(const Message& message) {
  // These answers are not counted as own requests: each readable one is applied to the cached
  // record.
  if (const auto answer = msg::read_answer<Msg_Resp_GuildJoinLimit>(message, kNetCallback)) {
    setGuildJoinLimit(answer->Limit_Lvl, answer->Limit_Medal, answer->JoinType);
  }
}

void GuildManager::onAnnounce(const Message& message) {
  if (const auto answer = msg::read_answer<Msg_Resp_GuildAnnounce>(message, kNetCallback)) {
    setGuildAnnounce(answer->Announce);
  }
}

void GuildManager::onSearch(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildSearch>(message, kNetCallback);
  if (!answer) return;
  // A search without a match is answered with an empty record, recognised by its id 0.
  if (answer->MsgGuildDB.ID == 0) {
    toast(kNotFoundText);
    return;
  }
  GuildSearch_getModule().respSearchGuildInfo(answer->MsgGuildDB);
}

void GuildManager::onJoin(const Message& message) {
  const auto taken = takeOwnAnswer<Msg_Resp_GuildJoin>(message);
  if (!taken) return;
  const bool own = taken->awaited;
  const Msg_Resp_GuildJoin& answer = taken->reply;
  const Msg_Guild_DB& guild = answer.GuildDB;
  if (answer.Ret == 0 && guild.ID == 0) {
    log("guild joined without an id; ignored");
    return;
  }
  if (answer.Ret != 0) {
    // 1 and 2 are two refusals, any other value a general failure.
    static constexpr std::array<int, 3> kRefusals = {55019, 55020, 55021};
    // Ret 2 gives index 1, text 55020; Ret 7 is cut to 3 and gives index 2, the general text
    // 55021.
    if (own) toast(kRefusals[std::min<size_t>(answer.Ret, kRefusals.size()) - 1]);
    return;
  }
  setOwnGuild(guild.ID, guild.Name, guild.GuildIcon, E_GUILD_POST_NONE);
  GuildDBs_getModule().delGuildDB(guild.ID);  // loads afresh, with the player among its members
  if (own) GuildBGPanel_getModule().setSelBtnTag(GuildMainBtnTag::MyGuild);
  announceEntry();
  if (own) toast(kJoinedText, kGreen);
}

void GuildManager::onQuit(const Message& message) {
  const auto taken = takeOwnAnswer<Msg_Resp_GuildQuit>(message);
  if (!taken) return;
  const bool own = taken->awaited;
  const Msg_Resp_GuildQuit& answer = taken->reply;
  if (answer.Ret != 0) {
    if (own) toast(kQuitRefusedText);
    return;
  }
  leaveGuild(answer.GuildGivingCoolTime);
  if (!own) return;
  GuildBGPanel& frame = GuildBGPanel_getModule();
  // The frame is shown again only if it is still open, so a late answer does not bring it up after
  // the player has closed it.
  if (frame.isShow()) frame.show(true);
  toast(kQuitText, kGreen);
}

void GuildManager::onDissolve(const Message& message) {
  const auto taken = takeOwnAnswer<Msg_Resp_GuildDissolve>(message);
  if (!taken) return;
  const bool own = taken->awaited;
  const Msg_Resp_GuildDissolve& answer = taken->reply;
  if (answer.Ret != 1) {  // 1 is success here
    if (own) toast(kDissolveRefusedText);
    return;
  }
  leaveGuild(answer.GuildGivingCoolTime);
  if (!own) return;
  GuildBGPanel_getModule().show(true);
  toast(kDissolvedText, kGreen);
}

void GuildManager::onPost(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildPost>(message, kNetCallback);
  if (!answer) return;
  if (answer->Ret == 1) {  // the only refusal
    toast(kPostRefusedText);
    return;
  }
  setGuildPost(answer->DestUserID, answer->Post);
  toast(kPostDoneText, kGreen);
}

void GuildManager::onKick(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildKick>(message, kNetCallback);
  if (!answer) return;
  if (answer->Ret != 0) {
    toast(kPostRefusedText);
    return;
  }
  // The member leaves the cached list before the main screen opens on it.
  delGuildPlayer(answer->DestUserID);
  openMainScreen();
  toast(kPostDoneText, kGreen);
}

void GuildManager::onMemberUpdate(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildMemberUpdate>(message, kNetCallback);
  if (!answer) return;
  switch (answer->Flag) {
    case 0: {  // the player was removed from the guild
      leaveGuild(std::nullopt);
      GuildBGPanel& frame = GuildBGPanel_getModule();
      if (frame.isShow()) frame.refreshCurChildPanel();
      toast(kRemovedText);
      break;
    }
    case 1:
      // With the player's own id, setGuildPost takes its first branch and changes the own post as
      // well as the cached records.
      setGuildPost(NativePlayer::instance().getUserId(), answer->Post);
      break;
    default:
      break;  // no other change is reported
  }
}

void GuildManager::resetData() {
  guildBaseInfo = {};
  // With the counts gone, an answer still on its way from before the reset is treated as not
  // awaited. The permission table stays, as it is built only in initialise.
  waiting_.clear();
  forwards_.clear();
}
