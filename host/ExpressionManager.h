#pragma once

#include <vector>

#include "host/HostSingleton.h"

// The host's formula table: formulas by id over numeric arguments (combat power of cards,
// heroes, buildings and trophies; fill-in prices).
class ExpressionManager : public HostSingleton<ExpressionManager> {
 public:
  virtual ~ExpressionManager() = default;
  virtual double GetExpressionResult(int formulaId, const std::vector<double>& args) = 0;

  // GetExpressionResult(7, castleLevel), GetExpressionResult(9, honour, arenaLevel) ...
  template <class... Args>
  double GetExpressionResult(int formulaId, Args... args) {
    return GetExpressionResult(formulaId, std::vector<double>{static_cast<double>(args)...});
  }
};
