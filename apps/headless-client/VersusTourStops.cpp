/*
 * Builds the stops for battles between players: three friendship stops with an emoticon stop, then
 * two co-op stops with another. A stop carries the presses that open its screen and an action
 * whose check returns a line for the tour's table, or nothing while the result does not show. The
 * checks run long after this code returns and hold the host by reference, so the host must outlive
 * the stops. Order matters, because an emoticon stop plays in the battle that the stop before it
 * leaves running.
 */
#include "apps/headless-client/VersusTourStops.h"

#include <algorithm>

#include "apps/headless-client/TourSteps.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/DoublePvePanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Friend/FriendPanel.h"

using namespace tour;

namespace {

constexpr const char* kFriends = "FriendPanel";
// The trailing dot lets a widget's name be appended: with "btnMoreInfo" the path ends in
// "cell[0].btnMoreInfo".
constexpr const char* kFirstFriend = "panelFriend.panelMyFreend.myFriendListView.cell[0].";
constexpr const char* kMoreInfo = "panelFriend.panelMyFreend.panelMoreInfo.";
constexpr const char* kLobby = "DoublePvePanel";
const Press kSettlementConfirm{"SettlementPanel", "panelSettlement.btnConfirm"};
// The activity island of the development world map, whose stage is a two-player dungeon.
constexpr int kCoOpIsland = 60;
// Picks both the button that is pressed and the text that the other side's bubble must show, so
// the two agree.
constexpr int kEmoticon = 1;
// Virtual seconds for a battle: its loading, its intro, the host's timeline that wins it, and
// its settlement.
constexpr double kBattlePatience = 90;
// Shorter than kBattlePatience, as these stops end once the battle runs and do not wait for its
// settlement.
constexpr double kIntoBattlePatience = 30;

// Marks a press whose widget path starts at the battle's map layer, where otherEmoticonShows looks
// for chatLayout too.
Press onBattleMap(std::string widget) {
  Press press{"BattlePanel", std::move(widget)};
  press.onBattleMap = true;
  return press;
}

// The friends screen's first friend challenged from his more-info panel.
Stop onFriends(std::string screen) {
  // The action is left unset for the caller. The tab's name is built from the enum, so it follows
  // a change of FriendTabType_MyFriend.
  return Stop{std::move(screen),
              {menu("leftLayout.friendButton"), {kFriends, "panelFriend.panelTab.btnTabFriend_" +
                                                               std::to_string(FriendTabType_MyFriend)}},
              kFriends,
              {},
              {kFriends, "panelFriend.btnClose"}};
}
// The order counts: the first press brings up the more-info panel, which holds the battle button
// of the second.
std::vector<Press> challengeFirstFriend() {
  return {{kFriends, std::string(kFirstFriend) + "btnMoreInfo"}, {kFriends, std::string(kMoreInfo) + "btnPlayerBattle"}};
}

// The panel alone is not enough; the host's battle must be running as well.
bool hudShows(HeadlessHost& host) {
  const auto hud = host.panels().find("BattlePanel");
  return hud && hud->isVisible() && host.battle().running();
}

// The settlement after a friendship battle against `opponent`, whose local AI played.
std::optional<std::string> friendshipSettled(HeadlessHost& host) {
  const auto settlement = host.panels().find("SettlementPanel");
  if (!settlement || !settlement->isVisible()) return std::nullopt;
  const auto& spawns = host.battle().spawns();
  // Side 1 is the opponent. Spawns of sides 0, 1, 1, 0 give "(2 plays)"; a settlement without a
  // single play of his is not accepted.
  const auto plays = std::count_if(spawns.begin(), spawns.end(), [](const auto& s) { return s.side == 1; });
  if (plays == 0) return std::nullopt;
  return "settlement after the friendship battle against \"" + host.battle().destName + "\" (" +
         std::to_string(plays) + " plays)";
}

// The other side's emoticon bubble on the battle map, once it shows the emoticon's text.
std::optional<std::string> otherEmoticonShows(HeadlessHost& host) {
  const auto layer = host.battle().mapLayer();
  // Each hasChild comes before its child call, so a layer, bubble or label that is not there yet
  // means "not yet" and the check is asked again.
  if (!layer || !layer->hasChild("chatLayout")) return std::nullopt;
  const auto chat = layer->child("chatLayout");
  if (!chat->hasChild("destChatBubble")) return std::nullopt;
  const auto bubble = chat->child("destChatBubble");
  if (!bubble->isVisible() || !bubble->hasChild("labelTitle")) return std::nullopt;
  const std::string text =
      MapResumeManager::instance().getContent(StaticDataManager::instance().getRandomBattleChat(kEmoticon));
  // A bubble with some other text does not count.
  if (bubble->child("labelTitle")->getText() != text) return std::nullopt;
  return "the other side's bubble shows \"" + text + "\"";
}

// The private chat's cell of the challenge from `userId`, its take-up button.
std::optional<std::string> challengeCellOf(int64_t userId) {
  // Both the kind and the owner must match, so other messages and other players' challenges are
  // passed over; the first match is taken. The path needs the node's own name, which is known only
  // once the cell exists.
  for (const ChatPanel::Cell& cell : ChatPanel_getModule().cells(E_ChatType_Private)) {
    if (cell.kind == ChatPanel::CellKind::PrivacyBattle && cell.ownerId == userId) {
      return "PanelChat.panelPrivacy.privacyScrollView." + cell.node->getName() + ".bgImage.friendshipBattleBtn";
    }
  }
  return std::nullopt;
}

// An emoticon shown in the battle that the stop before left running; the stop closes with the
// battle's settlement.
template <class Request, class Answer>
Stop emoticonIn(HeadlessHost& host, std::string battle) {
  // No presses open this stop, because it begins on the battle screen itself. It must therefore
  // come right after a stop that leaves its battle running. The message types are parameters
  // because friendship and co-op battles send different emoticon messages.
  Stop stop{"emoticon (" + battle + ")", {}, "BattlePanel", {}, kSettlementConfirm};
  stop.from = "BattlePanel";
  // Set on the stop and not on the action: the button that closes it appears only with the
  // settlement, after the rest of the battle.
  stop.patience = kBattlePatience;
  stop.action = action<Request, Answer>(
      {onBattleMap("chatLayout.chatButton"), onBattleMap("chatLayout.panelChat.btnChat_" + std::to_string(kEmoticon))},
      [&host] { return otherEmoticonShows(host); });

  return stop;
}

std::vector<Stop> friendshipStops(HeadlessHost& host) {
  Stop withdrawn = onFriends("friendship challenge withdrawn");
  withdrawn.action = action<Msg_Request_FriendshipBattleCancel, Msg_Resp_FriendshipBattleUpdate>(
      [] {
        // Built by a lambda called on the spot, to add the pop-up's cancel button to the two
        // shared presses.
        std::vector<Press> presses = challengeFirstFriend();
        presses.push_back({"FriendBattleWaitPanel", "btnCancel"});
        return presses;
      }(),
      [&host]() -> std::optional<std::string> {
        const auto waiting = host.panels().find("FriendBattleWaitPanel");
        // Both must be gone, the pop-up from the screen and the player's own challenge from the
        // manager's data; either one left means the withdrawal is not done.
        if ((waiting && waiting->isVisible()) ||
            FriendshipBattleManager_getModule().getFriendshipBattleData(NativePlayer::instance().getUserId())) {
          return std::nullopt;
        }
        return "the waiting pop-up closed and the challenge is gone";
      });

  Stop fought = onFriends("friendship battle");
  // The awaited answer is the one for leaving the dungeon, so the action spans the whole battle
  // and needs the long patience set below.
  fought.action = action<Msg_Request_FriendshipBattleApply, Msg_Resp_FriendShipDungeonLeave>(
      challengeFirstFriend(), [&host] { return friendshipSettled(host); });
  fought.action->inServerTime = _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER;
  fought.action->patience = kBattlePatience;
  // Pressed after the check, which needs the settlement still on screen.
  fought.action->afterwards = {kSettlementConfirm};

  // The friend fought challenges the player in turn, in their private chat.
  auto challenger = std::make_shared<int64_t>(0);
  // The close press is empty: the battle stays open for the emoticon stop that follows.
  Stop takenUp{"friendship challenge taken up",
               {menu("leftLayout.chatButton"), {"ChatPanel", "PanelChat.panelTab.btnTabPrivacy"}},
               "ChatPanel",
               {},
               {}};
  // The widget is empty and found at the time of the press, since the challenge's cell does not
  // exist while the stops are built. The id is shared through the pointer: it is 0 until the
  // action's before step fills it, and copies of the stop still see the same value.
  Press takeUp{"ChatPanel", "", 0, std::nullopt, [challenger] { return challengeCellOf(*challenger); }, true};
  takenUp.action = action<Msg_Request_FriendshipBattle, Msg_Resp_FriendshipBattle>(
      {takeUp}, [&host]() -> std::optional<std::string> {
        if (!hudShows(host)) return std::nullopt;
        return "the friendship battle against \"" + host.battle().destName + "\" runs";
      });
  takenUp.action->before = [challenger] { *challenger = FriendManager_getModule().getFriendUserId(1); };
  takenUp.action->patience = kIntoBattlePatience;

  // The emoticon stop must stay directly behind takenUp, whose battle it uses.
  return {withdrawn, fought, takenUp,
          emoticonIn<Msg_Request_Online_Pvp_Send_Emoticon, Msg_Resp_Online_Pvp_Send_Emoticon>(host, "friendship battle")};
}

std::vector<Stop> coOpStops(HeadlessHost& host) {
  const std::vector<Press> toLobby = {menu("left_downLayout.fightButton"), island(kCoOpIsland)};
  Stop cancelled{"co-op match cancelled", toLobby, kLobby, {}, {kLobby, "panelDouble.btnClose"}};
  // The lobby was opened from the world map, so closing it leaves the map to be closed too.
  cancelled.alsoClose = {{"MapPanel", "backButton"}};
  // No answer is awaited for the cancel, so the lobby itself is the evidence: its update flag is
  // off, the start button is back and the other side's panelDoing is hidden.
  cancelled.action = actionWithoutAnswer<Msg_Request_Cancel_Double_Match_Pvp>(
      {{kLobby, "panelDouble.btnBegin"}, {kLobby, "panelDouble.btnEnd"}}, [&host]() -> std::optional<std::string> {
        const auto lobby = host.panels().find(kLobby);
        if (DoublePvePanel_getModule().openUpdate || !lobby->widget("panelDouble.btnBegin")->isVisible() ||
            lobby->widget("panelDouble.panelOther.panelDoing")->isVisible()) {
          return std::nullopt;
        }
        return "the lobby is idle again, its start button shown";
      });

  // Left without a close press, like takenUp, so that the emoticon stop finds the battle running.
  Stop matched{"co-op battle", toLobby, kLobby, {}, {}};
  matched.action = ScreenTour::Action{std::string(Msg_Request_Double_Match_Pvp::kName),
                                      Msg_Request_Double_Match_Pvp::kId,
                                      "MSG_RESP_DOUBLE_MATCH_PVP",
                                      _MSG_RESP_DOUBLE_MATCH_PVP,
                                      {{kLobby, "panelDouble.btnBegin"}},
                                      [&host]() -> std::optional<std::string> {
                                        if (!hudShows(host)) return std::nullopt;
                                        return "the co-operative battle runs";
                                      }};
  matched.action->inServerTime = _MSG_RESP_DOUBLE_MATCH_PVP;
  matched.action->patience = kIntoBattlePatience;

  Stop emoticon = emoticonIn<Msg_Request_Double_Pvp_Send_Emoticon, Msg_Resp_Double_Pvp_Send_Emoticon>(host, "co-op battle");
  return {cancelled, matched, emoticon};
}

}  // namespace

std::vector<ScreenTour::Stop> versusStops(HeadlessHost& host) {
  std::vector<Stop> stops = friendshipStops(host);
  // The range is a temporary that lives until the loop ends, so its stops can be moved out.
  for (Stop& stop : coOpStops(host)) stops.push_back(std::move(stop));
  return stops;
}
