/*
 * Builds the stops that play the social side of the game: friends, mail, chat, portrait and name,
 * and rankings. Each stop opens its screen from home, takes one action, and proves it with a check
 * that compares the managers' data, the widgets on screen or both. A check gives nullopt until
 * everything it looks for is there, and a line for the tour's table afterwards. Where a change is
 * measured against an earlier value, a `before` step stores that value in a shared number which
 * the check reads. Many stops use what the stop before them left behind, so their order is part of
 * how they work.
 */
#include "apps/headless-client/SocialTourStops.h"

#include <memory>
#include <variant>

#include "apps/headless-client/TourSteps.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/EmailData.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/Rank/RankManager.h"
#include "src/UI/RewardShowPanel.h"

using namespace tour;

namespace {

constexpr const char* kFriends = "FriendPanel";
const Press kOpenFriends = menu("leftLayout.friendButton");
constexpr const char* kCloseFriends = "panelFriend.btnClose";
constexpr const char* kFriendList = "panelFriend.panelMyFreend.myFriendListView";
constexpr const char* kGiftArea = "panelFriend.panelMyFreend.panelReward.";
constexpr const char* kMoreInfo = "panelFriend.panelMyFreend.panelMoreInfo.";
constexpr const char* kSearchArea = "panelFriend.panelOther.panelSearch.";
constexpr const char* kWaitList = "panelFriend.panelOther.panelWait.waitListView";
// Used wherever a reward is handed out, after a friendship reward and after a taken mail, because
// the reward panel lies over the screen the stop has to close.
const Press kCloseReward{"RewardShowPanel", "BGPanel.confimButton"};
// The player the tour finds by his name and asks to be a friend; the friend it deletes.
constexpr const char* kSearchedPlayer = "Smith";
// Counted from 0 like the list's cells, so this is the second friend; FriendManager counts from 1
// and is asked for 2.
constexpr int kDeletedFriendRow = 1;
constexpr const char* kWorldLine = "Hello from the tour.";
constexpr const char* kPrivateLine = "Thanks for the gift.";
constexpr const char* kNewName = "Tour Captain";
constexpr int kPortraitChangedText = 55207;
constexpr int kRewardTakenText = 51164;

std::string text(int id) {
  return MapResumeManager::instance().getContent(id);
}

// The tab's enum value becomes the end of the widget's name, so the FriendTabType values must
// agree with the numbering in the layout.
Press friendsTab(int tab) {
  return {kFriends, "panelFriend.panelTab.btnTabFriend_" + std::to_string(tab)};
}
// Ends in a dot so that a child's name can be appended: friendRow(0) + "btnGift" gives
// "panelFriend.panelMyFreend.myFriendListView.cell[0].btnGift".
std::string friendRow(int row) {
  return std::string(kFriendList) + ".cell[" + std::to_string(row) + "].";
}

// A stop on the friends screen, on its tab `tab`.
Stop onFriends(std::string screen, int tab) {
  // The list of counted rows is left empty, so these stops are judged by their action alone and
  // not by how many rows the tab draws.
  return Stop{
      std::move(screen), {kOpenFriends, friendsTab(tab)}, kFriends, {}, {kFriends, kCloseFriends}};
}

// The gift to the friend of row `row`: its button greys when the gift went.
Stop giftTo(HeadlessHost& host, int row) {
  // The label counts from 1 for the reader, so row 0 is "friend gift 1".
  Stop stop = onFriends("friend gift " + std::to_string(row + 1), FriendTabType_MyFriend);
  stop.action = action<Msg_Request_Friend_Gift, Msg_Resp_Friend_Gift>(
      {{kFriends, friendRow(row) + "btnGift"}}, [&host, row]() -> std::optional<std::string> {
        // The cell's row counts from 0 and the manager's from 1. The id is looked up on each call,
        // so the check relies on the friends keeping their order while it waits.
        const int64_t friendId = FriendManager_getModule().getFriendUserId(row + 1);
        const auto panel = host.panels().find(kFriends);
        // Both sides must agree: the manager has the gift as sent and the button draws its grey
        // texture. exists() goes before widget(), since a list being redrawn may lack the row for
        // a moment.
        if (!FriendManager_getModule().isGift(friendId) ||
            !panel->exists(friendRow(row) + "btnGift") ||
            panel->widget(friendRow(row) + "btnGift")->normalTexture() !=
                "new_ui/button/btn_ZAN_gray.png") {
          return std::nullopt;
        }
        return "friend " + std::to_string(friendId) + " was sent a gift, its button greyed";
      });
  return stop;
}

// The friends screen's gift points, once they read `points` against what the reward needs.
std::optional<std::string> giftPointsShown(HeadlessHost& host) {
  const FriendManager& friends = FriendManager_getModule();
  const std::string points =
      std::to_string(friends.getGiftNum()) + "/" + std::to_string(friends.getGiftMaxNum());
  // Zero points are refused, because a label reading "0/10" would not show that any gift was
  // counted. With 2 of 10 the label must read exactly "2/10"; a label that is not shown gives
  // nullopt, which differs from any text.
  if (friends.getGiftNum() == 0 ||
      shownText(host, kFriends, std::string(kGiftArea) + "frameNeed.labeNeedNum") != points) {
    return std::nullopt;
  }
  return "the gift points read " + points;
}

// Asks for three signs together: the manager's reward state has left 0, the reward panel is up,
// and the button's label has changed to the taken text. The first alone would pass before the
// player sees anything.
std::optional<std::string> friendshipRewardTaken(HeadlessHost& host) {
  if (FriendManager_getModule().getGiftRewardState() == 0 ||
      !RewardShowPanel_getModule().isVisible() ||
      shownText(host, kFriends, std::string(kGiftArea) + "btnGet.labelName") !=
          text(kRewardTakenText)) {
    return std::nullopt;
  }
  return "the reward shows, its button reads \"" + text(kRewardTakenText) + "\"";
}

// Rows 0 and 1 are used by several of these stops, and the search's result by the one after it, so
// a new stop must not reorder friends or clear the search in between.
std::vector<Stop> friendStops(HeadlessHost& host) {
  Stop points = onFriends("gift points", FriendTabType_MyFriend);
  points.action = action<Msg_Request_Friend_Update_Gift_Value, Msg_Resp_Friend_Update_Gift_Value>(
      {{kFriends, std::string(kGiftArea) + "btnRefresh"}},
      [&host] { return giftPointsShown(host); });
  Stop reward = onFriends("friendship reward", FriendTabType_MyFriend);
  reward.action = action<Msg_Request_Friend_Gift_Reward, Msg_Resp_Friend_Gift_Reward>(
      {{kFriends, std::string(kGiftArea) + "btnGet"}},
      [&host] { return friendshipRewardTaken(host); });
  reward.action->afterwards = {kCloseReward};

  Stop searched = onFriends("player searched", FriendTabType_Search);
  // The first press only types: its third member, `building`, stays 0 and the fourth is the text.
  // The second press sends the search, so the text has to be in the field by then.
  searched.action = action<Msg_Request_PlayerBaseInfoSearch, Msg_Resp_PlayerBaseInfoSearch>(
      {{kFriends, std::string(kSearchArea) + "frameTextBG.textField", 0, kSearchedPlayer},
       {kFriends, std::string(kSearchArea) + "btnSearch"}},
      [&host]() -> std::optional<std::string> {
        const std::string name =
            std::string(kSearchArea) + "searchFriendListView.cell[0].labelPlayerName";
        // Exactly one cell is required as well as the name, so a list that still holds other
        // players does not pass.
        if (shownCells(host, kFriends, std::string(kSearchArea) + "searchFriendListView") != 1 ||
            shownText(host, kFriends, name) != kSearchedPlayer) {
          return std::nullopt;
        }
        return "the search lists " + std::string(kSearchedPlayer) + " alone";
      });
  // The found player accepts at once: the friend list's update follows the request's answer.
  Stop added = onFriends("friend added", FriendTabType_Search);
  // Shared because `before` and the check are separate functions, each with its own copy of what
  // it captures; a plain int captured by value would never carry the count from one to the other.
  const auto friendsBefore = std::make_shared<int>(0);
  // Presses the first cell of the search without searching again, so it depends on the result the
  // stop before left in the list.
  added.action = action<Msg_Request_Friend_Add, Msg_Resp_Friend_Update>(
      {{kFriends, std::string(kSearchArea) + "searchFriendListView.cell[0].btnAdd"}},
      [friendsBefore]() -> std::optional<std::string> {
        // Exactly one friend more: from 4 friends only 5 passes.
        if (FriendManager_getModule().getFriendNum() != *friendsBefore + 1) return std::nullopt;
        return std::string(kSearchedPlayer) + " is a friend, " +
               std::to_string(*friendsBefore + 1) + " friends";
      });
  // Counted as the action is taken, not when the stops are built, since the friends may have
  // changed by then.
  added.action->before = [friendsBefore] {
    *friendsBefore = FriendManager_getModule().getFriendNum();
  };

  // The requests waiting: the first agreed, the next rejected.
  const auto waitingBefore = std::make_shared<int>(0);
  // Makes the check for both request stops; only the wording differs. `what` is kept as a bare
  // pointer, so callers must pass text that lives as long as the stop, such as a literal.
  auto waitingLess = [&host, waitingBefore](const char* what) {
    return [&host, waitingBefore, what]() -> std::optional<std::string> {
      // With 2 waiting, the first stop needs the manager and the list both at 1. The second then
      // has `left` at 0 and asks only the manager, so how an emptied list is drawn does not
      // matter.
      const int left = *waitingBefore - 1;
      if (FriendManager_getModule().getFriendWaitNum() != left ||
          (left > 0 && shownCells(host, kFriends, kWaitList) != left)) {
        return std::nullopt;
      }
      return std::string(what) + ", " + std::to_string(left) + " waiting";
    };
  };
  // Both stops write to the same number. That works because each counts afresh as its action
  // begins, and the stops run one after the other.
  auto countWaiting = [waitingBefore] {
    *waitingBefore = FriendManager_getModule().getFriendWaitNum();
  };
  Stop agreed = onFriends("friend request agreed", FriendTabType_Wait);
  agreed.action = action<Msg_Request_Friend_Agree, Msg_Resp_Friend_Agree>(
      {{kFriends, std::string(kWaitList) + ".cell[0].btnOK"}}, waitingLess("a friend more"));
  agreed.action->before = countWaiting;
  Stop rejected = onFriends("friend request rejected", FriendTabType_Wait);
  // Row 0 again: the agreed request has left the list, so the next one has moved up. The two stops
  // together need at least two requests waiting.
  rejected.action = action<Msg_Request_Friend_Reject, Msg_Resp_Friend_Reject>(
      {{kFriends, std::string(kWaitList) + ".cell[0].btnNo"}}, waitingLess("rejected"));
  rejected.action->before = countWaiting;

  // The first friend's profile, from his row's more-info panel.
  Stop profile = onFriends("friend's profile", FriendTabType_MyFriend);
  // The more-info button only opens a panel within the friends screen; the second press is the one
  // that asks for the profile.
  profile.action = action<Msg_Request_PlayerDB, Msg_Resp_PlayerInfo>(
      {{kFriends, friendRow(0) + "btnMoreInfo"},
       {kFriends, std::string(kMoreInfo) + "btnPlayerInfo"}},
      [&host]() -> std::optional<std::string> {
        const auto name =
            shownText(host, "PlayerInfoPanel", "panelPlayerInfo.panelBaseInfo.labelPlayerName");
        const std::string own = NativePlayer::instance().getUserName();
        // PlayerInfoPanel also shows the player's own profile, so his own name there is not taken
        // for the friend's.
        if (!name || name->empty() || *name == own) return std::nullopt;
        return "the profile of " + *name + " shows";
      });
  profile.action->afterwards = {{"PlayerInfoPanel", "panelPlayerInfo.closeButton"}};

  // A private line to the first friend, from his more-info panel: the chat opens with him.
  Stop line{"private line",
            {kOpenFriends,
             friendsTab(FriendTabType_MyFriend),
             {kFriends, friendRow(0) + "btnMoreInfo"},
             {kFriends, std::string(kMoreInfo) + "btnPlayerChat"}},
            "ChatPanel",
            {},
            {"ChatPanel", "PanelChat.closeLayout"}};
  // The way through the friend's more-info panel belongs to the stop's presses, so the chat is
  // already set to that friend when the line is typed.
  line.action = action<Msg_Request_Chat, Msg_Resp_ChatSendResult>(
      {{"ChatPanel", "PanelChat.panelTalkWorld.frameTextBG.textField", 0, kPrivateLine},
       {"ChatPanel", "PanelChat.panelTalkWorld.btnSendInfo"}},
      []() -> std::optional<std::string> {
        const ChatManager& chat = ChatManager_getModule();
        const auto* lines = chat.getPrivacyChatInfos(chat.getCurPrivacyPlayerUserId());
        // The newest line is at the front. It must carry both the text and the player's own id, so
        // the same words from the friend would not pass; the null and empty tests have to come
        // before front().
        if (lines == nullptr || lines->empty() || lines->front().Chat != kPrivateLine ||
            lines->front().SrcUserId != NativePlayer::instance().getUserId()) {
          return std::nullopt;
        }
        return "the private view shows the own line to " +
               std::to_string(chat.getCurPrivacyPlayerUserId());
      });

  // A friend deleted from his more-info panel, after the confirmation.
  Stop deleted = onFriends("friend deleted", FriendTabType_MyFriend);
  // 0 means that no friend was noted, and the check then refuses to report a deletion.
  const auto deletedFriend = std::make_shared<int64_t>(0);
  // The deletion goes out only after ConfirmPanel is answered, so the confirmation is the last of
  // the presses.
  deleted.action = action<Msg_Request_Friend_Del, Msg_Resp_Friend_Del>(
      {{kFriends, friendRow(kDeletedFriendRow) + "btnMoreInfo"},
       {kFriends, std::string(kMoreInfo) + "btnPlayerDelete"},
       {"ConfirmPanel", "confirmButton"}},
      [deletedFriend]() -> std::optional<std::string> {
        if (*deletedFriend == 0 || FriendManager_getModule().isFriend(*deletedFriend))
          return std::nullopt;
        return "friend " + std::to_string(*deletedFriend) + " is gone, " +
               std::to_string(FriendManager_getModule().getFriendNum()) + " friends";
      });
  // The id is taken before the deletion, because afterwards the same row belongs to another friend
  // or to none.
  deleted.action->before = [deletedFriend] {
    *deletedFriend = FriendManager_getModule().getFriendUserId(kDeletedFriendRow + 1);
  };
  // The braced list copies the stops, but the copies still point to the same shared numbers, so
  // each `before` and its check stay connected. The deletion comes last, after the stops that need
  // the friends' rows as they were.
  return {giftTo(host, 0), giftTo(host, 1), points,  reward, searched, added,
          agreed,          rejected,        profile, line,   deleted};
}

// All three stops work on the first mail. Taking and deleting each remove one, so the mailbox
// needs at least two mails for the whole round.
std::vector<Stop> mailStops(HeadlessHost& host) {
  const Press openMail = menu("leftLayout.emailButton");
  const std::string firstMail = "panelEmail.emailListView.cell[0].emailInfoBtn";
  Stop read{"mail read", {openMail}, "EmailPanel", {}, {"EmailPanel", "panelEmail.closeButton"}};
  read.action = action<Msg_Request_Mail_DB, Msg_Resp_Mail_DB>(
      {{"EmailPanel", firstMail}}, [&host]() -> std::optional<std::string> {
        const auto body =
            shownText(host, "EmailInfoPanel", "panelInfo.panelEmailInfo.labelEmailInfo");
        // Only a text that is there and not empty counts. The attachments are merely reported, so
        // a mail with none passes as well.
        if (!body || body->empty()) return std::nullopt;
        return "the mail reads \"" + *body + "\" with " +
               std::to_string(
                   shownCells(host, "EmailInfoPanel", "panelInfo.panelEmailInfo.rewardListView")) +
               " attachments";
      });
  read.action->afterwards = {{"EmailInfoPanel", "panelInfo.closeButton"}};
  const auto mailsBefore = std::make_shared<int>(0);
  auto countMails = [mailsBefore] { *mailsBefore = EmailData_getModule().getMailNums(); };
  // With 3 mails before, exactly 2 must remain, giving "its rewards show, 2 mails listed" for a
  // taken mail and "2 mails listed" for a deleted one. A taken mail must also have its reward
  // panel up.
  auto oneMailLess = [mailsBefore](bool rewarded) {
    return [mailsBefore, rewarded]() -> std::optional<std::string> {
      if (EmailData_getModule().getMailNums() != *mailsBefore - 1) return std::nullopt;
      if (rewarded && !RewardShowPanel_getModule().isVisible()) return std::nullopt;
      const int left = *mailsBefore - 1;
      return std::string(rewarded ? "its rewards show, " : "") + std::to_string(left) +
             (left == 1 ? " mail" : " mails") + " listed";
    };
  };
  Stop taken{"mail taken", {openMail}, "EmailPanel", {}, {"EmailPanel", "panelEmail.closeButton"}};
  // Opens the mail first, as the button that takes its attachments is on the mail's own panel and
  // not in the list.
  taken.action = action<Msg_Request_Mail_Receive, Msg_Resp_Mail_Receive>(
      {{"EmailPanel", firstMail}, {"EmailInfoPanel", "panelInfo.panelEmailInfo.btnGet"}},
      oneMailLess(true));
  taken.action->before = countMails;
  taken.action->afterwards = {kCloseReward};
  Stop deleted{
      "mail deleted", {openMail}, "EmailPanel", {}, {"EmailPanel", "panelEmail.closeButton"}};
  // The request has no answer to wait for, so the shorter mail list is the only sign that the
  // deletion took effect.
  deleted.action = actionWithoutAnswer<Msg_Request_Mail_Del>(
      {{"EmailPanel", firstMail + ".btnDelete"}}, oneMailLess(false));
  deleted.action->before = countMails;
  return {read, taken, deleted};
}

// The world channel's newest cell, when it is the player's own line.
std::optional<ChatPanel::Cell> ownWorldLine() {
  // The newest cell is at the front. A line from someone else, or a cell of another kind on top,
  // gives nullopt even if the player's own line stands below it.
  const auto& cells = ChatPanel_getModule().cells(E_ChatType_World);
  if (cells.empty() || cells.front().kind != ChatPanel::CellKind::Chat ||
      cells.front().ownerId != NativePlayer::instance().getUserId()) {
    return std::nullopt;
  }
  return cells.front();
}

std::vector<Stop> chatStops(HeadlessHost& host) {
  const Press openChat = menu("leftLayout.chatButton");
  const Press worldTab{"ChatPanel", "PanelChat.panelTab.btnTabWorld"};
  // The line shows, and the send button waits out the channel's cool-down.
  Stop world{
      "world line", {openChat, worldTab}, "ChatPanel", {}, {"ChatPanel", "PanelChat.closeLayout"}};
  world.action = action<Msg_Request_Chat, Msg_Resp_ChatSendResult>(
      {{"ChatPanel", "PanelChat.panelTalkWorld.frameTextBG.textField", 0, kWorldLine},
       {"ChatPanel", "PanelChat.panelTalkWorld.btnSendInfo"}},
      [&host]() -> std::optional<std::string> {
        const auto own = ownWorldLine();
        const auto wait =
            shownText(host, "ChatPanel", "PanelChat.panelTalkWorld.btnSendInfo.timeText");
        const auto panel = host.panels().find("ChatPanel");
        // The countdown must be visible and end in "s", and the button must refuse touches; the
        // label's text alone could be left over from an earlier wait. The empty test guards
        // back().
        if (!own || !wait || wait->empty() || wait->back() != 's' ||
            !panel->widget("PanelChat.panelTalkWorld.btnSendInfo.timeText")->isVisible() ||
            panel->widget("PanelChat.panelTalkWorld.btnSendInfo")->touchEnabled()) {
          return std::nullopt;
        }
        return "the own line shows, the send button waits " + *wait;
      });
  // The portrait, from the own line's: the picker sends the choice as it closes.
  Stop portrait{"portrait changed",
                {openChat,
                 worldTab,
                 {"ChatPanel", "", 0, std::nullopt,
                  []() -> std::optional<std::string> {
                    // Runs when the press is due, because the cell's node is named only once the
                    // chat draws it; until then nullopt keeps the press waiting. The `true` after
                    // it has the portrait touched at its centre, whose point the cell's callback
                    // takes.
                    const auto own = ownWorldLine();
                    if (!own) return std::nullopt;
                    return "PanelChat.worldScrollView." + own->node->getName() + ".iconBtn";
                  },
                  true}},
                "ChangeIconPanel",
                {},
                {"ChatPanel", "PanelChat.closeLayout"}};
  // Filled in when the portrait is located and read again by the check, so both speak of the same
  // choice.
  const auto chosen = std::make_shared<int>(0);
  portrait.action = actionWithoutAnswer<Msg_Request_SetPlayerPicTure>(
      {{"ChangeIconPanel", "", 0, std::nullopt,
        [chosen]() -> std::optional<std::string> {
          // The first portrait of the picker, or its second when the player has the first.
          *chosen = ChangeIconManager_getModule().getIconIndex() == 2 ? 3 : 2;
          return "panelChange.pageViewIcon.cell[0].btnIcon_" + std::to_string(*chosen - 1);
        }},
       {"ChangeIconPanel", "closeButton"}},
      [&host, chosen]() -> std::optional<std::string> {
        const auto& toasts = host.toasts().toasts;
        // The stored index and the newest toast must both agree, so a toast from something else or
        // an index not yet updated keeps the stop waiting.
        if (ChangeIconManager_getModule().getIconIndex() != *chosen || toasts.empty() ||
            toasts.back().text != text(kPortraitChangedText)) {
          return std::nullopt;
        }
        return "portrait " + std::to_string(*chosen) + ", toast \"" + text(kPortraitChangedText) +
               "\"";
      });
  return {world, portrait};
}

// A new name typed on the naming screen of the profile, paid in diamonds.
Stop renamed(HeadlessHost& host) {
  // The naming panel opens from the profile, but the stop closes the profile: once the name is
  // accepted, that is the screen left to dismiss.
  Stop stop{"renamed",
            {topBar("panelInfo.imageExp"), {"PlayerInfoPanel", "panelPlayerInfo.reNameButton"}},
            "SetNamePanel",
            {},
            {"PlayerInfoPanel", "panelPlayerInfo.closeButton"}};
  stop.action = action<Msg_Request_SetName, Msg_Resp_SetName>(
      {{"SetNamePanel", "setNameSprite.setNameBGSprite.setNameTextField", 0, kNewName},
       {"SetNamePanel", "setNameSprite.reNameButton"}},
      [&host]() -> std::optional<std::string> {
        // Read from the profile's label and not from the stored name, so the stop passes only when
        // the screen has been redrawn with it.
        if (shownText(host, "PlayerInfoPanel", "panelPlayerInfo.panelBaseInfo.labelPlayerName") !=
            kNewName) {
          return std::nullopt;
        }
        return "the profile shows the name \"" + std::string(kNewName) + "\"";
      });
  return stop;
}

// The rows of the world's page `page` of a ranking as stored.
int worldPlayers() {
  // Reads page 0. A page not stored yet and one holding another kind of ranking both count as 0
  // rows, which the check takes as not there yet.
  const RankPageData* page =
      RankManager_getModule().getRankData(RankObjectType::Player, RankRangeType::World, 0);
  const auto* players =
      page == nullptr ? nullptr : std::get_if<std::vector<Msg_Player_Base_DB>>(page);
  return players == nullptr ? 0 : static_cast<int>(players->size());
}
int worldGuilds() {
  const RankPageData* page =
      RankManager_getModule().getRankData(RankObjectType::Guild, RankRangeType::World, 0);
  // A guild page carries its own count in Len, whereas the players' page is a plain vector whose
  // size is the count.
  const auto* guilds = page == nullptr ? nullptr : std::get_if<GuildRankPage>(page);
  return guilds == nullptr ? 0 : guilds->Len;
}

std::vector<Stop> rankStops(HeadlessHost& host) {
  const Press openRank = menu("right_downLayout.rankButton");
  // The row count is passed as a function so that it is read at each check, after the answer has
  // stored the page. An empty ranking never passes: 0 rows drawn for 0 stored would prove nothing.
  auto listShows = [&host](const char* list, int (*rows)(), const char* what) {
    return [&host, list, rows, what]() -> std::optional<std::string> {
      const int shown = shownCells(host, "RankPanel", std::string("panelRank.panelInfo.") + list);
      if (rows() == 0 || shown != rows()) return std::nullopt;
      return "the world's " + std::string(what) + " list " + std::to_string(shown) + " rows";
    };
  };
  Stop players{"rank: players of the world",
               {openRank, {"RankPanel", "panelRank.panelTab.btnTabAllPlayer"}},
               "RankPanel",
               {},
               {"RankPanel", "closeButton"}};
  players.action = action<Msg_Request_ArenaRankWorld, Msg_Resp_ArenaRankWorld>(
      {{"RankPanel", "panelRank.panelInfo.panelChooseBtn.btnWorld"}},
      listShows("listViewPlayer", worldPlayers, "players"));
  // Copied for its panel and its close button; the name, the presses and the action are then
  // replaced.
  Stop ownPage = players;
  ownPage.screen = "rank: own page of the world";
  ownPage.presses = {openRank};
  ownPage.action = action<Msg_Request_ArenaRankWorld, Msg_Resp_ArenaRankWorld>(
      {{"RankPanel", "panelRank.btnGoOur"}}, [&host]() -> std::optional<std::string> {
        const auto page =
            shownText(host, "RankPanel", "panelRank.panelInfo.panelPage.labelPageNum");
        const auto place = shownText(host, "RankPanel", "panelRank.labelOurRank");
        // The page and place depend on where the player ranks, so they are reported and not
        // compared; the check asks only that both labels show, the page number is not empty and at
        // least one row is drawn.
        if (!page || page->empty() || !place ||
            shownCells(host, "RankPanel", "panelRank.panelInfo.listViewPlayer") <= 0) {
          return std::nullopt;
        }
        return "page " + *page + " with the own place: " + *place;
      });
  Stop guilds{
      "rank: guilds of the world", {openRank}, "RankPanel", {}, {"RankPanel", "closeButton"}};
  // Here the tab itself sends the request, so it is pressed as part of the action. Among the
  // stop's presses it would go out before the tour has noted how many requests were sent.
  guilds.action = action<Msg_Request_GuildRankWorld, Msg_Resp_GuildRankWorld>(
      {{"RankPanel", "panelRank.panelTab.btnTabVexor"}},
      listShows("listViewVexor", worldGuilds, "guilds"));
  return {players, ownPage, guilds};
}

}  // namespace

// Keeps each group's own order and joins the groups one after another. The loop takes each group
// by value because the elements of a braced list are const, and moving the stops out needs a copy
// of its own.
std::vector<Stop> socialStops(HeadlessHost& host) {
  std::vector<Stop> stops = friendStops(host);
  for (auto part :
       {mailStops(host), chatStops(host), std::vector<Stop>{renamed(host)}, rankStops(host)}) {
    for (Stop& stop : part) stops.push_back(std::move(stop));
  }
  return stops;
}
