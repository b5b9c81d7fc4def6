/*
 * Loads the five JSON files of the canned server data into one CannedData, checking them as it
 * reads. Fields wraps one JSON object, maps its keys to message fields, and remembers which keys
 * were asked for so that finish() can refuse the rest. One error text is shared by reference
 * through the readers: the first fault is written to it with its path, and from then on reads do
 * nothing, so few early returns are needed. Order matters where one part refers to another:
 * servers come before histories, and People before the lists checked against it.
 */
#include "apps/dev-server/CannedData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

// The cards of the player: one update each at login, so a few hundred at most.
constexpr size_t kMaxCannedCards = 256;

using json = nlohmann::json;

// Reads the keys of one JSON object into message fields. The first error is kept, later reads
// do nothing; finish() also reports keys that nothing read.
class Fields {
 public:
  // Keeps references to the object and the error text, so both must outlive it. `where` is the
  // path put in front of messages, such as "play.json.Mails[2]".
  Fields(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {
    if (error_.empty() && !object_.is_object()) error_ = where_ + ": is not an object";
  }

  template <class T>
  void number(const char* key, T& into) {
    const json* value = take(key);
    if (value == nullptr) return;
    // The JSON library keeps a whole number from 0 up as unsigned and a negative one as signed, so
    // each has its own branch and range check. For a uint8_t, 300 and -1 are "out of range", while
    // 2.5 or a quoted 7 "is not a whole number". So is a number too large for 64 bits, which is
    // parsed as floating point.
    if (value->is_number_unsigned() && std::in_range<T>(value->get<uint64_t>())) {
      into = static_cast<T>(value->get<uint64_t>());
    } else if (value->is_number_integer() && !value->is_number_unsigned() &&
               std::in_range<T>(value->get<int64_t>())) {
      into = static_cast<T>(value->get<int64_t>());
    } else {
      fail(key, value->is_number_integer() ? value->dump() + " is out of range" : "is not a whole number");
    }
  }

  // A text field of `length` bytes holds length - 1 bytes of text.
  template <class Text>
  void text(const char* key, Text& into, int length) {
    const json* value = take(key);
    if (value == nullptr) return;
    if (!value->is_string()) return fail(key, "is not a text");
    const auto& text = value->get_ref<const std::string&>();
    // With a length of 32, a text of 31 bytes passes and one of 32 is refused; letters outside
    // ASCII count as several bytes.
    if (text.size() >= static_cast<size_t>(length)) {
      return fail(key, "is longer than " + std::to_string(length - 1) + " bytes");
    }
    into = text;
  }

  // Calls `entry(element, where)` for each element of the list under `key`, at most `capacity`.
  template <class Entry>
  void list(const char* key, size_t capacity, Entry&& entry) {
    const json* value = take(key);
    if (value == nullptr) return;
    if (!value->is_array()) return fail(key, "is not a list");
    // Refused before an entry is read, so callers that write to slots by a running count stay
    // within `capacity`.
    if (value->size() > capacity) return fail(key, "has more than " + std::to_string(capacity) + " entries");
    // The loop ends at the first error, however deep inside an entry it arose, since all levels
    // share error_.
    for (size_t i = 0; i < value->size() && error_.empty(); ++i) {
      entry((*value)[i], where_ + "." + key + "[" + std::to_string(i) + "]");
    }
  }

  // An object under `key`, read by `read(fields)`.
  template <class Read>
  void object(const char* key, Read&& read) {
    const json* value = take(key);
    if (value == nullptr) return;
    // The nested reader has its own set of used keys but the same error text, and it is finished
    // here, so `read` need not call finish().
    Fields inner(*value, where_ + "." + key, error_);
    read(inner);
    inner.finish();
  }

  // The value under `key` as it stands, for a caller that reads it itself.
  const json* raw(const char* key) { return take(key); }

  bool finish() {
    // After an error the set of used keys is incomplete, as take() stops noting them, so unknown
    // keys are not looked for.
    if (!error_.empty() || !object_.is_object()) return error_.empty();
    for (const auto& [key, value] : object_.items()) {
      // A misspelt key is caught here: it was never asked for, so it is named as the error instead
      // of leaving a field silently at its default.
      if (!used_.contains(key)) {
        fail(key.c_str(), "is not a known field");
        break;
      }
    }
    return error_.empty();
  }

 private:
  // All reads pass through here. The key is noted as used even when it is absent, and null then
  // means that the field stays as it is, so every key is optional unless the caller checks the
  // result.
  const json* take(const char* key) {
    if (!error_.empty() || !object_.is_object()) return nullptr;
    used_.insert(key);
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
  }
  void fail(const char* key, const std::string& what) {
    if (error_.empty()) error_ = where_ + "." + key + ": " + what;
  }

  const json& object_;
  std::string where_;
  std::string& error_;
  std::set<std::string> used_;
};

// Reads one entry of a list: `read(fields)` on the element as an object.
template <class Read>
void entryOf(const json& element, const std::string& where, std::string& error, Read&& read) {
  // Each list entry gets its own Fields, so unknown keys are looked for entry by entry. `fields`
  // is gone after the call, so `read` must not keep a reference to it.
  Fields fields(element, where, error);
  read(fields);
  fields.finish();
}

bool readJson(const std::string& path, const std::string& name, json& into, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off: bad text gives a discarded value, which is tested
  // next.
  into = json::parse(text.str(), nullptr, false);
  if (into.is_discarded()) {
    error = name + ": is not valid JSON";
    return false;
  }
  return true;
}

// Takes any record with these four fields: T_RewardInfo and HostRewardRecord are both read through
// it.
void readReward(Fields& f, auto& reward) {
  f.number("Type", reward.Type);
  f.number("BaseID", reward.BaseID);
  f.number("Num", reward.Num);
  f.number("Reserved", reward.Reserved);
}

// The histories: the account's servers, the last one first; each must be a listed server.
void readHistories(const json& histories, CannedData& data, std::string& error) {
  if (!histories.is_object()) {
    error = "servers.json.history: is not an object";
    return;
  }
  for (const auto& [account, ids] : histories.items()) {
    const std::string where = "servers.json.history." + account;
    if (account.size() >= static_cast<size_t>(MAX_DEVICE)) {
      error = where + ": the account is longer than " + std::to_string(MAX_DEVICE - 1) + " bytes";
      return;
    }
    if (!ids.is_array()) {
      error = where + ": is not a list";
      return;
    }
    // The entry is made before its ids are read, so an account with an empty list is still present
    // in the history map.
    std::vector<uint16_t>& history = data.history[account];
    for (const json& id : ids) {
      // The range is checked before the lookup, because get<uint16_t>() would cut a larger number
      // down: 65537 would be taken for server 1.
      if (!id.is_number_unsigned() || !std::in_range<uint16_t>(id.get<uint64_t>()) ||
          data.server(id.get<uint16_t>()) == nullptr) {
        error = where + ": " + id.dump() + " is not a server of the list";
        return;
      }
      history.push_back(id.get<uint16_t>());
    }
  }
}

void readServers(Fields& f, CannedData& data, std::string& error) {
  // The list server pages them; more than this is not a development setup.
  constexpr size_t kMaxServers = 1000;
  // The detail reply carries the address of the file in 255 bytes, the server's own address
  // in front of this.
  constexpr int kFileLength = 200;
  f.list("servers", kMaxServers, [&](const json& element, const std::string& where) {
    CannedServer server;
    entryOf(element, where, error, [&](Fields& s) {
      s.number("ID", server.ID);
      s.text("Name", server.Name, MAX_NAME);
      s.number("State", server.State);
      // The + 1 is there because text() admits one byte less than the length it is given: a file
      // text of up to 200 bytes passes.
      s.text("File", server.File, kFileLength + 1);
    });
    data.servers.push_back(std::move(server));
  });
  for (size_t i = 0; i < data.servers.size() && error.empty(); ++i) {
    // server() returns the first entry with an ID, so an entry that does not find itself is a
    // repeat: with IDs 1, 2, 1 the third finds the first. The addresses can be compared now that
    // the vector no longer grows.
    if (data.server(data.servers[i].ID) != &data.servers[i]) {
      error = "servers.json.servers[" + std::to_string(i) + "]: server " + std::to_string(data.servers[i].ID) +
              " is listed twice";
    }
  }
  // Read last, as every id must be looked up among the servers already loaded. raw() also marks
  // "history" as used, which keeps finish() from refusing it.
  if (const json* histories = f.raw("history"); histories != nullptr && error.empty()) {
    readHistories(*histories, data, error);
  }
}

void readFormation(Fields& f, Msg_Resp_PlayerDataBase::Formation& deck, std::string& error) {
  f.list("Cards", MAX_DUNGEON_CARD_NUM, [&](const json& element, const std::string& where) {
    uint8_t kind = 0;
    uint32_t id = 0;
    entryOf(element, where, error, [&](Fields& card) {
      card.number("Type", kind);
      card.number("ID", id);
    });
    // Type and ID are parallel lists: both get an entry for each card, so one index names the same
    // card in both.
    deck.Type.push_back(kind);
    deck.ID.push_back(id);
  });
  f.number("HeroID", deck.HeroID);
  f.number("ItemID", deck.ItemID);
}

void readActivity(Fields& f, MSG_ACTIVITIES_DB& activity, std::string& error) {
  f.number("Type", activity.Type);
  f.number("TitleID", activity.TitleID);
  // The offsets from the file are kept in the time fields as they stand; nothing here adds the
  // present time.
  f.number("BeginOffset", activity.BeginTime);
  f.number("EndOffset", activity.EndTime);
  f.text("Icon", activity.Icon, MAX_ACTIVITIES_ICON_LEN);
  f.list("Rows", msg::kRowsPerActivity, [&](const json& element, const std::string& where) {
    MSG_ACTIVITIES_LIST_DB row;
    entryOf(element, where, error, [&](Fields& r) {
      r.number("DescribeID", row.DescribeID);
      r.number("Mark", row.Mark);
      r.number("NeedNum", row.NeedNum);
      r.number("CurrNum", row.CurrNum);
      r.number("ReceiveTimes", row.ReceiveTimes);
      r.list("Rewards", msg::kRewardsPerRow, [&](const json& rewardElement, const std::string& rewardWhere) {
        T_RewardInfo reward;
        entryOf(rewardElement, rewardWhere, error, [&](Fields& rf) { readReward(rf, reward); });
        row.Reward.push_back(reward);
      });
    });
    // Len is set only now, when the list is complete; code that adds a reward later would have to
    // raise it too.
    row.Len = static_cast<uint8_t>(row.Reward.size());
    activity.ListDB.push_back(std::move(row));
  });
  activity.Len = static_cast<uint8_t>(activity.ListDB.size());
}

// The fields of one player, in player.json and newPlayer.json alike.
struct PlayerInto {
  // These are only references, so one reader can fill CannedData's own fields or those of a
  // CannedPlayer; the records must outlive the call.
  Msg_Resp_PlayerDataBase& base;
  MSG_RESP_PLAYER_DATA_BUILD& city;
  MSG_RESP_PLAYER_DATA_HERO& heroes;
  std::vector<MSG_DUNGEON_DB>& dungeons;
  std::vector<Msg_Card_DB>& cards;
};

void readPlayerRecord(Fields& f, PlayerInto into, std::string& error) {
  Msg_Resp_PlayerDataBase& p = into.base;
  f.number("UserID", p.UserID);
  f.text("Name", p.Name, MAX_NAME);
  f.number("Lvl", p.Lvl);
  f.number("Exp", p.Exp);
  f.number("Farmer", p.Farmer);
  f.number("Gold", p.Gold);
  f.number("MaxGold", p.MaxGold);
  f.number("Wood", p.Wood);
  f.number("MaxWood", p.MaxWood);
  f.number("Credit", p.Credit);
  f.number("ChargeCredit", p.ChargeCredit);
  f.number("FreeCredit", p.FreeCredit);
  f.number("LastsLogin", p.LastsLogin);
  f.number("SumLogin", p.SumLogin);
  f.number("Stone", p.Stone);
  f.number("Medal", p.Medal);
  f.number("MedalMax", p.MedalMax);
  f.number("Forage", p.Forage);
  f.number("MaxForage", p.MaxForage);
  f.number("ArenaLvl", p.ArenaLvl);
  f.number("VictoryTimes", p.VictoryTimes);
  f.number("FullVictoryTimes", p.FullVictoryTimes);
  f.number("Guide", p.Guide);
  f.number("Dust", p.Dust);
  f.number("ServerID", p.ServerID);
  f.number("DailyOnlineTime", p.DailyOnlineTime);
  f.list("Formations", MAX_FORMATION_NUM, [&](const json& element, const std::string& where) {
    Msg_Resp_PlayerDataBase::Formation deck;
    entryOf(element, where, error, [&](Fields& d) { readFormation(d, deck, error); });
    p.FormationDBs.push_back(std::move(deck));
  });
  f.number("FormationIdx", p.FormationIdx);
  f.number("GuildGivingCount", p.GuildGivingCount);
  f.list("Currencies", MAX_CURRENCY_TYPE_NUM, [&](const json& element, const std::string& where) {
    Msg_Resp_PlayerDataBase::Currency currency;
    entryOf(element, where, error, [&](Fields& c) {
      c.number("Type", currency.Type);
      c.number("Num", currency.Num);
    });
    // The checks on an entry wait until it is read whole, and they speak only when no error came
    // before, so a more exact message is not overwritten.
    if (error.empty() && currency.Type == 0) error = where + ": a currency needs a Type";
    p.CurrencyDB.push_back(currency);
  });
  f.list("Buildings", MAX_BUILD_NUM, [&](const json& element, const std::string& where) {
    MSG_RESP_PLAYER_DATA_BUILD::Building building;
    entryOf(element, where, error, [&](Fields& b) {
      b.number("ID", building.ID);
      b.number("BaseID", building.BaseID);
      b.number("Lvl", building.Lvl);
      // The key counts back in time, so what OpTime holds at this point is an age, and a negative
      // one is refused below.
      b.number("PickedUpAgo", building.OpTime);
      b.number("Value", building.Value);
    });
    if (error.empty() && building.OpTime < 0) error = where + ".PickedUpAgo: is before nothing";
    if (error.empty() && (building.ID == 0 || building.BaseID == 0)) {
      error = where + ": a building needs an ID and a BaseID";
    }
    into.city.BuildDB.push_back(building);
  });
  into.city.Len = static_cast<uint8_t>(into.city.BuildDB.size());
  f.list("Heroes", MAX_HERO_NUM, [&](const json& element, const std::string& where) {
    MSG_RESP_PLAYER_DATA_HERO::Hero hero;
    entryOf(element, where, error, [&](Fields& h) {
      h.number("BaseID", hero.BaseID);
      h.number("Lvl", hero.Lvl);
      h.number("Advance", hero.Advance);
      h.number("Star", hero.Star);
      h.number("InitiativeSklLvl", hero.InitiativeSklLvl);
      h.number("PassiveSklLvl", hero.PassiveSklLvl);
      // Seconds after the server started until the hero lives again; HeroReplies makes it a time.
      h.number("ReviveIn", hero.ReviveTime);
      // Levels go to the slots in the file's order. The list's limit keeps the last index at
      // MAX_HERO_TALENT_NUM - 1, and slots without an entry keep their default.
      size_t slot = 0;
      h.list("TalentLvl", MAX_HERO_TALENT_NUM, [&](const json& level, const std::string& at) {
        // Plain numbers are not objects, so entryOf() cannot read them; they are checked by hand,
        // the range before the conversion.
        if (!level.is_number_unsigned() || !std::in_range<uint8_t>(level.get<uint64_t>())) {
          if (error.empty()) error = at + ": is not a talent level";
          return;
        }
        hero.TalentLvl[slot++] = level.get<uint8_t>();
      });
    });
    if (error.empty() && hero.BaseID == 0) error = where + ": a hero needs a BaseID";
    if (error.empty() && hero.ReviveTime < 0) error = where + ".ReviveIn: is below 0";
    into.heroes.HeroDB.push_back(hero);
  });
  into.heroes.Len = static_cast<uint8_t>(into.heroes.HeroDB.size());
  f.list("Cards", kMaxCannedCards, [&](const json& element, const std::string& where) {
    Msg_Card_DB card;
    entryOf(element, where, error, [&](Fields& c) {
      c.number("Type", card.Type);
      c.number("ID", card.ID);
      c.number("Lvl", card.Lvl);
      c.number("Num", card.Num);
    });
    if (error.empty() && (card.Type == 0 || card.ID == 0)) error = where + ": a card needs a Type and an ID";
    into.cards.push_back(card);
  });
  f.list("UnlockCloud", MAX_CLOUND_NUM, [&](const json& element, const std::string& where) {
    if (!element.is_number_unsigned() || !std::in_range<uint16_t>(element.get<uint64_t>())) {
      if (error.empty()) error = where + ": is not a cloud area id";
      return;
    }
    p.UnlockCloud.push_back(element.get<uint16_t>());
  });
  f.list("Dungeons", MAX_DUNGEON_NUM, [&](const json& element, const std::string& where) {
    MSG_DUNGEON_DB dungeon;
    entryOf(element, where, error, [&](Fields& d) {
      d.number("BaseID", dungeon.BaseID);
      d.number("Score", dungeon.Score);
    });
    into.dungeons.push_back(dungeon);
  });
}

// The player of the accounts with a history, and what every player is offered.
void readPlayer(Fields& f, CannedData& data, std::string& error) {
  // The same reader serves newPlayer.json, so it does not call finish() itself: the keys asked for
  // below would still count as unknown at that point.
  readPlayerRecord(f, {data.player, data.city, data.heroes, data.dungeons, data.cards}, error);
  // Any number of activities: the answer pages them.
  constexpr size_t kMaxActivities = 100;
  f.list("Activities", kMaxActivities, [&](const json& element, const std::string& where) {
    MSG_ACTIVITIES_DB activity;
    entryOf(element, where, error, [&](Fields& a) { readActivity(a, activity, error); });
    data.activities.push_back(std::move(activity));
  });
  f.list("ActivityIslands", MAX_ACTIVE_DUNGEON_NUM, [&](const json& element, const std::string& where) {
    MSG_ACTIVE_DUNGEON_DB island;
    entryOf(element, where, error, [&](Fields& i) {
      i.number("WorldID", island.WorldID);
      i.number("Type", island.Type);
      i.number("OpenOffset", island.AtivateTime);
      i.number("EndOffset", island.EndTime);
      i.list("DungeonIDs", MAX_ACTIVE_SUB_DUNGEON_NUM, [&](const json& id, const std::string& idWhere) {
        // A listed id is never 0, which keeps it apart from the filler entries added below.
        if (!id.is_number_unsigned() || id.get<uint64_t>() == 0 || !std::in_range<uint16_t>(id.get<uint64_t>())) {
          if (error.empty()) error = idWhere + ": is not a dungeon id";
          return;
        }
        island.DungeonID.push_back(id.get<uint16_t>());
      });
    });
    // Must be tested before the resize below, after which the list no longer shows whether it was
    // empty.
    if (error.empty() && (island.WorldID == 0 || island.DungeonID.empty())) {
      error = where + ": an island needs a WorldID and DungeonIDs";
    }
    // Both lists are brought to the same fixed length, with zeros after the listed ids, so an
    // index into one is valid in the other.
    island.DungeonID.resize(MAX_ACTIVE_SUB_DUNGEON_NUM);
    island.Score.resize(MAX_ACTIVE_SUB_DUNGEON_NUM);
    data.activityIslands.push_back(std::move(island));
  });
  f.object("OnlineReward", [&](Fields& o) {
    o.number("NextNeedTime", data.onlineReward.NextNeedTime);
    o.list("Rewards", MAX_ONLINE_REWARD_NUM, [&](const json& element, const std::string& where) {
      HostRewardRecord reward;
      entryOf(element, where, error, [&](Fields& r) { readReward(r, reward); });
      data.onlineReward.Reward.push_back(reward);
    });
    data.onlineReward.Len = static_cast<uint8_t>(data.onlineReward.Reward.size());
  });
}

// Reads from the caller's Fields without finishing it, so the caller can ask for more keys, as the
// activity tasks do with ActiveValue.
void readTask(Fields& f, TaskProgress& task) {
  f.number("BaseID", task.BaseID);
  f.number("Flag", task.Flag);
  f.number("Value", task.Value);
}

// A list of achievement ids under `key`.
void readAchievementIds(Fields& f, const char* key, std::vector<uint16_t>& into, std::string& error) {
  f.list(key, MAX_ACHIEVEMENT_MARK_NUM, [&](const json& element, const std::string& where) {
    // 0 is refused along with fractions, negatives and values over 65535.
    if (!element.is_number_unsigned() || !std::in_range<uint16_t>(element.get<uint64_t>()) || element == 0) {
      if (error.empty()) error = where + ": is not an achievement id";
      return;
    }
    into.push_back(element.get<uint16_t>());
  });
}

void readMonthCard(Fields& f, MSG_MONTHCARD_DB& card, const char* endKey) {
  f.number("NameID", card.NameID);
  f.number("Credit", card.Credit);
  f.number("Days", card.Days);
  f.number("IsObtain", card.IsObtain);
  // The caller names the key for EndTime: the monthly card gives "EndOffset", the permanent one
  // "Owned".
  f.number(endKey, card.EndTime);
}

// A reward text: "type:subType:amount" entries separated by commas; false when an entry is not
// three whole numbers in their fields' ranges.
bool readRewardText(const std::string& text, std::vector<T_RewardInfo>& into) {
  // For "1:20:300,2:5:10" the outer loop yields two entries and the inner one three numbers for
  // each, giving Type 1, BaseID 20, Num 300 and then Type 2, BaseID 5, Num 10. An empty text has
  // no entries and is accepted with no rewards. On false, the entries before the faulty one are
  // already in `into`.
  std::istringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    std::istringstream fields(entry);
    std::string field;
    std::vector<uint64_t> numbers;
    while (std::getline(fields, field, ':')) {
      uint64_t number = 0;
      const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), number);
      // The whole field must be digits: from_chars stops at the first other character, so "12x"
      // leaves `end` short, and a sign or a leading space fails outright.
      if (fault != std::errc{} || end != field.data() + field.size() || field.empty()) return false;
      numbers.push_back(number);
    }
    // Numbers are read as 64 bits and checked here against the narrower fields, so 256 as a type
    // is refused rather than becoming 0. An empty entry between two commas has no numbers and
    // fails as well.
    if (numbers.size() != 3 || !std::in_range<uint8_t>(numbers[0]) || !std::in_range<uint16_t>(numbers[1]) ||
        !std::in_range<uint32_t>(numbers[2])) {
      return false;
    }
    into.push_back({.Type = static_cast<uint8_t>(numbers[0]), .BaseID = static_cast<uint16_t>(numbers[1]),
                    .Num = static_cast<uint32_t>(numbers[2])});
  }
  return true;
}

// Reads keys that stand at the top level of play.json, from the same Fields that readPlay() was
// given, so finishing it is left to loadCannedData().
void readRewards(Fields& f, CannedRewards& rewards, std::string& error) {
  f.object("Achievements", [&](Fields& a) {
    a.list("Values", MAX_ACHIEVEMENT_MARK_NUM, [&](const json& element, const std::string& where) {
      Msg_Resp_play_data_achievement::AchievementValue value;
      entryOf(element, where, error, [&](Fields& v) {
        v.number("Mark", value.Mark);
        v.number("Value", value.Value);
      });
      rewards.achievementValues.push_back(value);
    });
    readAchievementIds(a, "Rewarded", rewards.achievementsRewarded, error);
    readAchievementIds(a, "Reached", rewards.achievementsReached, error);
  });
  f.object("MonthCards", [&](Fields& m) {
    m.object("Monthly", [&](Fields& c) { readMonthCard(c, rewards.monthlyCard, "EndOffset"); });
    m.object("Permanent", [&](Fields& c) { readMonthCard(c, rewards.permanentCard, "Owned"); });
  });
  f.object("MonthSignIn", [&](Fields& m) {
    m.list("Days", MAX_MSG_MONTHSIGNING_NUM, [&](const json& element, const std::string& where) {
      MSG_MONTHSIGNING_DB day;
      entryOf(element, where, error, [&](Fields& d) {
        d.object("Reward", [&](Fields& r) { readReward(r, day.RewardInfo); });
        d.object("Fill", [&](Fields& c) { readReward(c, day.FillInfo); });
      });
      rewards.signInDays.push_back(day);
    });
    m.number("SignedDays", rewards.signedDays);
    m.number("FillTimes", rewards.signInFillTimes);
    // Checked after Days is read, as its size is the upper bound: with 7 days, 0 to 7 pass and 8
    // is refused.
    if (error.empty() && (rewards.signedDays < 0 || rewards.signedDays > static_cast<int>(rewards.signInDays.size()))) {
      error = "play.json.MonthSignIn.SignedDays: is not one of the days";
    }
  });
  constexpr size_t kMaxGiftCodes = 20;
  f.list("GiftCodes", kMaxGiftCodes, [&](const json& element, const std::string& where) {
    CannedGiftCode code;
    entryOf(element, where, error, [&](Fields& g) {
      g.text("Code", code.code, MAX_GIFT_CODE_LEN);
      g.text("Gift", code.gift, MAX_GIFT_LEN);
    });
    if (error.empty() && code.code.empty()) error = where + ".Code: is empty";
    // Both forms are stored: the text as it stands and the rewards parsed from it.
    if (error.empty() && !readRewardText(code.gift, code.rewards)) {
      error = where + ".Gift: is not a list of \"type:subType:amount\" entries";
    }
    rewards.giftCodes.push_back(std::move(code));
  });
}

// The tasks' lists; the main chain has no bound of the wire, only of a development setup.
void readPlay(Fields& f, CannedPlay& play, std::string& error) {
  f.list("ArenaChests", MAX_ARENA_TREASURE_NUM, [&](const json& element, const std::string& where) {
    CannedChest chest;
    entryOf(element, where, error, [&](Fields& c) {
      c.number("ID", chest.slot.ID);
      c.number("BaseID", chest.slot.BaseID);
      c.number("ArenaLvl", chest.slot.ArenaLvl);
      c.number("UnlockSeconds", chest.unlockSeconds);
      c.list("Rewards", MAX_DRAW_NUM, [&](const json& rewardElement, const std::string& rewardWhere) {
        T_RewardInfo reward;
        entryOf(rewardElement, rewardWhere, error, [&](Fields& r) { readReward(r, reward); });
        chest.rewards.push_back(reward);
      });
    });
    if (error.empty() && (chest.slot.ID == 0 || chest.slot.BaseID == 0)) {
      error = where + ": a chest needs an ID and a BaseID";
    }
    play.chests.push_back(std::move(chest));
  });
  f.object("DungeonWin", [&](Fields& w) {
    w.number("ObtainExp", play.winExperience);
    w.list("Rewards", MAX_DUNGEON_REWARD_NUM, [&](const json& element, const std::string& where) {
      HostRewardRecord reward;
      entryOf(element, where, error, [&](Fields& r) { readReward(r, reward); });
      play.winRewards.push_back(reward);
    });
  });
  f.list("Mails", MAX_MAIL_NUM, [&](const json& element, const std::string& where) {
    CannedMail mail;
    entryOf(element, where, error, [&](Fields& m) {
      m.number("Index", mail.listed.Index);
      // After loading, Time holds the mail's age in seconds, not a moment.
      m.number("AgeSeconds", mail.listed.Time);
      m.number("SrcUserID", mail.listed.SrcUserID);
      m.text("SrcName", mail.listed.SrcName, MAX_NAME);
      m.text("Title", mail.listed.Title, MAX_MAIL_TITLE);
      m.text("Content", mail.content, MAX_MAIL_CONTENT);
      m.text("Data", mail.listed.Data, MAX_MAIL_DATA);
      m.number("Flag", mail.listed.Flag);
    });
    // Each mail is compared with those before it and only then joins them, else it would match
    // itself.
    for (const CannedMail& other : play.mails) {
      if (error.empty() && other.listed.Index == mail.listed.Index) error = where + ": mail " + std::to_string(mail.listed.Index) + " is listed twice";
    }
    play.mails.push_back(std::move(mail));
  });
  // More people than a rank page lists is not a development setup.
  f.list("People", MAX_RANK_PAGE_NUM, [&](const json& element, const std::string& where) {
    Msg_Player_Base_DB person;
    entryOf(element, where, error, [&](Fields& p) {
      p.number("UserID", person.UserID);
      p.number("ServerID", person.ServerID);
      p.text("Name", person.Name, MAX_NAME);
      p.number("Lvl", person.Lvl);
      p.number("Medal", person.Medal);
      p.number("ArenaLvl", person.ArenaLvl);
      p.number("GuildID", person.GuildID);
      p.text("GuildName", person.GuildName, MAX_NAME);
      p.number("GuildIcon", person.GuildIcon);
      p.number("GuildPost", person.GuildPost);
      p.number("Combat", person.Combat);
    });
    // With 0 refused here, 0 can stand further down for an id that is no person's.
    if (error.empty() && person.UserID == 0) error = where + ": a player needs a UserID";
    play.people.push_back(std::move(person));
  });
  // Searches the people read so far, so People must be read before any list that is checked with
  // this.
  auto known = [&play](int64_t id) {
    for (const Msg_Player_Base_DB& person : play.people) {
      if (person.UserID == id) return true;
    }
    return false;
  };
  // Both lists follow the same rules, so one loop reads them, each with its own key, target and
  // bound.
  for (const auto& [key, ids, capacity] : {std::tuple{"Friends", &play.friends, size_t(MAX_FRIEND_NUM)},
                                           std::tuple{"FriendRequests", &play.friendRequests, size_t(MAX_FRIEND_WAIT_NUM)}}) {
    std::vector<int64_t>* into = ids;
    f.list(key, capacity, [&error, &known, into](const json& element, const std::string& where) {
      // The type is tested first, because get<int64_t>() throws on a text or a list.
      if (!element.is_number_integer() || !known(element.get<int64_t>())) {
        if (error.empty()) error = where + ": " + element.dump() + " is not one of People";
        return;
      }
      into->push_back(element.get<int64_t>());
    });
  }
  f.object("FriendGifts", [&](Fields& g) {
    g.object("Gift", [&](Fields& r) { readReward(r, play.friendGifts.gift); });
    g.number("PointsNeeded", play.friendGifts.pointsNeeded);
    g.object("Reward", [&](Fields& r) { readReward(r, play.friendGifts.reward); });
  });
  f.list("Guilds", MAX_GUILD_RANK_PAGE_NUM, [&](const json& element, const std::string& where) {
    CannedGuild guild;
    entryOf(element, where, error, [&](Fields& g) {
      g.number("ID", guild.ID);
      g.text("Name", guild.Name, MAX_NAME);
      g.text("Announce", guild.Announce, MAX_GUILD_ANNOUNCE_NUM);
      g.number("Icon", guild.Icon);
      g.number("Medal", guild.Medal);
      g.number("JoinType", guild.JoinType);
    });
    if (error.empty() && guild.ID == 0) error = where + ": a guild needs an ID";
    play.guilds.push_back(std::move(guild));
  });
  // For ids already read into a record, where the message needs the caller's own path; it stays
  // silent when an earlier error stands.
  auto mustBeKnown = [&](int64_t id, const std::string& where) {
    if (error.empty() && !known(id)) error = where + ": " + std::to_string(id) + " is not one of People";
  };
  f.list("AidRequests", MAX_MSG_GUILD_AID_NUM, [&](const json& element, const std::string& where) {
    CannedAidRequest aid;
    entryOf(element, where, error, [&](Fields& a) {
      a.number("UserID", aid.UserID);
      a.number("CardType", aid.CardType);
      a.number("CardBaseID", aid.CardBaseID);
      a.number("CardNum", aid.CardNum);
      a.number("ProNum", aid.ProNum);
      a.number("AgeSeconds", aid.AgeSeconds);
    });
    mustBeKnown(aid.UserID, where + ".UserID");
    play.aidRequests.push_back(aid);
  });
  f.list("BuildHelpRequests", MAX_GUILD_MEMBER_NUM, [&](const json& element, const std::string& where) {
    CannedBuildHelp help;
    entryOf(element, where, error, [&](Fields& h) {
      h.number("UserID", help.UserID);
      h.number("BuildBaseID", help.BuildBaseID);
      h.number("MaxNum", help.MaxNum);
      h.number("ProNum", help.ProNum);
      h.number("AgeSeconds", help.AgeSeconds);
    });
    mustBeKnown(help.UserID, where + ".UserID");
    play.buildHelps.push_back(help);
  });
  f.object("GuildAid", [&](Fields& g) {
    g.number("AskResetSeconds", play.guildAid.askResetSeconds);
    g.number("GivingCoolSeconds", play.guildAid.givingCoolSeconds);
    g.number("HelpsPerRequest", play.guildAid.helpsPerRequest);
    g.list("Recruits", MAX_GUILD_MEMBER_NUM, [&](const json& element, const std::string& where) {
      // An element that is no whole number becomes 0, which is no person's id, so the next line
      // reports it as "0 is not one of People".
      const int64_t id = element.is_number_integer() ? element.get<int64_t>() : 0;
      mustBeKnown(id, where);
      play.guildAid.recruits.push_back(id);
    });
  });
  // The keys here are platform accounts, not field names, and Fields would refuse them as unknown,
  // so the object is taken raw and walked by hand.
  if (const json* bindings = f.raw("PlatformBindings"); bindings != nullptr && error.empty()) {
    if (!bindings->is_object()) {
      error = "play.json.PlatformBindings: is not an object";
      // Leaving here skips the rest of the lists, which would read nothing anyway once an error is
      // set.
      return;
    }
    for (const auto& [platform, device] : bindings->items()) {
      // The key must be shorter than MAX_PLATFORM_DEVICE and the value shorter than MAX_DEVICE.
      // The type is tested before get_ref(), which throws for a value that is not a text.
      if (platform.size() >= static_cast<size_t>(MAX_PLATFORM_DEVICE) || !device.is_string() ||
          device.get_ref<const std::string&>().size() >= static_cast<size_t>(MAX_DEVICE)) {
        error = "play.json.PlatformBindings." + platform + ": is not a bound account within its fields";
        return;
      }
      // AccountReplies::bind() splits this value at its first dash to find the game account.
      play.platformBindings[platform] = device.get<std::string>();
    }
  }
  f.list("LoginDayRewards", MAX_MSG_LASTS_LOGIN_REWARD_NUM, [&](const json& day, const std::string& where) {
    // The days are lists within a list, without keys, so each is read by hand. The reference stays
    // valid because only this day's own list grows below.
    std::vector<T_RewardInfo>& rewards = play.loginDayRewards.emplace_back();
    if (!day.is_array() || day.size() > static_cast<size_t>(MAX_LASTS_LOGIN_REWARD_NUM)) {
      if (error.empty()) error = where + ": is not a list of at most " + std::to_string(MAX_LASTS_LOGIN_REWARD_NUM) + " rewards";
      return;
    }
    for (size_t i = 0; i < day.size() && error.empty(); ++i) {
      // The reward is added and filled in one step. The reference to the new entry is used only
      // during this call, so the vector may move its entries at the next one.
      entryOf(day[i], where + "[" + std::to_string(i) + "]", error, [&](Fields& r) { readReward(r, rewards.emplace_back()); });
    }
  });
  // Each channel's history holds a few lines; a development setup holds a few channels.
  f.list("ChatLines", 3 * Msg_Resp_Chat_Record::kLines, [&](const json& element, const std::string& where) {
    CannedChatLine line;
    entryOf(element, where, error, [&](Fields& c) {
      c.number("Type", line.Type);
      c.number("SrcUserID", line.SrcUserID);
      c.text("SrcName", line.SrcName, MAX_NAME);
      c.text("Chat", line.Chat, MAX_CHAT_MESSAGE);
    });
    play.chatLines.push_back(std::move(line));
  });
  f.list("Reports", MAX_REPORT_PAGE_NUM, [&](const json& element, const std::string& where) {
    CannedReport report;
    entryOf(element, where, error, [&](Fields& r) {
      r.number("ID", report.ID);
      r.number("AgeSeconds", report.AgeSeconds);
      r.number("WinFlag", report.WinFlag);
      r.number("ObtainMedal", report.ObtainMedal);
      r.number("Opponent", report.Opponent);
    });
    // Only the id is kept, so it is checked here that it leads to a person in the list.
    if (error.empty() && !known(report.Opponent)) {
      error = where + ".Opponent: " + std::to_string(report.Opponent) + " is not one of People";
    }
    play.reports.push_back(report);
  });
  // Goods whose reward names nothing are not goods to the client, and a refresh time that has
  // passed has the home screen ask again at once.
  f.object("MysteryShop", [&](Fields& m) {
    CannedMysteryShop& shop = play.mysteryShop;
    m.number("RefreshSeconds", shop.refreshSeconds);
    m.number("NextRefreshPrice", shop.nextRefreshPrice);
    m.list("Goods", MAX_MYSTERYSHOP_NUM, [&](const json& element, const std::string& where) {
      Msg_MysteryShop_DB goods;
      entryOf(element, where, error, [&](Fields& g) {
        g.object("Reward", [&](Fields& r) { readReward(r, goods.RewardInfo); });
        g.object("Cost", [&](Fields& c) { readReward(c, goods.CostInfo); });
        g.number("BuyTimes", goods.BuyTimes);
        g.number("MaxBuyTimes", goods.MaxBuyTimes);
      });
      if (error.empty() && goods.RewardInfo.BaseID == 0) error = where + ".Reward: a reward needs a BaseID";
      shop.goods.push_back(goods);
    });
    // This stands inside the object's reader, so a play.json without a MysteryShop is accepted,
    // and only a shop that is given must have a refresh time ahead.
    if (error.empty() && shop.refreshSeconds <= 0) error = "play.json.MysteryShop.RefreshSeconds: is not after now";
  });
  constexpr size_t kMaxMainTasks = 100;
  // The bound of the daily tasks is cast to size_t so that both tuples have one type, as the
  // braced list needs.
  for (const auto& [key, tasks, capacity] :
       {std::tuple{"MainTasks", &play.mainTasks, kMaxMainTasks},
        std::tuple{"DailyTasks", &play.dailyTasks, size_t(MAX_DAILY_TASK_NUM)}}) {
    std::vector<TaskProgress>* into = tasks;  // a plain variable: lambdas may not capture bindings
    f.list(key, capacity, [&error, into](const json& element, const std::string& where) {
      TaskProgress task;
      entryOf(element, where, error, [&](Fields& t) { readTask(t, task); });
      into->push_back(task);
    });
  }
  f.list("ActivityTasks", MAX_ACTIVITY_TASK_NUM, [&](const json& element, const std::string& where) {
    TaskProgress task;
    int32_t points = 0;
    entryOf(element, where, error, [&](Fields& t) {
      readTask(t, task);
      t.number("ActiveValue", points);
    });
    play.activityTasks.push_back(task);
    // The points are kept apart from the task, keyed by its BaseID; of two tasks with one BaseID
    // the later one's points stay.
    play.rewards.vitalityPoints[task.BaseID] = points;
  });
  constexpr size_t kMaxDailyTaskPool = 20;
  f.list("DailyTaskPool", kMaxDailyTaskPool, [&](const json& element, const std::string& where) {
    if (!element.is_number_unsigned() || !std::in_range<uint16_t>(element.get<uint64_t>()) || element == 0) {
      if (error.empty()) error = where + ": is not a task id";
      return;
    }
    play.dailyTaskPool.push_back(element.get<uint16_t>());
  });
  readRewards(f, play.rewards, error);
  f.object("City", [&](Fields& c) {
    constexpr size_t kMaxBuilders = 10;
    c.list("BuilderPrices", kMaxBuilders, [&](const json& element, const std::string& where) {
      if (!element.is_number_unsigned() || !std::in_range<uint32_t>(element.get<uint64_t>())) {
        if (error.empty()) error = where + ": is not a price";
        return;
      }
      // Prices keep the file's order, and 0 is allowed here, unlike in the list of task ids above.
      play.city.builderPrices.push_back(element.get<uint32_t>());
    });
    c.list("CloudAreas", MAX_CLOUND_NUM, [&](const json& element, const std::string& where) {
      CannedCloudArea area;
      entryOf(element, where, error, [&](Fields& a) {
        a.number("ID", area.ID);
        a.number("CastleLevel", area.CastleLevel);
        a.number("Price", area.Price);
      });
      if (error.empty() && area.ID == 0) error = where + ": a cloud area needs an ID";
      play.city.cloudAreas.push_back(area);
    });
  });
}

// A relic site is of a kind of the explorer table, on a world of its own, and not explored yet:
// the server starts its probes.
void readWorld(Fields& f, CannedWorld& world, std::string& error) {
  f.list("ResourceIslands", MAX_RES_DUNGEON_NUM, [&](const json& element, const std::string& where) {
    MSG_RES_DUNGEON_DB island;
    entryOf(element, where, error, [&](Fields& i) {
      i.number("WorldID", island.WorldID);
      i.number("DungeonID", island.DungeonID);
      // StartTime takes the file's offset as it stands, as the activities' time fields do.
      i.number("StartOffset", island.StartTime);
      i.number("Type", island.Type);
      i.number("Value", island.Value);
      i.number("ImgType", island.ImgType);
      i.number("DestUserID", island.DestUserID);
      i.text("DestName", island.DestName, MAX_NAME);
      i.number("DestLvl", island.DestLvl);
    });
    if (error.empty() && island.WorldID == 0) error = where + ": an island needs a WorldID";
    world.resourceIslands.push_back(std::move(island));
  });
  f.object("ReplaceOpponentPrice", [&](Fields& p) { readReward(p, world.replaceOpponentPrice); });
  f.list("Relics", MAX_RELIC_NUM, [&](const json& element, const std::string& where) {
    MSG_RESP_PLAYER_DATA_RELIC::Relic relic;
    entryOf(element, where, error, [&](Fields& r) {
      r.number("WorldID", relic.WorldID);
      r.number("BaseID", relic.BaseID);
      // A reward period each, the first period's first.
      size_t slot = 0;
      r.list("Rewards", MAX_RELIC_FIXED_REWARD_NUM, [&](const json& rewardElement, const std::string& rewardWhere) {
        // Rewards fill the slots from the first on; the list's limit keeps the index below
        // MAX_RELIC_FIXED_REWARD_NUM.
        entryOf(rewardElement, rewardWhere, error, [&](Fields& w) { readReward(w, relic.Reward[slot++]); });
      });
      r.object("RandomReward", [&](Fields& w) { readReward(w, relic.RadomReward); });
    });
    // Worked out before the relic is added, else it would always find itself.
    const bool twice = std::any_of(world.relics.begin(), world.relics.end(),
                                   [&](const auto& other) { return other.WorldID == relic.WorldID; });
    if (error.empty() && (relic.WorldID == 0 || relic.BaseID == 0)) error = where + ": a relic needs a WorldID and a BaseID";
    if (error.empty() && twice) error = where + ": world " + std::to_string(relic.WorldID) + " holds a relic already";
    world.relics.push_back(relic);
  });
}

}  // namespace

// A linear search that gives the first match, or null when there is none; the duplicate check in
// readServers() relies on getting the first. The pointer goes into `servers` and is good only
// while that vector is unchanged.
const CannedServer* CannedData::server(uint16_t id) const {
  for (const CannedServer& s : servers) {
    if (s.ID == id) return &s;
  }
  return nullptr;
}

bool loadCannedData(const std::string& folder, CannedData& data, std::string& error) {
  // A reload starts from nothing, so no values of an earlier load remain. After a false result,
  // data may be part-filled, so callers must look at the result before they use it.
  data = CannedData{};
  error.clear();
  json servers, player, newPlayer, play, world;
  // All five files are read and parsed before anything is filled in; the chain stops at the first
  // that fails, and its message stays in error.
  if (!readJson(folder + "/servers.json", "servers.json", servers, error) ||
      !readJson(folder + "/player.json", "player.json", player, error) ||
      !readJson(folder + "/newPlayer.json", "newPlayer.json", newPlayer, error) ||
      !readJson(folder + "/play.json", "play.json", play, error) ||
      !readJson(folder + "/world.json", "world.json", world, error)) {
    return false;
  }
  // Each Fields refers to its JSON document and to error, so the documents must live as long as
  // the readers do. No result is tested between the files: after an error the later readers take
  // nothing in, and the test at the end reports it.
  Fields serverFields(servers, "servers.json", error);
  readServers(serverFields, data, error);
  // finish() comes after every read of its file, since it takes a key not yet asked for as
  // unknown.
  serverFields.finish();
  Fields playerFields(player, "player.json", error);
  readPlayer(playerFields, data, error);
  playerFields.finish();
  Fields newPlayerFields(newPlayer, "newPlayer.json", error);
  CannedPlayer& fresh = data.newPlayer;
  readPlayerRecord(newPlayerFields, {fresh.base, fresh.city, fresh.heroes, fresh.dungeons, fresh.cards}, error);
  newPlayerFields.finish();
  Fields playFields(play, "play.json", error);
  readPlay(playFields, data.play, error);
  playFields.finish();
  Fields worldFields(world, "world.json", error);
  readWorld(worldFields, data.world, error);
  worldFields.finish();
  return error.empty();
}
