#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// Reaction rules of the card-duel opponent: for one battle object, the first ready rule of its
// side that fits names a hand card and the point to play it. Side 0's rules answer the player's
// soldiers, side 1's backs the opponent's own at the player's towers. Each rule has a cool-down
// in battle seconds. The built-in tables are checked on the module's first access.
class DefenseAI final : public Module {
 public:
  struct Response {
    int CardID{}, CardType{}, PosX{}, PosY{};
  };
  struct Rule {
    int CardID{}, AI{}, CDInterval{}, CDTime{}, LifeTime{}, HpPercent{}, Mana{};
    int TargetSpecialType{}, SpecialMinPosY{}, StartX{}, EndX{}, StartY{}, EndY{};
    int Param{}, RandX{}, RandY{}, NeedKill{}, HomeJudge{};
  };

  // Tables as written, every field possibly missing.
  struct RawResponse {
    std::optional<int> CardID, CardType, PosX, PosY;
  };
  struct RawRule {
    std::optional<int> CardID, AI, CDInterval, CDTime, LifeTime, HpPercent, Mana;
    std::optional<int> TargetSpecialType, SpecialMinPosY, StartX, EndX, StartY, EndY;
    std::optional<int> Param, RandX, RandY, NeedKill, HomeJudge;
  };
  // A rule lacking a field is left out with a log line; a defective response is only logged
  // (its missing fields read 0, so it matches no card).
  static std::vector<Rule> checkRules(int side, const std::vector<RawRule>& raw);
  static std::map<int, std::vector<Response>> checkResponses(
      const std::map<int, std::vector<RawResponse>>& raw);
  static std::array<std::vector<RawRule>, 2> builtInRules();
  static std::map<int, std::vector<RawResponse>> builtInResponses();

  bool initialise() override;

  void reset();
  void updateCDTime();

  struct Answer {
    int slot;  // −1: no rule answered
    float x, y;
  };
  Answer ai(int side, int id, int hp, int hpPercent, double mana, float x, float y, int target,
            int lifeTime, double scale);

  const std::vector<Rule>& rules(int side) const { return rules_[side == 1 ? 1 : 0]; }

 private:
  bool fits(const Rule& rule, int id, int hpPercent, double mana, float x, float y, int target,
            int lifeTime) const;

  std::array<std::vector<Rule>, 2> rules_;
  std::map<int, std::vector<Response>> responses_;
};

DefenseAI& DefenseAI_getModule();
