/*
 * Answers the requests about the player's heroes: buying, reviving and levelling them, and raising
 * their talents, skills and stars. The handlers work on a private copy of the hero records and on
 * the shared PlayerState, and follow one order: refuse with a logged reason, take the price,
 * change the hero, then reply and let PlayerState report what changed. Level-ups and star-ups only
 * store an end time when asked for; due() completes them, so it has to be called again and again
 * as time passes. Requests arrive through a route table or, for the host's own records, through a
 * switch on the frame id.
 */
#include "apps/dev-server/HeroReplies.h"

#include <algorithm>
#include <utility>

#include "host/HostConstants.h"
#include "host/constants/ShopEnums.h"
#include "host/headless/HeadlessTimePrices.h"
#include "host/headless/HostRecordCodec.h"
#include "host/constants/CardEnums.h"
#include "src/Enum.h"

namespace {

constexpr uint8_t kRefused = 1;
constexpr uint8_t kByDiamonds = 1;
constexpr uint8_t kHeroChanged = 1;
// The order counts: raiseSkill() takes index 0 as the initiative skill's level and index 1 as the
// passive one's.
constexpr const char* kSkillFields[] = {"initiativeSklID", "passiveSklID"};

std::string heroName(int heroId) { return "hero " + std::to_string(heroId); }

// The entries of a cost list, or only its first.
std::vector<T_RewardInfo> costsOf(const StaticRecordPtr& record, const char* field, bool firstOnly) {
  // Entries that are no reward or have no positive amount are left out. With `firstOnly` the loop
  // stops after index 0 even if that entry was left out, so the second never stands in for it. A
  // missing record or list gives an empty result.
  std::vector<T_RewardInfo> costs;
  const auto list = record ? record->getList(field) : nullptr;
  for (int i = 0; list && i < list->getSize() && !(firstOnly && i > 0); ++i) {
    if (const auto cost = rewardOf(list->at(i)); cost && cost->Num > 0) costs.push_back(*cost);
  }
  return costs;
}

}  // namespace

HeroReplies::HeroReplies(const MSG_RESP_PLAYER_DATA_HERO& heroes, StaticDataManager& statics, PlayerState& player,
                         const ServerTables& tables, World world, DevLog log, DevClock clock)
    : heroes_(heroes),
      statics_(statics),
      player_(player),
      tables_(tables),
      world_(std::move(world)),
      log_(std::move(log)),
      clock_(std::move(clock)) {
  // The given revive times count from the start of the run and become server times here: with the
  // clock at 1000, a 60 turns into 1060. A 0 means the hero is alive and must stay 0.
  const int64_t now = clock_();
  for (Hero& hero : heroes_.HeroDB) {
    if (hero.ReviveTime > 0) hero.ReviveTime += now;
  }
}

std::optional<Replies> HeroReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  static const RequestRoutes<HeroReplies> routes = RequestRoutes<HeroReplies>()
                                                       .on(&HeroReplies::unlock)
                                                       .on(&HeroReplies::unlockAtOnce)
                                                       .on(&HeroReplies::revive)
                                                       .on(&HeroReplies::levelUp)
                                                       .on(&HeroReplies::unlockTalent)
                                                       .on(&HeroReplies::upgradeTalent);
  // The routed requests are tried first; only a frame that none of them takes goes on to the
  // switch.
  if (auto replies = routes.answer(*this, frame, name, log_)) return replies;
  // The requests of the host's own records.
  auto hostRequest = [&](const char* requestName, auto decoded, auto reply) -> Replies {
    // The name is set before the decoding result is looked at, so a request that is too short is
    // still reported under its name. It returns an empty list, which counts as handled, unlike the
    // nullopt for a foreign frame.
    name = requestName;
    if (!decoded) {
      log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
      return {};
    }
    return (this->*reply)(*decoded);
  };
  switch (frameId(frame)) {
    case _MSG_REQUEST_HEROSHOP_BUY:
      return hostRequest("MSG_REQUEST_HEROSHOP_BUY", decodeHeroShopBuyRequest(frame), &HeroReplies::buy);
    case _MSG_REQUEST_HERO_SKILLUP:
      return hostRequest("MSG_REQUEST_HERO_SKILLUP", decodeHeroSkillUpRequest(frame), &HeroReplies::raiseSkill);
    case _MSG_REQUEST_HERO_STARUP:
      return hostRequest("MSG_REQUEST_HERO_STARUP", decodeHeroStarUpRequest(frame), &HeroReplies::starUp);
    default: return std::nullopt;
  }
}

// Completes whatever has run out by now and returns the updates to send; with nothing finished, no
// hero changes.
Replies HeroReplies::due() {
  const int64_t now = clock_();
  Replies sent;
  if (heroes_.UpgradeHeroID != 0 && heroes_.UpgradeEndTime <= now) {
    if (Hero* hero = owned(heroes_.UpgradeHeroID)) {
      // Read before the level goes up, because the experience earned is that of the level being
      // left: going from 3 to 4 earns the levelUpExp of level 3.
      const StaticRecordPtr level = statics_.getHeroLvlInfo(hero->BaseID, hero->Lvl);
      ++hero->Lvl;
      log_("game: " + heroName(hero->BaseID) + " reached level " + std::to_string(hero->Lvl));
      sent.push_back(update(*hero));
      if (level) player_.gainExperience(level->getInt("levelUpExp"));
    }
    // Cleared even if the hero was not found, since a leftover id would make levelUp() refuse
    // every hero.
    heroes_.UpgradeHeroID = 0;
    heroes_.UpgradeEndTime = 0;
  }
  for (Hero& hero : heroes_.HeroDB) {
    // Each hero has a star-up time of his own, with 0 for none, so several can finish in one call.
    if (hero.StarUpEndTime == 0 || hero.StarUpEndTime > now) continue;
    hero.StarUpEndTime = 0;
    ++hero.Star;
    log_("game: " + heroName(hero.BaseID) + " reached star " + std::to_string(hero.Star));
    sent.push_back(update(hero));
  }
  // Called once, after all updates are in the list, so that it covers the experience gained above.
  player_.reportChanges(sent);
  return sent;
}

// The pointer leads into the hero list, which join() grows, so it must not be kept across a join.
// An id the player does not own gives nullptr.
HeroReplies::Hero* HeroReplies::owned(int heroId) {
  const auto found =
      std::find_if(heroes_.HeroDB.begin(), heroes_.HeroDB.end(), [&](const Hero& h) { return h.BaseID == heroId; });
  return found == heroes_.HeroDB.end() ? nullptr : &*found;
}

// ID and BaseID carry the same number, as a hero is known here by his BaseID alone. The revive
// time goes out as a server time, not as the seconds left.
Msg_Hero_DB HeroReplies::heroRecord(const Hero& hero) {
  return {.ID = hero.BaseID,
          .BaseID = hero.BaseID,
          .Lvl = hero.Lvl,
          .Advance = hero.Advance,
          .Star = hero.Star,
          .TalentLvl = {hero.TalentLvl.begin(), hero.TalentLvl.end()},
          .ReviveTime = hero.ReviveTime};
}

// This record gets only the id, level, advance and star; talent changes reach the client through
// heroRecord() in their own answers.
std::vector<uint8_t> HeroReplies::update(const Hero& hero) {
  return makeFrame(_MSG_RESP_UPDATE_HERO,
                   encodeHostResponse(MSG_RESP_UPDATE_HERO{
                       .Type = kHeroChanged,
                       .HeroDB = {.BaseID = hero.BaseID, .Lvl = hero.Lvl, .Advance = hero.Advance, .Star = hero.Star}}));
}

// Checks every cost before spending any, so a price of gold and an item leaves the gold untouched
// when the item is lacking. With no costs listed it succeeds and takes nothing. Callers put it
// after their other checks, because nothing here gives a payment back.
bool HeroReplies::pay(const StaticRecordPtr& record, const char* field, bool firstOnly) {
  const std::vector<T_RewardInfo> costs = costsOf(record, field, firstOnly);
  const bool held = std::all_of(costs.begin(), costs.end(),
                                [&](const T_RewardInfo& c) { return player_.held(c.Type, c.BaseID) >= c.Num; });
  if (!held) return false;
  for (const T_RewardInfo& cost : costs) player_.spend(cost.Type, cost.BaseID, cost.Num);
  return true;
}

// Takes the answer already in `replies` and adds the hero's update behind it, so the client reads
// the success first. Callers have already checked that the hero is new and that there is room
// below MAX_HERO_NUM.
Replies HeroReplies::join(int heroId, Replies replies) {
  heroes_.HeroDB.push_back(Hero{.BaseID = static_cast<uint16_t>(heroId), .Lvl = 1});
  // Len repeats the list's size for the record and has to follow each change of it.
  heroes_.Len = static_cast<uint8_t>(heroes_.HeroDB.size());
  replies.push_back(update(heroes_.HeroDB.back()));
  player_.reportChanges(replies);
  return replies;
}

// --- The hero shop and the hero list's purchases ---

Replies HeroReplies::buy(const MSG_REQUEST_HEROSHOP_BUY& request) {
  const std::string hero = heroName(request.ID);
  const StaticRecordPtr offer = statics_.getHeroShopInfo(request.ID);
  const auto prices = offer ? offer->getList("diamondPrice") : nullptr;
  const StaticRecordPtr price = prices && prices->getSize() > 0 ? prices->at(0) : nullptr;
  // -1 stands for no diamond price: no offer, an empty price list, or a first price in another
  // resource. Later prices are not looked at, and a price of 0 is still a valid one.
  const long long diamonds = price && price->getInt("resourceType") == E_RewardType_Credit ? price->getInt("nums") : -1;
  auto refused = [&](const std::string& why) {
    log_("game: " + hero + " " + why + ", refused");
    return Replies{makeFrame(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(MSG_RESP_HEROSHOP_BUY{.Ret = kRefused}))};
  };
  if (diamonds < 0) return refused("is not sold for diamonds in the hero shop");
  if (owned(request.ID) != nullptr) return refused("is the player's already");
  if (request.Type != kByDiamonds) {
    return refused("asked paid in way " + std::to_string(request.Type) + ", which is not open");
  }
  // The room for another hero is tested before spend(), which already takes the diamonds; after
  // this line nothing may refuse any more.
  if (heroes_.HeroDB.size() >= MAX_HERO_NUM || !player_.spend(E_RewardType_Credit, 0, diamonds)) {
    return refused("costs " + std::to_string(diamonds) + " diamonds, more than the player has");
  }
  log_("game: " + hero + " bought for " + std::to_string(diamonds) + " diamonds");
  return join(request.ID, {makeFrame(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(MSG_RESP_HEROSHOP_BUY{.Ret = 0}))});
}

// One condition that holds is enough: a hero listed with a building level and an arena level opens
// as soon as either is reached. A hero without conditions is open from the start.
bool HeroReplies::conditionsHold(int heroId) {
  const StaticRecordPtr hero = statics_.getHeroInfo(heroId);
  const auto conditions = hero ? hero->getList("vecUnlockConditions") : nullptr;
  if (!conditions || conditions->getSize() == 0) return true;
  for (int i = 0; i < conditions->getSize(); ++i) {
    const StaticRecordPtr condition = conditions->at(i);
    const int id = static_cast<int>(condition->getInt("id"));
    const long long level = condition->getInt("buildingLevel");
    switch (condition->getInt("unlockType")) {
      case e_UnlockConditionType_Building:
        if (world_.buildingLevel(id) >= level) return true;
        break;
      case e_UnlockConditionType_DungeonId:
        if (world_.dungeonWon(id)) return true;
        break;
      case e_UnlockConditionType_ArenaLv:
        // The arena condition keeps its level in the same buildingLevel field.
        if (player_.data().ArenaLvl >= level) return true;
        break;
      default: return true;  // a kind the client does not read holds, as it does there
    }
  }
  return false;
}

// Gives the reason a hero cannot be bought, worded to follow his name in the log line, or nullopt
// if he can. The record is tested first because the later checks rely on it.
std::optional<std::string> HeroReplies::notForSale(int heroId, bool checkConditions) {
  const StaticRecordPtr hero = statics_.getHeroInfo(heroId);
  if (!hero || hero->getInt("isCard") != 1) return "is no hero card";
  if (owned(heroId) != nullptr) return "is the player's already";
  if (heroes_.HeroDB.size() >= MAX_HERO_NUM) return "would be one hero too many";
  if (checkConditions && !conditionsHold(heroId)) return "is not unlocked yet";
  return std::nullopt;
}

Replies HeroReplies::unlock(const Msg_Request_HeroUnlock& request) {
  const std::string hero = heroName(request.BaseID);
  const auto refused = [&](const std::string& why) {
    log_("game: " + hero + " " + why + ", refused");
    // This answer is refused by leaving its BaseID unset, not by a code.
    return Replies{replyFrame(Msg_Resp_HeroUnlock{})};
  };
  if (auto why = notForSale(request.BaseID, true)) return refused(*why);
  // The record is known to exist, as notForSale() has just read it. Only the first entry of the
  // cost list is charged.
  if (!pay(statics_.getHeroInfo(request.BaseID), "vecBuyCost", true)) return refused("costs more than the player has");
  log_("game: " + hero + " bought at its buy cost");
  return join(request.BaseID, {replyFrame(Msg_Resp_HeroUnlock{.BaseID = request.BaseID})});
}

Replies HeroReplies::unlockAtOnce(const Msg_Request_HeroUnlockImm& request) {
  const std::string hero = heroName(request.BaseID);
  const auto refused = [&](const std::string& why) {
    log_("game: " + hero + " " + why + ", refused");
    return Replies{replyFrame(Msg_Resp_HeroUnlockImm{})};
  };
  // The unlock conditions are skipped here; the price comes from vecBuyImmCost instead.
  if (auto why = notForSale(request.BaseID, false)) return refused(*why);
  if (!pay(statics_.getHeroInfo(request.BaseID), "vecBuyImmCost", true)) {
    return refused("costs more at once than the player has");
  }
  log_("game: " + hero + " bought at once");
  return join(request.BaseID, {replyFrame(Msg_Resp_HeroUnlockImm{.BaseID = request.BaseID})});
}

// --- Revive, level-up, talents, skills and stars ---

Replies HeroReplies::revive(const Msg_Request_HeroReviveTimeImm& request) {
  const std::string name = heroName(request.BaseID);
  Hero* hero = owned(request.BaseID);
  // A hero who is alive has a ReviveTime of 0 and gets a negative rest. One whose time has passed
  // counts as alive too, though the old time is still stored: with ReviveTime 1060, 60 seconds are
  // left at 1000 and none at 1060.
  const int64_t left = hero == nullptr ? 0 : hero->ReviveTime - clock_();
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", revive refused");
    return Replies{replyFrame(Msg_Resp_HeroReviveTimeImm{})};
  };
  if (hero == nullptr) return refused("is not the player's");
  if (left <= 0) return refused("is alive");
  HeadlessTimePrices prices;
  const int64_t gold = prices.CalcCredit_Gold(reviveCredits(tables_, left));
  // Gold is used up first and diamonds cover the rest: for a price of 500 with 300 gold held, 300
  // gold are taken and the other 200 are converted to diamonds. The rest is capped at INT32_MAX
  // before it is narrowed to int.
  const int64_t goldPaid = std::min(gold, player_.held(E_RewardType_Gold, 0));
  const int64_t diamonds = prices.CalcTime_CreditByGold(static_cast<int>(std::min<int64_t>(gold - goldPaid, INT32_MAX)));
  // Only the diamonds need a check, since goldPaid can never be more than the gold held. Both
  // amounts are thus known to be covered before either is spent.
  if (player_.held(E_RewardType_Credit, 0) < diamonds) {
    return refused("costs " + std::to_string(gold) + " gold, more than the player has in gold and diamonds");
  }
  player_.spend(E_RewardType_Gold, 0, goldPaid);
  player_.spend(E_RewardType_Credit, 0, diamonds);
  hero->ReviveTime = 0;
  log_("game: " + name + " revived at once for " + std::to_string(goldPaid) + " gold and " + std::to_string(diamonds) +
       " diamonds");
  Replies replies{replyFrame(Msg_Resp_HeroReviveTimeImm{.BaseID = request.BaseID})};
  player_.reportChanges(replies);
  return replies;
}

Replies HeroReplies::levelUp(const Msg_Request_HeroLvlUp& request) {
  const std::string name = heroName(request.BaseID);
  Hero* hero = owned(request.BaseID);
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", level-up refused");
    return Replies{replyFrame(Msg_Resp_HeroLvlUp{.Ret = kRefused})};
  };
  if (hero == nullptr) return refused("is not the player's");
  // There is one level-up slot for all heroes, and it stays taken until due() clears it.
  if (heroes_.UpgradeHeroID != 0) return refused("waits for the level-up of " + heroName(heroes_.UpgradeHeroID));
  const StaticRecordPtr level = statics_.getHeroLvlInfo(hero->BaseID, hero->Lvl);
  // The present level's record holds the cost and the time, while the next level's is only looked
  // up to see that there is one.
  if (!level || !statics_.getHeroLvlInfo(hero->BaseID, hero->Lvl + 1)) return refused("has no next level");
  const StaticRecordPtr altar =
      statics_.getBuildLvlInfo(BuildingType::heroAltar, world_.buildingLevel(BuildingType::heroAltar));
  const auto caps = altar ? altar->getList("vecValue1") : nullptr;
  // The cap is the first value of the altar's present level. A cap of 10 lets a hero of level 9
  // rise to 10 and stops him there; without an altar record the cap is 0 and every hero is
  // refused.
  const long long cap = caps && caps->getSize() > 0 ? caps->at(0)->getInt("nums") : 0;
  if (cap <= hero->Lvl) return refused("is at the hero altar's cap of level " + std::to_string(cap));
  // Here the whole cost list is charged, not just its first entry.
  if (!pay(level, "m_vecCost", false)) return refused("costs more than the player has");
  heroes_.UpgradeHeroID = hero->BaseID;
  // A negative time counts as 0, which lets the next due() finish the level-up.
  heroes_.UpgradeEndTime = clock_() + std::max<long long>(level->getInt("costTime"), 0);
  log_("game: " + name + " levels up until " + std::to_string(heroes_.UpgradeEndTime));
  // The hero is still sent with his old level; due() raises it and sends the update.
  Replies replies{replyFrame(Msg_Resp_HeroLvlUp{.Ret = 0,
                                                .HeroDB = heroRecord(*hero),
                                                .UpgradeHeroID = heroes_.UpgradeHeroID,
                                                .UpgradeEndTime = heroes_.UpgradeEndTime})};
  player_.reportChanges(replies);
  return replies;
}

// Returns 0 for a slot without a talent. The slot is held against both the hero's list and
// MAX_HERO_TALENT_NUM, so callers may index TalentLvl only after a result above 0. The clamp keeps
// the id within int and turns a negative one into 0.
int HeroReplies::talentAt(const Hero& hero, int slot) {
  const StaticRecordPtr record = statics_.getHeroInfo(hero.BaseID);
  const auto talents = record ? record->getList("talentID") : nullptr;
  if (!talents || slot >= std::min(talents->getSize(), MAX_HERO_TALENT_NUM)) return 0;
  return static_cast<int>(std::clamp<long long>(talents->numberAt(slot), 0, INT32_MAX));
}

Replies HeroReplies::unlockTalent(const Msg_Request_HeroTalentUnlock& request) {
  const std::string name = heroName(static_cast<int>(request.BaseID)) + "'s talent " + std::to_string(request.Idx);
  // The request's id is wider than the 16 bits of a hero's BaseID, so larger values are turned
  // away before the cast.
  Hero* hero = request.BaseID > UINT16_MAX ? nullptr : owned(static_cast<int>(request.BaseID));
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", unlock refused");
    return Replies{replyFrame(Msg_Resp_HeroTalentUnlock{.Ret = kRefused})};
  };
  if (hero == nullptr) return refused("is not of a hero of the player's");
  const int talent = talentAt(*hero, request.Idx);
  if (talent <= 0 || !statics_.getTalentInfo(talent)) return refused("is no talent");
  // Level 0 means locked; unlocking sets 1, the level from which upgradeTalent() goes on.
  if (hero->TalentLvl[request.Idx] != 0) return refused("is unlocked already");
  if (!pay(statics_.getTalentInfo(talent), "vecUnlockCost", true)) {
    return refused("costs more than the player has");
  }
  hero->TalentLvl[request.Idx] = 1;
  log_("game: " + name + " unlocked");
  Replies replies{replyFrame(Msg_Resp_HeroTalentUnlock{.Ret = 0, .HeroDB = heroRecord(*hero)})};
  player_.reportChanges(replies);
  return replies;
}

Replies HeroReplies::upgradeTalent(const Msg_Request_HeroTalentUpgrade& request) {
  const std::string name = heroName(static_cast<int>(request.BaseID)) + "'s talent " + std::to_string(request.Idx);
  Hero* hero = request.BaseID > UINT16_MAX ? nullptr : owned(static_cast<int>(request.BaseID));
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", upgrade refused");
    return Replies{replyFrame(Msg_Resp_HeroTalentUpgrade{.Ret = kRefused})};
  };
  if (hero == nullptr) return refused("is not of a hero of the player's");
  const int talent = talentAt(*hero, request.Idx);
  // The level is read only for a slot talentAt() has accepted, which keeps the index in range.
  const int level = talent > 0 ? hero->TalentLvl[request.Idx] : 0;
  if (talent <= 0 || level == 0) return refused("is not unlocked");
  if (level >= statics_.getTalentMaxLvl(talent)) return refused("is at its highest level");
  // A talent may reach the hero's level but not pass it: for a hero of level 5, a talent goes from
  // 4 to 5 and then waits for level 6.
  if (level >= hero->Lvl) return refused("waits for the hero's level " + std::to_string(level + 1));
  // The price is the one listed at the talent's present level, not at the level it reaches.
  if (!pay(statics_.getTalentLvlInfo(talent, level), "vecLvlUpCost", true)) {
    return refused("costs more than the player has");
  }
  hero->TalentLvl[request.Idx] = static_cast<uint8_t>(level + 1);
  log_("game: " + name + " raised to level " + std::to_string(level + 1));
  Replies replies{replyFrame(Msg_Resp_HeroTalentUpgrade{.Ret = 0, .HeroDB = heroRecord(*hero)})};
  player_.reportChanges(replies);
  return replies;
}

Replies HeroReplies::raiseSkill(const MSG_REQUEST_HERO_SKILLUP& request) {
  const std::string name = heroName(request.HeroID) + "'s skill " + std::to_string(request.SkillID);
  Hero* hero = owned(request.HeroID);
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", refused");
    return Replies{makeFrame(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{.Ret = kRefused}))};
  };
  const StaticRecordPtr record = hero ? statics_.getHeroInfo(hero->BaseID) : nullptr;
  uint8_t* level = nullptr;
  // Finds which of the hero's two skills is meant and points `level` at its stored level. A
  // SkillID of 0 is kept from matching a field that is 0. For a hero the player lacks, `record` is
  // null and the loop never touches `hero`.
  for (size_t i = 0; record && i < std::size(kSkillFields); ++i) {
    if (request.SkillID != 0 && record->getInt(kSkillFields[i]) == request.SkillID) {
      level = i == 0 ? &hero->InitiativeSklLvl : &hero->PassiveSklLvl;
    }
  }
  if (hero == nullptr) return refused("is not of a hero of the player's");
  if (level == nullptr) return refused("is not one of the hero's skills");
  // A stored level of 0 counts as 1, so the first raise of such a skill is paid at level 1 and
  // stores 2.
  const int current = std::max<int>(*level, 1);
  const StaticRecordPtr costs = statics_.getSkillLvlInfo(request.SkillID, current);
  if (!costs || !statics_.getSkillLvlInfo(request.SkillID, current + 1)) return refused("has no next level");
  // The price is always taken in gold, and a negative amount counts as 0. This is the last check,
  // as spend() both tests and takes.
  if (!player_.spend(E_RewardType_Gold, 0, std::max<long long>(costs->getInt("costRecource.nums"), 0))) {
    return refused("costs more gold than the player has");
  }
  *level = static_cast<uint8_t>(current + 1);
  log_("game: " + name + " raised to level " + std::to_string(*level));
  Replies replies{makeFrame(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{.Ret = 0}))};
  player_.reportChanges(replies);
  return replies;
}

// Starting a star-up takes nothing from the player, which is why this handler does not call
// reportChanges().
Replies HeroReplies::starUp(const MSG_REQUEST_HERO_STARUP& request) {
  const std::string name = heroName(request.HeroID);
  Hero* hero = owned(request.HeroID);
  const auto refused = [&](const std::string& why) {
    log_("game: " + name + " " + why + ", star-up refused");
    return Replies{makeFrame(_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{.Ret = kRefused}))};
  };
  if (hero == nullptr) return refused("is not the player's");
  if (hero->Star >= kMaxStars) return refused("has every star");
  // The wait is per hero, so others may star up meanwhile, unlike level-ups.
  if (hero->StarUpEndTime != 0) return refused("has a star-up running");
  hero->StarUpEndTime = clock_() + kStarUpSeconds;
  log_("game: " + name + " stars up until " + std::to_string(hero->StarUpEndTime));
  // Star is still the old count here; the new one follows in the update from due() once
  // StarUpEndTime is reached.
  return {makeFrame(_MSG_RESP_HERO_STARUP,
                    encodeHostResponse(MSG_RESP_HERO_STARUP{
                        .Ret = 0,
                        .HeroDB = {.BaseID = hero->BaseID, .Lvl = hero->Lvl, .Advance = hero->Advance, .Star = hero->Star},
                        .StarUpEndTime = hero->StarUpEndTime}))};
}
