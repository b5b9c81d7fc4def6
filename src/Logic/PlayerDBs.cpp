/*
 * Fetches the full records of other players one at a time, and works out the player's own combat
 * power. A request leaves one waiting action; the reply comes through the registered global to
 * onPlayerInfo, which stores the record and runs the action if the user ids agree. getCombat takes
 * no part in that exchange: it reads the decks, the hero, the city and the player's standing when
 * it is called.
 */
#include "src/Logic/PlayerDBs.h"

#include <cmath>
#include <string>
#include <utility>

#include "host/BuildManager.h"
#include "host/ExpressionManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "src/Msg/Codec.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/Hero/HeroInfoPanel.h"

CLIENT_MODULE(PlayerDBs, "src/Logic/PlayerDBs");

namespace {
// Numbers under which ExpressionManager is asked for the castle, tower and trophy shares of the
// combat power.
constexpr int kCastleFormula = 7, kTowerFormula = 8, kTrophyFormula = 9;
}

PlayerDBs& PlayerDBs_getModule() {
  return ModuleTable::instance().access<PlayerDBs>("src/Logic/PlayerDBs");
}

bool PlayerDBs::initialise() {
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PLAYER_INFO, "PlayerDB_NetCallback");
  return true;
}

void PlayerDBs::defineGlobals() {
  globals().define<void(int, const Message&)>("PlayerDB_NetCallback",
                                              [](int msgId, const Message& message) {
                                                if (msgId == _MSG_RESP_PLAYER_INFO)
                                                  PlayerDBs_getModule().onPlayerInfo(message);
                                              });
}

void PlayerDBs::savePlayerDB(const Msg_Player_DB& record) {
  if (record.UserID == 0) return;
  MsgPlayerDBs.insert_or_assign(record.UserID, record);
}

const Msg_Player_DB* PlayerDBs::getPlayerDB(int64_t userId) const {
  auto found = MsgPlayerDBs.find(userId);
  return found == MsgPlayerDBs.end() ? nullptr : &found->second;
}

void PlayerDBs::requestPlayerDBs(int64_t userId, Action action) {
  if (userId == 0) return;
  // There is one waiting slot. If user 5 is asked for and then user 6, the reply for 5 is still
  // stored, but only the reply for 6 runs an action.
  waiting_ = Waiting{userId, std::move(action)};
  msg::write_buffer(Msg_Request_PlayerDB{.UserID = userId});
}

void PlayerDBs::onPlayerInfo(const Message& message) {
  auto reply = msg::read_buffer<Msg_Resp_PlayerInfo>(message);
  if (!reply.complete) {
    GameHost::instance().cclog("PlayerDB_NetCallback: short player record reply (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return;
  }
  const Msg_Player_DB& record = reply.value.PlayerDB;
  // A record with UserID 0 is not stored, and it runs no action either, because a request for user
  // 0 never fills the waiting slot.
  savePlayerDB(record);
  // A record someone else asked for earlier (a late reply) leaves the waiting action alone.
  if (!waiting_ || waiting_->userId != record.UserID) return;
  // Moved out and the slot cleared before the call, so the action may request another player;
  // clearing afterwards would wipe the new waiting entry.
  Action action = std::move(waiting_->action);
  waiting_.reset();
  if (action) action(record.UserID);
}

void PlayerDBs::resetData() {
  MsgPlayerDBs.clear();
  waiting_.reset();
}

long long PlayerDBs::getCombat(std::optional<int> formation) const {
  const CardDataMng& decks = CardDataMng_getModule();
  const int number =
      !formation || *formation == kCurrentFormation ? decks.getCurFormationIdx() : *formation;
  const auto& formations = decks.getBakFormationInfo();
  // Formation numbers start at 1 while the vector starts at 0. Checking the number against both
  // the limit and the real size keeps the index below in range.
  if (number < 1 || number > MAX_FORMATION_NUM || number > static_cast<int>(formations.size())) {
    return 0;
  }
  const CardDataMng::Formation& deck = formations[static_cast<size_t>(number - 1)];

  // Summed as a double and rounded once at the end, so the fractions of single parts are not lost
  // on the way.
  double combat = 0;
  for (size_t slot = 0; slot < static_cast<size_t>(MAX_DUNGEON_CARD_NUM); ++slot) {
    if (slot >= deck.Type.size() || slot >= deck.ID.size()) break;
    // The first slot lacking a type or an id ends the count: with slots filled, filled, empty,
    // filled, only the first two cards add anything.
    if (deck.Type[slot] == 0 || deck.ID[slot] == 0) break;
    combat += decks.GetCardCombat(deck.Type[slot], static_cast<int>(deck.ID[slot]));
  }
  if (deck.HeroID != 0) {
    combat += HeroInfoPanel_getModule().GetHeroCombat(static_cast<int>(deck.HeroID));
  }

  ExpressionManager& formulas = ExpressionManager::instance();
  BuildManager& city = BuildManager::instance();
  // A building the city does not have adds nothing.
  if (auto castle = city.getBuilding(E_BuildID_Castle)) {
    combat += formulas.GetExpressionResult(kCastleFormula, castle->getBuildingLevel());
  }
  if (auto tower = city.getBuilding(E_BuildID_DefenseTower)) {
    combat += formulas.GetExpressionResult(kTowerFormula, tower->getBuildingLevel());
  }
  NativePlayer& player = NativePlayer::instance();
  combat +=
      formulas.GetExpressionResult(kTrophyFormula, player.getHonorPoints(), player.getArenaLvl());
  // The formulas give whole numbers; rounding keeps a sum like 99.999... at 100.
  return std::llround(combat);
}
