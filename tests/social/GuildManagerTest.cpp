/*
 * Checks the guild model: which requests it sends, how each server answer changes the own guild,
 * and what the caches, frame, chat, main screen and toasts show afterwards. Most tests start from
 * a fixture whose player is captain of a cached guild, make a request on the model, deliver an
 * encoded answer and compare the outcome. For create, join, quit and dissolve the order matters:
 * an answer without a waiting request of the model still updates the own guild, but gives no toast
 * and opens no screen. Those answers are also handed on to other registered receivers once the
 * model has dealt with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "social/SentRequests.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/Guild/GuildSearch.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/MainPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr int64_t kOwnUserId = 1001;
constexpr int64_t kOwnGuild = 77;
// The colour of success toasts; refusals are expected to carry no colour at all.
constexpr Color kGreen{0, 255, 0};

// Every toast text is its own id, so that a toast names the text it showed.
constexpr int kTexts[] = {55004, 55006, 55007, 55008, 55009, 55010, 55016, 55018, 55019,
                          55020, 55021, 55022, 55023, 55024, 55025, 55029, 55030, 55031,
                          50359, 50237, 30114};

// Builds a record that agrees with itself, with the count taken from the list. The level limit 0,
// medal limit 400, open join rule and "Welcome" are the values that later tests compare against as
// unchanged.
Msg_Guild_DB guildRecord(int64_t id, std::vector<int64_t> members) {
  // Braced initialisers run in order, so members.size() is read before the list is moved away.
  // With these two swapped the count would come from a moved-from list.
  return {.ID = id,
          .Name = "G" + std::to_string(id),
          .Member_Len = static_cast<uint8_t>(members.size()),
          .Member_UserID = std::move(members),
          .Announce = "Welcome",
          .Limit_Lvl = 0,
          .Limit_Medal = 400,
          .JoinType = GuildJoinType::AllowAnyPerson,
          .GuildIcon = 10203};
}

// The player (user 1001) is the captain of guild 77 ("Lions"), whose record (members 1001, 2002
// and 3003) is cached; the guild frame shows, and nothing is sent yet.
struct Guild {
  // Sets up in the order the model needs: texts first, then the player, the own guild and its
  // cached record, and only then the frame, whose main screen loads that guild as it shows.
  Guild() {
    for (int id : kTexts) h.host().texts().texts[id] = std::to_string(id);
    // This is the placeholder for an empty announcement. It is given real wording, because tests
    // pass it as the announcement text.
    h.host().texts().texts[55015] = "No announcement yet";
    // The price is formatted into this text, so it needs a %d rather than a bare id.
    h.host().texts().texts[55169] = "Found a guild for %d gold";
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = kOwnUserId; });
    // The own guild is written straight into the model, so no login or join answer has to be
    // played first and no toast is left behind.
    model().guildBaseInfo = {kOwnGuild, std::string("Lions"), uint32_t{10101}, E_GUILD_POST_CAPTAIN};
    GuildDBs_getModule().saveGuildDB(guildRecord(kOwnGuild, {kOwnUserId, 2002, 3003}));
    frame().show(true);
    h.net().clearSent();  // the main screen's load of the own guild
    // A guild building whose menu the city can draw.
    setTable(h, "build", "id\tbuildingType\n25\t25\n");
    // The guild menu can be drawn only with such a building in the city; guildMenuShown and
    // reinforceShown rely on it.
    server_sends::sendCity(h, {server_sends::building(BuildingType::guild, 1)});
  }
  // The guild building's menu as drawn: the guild button, and the reinforce button with a guild.
  bool guildMenuShown() { return h.widget("MainPanel", "infoMenuLayout.guildButton")->isVisible(); }
  bool reinforceShown() { return h.widget("MainPanel", "infoMenuLayout.reinforceButton")->isVisible(); }

  GuildManager& model() { return GuildManager_getModule(); }
  GuildBGPanel& frame() { return GuildBGPanel_getModule(); }
  // Null when the own guild's record is not cached; tests use that to see that it was dropped.
  const Msg_Guild_DB* ownRecord() { return GuildDBs_getModule().getGuildDB(kOwnGuild); }
  template <class M>
  void deliver(const M& answer) {
    // The answer travels as encoded bytes, so the decoding and the dispatch by message id are
    // tested along with the handling.
    h.net().deliver(encodedReply(answer).bytes);
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // Needs at least one toast, as back() on an empty list is undefined; callers check for that
  // first.
  std::optional<Color> lastToastColour() { return h.host().toasts().toasts.back().colour; }
  size_t sentCount() { return h.net().sent().size(); }

  // Built before the constructor's body runs, so the body can already use the host, the net and
  // the modules.
  Harness h{server_sends::playerFromServer()};
};

}  // namespace

// Before login the icon and the post have no value at all. That differs from a player without a
// guild, who has icon 0 and post NONE.
TEST(GuildManager, BeforeLoginTheOwnGuildIsEmptyAndTheElevenAnswersAreBound) {
  Harness h;
  const GuildManager& model = GuildManager_getModule();
  EXPECT_EQ(model.getGuideSelfID(), 0);
  EXPECT_EQ(model.getGuildSelfName(), "");
  EXPECT_EQ(model.getGuildSelfIcon(), std::nullopt);
  EXPECT_EQ(model.getGuildSelfPost(), std::nullopt);
  for (int id : {_MSG_RESP_GUILD_CREATE, _MSG_RESP_GUILD_JOIN_LIMIT, _MSG_RESP_GUILD_ANNOUNCE,
                 _MSG_RESP_GUILD_SEARCH, _MSG_RESP_GUILD_JOIN, _MSG_RESP_GUILD_QUIT,
                 _MSG_RESP_GUILD_DISSOLVE, _MSG_RESP_GUILD_POST, _MSG_RESP_GUILD_KICK,
                 _MSG_RESP_GUILD_MEMBER_UPDATE, _MSG_RESP_GUILD_MEMBER_NOTICE}) {
    const auto* binding = h.net().binding(id);
    // Stops the test on a null binding, because the next line reads through it.
    ASSERT_NE(binding, nullptr) << id;
    EXPECT_EQ(binding->name, "GuildManager_NetCallback") << id;
  }
}

// Each row lists what is allowed, and every other target must be refused. A vice chairman may
// raise only a plain member but may demote an elite as well; an elite may only demote a plain
// member; nobody may act on a captain.
TEST(GuildManager, PermissionMatrixByPost) {
  Harness h;
  using namespace GuildPostChangeType;
  constexpr int NONE = E_GUILD_POST_NONE, ELITE = E_GUILD_POST_ELITE,
                VICE = E_GUILD_POST_VICECHAIRMAN, CAPTAIN = E_GUILD_POST_CAPTAIN;
  struct Row {
    int kind, actor;
    std::vector<int> targets;  // the posts the actor may act on; all others refused
  };
  // The last rows use posts outside the known range and a kind of 0, which must allow nothing,
  // even for a captain in the latter case.
  const std::vector<Row> matrix = {
      {Permissions, CAPTAIN, {VICE, ELITE, NONE}}, {Demotion, CAPTAIN, {VICE, ELITE, NONE}},
      {Permissions, VICE, {NONE}},                 {Demotion, VICE, {ELITE, NONE}},
      {Permissions, ELITE, {}},                    {Demotion, ELITE, {NONE}},
      {Permissions, NONE, {}},                     {Demotion, NONE, {}},
      {Permissions, CAPTAIN + 1, {}},              {Demotion, NONE - 1, {}},
      {0, CAPTAIN, {}},
  };
  const GuildManager& model = GuildManager_getModule();
  for (const Row& row : matrix) {
    // Targets run from one below the lowest post to one above the highest, so values that are no
    // post are tried against each row too.
    for (int target = NONE - 1; target <= CAPTAIN + 1; ++target) {
      const bool allowed = std::find(row.targets.begin(), row.targets.end(), target) != row.targets.end();
      EXPECT_EQ(model.judgePostPermissions(row.kind, row.actor, target), allowed)
          << "kind " << row.kind << " actor " << row.actor << " target " << target;
    }
  }
}

// Id, name and icon come from the login record, while the post comes from the player data
// delivered before it. The record sets no post, so ELITE can only have come from there.
TEST(GuildManager, LoginGivesTheOwnGuildAndThePostFromThePlayerState) {
  Harness h{server_sends::playerFromServer()};
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.GuildPost = E_GUILD_POST_ELITE; });
  MSG_RESP_PLAYER_DATA_BASE record;
  record.GuildID = 42;
  record.GuildName = "<b>Wolves</b>";
  record.GuildIcon = 30201;
  GuildManager& model = GuildManager_getModule();
  model.initGuildBaseInfo(record);
  EXPECT_EQ(model.getGuideSelfID(), 42);
  EXPECT_EQ(model.getGuildSelfName(), "<b>Wolves</b>");  // kept as the plain text it is
  EXPECT_EQ(model.getGuildSelfIcon(), 30201u);
  EXPECT_EQ(model.getGuildSelfPost(), E_GUILD_POST_ELITE);
}

// Creating has two stages: wantToCreateGuild checks the name and asks, and only the confirm button
// sends the request. All six values must survive the wait between the two.
TEST(GuildManager, CreatingAsksToPayTheGoldFirstAndSendsTheSixValuesOnConfirm) {
  Guild t;
  t.h.host().gameXml().guildNeedGoldNum = 1500;
  // The player holds 5000 gold against a price of 1500, so a lack of gold plays no part here.
  server_sends::sendTotals(t.h, {.gold = 5000});
  const GuildManager::GuildCreateValues values{"Foxes", 20302, 0, 600, GuildJoinType::CanNotjoin,
                                               "Hello"};

  // An empty name stops at once with toast 55004, before any question about the price.
  t.model().wantToCreateGuild({.name = "", .icon = 10101});
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55004"});
  // The popup may not have been created yet, so its pointer is tested before its visibility.
  EXPECT_FALSE(t.h.panel("PopupWindowPanel") && t.h.panel("PopupWindowPanel")->isVisible());

  t.model().wantToCreateGuild(values);
  ASSERT_TRUE(t.h.panel("PopupWindowPanel")->isVisible());
  EXPECT_EQ(t.h.panel("PopupWindowPanel")->widget("infoTextBMFont")->getText(),
            "Found a guild for 1500 gold");
  // Showing the question must not send anything; the player can still turn the price down.
  EXPECT_EQ(t.sentCount(), 0u);
  t.h.tap("PopupWindowPanel", "determineButton");
  auto sent = sentRequests<Msg_Request_GuildCreate>(t.h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Name, "Foxes");
  EXPECT_EQ(sent[0].GuildIcon, 20302u);
  EXPECT_EQ(sent[0].Limit_Lvl, 0);
  EXPECT_EQ(sent[0].Limit_Medal, 600);
  EXPECT_EQ(sent[0].JoinType, GuildJoinType::CanNotjoin);
  EXPECT_EQ(sent[0].Announce, "Hello");
}

// Each kind of answer has its own rule for success. Create, join, quit and kick succeed on 0,
// dissolve on 1, and a post change on anything but 1, as the rows for 0 and 2 show. A refusal must
// leave guild 77 and the captain's post untouched.
TEST(GuildManager, EachAnswerByItsResultRule) {
  struct Case {
    const char* name;
    std::function<void(GuildManager&)> request;
    // Held as an encoded message, so that answers of different types fit in one table.
    Message answer;
    std::string toast;
    bool green;
    int64_t guildAfter;
    int postAfter;
  };
  const auto created = [](uint8_t ret) {
    return encodedReply(Msg_Resp_GuildCreate{.Ret = ret, .GuildID = 500, .GuildIcon = 30303, .Name = "New"});
  };
  const auto joined = [](uint8_t ret) {
    return encodedReply(Msg_Resp_GuildJoin{.Ret = ret, .GuildDB = guildRecord(600, {9, kOwnUserId})});
  };
  const auto quit = [](uint8_t ret) { return encodedReply(Msg_Resp_GuildQuit{.Ret = ret, .GuildGivingCoolTime = 9000}); };
  const auto dissolved = [](uint8_t ret) {
    return encodedReply(Msg_Resp_GuildDissolve{.Ret = ret, .GuildGivingCoolTime = 9000});
  };
  const auto post = [](uint8_t ret) {
    // The changed member is the player himself, so success shows in his own post: ELITE instead of
    // CAPTAIN.
    return encodedReply(Msg_Resp_GuildPost{.Ret = ret, .DestUserID = kOwnUserId, .Post = E_GUILD_POST_ELITE});
  };
  // The removed member is someone else, so the player's own guild and post stay as they are even
  // on success.
  const auto kicked = [](uint8_t ret) { return encodedReply(Msg_Resp_GuildKick{.Ret = ret, .DestUserID = 2002}); };
  const auto create = [](GuildManager& m) { m.requestGuildCreate({.name = "New"}); };
  const auto join = [](GuildManager& m) { m.requestJoinGuild(600); };
  const auto leave = [](GuildManager& m) { m.requestQuitGuild(); };
  const auto dissolve = [](GuildManager& m) { m.requestDissolveGuild(); };
  const auto promote = [](GuildManager& m) { m.requestGuildPost(kOwnUserId, E_GUILD_POST_ELITE); };
  const auto kick = [](GuildManager& m) { m.requestGuildKick(2002); };
  constexpr int CAPTAIN = E_GUILD_POST_CAPTAIN, NONE = E_GUILD_POST_NONE, ELITE = E_GUILD_POST_ELITE;
  // Create 200 stands for a code without a text of its own and falls to the general refusal 55010.
  // A founder becomes captain, whereas a player who joins starts with post NONE.
  const std::vector<Case> cases = {
      {"create 0", create, created(0), "55006", true, 500, CAPTAIN},
      {"create 1", create, created(1), "55007", false, kOwnGuild, CAPTAIN},
      {"create 2", create, created(2), "55008", false, kOwnGuild, CAPTAIN},
      {"create 3", create, created(3), "55009", false, kOwnGuild, CAPTAIN},
      {"create 200", create, created(200), "55010", false, kOwnGuild, CAPTAIN},
      {"join 0", join, joined(0), "55018", true, 600, NONE},
      {"join 1", join, joined(1), "55019", false, kOwnGuild, CAPTAIN},
      {"join 2", join, joined(2), "55020", false, kOwnGuild, CAPTAIN},
      {"join 3", join, joined(3), "55021", false, kOwnGuild, CAPTAIN},
      {"quit 0", leave, quit(0), "55023", true, 0, NONE},
      {"quit 1", leave, quit(1), "55024", false, kOwnGuild, CAPTAIN},
      {"dissolve 1", dissolve, dissolved(1), "55022", true, 0, NONE},
      {"dissolve 0", dissolve, dissolved(0), "55025", false, kOwnGuild, CAPTAIN},
      {"dissolve 2", dissolve, dissolved(2), "55025", false, kOwnGuild, CAPTAIN},
      {"post 1", promote, post(1), "55029", false, kOwnGuild, CAPTAIN},
      {"post 0", promote, post(0), "55030", true, kOwnGuild, ELITE},
      {"post 2", promote, post(2), "55030", true, kOwnGuild, ELITE},
      {"kick 0", kick, kicked(0), "55030", true, kOwnGuild, CAPTAIN},
      {"kick 1", kick, kicked(1), "55029", false, kOwnGuild, CAPTAIN},
  };
  for (const Case& c : cases) {
    Guild t;
    // The request goes out first, because the toasts for create, join, quit and dissolve belong
    // only to answers the model itself waits for.
    c.request(t.model());
    t.h.net().deliver(c.answer.bytes);
    EXPECT_EQ(t.toasts(), std::vector<std::string>{c.toast}) << c.name;
    // Keeps the colour check from reading the last toast of an empty list; the line above has
    // already reported that failure.
    if (!t.toasts().empty()) {
      EXPECT_EQ(t.lastToastColour(), c.green ? std::optional(kGreen) : std::nullopt) << c.name;
    }
    EXPECT_EQ(t.model().getGuideSelfID(), c.guildAfter) << c.name;
    EXPECT_EQ(t.model().getGuildSelfPost(), c.postAfter) << c.name;
  }
}

// Two ways in, founding and joining, must reach the same places: the model, the main screen, the
// chat tab and a single request for the aid information. The guild menu is redrawn only if it is
// the one open.
TEST(GuildManager, EnteringAGuildSetsItUpEverywhere) {
  {
    Guild t;
    // The fixture's guild is emptied first, so that what is checked below comes from the create
    // answer alone.
    t.model().guildBaseInfo = {int64_t{0}, std::string(), uint32_t{0}, E_GUILD_POST_NONE};
    // Marks the guild building's menu as the open one, which makes the entry redraw it with the
    // reinforce button.
    MainPanel_getModule().currentBuildingId = BuildingType::guild;
    t.model().requestGuildCreate({.name = "New"});
    t.deliver(Msg_Resp_GuildCreate{.Ret = 0, .GuildID = 500, .GuildIcon = 30303, .Name = "New"});
    EXPECT_EQ(t.model().getGuildSelfName(), "New");
    EXPECT_EQ(t.model().getGuildSelfIcon(), 30303u);
    EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), 500);
    // A back target of 0 means the screen was not reached from another list, as fits the own
    // guild.
    EXPECT_EQ(GuildMainPanel_getModule().backTarget(), 0);
    EXPECT_EQ(t.frame().curChildPanel(), GuildMainPanel::kPath);
    EXPECT_TRUE(ChatPanel_getModule().hasGuildTab());
    EXPECT_TRUE(t.guildMenuShown());
    EXPECT_TRUE(t.reinforceShown());
    EXPECT_EQ(sentRequests<Msg_Request_GuildAidInfo>(t.h).size(), 1u);
  }
  {
    Guild t;
    MainPanel_getModule();
    // This cached record lists only member 9. Kept after the join, it would show the guild without
    // the player.
    GuildDBs_getModule().saveGuildDB(guildRecord(600, {9}));  // from before the player joined
    t.model().requestJoinGuild(600);
    t.deliver(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = guildRecord(600, {9, kOwnUserId})});
    // Name and icon are taken from the guild record inside the join answer: "G" plus 600, and
    // 10203.
    EXPECT_EQ(t.model().getGuildSelfName(), "G600");
    EXPECT_EQ(t.model().getGuildSelfIcon(), 10203u);
    // The old record is dropped, so the next use has to ask the server for the guild again.
    EXPECT_EQ(GuildDBs_getModule().getGuildDB(600), nullptr);
    EXPECT_EQ(t.frame().getSelBtnTag(), GuildMainBtnTag::MyGuild);
    EXPECT_TRUE(ChatPanel_getModule().hasGuildTab());
    EXPECT_FALSE(t.guildMenuShown());  // the guild menu was not open
    EXPECT_EQ(sentRequests<Msg_Request_GuildAidInfo>(t.h).size(), 1u);
  }
}

// Whichever way the player leaves, the model, the cached record, the chat tab and the menu end up
// the same. The differences are the cool-down, the toast and the frame: dissolving opens a hidden
// frame, while quitting or being removed leaves it hidden.
TEST(GuildManager, LeavingEmptiesTheOwnGuildAndOnlyQuitAndDissolveStartTheGivingCoolDown) {
  struct Case {
    const char* name;
    std::function<void(Guild&)> leave;
    int64_t coolDown;
    bool frameShown;
    size_t childReloads;  // the guild main screen shown in the frame loads its guild again
    std::string toast;
  };
  // In the removal rows the cool-down stays at 123, the value put in beforehand, because that
  // answer carries none. Quit and dissolve replace it with their own 9000 and 8000.
  const std::vector<Case> cases = {
      {"quit, frame hidden",
       [](Guild& t) {
         t.frame().show(false);
         t.model().requestQuitGuild();
         t.deliver(Msg_Resp_GuildQuit{.Ret = 0, .GuildGivingCoolTime = 9000});
       },
       9000, false, 0, "55023"},
      {"dissolve, frame hidden",
       [](Guild& t) {
         t.frame().show(false);
         t.model().requestDissolveGuild();
         t.deliver(Msg_Resp_GuildDissolve{.Ret = 1, .GuildGivingCoolTime = 8000});
       },
       8000, true, 0, "55022"},
      {"removed, frame shown",
       [](Guild& t) { t.deliver(Msg_Resp_GuildMemberUpdate{.Flag = 0, .GuildID = kOwnGuild}); },
       123, true, 1, "55031"},
      {"removed, frame hidden",
       [](Guild& t) {
         t.frame().show(false);
         t.deliver(Msg_Resp_GuildMemberUpdate{.Flag = 0, .GuildID = kOwnGuild});
       },
       123, false, 0, "55031"},
  };
  for (const Case& c : cases) {
    Guild t;
    // A value that no answer here contains, so an untouched cool-down can be told from one that
    // was set.
    GuildAidManager_getModule().setGuildGivingCoolTime(123);
    // The tab is added by hand, since the fixture fills in the own guild without going through a
    // join; otherwise its removal could not be seen.
    ChatPanel_getModule().joinGuild();
    MainPanel_getModule().currentBuildingId = BuildingType::guild;
    // Cleared after the set-up and before leaving, so the count of guild loads below covers only
    // what leaving caused.
    t.h.net().clearSent();
    c.leave(t);
    EXPECT_EQ(t.model().getGuideSelfID(), 0) << c.name;
    EXPECT_EQ(t.model().getGuildSelfName(), "") << c.name;
    // After leaving, the icon is 0 and the post NONE, not without a value as before login.
    EXPECT_EQ(t.model().getGuildSelfIcon(), 0u) << c.name;
    EXPECT_EQ(t.model().getGuildSelfPost(), E_GUILD_POST_NONE) << c.name;
    EXPECT_EQ(t.ownRecord(), nullptr) << c.name;
    EXPECT_FALSE(ChatPanel_getModule().hasGuildTab()) << c.name;
    EXPECT_TRUE(t.guildMenuShown()) << c.name;  // drawn again, without the reinforce button
    EXPECT_FALSE(t.reinforceShown()) << c.name;
    EXPECT_EQ(GuildAidManager_getModule().givingCoolDown, c.coolDown) << c.name;
    EXPECT_EQ(t.frame().isShow(), c.frameShown) << c.name;
    EXPECT_EQ(sentRequests<Msg_Request_GuildInfo>(t.h).size(), c.childReloads) << c.name;
    EXPECT_EQ(t.toasts(), std::vector<std::string>{c.toast}) << c.name;
  }
}

// A guild has one captain, so making another member captain turns the player into vice chairman.
// Other changes to another member leave his own post alone, and a change to himself sets it
// directly.
TEST(GuildManager, PostChangesMoveTheCaptaincyAndTheCachedRecords) {
  struct Case {
    const char* name;
    int64_t member;
    int post;
    int ownPostAfter;
  };
  const std::vector<Case> cases = {
      {"another member made captain", 2002, E_GUILD_POST_CAPTAIN, E_GUILD_POST_VICECHAIRMAN},
      {"another member made elite", 2002, E_GUILD_POST_ELITE, E_GUILD_POST_CAPTAIN},
      {"the player himself", kOwnUserId, E_GUILD_POST_ELITE, E_GUILD_POST_ELITE},
  };
  for (const Case& c : cases) {
    Guild t;
    // Both caches start with post 0, so the new post seen in them must have been written by the
    // answer.
    PlayerBaseDBs_getModule().savePlayerBaseDB({.UserID = c.member, .Name = "M", .GuildPost = 0});
    PlayerDBs_getModule().savePlayerDB(
        {.UserID = c.member, .Name = "M", .GuildID = kOwnGuild, .GuildIcon = 10101, .GuildPost = 0});
    // The member is chosen before the panel opens, so that the panel shows the one whose post is
    // about to change.
    GuildMenbersInfo_getModule().setPlayerUserId(c.member, GuildInfoBackPost::GuildInfo);
    t.frame().openChildPanel(GuildMenbersInfo::kPath);
    t.model().requestGuildPost(c.member, c.post);
    // The answer's post is a uint8_t; without the cast the int would be a narrowing conversion,
    // which braces do not allow.
    t.deliver(Msg_Resp_GuildPost{.Ret = 0, .DestUserID = c.member, .Post = static_cast<uint8_t>(c.post)});
    EXPECT_EQ(t.model().getGuildSelfPost(), c.ownPostAfter) << c.name;
    EXPECT_EQ(PlayerBaseDBs_getModule().getPlayerBaseDB(c.member)->GuildPost, c.post) << c.name;
    EXPECT_EQ(PlayerDBs_getModule().getPlayerDB(c.member)->GuildPost, c.post) << c.name;
    // The member screen shows the new post at once.
    EXPECT_EQ(t.h.panel("GuildMenbersInfo")->widget("panelPlayerInfo.panelInfo.panelBaseInfo.labelPosition")->getText(),
              CommonUITool_getModule().getGuildPostResume(c.post))
        << c.name;
  }
}

// Flag 1 means the player's own post changed. It must reach the model and both caches of his own
// records, without a toast and without a change of guild.
TEST(GuildManager, MemberUpdateChangesTheOwnPostAndTheOwnCachedRecords) {
  Guild t;
  // Lowers the fixture's captain first, so that the vice chairman's post seen below is a real
  // change.
  t.model().setGuildSelfPost(E_GUILD_POST_NONE);
  PlayerBaseDBs_getModule().savePlayerBaseDB({.UserID = kOwnUserId, .GuildPost = 0});
  PlayerDBs_getModule().savePlayerDB({.UserID = kOwnUserId, .GuildPost = 0});
  t.deliver(Msg_Resp_GuildMemberUpdate{.Flag = 1, .GuildID = kOwnGuild, .Post = E_GUILD_POST_VICECHAIRMAN});
  EXPECT_EQ(t.model().getGuildSelfPost(), E_GUILD_POST_VICECHAIRMAN);
  EXPECT_EQ(PlayerBaseDBs_getModule().getPlayerBaseDB(kOwnUserId)->GuildPost, E_GUILD_POST_VICECHAIRMAN);
  EXPECT_EQ(PlayerDBs_getModule().getPlayerDB(kOwnUserId)->GuildPost, E_GUILD_POST_VICECHAIRMAN);
  EXPECT_EQ(t.model().getGuideSelfID(), kOwnGuild);
  EXPECT_TRUE(t.toasts().empty());

  // A flag other than 0 or 1 changes nothing, although this answer names a valid post; the notice
  // about other members changes nothing either.
  t.deliver(Msg_Resp_GuildMemberUpdate{.Flag = 7, .GuildID = kOwnGuild, .Post = E_GUILD_POST_CAPTAIN});
  t.deliver(Msg_Resp_Guild_Membre_Notice{.Flag = 1, .SrcUserName = "A", .DestUserName = "B"});
  EXPECT_EQ(t.model().getGuildSelfPost(), E_GUILD_POST_VICECHAIRMAN);
  EXPECT_EQ(t.model().getGuideSelfID(), kOwnGuild);
  EXPECT_TRUE(t.toasts().empty());
}

// The requests return whether they sent anything. They compare with the cached record, so a value
// equal to the stored one costs no message, and without a record there is nothing to compare and
// nothing goes out.
TEST(GuildManager, JoinRuleAndAnnouncementAreSentOnlyWhenChanged) {
  struct Case {
    const char* name;
    std::function<bool(GuildManager&)> request;
    bool sent;
  };
  // The unchanged values are those of guildRecord: level 0, 400 medals, open to anyone, "Welcome".
  // One differing value is enough to send. The placeholder text counts as new here, because a real
  // announcement is stored.
  const std::vector<Case> cases = {
      {"same rules", [](GuildManager& m) { return m.requestGuildJoinLimit(0, 400, GuildJoinType::AllowAnyPerson); }, false},
      {"new medal limit", [](GuildManager& m) { return m.requestGuildJoinLimit(0, 600, GuildJoinType::AllowAnyPerson); }, true},
      {"new join rule", [](GuildManager& m) { return m.requestGuildJoinLimit(0, 400, GuildJoinType::CanNotjoin); }, true},
      {"same text", [](GuildManager& m) { return m.requestAnnounce("Welcome"); }, false},
      {"new text", [](GuildManager& m) { return m.requestAnnounce("No announcement yet"); }, true},
  };
  for (const Case& c : cases) {
    Guild t;
    EXPECT_EQ(c.request(t.model()), c.sent) << c.name;
    EXPECT_EQ(t.sentCount(), c.sent ? 1u : 0u) << c.name;
  }
  // Without a stored announcement its placeholder counts as unchanged.
  Guild t;
  // The cache hands out a const record, so a copy is edited and saved back.
  Msg_Guild_DB silent = *t.ownRecord();
  silent.Announce = "";
  GuildDBs_getModule().saveGuildDB(silent);
  // With an empty announcement stored, the player sees the placeholder; sending it back would turn
  // it into a real announcement.
  EXPECT_FALSE(t.model().requestAnnounce("No announcement yet"));
  EXPECT_TRUE(t.model().requestAnnounce("Hi"));
  EXPECT_EQ(sentRequests<Msg_Request_GuildAnnounce>(t.h).at(0).Announce, "Hi");
  // Without the own guild's record nothing is sent.
  GuildDBs_getModule().delGuildDB(kOwnGuild);
  EXPECT_FALSE(t.model().requestAnnounce("Other"));
  EXPECT_FALSE(t.model().requestGuildJoinLimit(0, 1000, GuildJoinType::CanNotjoin));
  // Still the one message, "Hi", from before the record was deleted.
  EXPECT_EQ(t.sentCount(), 1u);
}

// These answers edit the cached record in place, so the new values are there without loading the
// guild again. The kick also makes the main screen reload.
TEST(GuildManager, JoinRuleAnnouncementAndKickAnswersEditTheCachedOwnGuild) {
  Guild t;
  t.deliver(Msg_Resp_GuildJoinLimit{.Limit_Lvl = 0, .Limit_Medal = 1200, .JoinType = GuildJoinType::CanNotjoin});
  EXPECT_EQ(t.ownRecord()->Limit_Medal, 1200);
  EXPECT_EQ(t.ownRecord()->JoinType, GuildJoinType::CanNotjoin);
  // An accepted join rule leads back to the guild's main screen; without a cached record, further
  // down, it does not.
  EXPECT_EQ(t.frame().curChildPanel(), GuildMainPanel::kPath);

  t.deliver(Msg_Resp_GuildAnnounce{.Announce = "Raid at <9>"});
  EXPECT_EQ(t.ownRecord()->Announce, "Raid at <9>");

  t.h.net().clearSent();
  t.deliver(Msg_Resp_GuildKick{.Ret = 0, .DestUserID = 2002});
  EXPECT_EQ(t.ownRecord()->Member_UserID, (std::vector<int64_t>{kOwnUserId, 3003}));
  // The count and the list must shrink together: three members less 2002 leaves 1001 and 3003.
  EXPECT_EQ(t.ownRecord()->Member_Len, 2);
  EXPECT_FALSE(sentRequests<Msg_Request_GuildInfo>(t.h).empty());  // the main screen reloads
  // A member who is not listed leaves the count as it is.
  t.deliver(Msg_Resp_GuildKick{.Ret = 0, .DestUserID = 2002});
  EXPECT_EQ(t.ownRecord()->Member_Len, 2);
  EXPECT_EQ(t.toasts(), (std::vector<std::string>{"55030", "55030"}));

  // Without the cached record the answers change no record; the kick still tells and opens.
  GuildDBs_getModule().delGuildDB(kOwnGuild);
  // Another child panel is opened first, so it can be seen which answers change the panel and
  // which leave it.
  t.frame().openChildPanel("src/UI/Guild/GuildSetting");
  t.deliver(Msg_Resp_GuildJoinLimit{.Limit_Medal = 5});
  t.deliver(Msg_Resp_GuildAnnounce{.Announce = "x"});
  EXPECT_EQ(t.frame().curChildPanel(), "src/UI/Guild/GuildSetting");
  EXPECT_EQ(t.ownRecord(), nullptr);
  t.deliver(Msg_Resp_GuildKick{.Ret = 0, .DestUserID = 3003});
  EXPECT_EQ(t.frame().curChildPanel(), GuildMainPanel::kPath);
  // Two toasts from the kicks above and one from this kick; the join rule and the announcement add
  // none.
  EXPECT_EQ(t.toasts().size(), 3u);
}

// An empty name is refused before anything is sent. An answer whose guild is empty counts as not
// found: it gives toast 55016 and does not overwrite the earlier result.
TEST(GuildManager, SearchNeedsANameAndShowsOnlyAGuildFound) {
  Guild t;
  t.model().requestSearchGuild("");
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"50359"});
  EXPECT_EQ(t.sentCount(), 0u);

  t.model().requestSearchGuild("Foxes");
  EXPECT_EQ(sentRequests<Msg_Request_GuildSearch>(t.h).at(0).Name, "Foxes");
  t.deliver(Msg_Resp_GuildSearch{.MsgGuildDB = guildRecord(31, {5})});
  ASSERT_TRUE(GuildSearch_getModule().foundGuild());
  EXPECT_EQ(GuildSearch_getModule().foundGuild()->ID, 31);

  t.deliver(Msg_Resp_GuildSearch{.MsgGuildDB = {}});
  EXPECT_EQ(t.toasts(), (std::vector<std::string>{"50359", "55016"}));
  EXPECT_EQ(GuildSearch_getModule().foundGuild()->ID, 31);  // left as it was
}

// With an own guild the model asks for its data; with id 0 there is no guild to ask for, so the
// count stays at 1.
TEST(GuildManager, OwnGuildDataComesFromTheRecordCache) {
  Guild t;
  t.model().requestGuildSelfData();
  EXPECT_EQ(sentRequests<Msg_Request_GuildInfo>(t.h).at(0).GuildID, kOwnGuild);
  t.model().setGuildSelfId(0);
  t.model().requestGuildSelfData();
  EXPECT_EQ(t.sentCount(), 1u);
}

// An answer that ends too early must be dropped as a whole. If it were handled half-read, a quit
// could empty the own guild or a kick could shorten the list on the strength of fields that never
// arrived.
TEST(GuildManager, ShortOrInconsistentAnswersChangeNothing) {
  const std::vector<Message> answers = {
      encodedReply(Msg_Resp_GuildCreate{.Ret = 0, .GuildID = 500}),
      encodedReply(Msg_Resp_GuildJoinLimit{.Limit_Medal = 5}),
      encodedReply(Msg_Resp_GuildAnnounce{.Announce = "x"}),
      encodedReply(Msg_Resp_GuildSearch{.MsgGuildDB = guildRecord(31, {5})}),
      encodedReply(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = guildRecord(600, {9})}),
      encodedReply(Msg_Resp_GuildQuit{.Ret = 0}),
      encodedReply(Msg_Resp_GuildDissolve{.Ret = 1}),
      encodedReply(Msg_Resp_GuildPost{.Ret = 0, .DestUserID = kOwnUserId, .Post = 0}),
      encodedReply(Msg_Resp_GuildKick{.Ret = 0, .DestUserID = 2002}),
      encodedReply(Msg_Resp_GuildMemberUpdate{.Flag = 0}),
  };
  for (const Message& answer : answers) {
    Guild t;
    // All four requests wait, so a cut answer would have had a request to match. The silence below
    // is therefore due to the length.
    t.model().requestGuildCreate({.name = "New"});
    t.model().requestJoinGuild(600);
    t.model().requestQuitGuild();
    t.model().requestDissolveGuild();
    t.h.net().deliver(cutShort(answer));
    // The rejection must be logged, which also proves that the answer reached the decoder and was
    // not just ignored.
    EXPECT_TRUE(t.h.logged("short")) << answer.id;
    EXPECT_TRUE(t.toasts().empty()) << answer.id;
    EXPECT_EQ(t.model().getGuideSelfID(), kOwnGuild) << answer.id;
    EXPECT_EQ(t.model().getGuildSelfPost(), E_GUILD_POST_CAPTAIN) << answer.id;
    EXPECT_EQ(t.ownRecord()->Member_Len, 3) << answer.id;
    EXPECT_EQ(t.ownRecord()->Limit_Medal, 400) << answer.id;
    EXPECT_FALSE(GuildSearch_getModule().foundGuild()) << answer.id;
  }
  // A success that names no guild is no entry into one.
  for (const Message& answer : {encodedReply(Msg_Resp_GuildCreate{.Ret = 0, .GuildID = 0}),
                                encodedReply(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = {}})}) {
    Guild t;
    // Both requests wait again, so it is the guild id of 0 that keeps these successful answers
    // from being taken.
    t.model().requestGuildCreate({.name = "New"});
    t.model().requestJoinGuild(0);
    t.h.net().deliver(answer.bytes);
    EXPECT_EQ(t.model().getGuideSelfID(), kOwnGuild) << answer.id;
    EXPECT_TRUE(t.toasts().empty()) << answer.id;
  }
}

// A screen that also needs the owned answers receives them from the model, after its handling.
struct Receiver {
  // Registers a global callback under a name and asks the model to pass its answers there. The
  // callback captures this, so the receiver has to stay in place for as long as answers are
  // delivered.
  explicit Receiver(Guild& t) : t(t) {
    globals().define<void(int, const Message&)>("OldGuildScreen_NetCallback",
                                                [this](int id, const Message& message) {
                                                  received.push_back(id);
                                                  // Reads the model's own guild at the moment of the
                                                  // call; the new id there shows that the model had
                                                  // finished before passing the answer on.
                                                  guildWhenReceived = GuildManager_getModule().getGuideSelfID();
                                                  bytes = message.bytes.size();
                                                });
    for (int id : GuildManager::kPassedOnAnswers) t.model().passOnAnswers(id, "OldGuildScreen_NetCallback");
  }
  Guild& t;
  std::vector<int> received;
  // Starts at -1, since 0 already means a player without a guild.
  int64_t guildWhenReceived = -1;
  size_t bytes = 0;
};

// Only the ids in kPassedOnAnswers can be passed on. The receiver gets the full message, after the
// model, and no longer gets anything once it has been taken off the list.
TEST(GuildManager, OwnedAnswersArePassedOnWholeAfterTheModelsHandling) {
  Guild t;
  Receiver screen(t);
  // A post change is not among those ids, so this is refused with a log entry, and the post answer
  // delivered further down does not reach the receiver.
  t.model().passOnAnswers(_MSG_RESP_GUILD_POST, "OldGuildScreen_NetCallback");  // not passed on
  EXPECT_TRUE(t.h.logged("is not one it passes on"));

  t.model().requestGuildCreate({.name = "New"});
  const Message created = encodedReply(Msg_Resp_GuildCreate{.Ret = 0, .GuildID = 500, .Name = "New"});
  t.h.net().deliver(created.bytes);
  EXPECT_EQ(screen.received, std::vector<int>{_MSG_RESP_GUILD_CREATE});
  EXPECT_EQ(screen.guildWhenReceived, 500);
  // The receiver decodes the message itself, so it needs all the bytes and not what the model left
  // unread.
  EXPECT_EQ(screen.bytes, created.bytes.size());
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55006"});

  t.deliver(Msg_Resp_GuildPost{.Ret = 0, .DestUserID = 5, .Post = 1});
  // The model drops this answer as too short but still hands it over; the receiver decides for
  // itself what to do with it.
  t.h.net().deliver(cutShort(encodedReply(Msg_Resp_GuildQuit{.Ret = 0})));  // short, still passed on
  EXPECT_EQ(screen.received, (std::vector<int>{_MSG_RESP_GUILD_CREATE, _MSG_RESP_GUILD_QUIT}));

  for (int id : GuildManager::kPassedOnAnswers) t.model().stopPassingOnAnswers(id, "OldGuildScreen_NetCallback");
  t.deliver(Msg_Resp_GuildQuit{.Ret = 0});
  // Still two, the create and the short quit: this complete quit came after the receiver was taken
  // off.
  EXPECT_EQ(screen.received.size(), 2u);
}

// The model made no request in these cases. It must still keep the own guild right, since the
// server has changed it, but the toast and the next screen are left to whoever asked.
TEST(GuildManager, AnswersToAnotherScreensRequestsKeepTheGuildTrueWithoutToastsOrScreens) {
  struct Case {
    const char* name;
    Message answer;
    int64_t guildAfter;
  };
  const std::vector<Case> cases = {
      {"create", encodedReply(Msg_Resp_GuildCreate{.Ret = 0, .GuildID = 500, .Name = "New"}), 500},
      {"create refused", encodedReply(Msg_Resp_GuildCreate{.Ret = 1}), kOwnGuild},
      {"join", encodedReply(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = guildRecord(600, {kOwnUserId})}), 600},
      {"join refused", encodedReply(Msg_Resp_GuildJoin{.Ret = 2}), kOwnGuild},
      {"quit", encodedReply(Msg_Resp_GuildQuit{.Ret = 0, .GuildGivingCoolTime = 50}), 0},
      {"quit refused", encodedReply(Msg_Resp_GuildQuit{.Ret = 1}), kOwnGuild},
      {"dissolve", encodedReply(Msg_Resp_GuildDissolve{.Ret = 1, .GuildGivingCoolTime = 50}), 0},
      {"dissolve refused", encodedReply(Msg_Resp_GuildDissolve{.Ret = 0}), kOwnGuild},
  };
  for (const Case& c : cases) {
    Guild t;
    Receiver screen(t);
    // The frame is hidden and its tab noted, so that any screen the model opened would show up as
    // a change.
    t.frame().show(false);
    const int tabBefore = t.frame().getSelBtnTag();
    t.h.net().deliver(c.answer.bytes);
    EXPECT_EQ(t.model().getGuideSelfID(), c.guildAfter) << c.name;
    EXPECT_TRUE(t.toasts().empty()) << c.name;
    EXPECT_FALSE(t.frame().isShow()) << c.name;
    EXPECT_EQ(t.frame().getSelBtnTag(), tabBefore) << c.name;
    // Even after entering guild 500 or 600 the main screen keeps its old guild id, because moving
    // it is part of the model's own handling of a request.
    EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), kOwnGuild) << c.name;
    EXPECT_EQ(screen.received.size(), 1u) << c.name;
  }
  // The model's own request is matched with its own answer only once.
  Guild t;
  // The first refusal uses up the waiting request, so the second one, though identical, is treated
  // as someone else's and gives no second toast.
  t.model().requestQuitGuild();
  t.deliver(Msg_Resp_GuildQuit{.Ret = 1});
  t.deliver(Msg_Resp_GuildQuit{.Ret = 1});
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55024"});
}

// Going back to login must clear three things: the own guild with its cached record, the requests
// still waiting, and the receivers registered for answers.
TEST(GuildManager, ReturnToLoginForgetsTheOwnGuildItsRecordsAndWhatWaited) {
  Guild t;
  Receiver screen(t);
  // This request is left unanswered on purpose, so that something is waiting when the login screen
  // comes back.
  t.model().requestQuitGuild();
  LoginPanel_getModule().reopen();
  EXPECT_EQ(t.model().getGuideSelfID(), 0);
  // The post has no value again, as before a login, rather than NONE as after leaving a guild.
  EXPECT_EQ(t.model().getGuildSelfPost(), std::nullopt);
  EXPECT_EQ(t.ownRecord(), nullptr);
  // An answer to the last connection's request is no answer to this login's.
  t.model().guildBaseInfo = {kOwnGuild, std::string("Lions"), uint32_t{10101}, E_GUILD_POST_CAPTAIN};
  // If the old request were still waiting, this refusal would show toast 55024. The empty receiver
  // list shows that the passing on has ended as well.
  t.deliver(Msg_Resp_GuildQuit{.Ret = 1});
  EXPECT_TRUE(t.toasts().empty());
  EXPECT_TRUE(screen.received.empty());
}
