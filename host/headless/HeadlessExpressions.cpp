/*
 * Records each call before evaluating it, then tries the id's function, next an exact match of the
 * whole argument list, and last 0.
 */
#include "host/headless/HeadlessExpressions.h"

double HeadlessExpressions::GetExpressionResult(int formulaId, const std::vector<double>& args) {
  calls.push_back({formulaId, args});
  if (auto formula = formulas.find(formulaId); formula != formulas.end()) {
    return formula->second(args);
  }
  if (auto table = tables.find(formulaId); table != tables.end()) {
    if (auto row = table->second.find(args); row != table->second.end()) return row->second;
  }
  return 0;
}
