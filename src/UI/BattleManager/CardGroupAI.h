#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// Card-group combos of the card-duel opponent: groups of two or three soldier classes dropped
// one after another around one anchor, the first only once the group's mana has gathered. The
// built-in table is checked on the module's first access; the state is the combo being played.
class CardGroupAI final : public Module {
 public:
  struct Member {
    int Type{};    // soldier class (`CardGroupType`)
    int BaseID{};  // 0: any soldier of the class
    int PosX{}, PosY{};
  };
  struct Group {
    int number{};
    int RandParam{};
    int StartMana{};
    std::vector<Point> Pos;
    std::vector<Member> Group;
  };

  // A table as written, every field possibly missing.
  struct RawMember {
    std::optional<int> Type, BaseID, PosX, PosY;
  };
  struct RawAnchor {
    std::optional<int> x, y;
  };
  struct RawGroup {
    std::optional<int> RandParam, StartMana;
    std::optional<std::vector<RawAnchor>> Pos;
    std::optional<std::vector<RawMember>> Group;
  };
  // Groups numbered from 1 in list order; a defective one is left out with a log line.
  static std::vector<Group> checkTable(const std::vector<RawGroup>& raw);
  static std::vector<RawGroup> builtInTable();

  bool initialise() override;

  const std::vector<Group>& getCardGroupAIData() const { return table_; }
  void reset();

  struct Pick {
    bool inGroup;  // false: the script paces by heartbeat
    int slot;      // with inGroup, −1: a combo waits for mana
    float x, y;
  };
  Pick getCardUsedCardIdx();

  bool enabled() const { return enabled_; }
  int currentGroup() const { return current_ < 0 ? -1 : table_[static_cast<size_t>(current_)].number; }

 private:
  enum class Try { Play, Wait, Gone };
  Try tryMember(int& slot) const;
  Pick answer(Try result, int slot);

  std::vector<Group> table_;
  bool enabled_ = true;
  int current_ = -1;  // index into the table
  size_t next_ = 1;   // the next member, from 1
  std::vector<int> chosen_;
  Point anchor_{};
};

CardGroupAI& CardGroupAI_getModule();
