/*
 * Picks a hand card in answer to one soldier on the map. ai() walks the rules of a side in table
 * order; a rule must pass fits(), a chance draw, the hand and mana checks and its spell
 * conditions, and a failure at any step moves on to the next rule. The rule that answers starts
 * its cool-down, which updateCDTime() counts down and reset() clears. Rules and responses are
 * separate tables joined by the rule's AI number, and initialise() must have filled both before
 * ai() can find an answer.
 */
#include "src/UI/BattleManager/DefenseAI.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"

CLIENT_MODULE(DefenseAI, "src/UI/BattleManager/DefenseAI");

namespace {

void log(const std::string& line) { GameHost::instance().cclog("DefenseAI: " + line); }

// A percentage held to 0 to 100. Without a battle setup it is 0, and then only rules with Param
// 100 can answer.
int intelligence() {
  const BattleSetup* s = BTStaticDataManager::instance().getPlayerTestData();
  return s ? std::clamp(s->AIIntelligence, 0, 100) : 0;
}

// Soldier base ids a rule's CardID may name as a group; a constant table, so that a look-up
// never allocates.
struct TargetGroup {
  int cardId;
  std::initializer_list<int> members;
};
constexpr TargetGroup kTargetGroups[] = {
    {60001, {15, 21, 34, 35, 36}},        {60002, {4, 13, 15, 21, 36}},
    {60003, {3, 5, 6, 7, 12, 24, 29, 31}}, {60004, {2, 11, 25, 29}},
    {60005, {9, 21, 33, 35}},             {60006, {17, 18}},
    {60007, {27, 30}},                    {60008, {10, 17, 18, 24}},
    {60009, {1, 24}}};

// Whether a rule naming `cardId` names the soldier `id`: one of its group, or the id itself.
bool names(int cardId, int id) {
  for (const TargetGroup& group : kTargetGroups) {
    if (group.cardId == cardId) {
      // Once a group number matches, membership alone decides: 60001 names soldier 21 but not 24.
      // A plain id such as 24 matches no group and falls through to the direct comparison.
      return std::find(group.members.begin(), group.members.end(), id) != group.members.end();
    }
  }
  return id == cardId;
}

bool isTower(int object) {
  return object == E_SpecialObject_Home || object == E_SpecialObject_Tower1 ||
         object == E_SpecialObject_Tower2;
}

// Gives the base point for rules with a TargetSpecialType. fits() has already made sure the target
// is a tower, so the default case stands for Home.
Point towerPoint(int object) {
  switch (object) {
    case E_SpecialObject_Tower1:
      return {50, 4750};
    case E_SpecialObject_Tower2:
      return {2250, 4750};
    default:
      return {1150, 4050};
  }
}

}  // namespace

DefenseAI& DefenseAI_getModule() {
  return ModuleTable::instance().access<DefenseAI>("src/UI/BattleManager/DefenseAI");
}

// The keys are matched against a rule's AI, not its CardID. The two number ranges overlap: 60001
// as a CardID is a set of soldiers to react to, while as an AI it is this table's first list of
// cards to play.
std::map<int, std::vector<DefenseAI::RawResponse>> DefenseAI::builtInResponses() {
  constexpr int S = E_CardType_Soldier, K = E_CardType_Skill, B = E_CardType_Build;
  // (kind, base id, PosY); PosX is 0 throughout.
  const std::map<int, std::vector<std::array<int, 3>>> rows{
      {60001, {{K, 3, 300}, {K, 5, 500}, {K, 4, 300}}},
      {60002, {{K, 9, 0}}},
      {60003, {{K, 11, 0}}},
      {60004, {{B, 6, 0}, {B, 11, 0}, {B, 16, 300}}},
      {60005, {{S, 2, 800}, {S, 14, 0}, {S, 16, 500}, {S, 17, 400}, {S, 18, 400}, {S, 25, 800},
               {S, 29, 800}}},
      {60006, {{S, 1, 0}, {S, 3, 0}, {S, 6, 0}, {S, 10, 0}, {S, 17, 0}, {S, 18, 0}, {S, 26, 0}}},
      {60007, {{S, 1, 0}, {S, 6, 0}, {S, 33, 0}, {S, 35, 0}}},
      {60008, {{S, 1, 0}, {S, 4, 0}, {S, 6, 0}, {S, 8, 0}, {S, 13, 0}, {S, 33, 0}, {S, 35, 0}}},
      {60009, {{S, 4, 0}, {S, 8, 0}, {S, 13, 0}, {S, 35, 0}}},
      {60010, {{K, 4, 100}, {K, 7, 100}}},
      {60011, {{K, 1, 300}}},
      {60012, {{S, 2, 700}, {S, 5, 700}, {S, 7, 700}, {S, 16, 500}, {S, 25, 800}, {S, 29, 800}}},
      {60013, {{S, 5, 100}, {S, 7, 100}, {S, 16, 100}, {S, 17, 100}}},
      {60014, {{S, 3, 0}, {S, 6, 0}, {S, 8, 0}}}};
  std::map<int, std::vector<RawResponse>> table;
  for (const auto& [group, responses] : rows) {
    // The order changes on the way: rows start with the kind, RawResponse with the card id.
    for (const auto& [kind, id, posY] : responses) table[group].push_back({id, kind, 0, posY});
  }
  return table;
}

// Order is priority, since ai() takes the first rule that succeeds. Moving a row changes which
// answer wins where several rules name the same soldier.
std::array<std::vector<DefenseAI::RawRule>, 2> DefenseAI::builtInRules() {
  std::array<std::vector<RawRule>, 2> rules;
  RawRule backing{};
  // CardID 0 accepts any soldier. As TargetSpecialType is set, the zero box below is not looked
  // at; the soldier must instead target a tower at y 5000 or less.
  backing.CardID = 0, backing.AI = 60001, backing.TargetSpecialType = 1;
  backing.SpecialMinPosY = 5000, backing.HpPercent = 60, backing.Mana = 2, backing.Param = 60;
  backing.CDInterval = 15, backing.CDTime = 0, backing.LifeTime = 0, backing.NeedKill = 0;
  backing.HomeJudge = 0, backing.RandX = 1, backing.RandY = 1;
  backing.StartX = 0, backing.EndX = 0, backing.StartY = 0, backing.EndY = 0;
  rules[1].push_back(backing);

  // CardID, AI, StartY, EndY, HpPercent, Mana, Param, CDInterval, LifeTime, NeedKill, HomeJudge
  const int defence[][11] = {{24, 60002, 3750, 9550, 100, 6, 100, 10, 0, 0, 1},
                             {60001, 60003, 5050, 9550, 60, 5, 80, 15, 0, 0, 0},
                             {60002, 60004, 6650, 7500, 50, 2, 40, 15, 0, 0, 0},
                             {10, 60005, 6650, 9550, 60, 3, 80, 0, 0, 0, 0},
                             {60002, 60006, 6650, 9550, 50, 1, 80, 15, 0, 0, 0},
                             {60003, 60007, 6650, 9550, 70, 4, 40, 0, 0, 0, 0},
                             {60004, 60008, 6650, 9550, 70, 3, 40, 0, 0, 0, 0},
                             {60005, 60009, 6650, 9550, 70, 3, 40, 0, 0, 0, 0},
                             {60008, 60010, 3750, 6250, 100, 2, 90, 5, 0, 1, 1},
                             {60009, 60011, 3750, 5250, 100, 4, 60, 5, 4, 0, 1},
                             {60008, 60010, 3750, 9550, 100, 2, 40, 5, 3, 1, 1},
                             {60006, 60012, 6650, 9550, 50, 2, 40, 0, 0, 0, 0},
                             {60007, 60013, 5650, 9550, 50, 2, 30, 0, 0, 0, 0},
                             {19, 60014, 6650, 9550, 60, 1, 30, 0, 0, 0, 0}};
  for (const auto& row : defence) {
    // The first row reads: soldier 24 at 100 percent health, with y from 3750 to 9550 and at least
    // 6 mana, is answered from list 60002 without a chance draw; then the rule rests for 10
    // counts.
    RawRule r{};
    r.CardID = row[0], r.AI = row[1], r.StartY = row[2], r.EndY = row[3], r.HpPercent = row[4];
    r.Mana = row[5], r.Param = row[6], r.CDInterval = row[7], r.LifeTime = row[8];
    r.NeedKill = row[9], r.HomeJudge = row[10];
    r.CDTime = 0, r.TargetSpecialType = 0, r.SpecialMinPosY = 0, r.StartX = -450, r.EndX = 2750;
    r.RandX = 1, r.RandY = 1;
    rules[0].push_back(r);
  }
  return rules;
}

std::vector<DefenseAI::Rule> DefenseAI::checkRules(int side, const std::vector<RawRule>& raw) {
  std::vector<Rule> checked;
  for (size_t i = 0; i < raw.size(); ++i) {
    const RawRule& r = raw[i];
    // One test covers all the fields through this list. A field added to RawRule must be added
    // here too, or the dereferences below could read an empty optional.
    const std::optional<int>* fields[] = {
        &r.CardID,  &r.AI,     &r.CDInterval,     &r.CDTime,         &r.LifeTime, &r.HpPercent,
        &r.Mana,    &r.TargetSpecialType, &r.SpecialMinPosY, &r.StartX, &r.EndX, &r.StartY,
        &r.EndY,    &r.Param,  &r.RandX,  &r.RandY, &r.NeedKill,      &r.HomeJudge};
    if (std::any_of(std::begin(fields), std::end(fields),
                    [](const std::optional<int>* f) { return !f->has_value(); })) {
      log("rule " + std::to_string(i + 1) + " of side " + std::to_string(side) +
          " lacks a field; left out");
      continue;
    }
    // Filled by position, so the values must follow the order of Rule's declaration; all are ints,
    // and a swapped pair would still compile.
    checked.push_back({*r.CardID, *r.AI, *r.CDInterval, *r.CDTime, *r.LifeTime, *r.HpPercent,
                       *r.Mana, *r.TargetSpecialType, *r.SpecialMinPosY, *r.StartX, *r.EndX,
                       *r.StartY, *r.EndY, *r.Param, *r.RandX, *r.RandY, *r.NeedKill,
                       *r.HomeJudge});
  }
  return checked;
}

std::map<int, std::vector<DefenseAI::Response>> DefenseAI::checkResponses(
    const std::map<int, std::vector<RawResponse>>& raw) {
  std::map<int, std::vector<Response>> checked;
  for (const auto& [group, responses] : raw) {
    for (size_t i = 0; i < responses.size(); ++i) {
      const RawResponse& r = responses[i];
      if (!r.CardType || !r.CardID || !r.PosX || !r.PosY) {
        log("response " + std::to_string(i + 1) + " of group " + std::to_string(group) +
            " lacks a field");
      }
      checked[group].push_back(
          {r.CardID.value_or(0), r.CardType.value_or(0), r.PosX.value_or(0), r.PosY.value_or(0)});
    }
  }
  return checked;
}

bool DefenseAI::initialise() {
  const auto raw = builtInRules();
  for (int side = 0; side < 2; ++side) rules_[side] = checkRules(side, raw[side]);
  responses_ = checkResponses(builtInResponses());
  return true;
}

// Only the cool-downs change during a battle, so they are all there is to reset.
void DefenseAI::reset() {
  for (auto& side : rules_) {
    for (Rule& rule : side) rule.CDTime = 0;
  }
}

void DefenseAI::updateCDTime() {
  for (auto& side : rules_) {
    for (Rule& rule : side) {
      // Stops at exactly 0, the one value fits() takes as ready.
      if (rule.CDTime > 0) --rule.CDTime;
    }
  }
}

// The checks that need no hand card and no random draw: cool-down, age, soldier, health, mana and
// place. Changes nothing, so ai() can test rule after rule.
bool DefenseAI::fits(const Rule& rule, int id, int hpPercent, double mana, float x, float y,
                     int target, int lifeTime) const {
  if (rule.CDTime != 0) return false;
  // An upper limit on the soldier's age, with 0 for none: a LifeTime of 3 accepts 3 and refuses 4.
  if (rule.LifeTime != 0 && lifeTime > rule.LifeTime) return false;
  if (rule.CardID != 0) {
    if (!names(rule.CardID, id)) return false;
  }
  // Both are minimums: at HpPercent 60 a soldier with 59 percent is ignored.
  if (hpPercent < rule.HpPercent || mana < rule.Mana) return false;
  if (rule.TargetSpecialType == 0) {
    return x >= rule.StartX && x <= rule.EndX && y >= rule.StartY && y <= rule.EndY;
  }
  return y <= rule.SpecialMinPosY && isTower(target);
}

DefenseAI::Answer DefenseAI::ai(int side, int id, int hp, int hpPercent, double mana, float x,
                                float y, int target, int lifeTime, double scale) {
  if (side != 0 && side != 1) return {-1, 0, 0};
  BattleAIData& hand = BattleAIData_getModule();
  BattleEngine& engine = BattleEngine::instance();
  // Scales the chance of every rule below 100: scale 1 and intelligence 50 give 0.5, so a Param of
  // 80 needs a draw below 40.
  const double k = scale * intelligence() / 100;
  for (Rule& rule : rules_[static_cast<size_t>(side)]) {
    if (!fits(rule, id, hpPercent, mana, x, y, target, lifeTime)) continue;
    // Param 100 skips the draw, so neither scale nor intelligence weakens such a rule.
    if (rule.Param != 100 && !(battle_ai::draw(0, 99) < rule.Param * k)) continue;

    // Backing rules place their card relative to the attacked tower, the others relative to the
    // soldier.
    const Point base = rule.TargetSpecialType != 0 ? towerPoint(target) : Point{x, y};
    // One of the group's responses whose card is in the hand, counted, then drawn in place.
    const auto group = responses_.find(rule.AI);
    if (group == responses_.end()) continue;
    const std::vector<Response>& responses = group->second;
    const auto held = [&hand](const Response& r) {
      return hand.isOwnThisCard(r.CardType, r.CardID) >= 0;
    };
    const int candidates = static_cast<int>(std::count_if(responses.begin(), responses.end(), held));
    // Must come before the draw: with no candidates the clamp's upper bound would lie below its
    // lower one.
    if (candidates == 0) continue;
    // A draw outside the range (the host's random source) takes the nearest end.
    int nth = std::clamp(battle_ai::draw(1, candidates), 1, candidates);
    // nth counts down on held cards only, because held() is tested first. With the first and third
    // responses in the hand, nth 2 picks the third. As nth never exceeds the number held, a match
    // is found and can be dereferenced.
    const Response& chosen = *std::find_if(responses.begin(), responses.end(),
                                           [&](const Response& r) { return held(r) && !--nth; });
    const int slot = hand.isOwnThisCard(chosen.CardType, chosen.CardID);
    // The rule's Mana is only a first threshold; the drawn card may cost more. The rule is then
    // passed over without drawing another of its cards.
    if (BattleTool_GetCardCostMana(chosen.CardType, chosen.CardID) > mana) continue;

    Point p{base.x + static_cast<float>(chosen.PosX), base.y + static_cast<float>(chosen.PosY)};
    // Shifts by whole steps of 100: RandX 1 turns a draw of 0, 1 or 2 into -100, 0 or 100.
    if (rule.RandX != 0) p.x += static_cast<float>((battle_ai::draw(0, 2 * rule.RandX) - rule.RandX) * 100);
    if (rule.RandY != 0) p.y += static_cast<float>((battle_ai::draw(0, 2 * rule.RandY) - rule.RandY) * 100);
    const int level = hand.getCardLvl(chosen.CardType, chosen.CardID);
    const bool spell = chosen.CardType == E_CardType_Skill;
    // Only a spell can meet this, and it must kill from the soldier's actual hit points, not the
    // percentage.
    if (rule.NeedKill != 0 && !(spell && BattleAIData::killsTarget(chosen.CardID, level, hp))) {
      continue;
    }
    // Also for spells only: the home tower must be open to attack, or the spell must not affect
    // it. The test uses p, so it has to follow the random shift that decides where the spell
    // lands.
    if (rule.HomeJudge != 0 &&
        !(spell && (engine.isHomeTowerCanAttack(side) ||
                    !engine.isSkillEffectToSingleObj(side, chosen.CardID, level,
                                                     E_SpecialObject_Home, p)))) {
      continue;
    }
    // Soldiers below y 8000 are set 200 further along: 7900 becomes 8100, while 8000 stays.
    if (chosen.CardType == E_CardType_Soldier && p.y < 8000) p.y += 200;
    // Set only once an answer is certain, so a rule that failed on the way stays ready for the
    // next soldier.
    rule.CDTime = rule.CDInterval;
    return {slot, p.x, p.y};
  }
  return {-1, 0, 0};
}
