/*
 * Keeps the player's login record and cards as they change during the run, and remembers what the
 * client has not yet been told. Rewards and costs name an amount by kind; one lookup turns that
 * kind into a field of the record, for reading and for changing alike. Changes to cards, totals
 * and currencies set marks that pile up over several calls until `reportChanges` turns them into
 * frames and clears them. Builders, clouds, decks and the name set no mark and are seen only
 * through the record itself.
 */
#include "apps/dev-server/PlayerState.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/WireBuffer.h"
#include "src/UI/CardManager/CardKeys.h"

namespace {

// Adds in 64 bits and then limits the result to what the field can hold, so a large reward stops
// at the end instead of wrapping: a 16-bit unsigned field at 65530 given 10 ends at 65535. A
// negative `more` takes away and stops at the field's lowest value.
template <class T>
void add(T& amount, int64_t more) {
  amount = static_cast<T>(std::clamp<int64_t>(int64_t{amount} + more, std::numeric_limits<T>::min(),
                                              std::numeric_limits<T>::max()));
}


// Calls `use` with the field of `p` that holds the amount of a kind; false when the kind is not
// an amount. A currency the table does not hold has its entry made when `p` may change (false
// when the table has no room), and is none otherwise.
template <class Player, class Use>
bool withAmount(Player& p, int type, int subType, Use use) {
  switch (type) {
    case E_RewardType_Gold: use(p.Gold); return true;
    case E_RewardType_Wood: use(p.Wood); return true;
    case E_RewardType_Credit: use(p.Credit); return true;
    case E_RewardType_Stone: use(p.Stone); return true;
    case E_RewardType_Dust: use(p.Dust); return true;
    case E_RewardType_Exp: use(p.Exp); return true;
    case kFoodReward: use(p.Forage); return true;
    case kMedalsReward: use(p.Medal); return true;
    case kCurrencyReward: {
      // Type 0 marks a free entry of the table, so it cannot name a currency. The upper limit
      // keeps the cast below exact; 257 would otherwise become 1 and reach another currency.
      if (subType <= 0 || subType > std::numeric_limits<uint8_t>::max()) return false;
      auto& table = p.CurrencyDB;
      auto entry = std::find_if(table.begin(), table.end(), [&](const auto& c) { return c.Type == subType; });
      // `held` passes a const player, for which these writes would not compile, so the branch
      // exists only for callers that may change the player.
      if constexpr (!std::is_const_v<Player>) {
        // A free entry is taken before the table grows, so a table already filled with empty
        // entries can still accept a new currency.
        if (entry == table.end()) entry = std::find_if(table.begin(), table.end(), [](const auto& c) { return c.Type == 0; });
        if (entry == table.end() && !table.full()) {
          table.push_back({});
          entry = table.end() - 1;
        }
        if (entry != table.end()) entry->Type = static_cast<uint8_t>(subType);
      }
      if (entry == table.end()) return false;
      use(entry->Num);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

PlayerState::PlayerState(const Msg_Resp_PlayerDataBase& player, const ServerTables& tables, std::vector<Msg_Card_DB> cards)
    : player_(player), tables_(tables), cards_(std::move(cards)) {}

void PlayerState::restart(const Msg_Resp_PlayerDataBase& player, std::vector<Msg_Card_DB> cards) {
  player_ = player;
  cards_ = std::move(cards);
  // The marks are indexes into the old cards; kept, they would name other cards of the new player
  // or lie past the end of his list.
  changedCards_.clear();
  totalsChanged_ = currenciesChanged_ = false;
}

std::optional<Msg_Card_DB> PlayerState::card(int kind, int id) const {
  const auto held = std::find_if(cards_.begin(), cards_.end(), [&](const Msg_Card_DB& c) { return c.Type == kind && c.ID == id; });
  if (held == cards_.end()) return std::nullopt;
  return *held;
}

void PlayerState::setCard(const Msg_Card_DB& card) {
  auto held = std::find_if(cards_.begin(), cards_.end(), [&](const Msg_Card_DB& c) { return c.Type == card.Type && c.ID == card.ID; });
  // A new card goes to the end, which keeps the cards in the order they were got and leaves the
  // indexes already marked valid.
  if (held == cards_.end()) held = cards_.insert(cards_.end(), card);
  *held = card;
  // An index is kept rather than an iterator, since adding a card may move the vector's storage. A
  // card changed twice before a report is marked once and reported once, with its latest values.
  const auto index = static_cast<size_t>(held - cards_.begin());
  if (std::find(changedCards_.begin(), changedCards_.end(), index) == changedCards_.end()) changedCards_.push_back(index);
}

bool PlayerState::give(const T_RewardInfo& reward) {
  // Experience takes its own way because it can raise the level; the plain addition further down
  // would leave the level as it is.
  if (reward.Type == E_RewardType_Exp) {
    gainExperience(reward.Num);
    return true;
  }
  // Hero rewards and kinds that are no card fall through to the amounts, where a kind without a
  // field makes the call return false.
  if (const int kind = cardKindOfReward(reward.Type); kind != E_CardType_None && kind != E_CardType_Hero) {
    if (reward.BaseID == 0) return false;
    // `card` returns a copy, so the changed one has to go back through `setCard`, which also marks
    // it for the report.
    Msg_Card_DB got = card(kind, reward.BaseID).value_or(Msg_Card_DB{.Type = static_cast<uint8_t>(kind), .Lvl = 1, .ID = reward.BaseID});
    add(got.Num, reward.Num);
    setCard(got);
    return true;
  }
  if (!withAmount(player_, reward.Type, reward.BaseID, [&](auto& amount) { add(amount, reward.Num); })) return false;
  // The highest medal count follows only upwards. With 90 medals and a highest of 100, a reward of
  // 20 makes both 110; spending medals leaves the highest alone.
  player_.MedalMax = std::max(player_.MedalMax, player_.Medal);
  changed(reward.Type);
  return true;
}

void PlayerState::gainExperience(int64_t experience) {
  add(player_.Exp, experience);
  totalsChanged_ = true;
  // `Exp` counts within the current level, and entry `Lvl - 1` is what that level needs. With
  // entries 100, 250 and 400, a level 1 player at 0 who gains 380 pays 100, then 250, and stands
  // at level 3 with 30. There the loop stops, and further experience just adds up.
  const auto& levels = tables_.levelExperience;
  // The last level has no next one to reach.
  while (player_.Lvl >= 1 && static_cast<size_t>(player_.Lvl) < levels.size() && player_.Exp >= levels[player_.Lvl - 1]) {
    // Taken off before the level rises, because the same index must give the cost that was just
    // compared.
    player_.Exp -= static_cast<int32_t>(levels[player_.Lvl - 1]);
    ++player_.Lvl;
  }
}

int64_t PlayerState::held(int type, int subType) const {
  int64_t amount = 0;
  // The call's result can be ignored: for an unknown kind or a currency without an entry the
  // lambda does not run, and the amount stays 0.
  withAmount(player_, type, subType, [&](const auto& field) { amount = field; });
  return amount;
}

bool PlayerState::spend(int type, int subType, int64_t amount) {
  // A negative cost would turn into a gift through the subtraction below, so it is refused first.
  if (amount < 0 || held(type, subType) < amount) return false;
  if (amount == 0) return true;  // nothing to take
  withAmount(player_, type, subType, [&](auto& field) { add(field, -amount); });
  changed(type);
  return true;
}

bool PlayerState::hireBuilder() {
  // Checked before counting up, so the number cannot wrap. No mark is set, since the totals frame
  // does not carry the builders.
  if (player_.Farmer == std::numeric_limits<decltype(player_.Farmer)>::max()) return false;
  ++player_.Farmer;
  return true;
}

bool PlayerState::uncoverCloud(uint16_t areaId) {
  if (player_.UnlockCloud.full()) return false;
  player_.UnlockCloud.push_back(areaId);
  return true;
}

bool PlayerState::spendAll(const std::vector<T_RewardInfo>& costs) {
  // A kind named twice must be held for both.
  std::vector<T_RewardInfo> summed;
  // Two costs of 60 gold against 100 held would each pass alone; summed to 120 they fail together.
  for (const T_RewardInfo& cost : costs) {
    auto same = std::find_if(summed.begin(), summed.end(), [&](const T_RewardInfo& s) { return s.Type == cost.Type && s.BaseID == cost.BaseID; });
    if (same == summed.end()) same = summed.insert(summed.end(), {.Type = cost.Type, .BaseID = cost.BaseID});
    add(same->Num, cost.Num);
  }
  // The whole list is checked before anything is taken, so a cost that cannot be paid leaves the
  // earlier ones untouched.
  if (!std::all_of(summed.begin(), summed.end(), [&](const T_RewardInfo& c) { return held(c.Type, c.BaseID) >= c.Num; })) return false;
  for (const T_RewardInfo& cost : summed) spend(cost.Type, cost.BaseID, cost.Num);
  return true;
}

bool PlayerState::keepDeck(size_t index, const Msg_Resp_PlayerDataBase::Formation& deck) {
  auto& decks = player_.FormationDBs;
  // The limit is the capacity and not the present size, because missing decks are filled in.
  // Saving index 2 with one deck present adds two empty ones and then writes the second of them.
  if (index >= decks.capacity()) return false;
  // The decks before it are there, empty, as every login names them.
  while (decks.size() <= index) decks.push_back({});
  decks[index] = deck;
  return true;
}

bool PlayerState::chooseDeck(size_t index) {
  if (index >= player_.FormationDBs.capacity()) return false;
  player_.FormationIdx = static_cast<uint8_t>(index);
  return true;
}

// The choice yields the flag itself, not its value, so the assignment sets one of the two and
// leaves the other.
void PlayerState::changed(int type) { (type == kCurrencyReward ? currenciesChanged_ : totalsChanged_) = true; }

void PlayerState::reportChanges(Frames& replies) {
  // Frames are appended, so a caller that wants its own reply read first adds it before calling.
  // The values are read now, not when the change was made.
  for (size_t index : changedCards_) replies.push_back(replyFrame(Msg_Resp_Update_Card_New{cards_[index]}));
  changedCards_.clear();
  if (totalsChanged_) replies.push_back(totalsFrame());
  if (currenciesChanged_) replies.push_back(currencyFrame());
  // With the marks cleared, a second call without a change in between adds nothing.
  totalsChanged_ = currenciesChanged_ = false;
}

std::vector<uint8_t> PlayerState::totalsFrame() const {
  const Msg_Resp_PlayerDataBase& p = player_;
  return makeFrame(_MSG_RESP_UPDATE_PLAYER,
                   encodeHostResponse(MSG_RESP_UPDATE_PLAYER{.Lvl = p.Lvl, .Exp = p.Exp, .Gold = p.Gold, .Wood = p.Wood,
                                                             .Credit = p.Credit, .Stone = p.Stone, .Dust = p.Dust,
                                                             .Forage = p.Forage, .Medal = p.Medal, .MedalMax = p.MedalMax,
                                                             .ArenaLvl = p.ArenaLvl, .VictoryTimes = p.VictoryTimes}));
}

std::vector<uint8_t> PlayerState::currencyFrame() const {
  MSG_RESP_PLAYER_DATA_CURRENCY table;
  // Stops at the shorter of the two tables; entries of the message that are not reached keep their
  // defaults.
  for (size_t i = 0; i < player_.CurrencyDB.size() && i < table.CurrencyDB.size(); ++i) {
    table.CurrencyDB[i] = {player_.CurrencyDB[i].Type, player_.CurrencyDB[i].Num};
  }
  return makeFrame(_MSG_RESP_PLAYER_DATA_CURRENCY, encodeHostResponse(table));
}
