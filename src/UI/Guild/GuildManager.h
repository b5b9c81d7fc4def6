#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/Message.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The player's own guild membership, and the one place where guild requests are written and
// guild answers handled. Whole guild records live in the guild record cache (GuildDBs); this
// model edits the own guild's record there after announcement, join-rule and kick answers.
//
// The model owns the create, join, quit and dissolve answers. A screen that needs them too asks
// for them with passOnAnswers (while it is open or waits for an answer) and receives each one,
// whole, after the model's own handling. The model keeps the own guild true for every answer;
// its toasts and screen changes come only with answers to requests it sent itself.
class GuildManager final : public Module {
 public:
  // The own guild. Each field is unset until the login gives it (the getters then answer 0 or
  // nothing); leaving a guild sets them to 0, "", 0 and E_GUILD_POST_NONE.
  struct GuildBaseInfo {
    std::optional<int64_t> ID;  // 0: in no guild
    std::optional<std::string> Name;
    std::optional<uint32_t> GuildIcon;  // top * 10000 + centre * 100 + bottom
    std::optional<int> GuildPost;       // E_GUILD_POST_*
  };

  // The six values of a guild to found, in the order of the create request.
  struct GuildCreateValues {
    std::string name;
    uint32_t icon{};
    int levelLimit{};
    int medalLimit{};
    int joinType{};  // GuildJoinType
    std::string announcement;
  };

  // The answers the model owns and passes on to the screens that ask for them.
  static constexpr std::array<int, 4> kPassedOnAnswers = {
      _MSG_RESP_GUILD_CREATE, _MSG_RESP_GUILD_JOIN, _MSG_RESP_GUILD_QUIT, _MSG_RESP_GUILD_DISSOLVE};

  // Binds the eleven guild answers to GuildManager_NetCallback and builds the permission table.
  bool initialise() override;
  void defineGlobals() override;

  // The own guild from the host's record of the login's player data; the post from the
  // player state.
  void initGuildBaseInfo(const MSG_RESP_PLAYER_DATA_BASE& playerRecord);
  // The own guild's id; 0 in no guild and before the login gave one.
  int64_t getGuideSelfID() const { return guildBaseInfo.ID.value_or(0); }
  // The own guild's name; "" before the login gave one.
  std::string getGuildSelfName() const { return guildBaseInfo.Name.value_or(""); }
  std::optional<uint32_t> getGuildSelfIcon() const { return guildBaseInfo.GuildIcon; }
  std::optional<int> getGuildSelfPost() const { return guildBaseInfo.GuildPost; }
  void setGuildSelfId(int64_t id) { guildBaseInfo.ID = id; }
  void setGuildSelfName(const std::string& name) { guildBaseInfo.Name = name; }
  void setGuildSelfIcon(uint32_t icon) { guildBaseInfo.GuildIcon = icon; }
  void setGuildSelfPost(int post) { guildBaseInfo.GuildPost = post; }

  // Whether a member of post `actorPost` may act on one of post `targetPost`: promote
  // (GuildPostChangeType::Permissions) or demote and kick (GuildPostChangeType::Demotion).
  bool judgePostPermissions(int changeKind, int actorPost, int targetPost) const;

  // Requests, each sent at once and never repeated. The create, join, quit and dissolve answers
  // are awaited until the request time-out, whose toast says that none came.
  // An empty name shows a toast; otherwise the player is asked to pay the founding gold first.
  void wantToCreateGuild(const GuildCreateValues& values);
  void requestGuildCreate(const GuildCreateValues& values);
  // False, and nothing sent, without a cached own guild or when the rules are unchanged.
  bool requestGuildJoinLimit(int levelLimit, int medalLimit, int joinType);
  // False, and nothing sent, without a cached own guild or when the text is unchanged (the
  // placeholder of an empty announcement counts as unchanged).
  bool requestAnnounce(const std::string& text);
  void requestSearchGuild(const std::string& name);  // an empty name shows a toast
  void requestJoinGuild(int64_t guildId);
  void requestQuitGuild();
  void requestDissolveGuild();
  void requestGuildPost(int64_t userId, int post);
  void requestGuildKick(int64_t userId);
  // Loads the own guild's record (and its members) into the cache.
  void requestGuildSelfData();

  // Answer operations, also the handler's.
  void setGuildJoinLimit(int levelLimit, int medalLimit, int joinType);
  void setGuildAnnounce(const std::string& text);
  void setGuildPost(int64_t userId, int post);
  void delGuildPlayer(int64_t userId);

  // GuildManager_NetCallback.
  void onMessage(int msgId, const Message& message);

  // A screen's handler `handler` (void(int, const Message&)) receives the owned answer
  // `msgId` (one of kPassedOnAnswers) after the model has handled it, until it stops.
  void passOnAnswers(int msgId, const std::string& handler);
  void stopPassingOnAnswers(int msgId, const std::string& handler) { forwards_.remove(msgId, handler); }

  // The return to login: no own guild, no requests waiting for an answer, no receivers (the
  // screens are built again and ask again).
  void resetData();

  GuildBaseInfo guildBaseInfo;

 private:
  void initPermissionsInfo();
  bool isOwnRequest(int answerId);
  // The answer `message` holds; it is awaited when it answers a request of this model. A reply
  // too short to read answers none.
  template <class M>
  std::optional<Answer<M>> takeOwnAnswer(const Message& message);
  void sent(int answerId);
  void setOwnGuild(int64_t id, const std::string& name, uint32_t icon, int post);
  // The screens and models that follow the membership hear of the entry.
  void announceEntry() const;
  void leaveGuild(std::optional<int64_t> givingCoolTime);
  void redrawGuildBuildingMenu() const;

  void onCreate(const Message& message);
  void onJoinLimit(const Message& message);
  void onAnnounce(const Message& message);
  void onSearch(const Message& message);
  void onJoin(const Message& message);
  void onQuit(const Message& message);
  void onDissolve(const Message& message);
  void onPost(const Message& message);
  void onKick(const Message& message);
  void onMemberUpdate(const Message& message);

  // [change kind][actor's post] -> the posts the actor may act on.
  std::map<int, std::map<int, std::vector<int>>> permissions_;
  // Requests of this model still waiting for their answer, by answer id, until their time-out.
  struct OwnRequests {
    int count = 0;
    AnswerWait wait;
  };
  std::map<int, OwnRequests> waiting_;
  ReplyForwards forwards_;
};

GuildManager& GuildManager_getModule();
