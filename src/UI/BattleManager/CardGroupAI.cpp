/*
 * Plays soldier combos one card per call. A call first continues the combo under way; when that is
 * finished or its next card can't be found, it takes a new group, fixes a card for each member and
 * draws one anchor for the whole combo. The running state is the group index, the next member, the
 * chosen cards and the anchor, and these must be set together before a member is tried. A group
 * number that is not in the table switches the combos off until reset().
 */
#include "src/UI/BattleManager/CardGroupAI.h"

#include <algorithm>

#include "host/BTStaticDataManager.h"
#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"

CLIENT_MODULE(CardGroupAI, "src/UI/BattleManager/CardGroupAI");

namespace {

void log(const std::string& line) { GameHost::instance().cclog("CardGroupAI: " + line); }

// A percentage held to 0 to 100; without a battle setup it is 0, which leaves combos at their
// lowest chance.
int intelligence() {
  const BattleSetup* s = BTStaticDataManager::instance().getPlayerTestData();
  return s ? std::clamp(s->AIIntelligence, 0, 100) : 0;
}

}  // namespace

CardGroupAI& CardGroupAI_getModule() {
  return ModuleTable::instance().access<CardGroupAI>("src/UI/BattleManager/CardGroupAI");
}

std::vector<CardGroupAI::RawGroup> CardGroupAI::builtInTable() {
  // (StartMana, members as (class, PosY)); every group weighs 1 and anchors on the class-1
  // placement points.
  struct Row {
    int startMana;
    std::vector<std::pair<int, int>> members;
  };
  // The first row reads: at 6 mana drop a class-1 soldier on the anchor, then a class-2 soldier at
  // y + 100.
  const std::vector<Row> rows{{6, {{1, 0}, {2, 100}}},
                              {6, {{3, 0}, {5, 0}}},
                              {6, {{8, 0}, {2, 100}, {5, 100}}},
                              {5, {{3, 0}, {7, 100}}},
                              {8, {{1, 0}, {4, 100}, {7, 100}}},
                              {6, {{6, 0}, {3, 100}, {8, 100}}},
                              {6, {{1, 0}, {4, 100}}},
                              {4, {{2, 0}, {2, 100}, {2, 0}}}};
  std::vector<RawAnchor> anchors;
  for (const Point& p : battle_ai::kClass1Points) {
    anchors.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  std::vector<RawGroup> table;
  for (const Row& row : rows) {
    std::vector<RawMember> members;
    // BaseID 0 accepts any soldier of the class, and PosX 0 keeps members in line with the anchor.
    for (const auto& [type, posY] : row.members) members.push_back({type, 0, 0, posY});
    table.push_back({1, row.startMana, anchors, members});
  }
  return table;
}

std::vector<CardGroupAI::Group> CardGroupAI::checkTable(const std::vector<RawGroup>& raw) {
  std::vector<Group> checked;
  for (size_t i = 0; i < raw.size(); ++i) {
    const RawGroup& r = raw[i];
    // Counted over the raw list, so a group that is left out leaves a gap in the numbers. Groups
    // must therefore be found by number, not by index.
    const int number = static_cast<int>(i) + 1;
    // The order of the tests matters: Pos and Group are dereferenced only after they are known to
    // be present. Empty lists are refused as well, since tryMember() indexes the members directly.
    const auto fault = [&]() -> const char* {
      if (!r.RandParam || !r.StartMana || !r.Pos || !r.Group) return "lacks a field";
      for (const RawAnchor& a : *r.Pos) {
        if (!a.x || !a.y) return "has an anchor without x or y";
      }
      for (const RawMember& m : *r.Group) {
        if (!m.Type || !m.BaseID || !m.PosX || !m.PosY) return "has a member lacking a field";
      }
      if (r.Pos->empty() || r.Group->empty()) return "has no anchor or no member";
      return nullptr;
    }();
    if (fault) {
      log("combo group " + std::to_string(number) + " " + fault + "; left out");
      continue;
    }
    Group g{number, *r.RandParam, *r.StartMana, {}, {}};
    for (const RawAnchor& a : *r.Pos) {
      g.Pos.push_back({static_cast<float>(*a.x), static_cast<float>(*a.y)});
    }
    for (const RawMember& m : *r.Group) g.Group.push_back({*m.Type, *m.BaseID, *m.PosX, *m.PosY});
    checked.push_back(std::move(g));
  }
  return checked;
}

bool CardGroupAI::initialise() {
  table_ = checkTable(builtInTable());
  reset();
  return true;
}

// Clears the running combo and switches combos on again; the checked table stays.
void CardGroupAI::reset() {
  enabled_ = true;
  current_ = -1;
  next_ = 1;
  chosen_.clear();
  anchor_ = {};
}

// Tries the remembered card first, then any card fitting the member's class. Needs a valid
// current_ and a next_ within the group, as neither is checked here.
CardGroupAI::Try CardGroupAI::tryMember(int& slot) const {
  const BattleAIData& ai = BattleAIData_getModule();
  const Group& group = table_[static_cast<size_t>(current_)];
  const Member& member = group.Group[next_ - 1];
  const bool first = next_ == 1;
  const int chosen = chosen_[next_ - 1];
  if (chosen != 0) {
    if (const int held = ai.isOwnThisCard(E_CardType_Soldier, chosen); held >= 0) {
      // The opening card waits for the whole group's mana, later ones only for their own cost.
      // With StartMana 6, a first card costing 3 still waits at 5 mana.
      const int need =
          first ? group.StartMana : BattleTool_GetCardCostMana(E_CardType_Soldier, chosen);
      if (ai.getCurMana() < need) return Try::Wait;
      slot = held;
      return Try::Play;
    }
  }
  // Reached when no card was remembered or it has left the hand. A card held but not yet playable
  // means Wait; none held means Gone.
  const auto detail = ai.getCardWithMarkTypeDetail(
      member.Type, member.BaseID, first ? std::optional<int>(group.StartMana) : std::nullopt);
  if (detail.slot >= 0) {
    slot = detail.slot;
    return Try::Play;
  }
  return detail.held ? Try::Wait : Try::Gone;
}

// Waiting leaves next_ alone, so the same member is tried again on the next call. Must not be
// given Gone, which would be answered like a play.
CardGroupAI::Pick CardGroupAI::answer(Try result, int slot) {
  if (result == Try::Wait) return {true, -1, 0, 0};
  const Member& member = table_[static_cast<size_t>(current_)].Group[next_ - 1];
  ++next_;  // done once answered, whether or not the play then succeeds
  return {true, slot, anchor_.x + static_cast<float>(member.PosX),
          anchor_.y + static_cast<float>(member.PosY)};
}

CardGroupAI::Pick CardGroupAI::getCardUsedCardIdx() {
  const int d = battle_ai::draw(0, 99);
  // The limit runs from 30 at intelligence 0 to 80 at 100; at 50 a draw up to 55 passes. The draw
  // comes before enabled_ is tested, so it is made even while combos are off.
  if (!enabled_ || d > 30 + 50 * intelligence() / 100.0) return {false, -1, 0, 0};

  int slot = -1;
  if (current_ >= 0 && next_ <= table_[static_cast<size_t>(current_)].Group.size()) {
    // Play and Wait both end the call here; only Gone drops the running combo and moves on to a
    // new group.
    if (const Try result = tryMember(slot); result != Try::Gone) return answer(result, slot);
  }

  current_ = -1;
  next_ = 1;
  const int number = BattleAIData_getModule().getUsedCardGroup();
  const auto found = std::find_if(table_.begin(), table_.end(),
                                  [number](const Group& g) { return g.number == number; });
  if (found == table_.end()) {
    enabled_ = false;
    return {false, -1, 0, 0};
  }
  current_ = static_cast<int>(found - table_.begin());
  const BattleAIData& ai = BattleAIData_getModule();
  chosen_.clear();
  // One entry per member in the same order, because tryMember() reads chosen_ with the member's
  // index.
  for (const Member& m : found->Group) chosen_.push_back(ai.getCardIDWithMarkType(m.Type, m.BaseID));
  anchor_ = battle_ai::randomPoint(found->Pos);
  const Try result = tryMember(slot);
  // The new group stays current, so the next call that passes the draw tries its first member
  // again before another group is taken.
  if (result == Try::Gone) return {false, -1, 0, 0};
  return answer(result, slot);
}
