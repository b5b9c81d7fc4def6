#pragma once

#include <functional>
#include <map>
#include <vector>

#include "host/ExpressionManager.h"

// The formula table of the headless host. Tests give each formula id a function of its
// arguments or a table of results by argument list; an id or argument list that has neither
// evaluates to 0. Every evaluation is recorded.
class HeadlessExpressions final : public ExpressionManager {
 public:
  using ExpressionManager::GetExpressionResult;
  using Formula = std::function<double(const std::vector<double>&)>;
  struct Call {
    int formulaId;
    std::vector<double> args;
    friend bool operator==(const Call&, const Call&) = default;
  };

  double GetExpressionResult(int formulaId, const std::vector<double>& args) override;

  std::map<int, Formula> formulas;
  std::map<int, std::map<std::vector<double>, double>> tables;
  std::vector<Call> calls;
};
