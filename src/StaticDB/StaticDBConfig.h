#pragma once

#include <string>
#include <string_view>
#include <vector>

// The layouts of the client's own static tables: which column keys the records and the
// attribute name of each column.
struct StaticDBLayout {
  size_t indexColumn = 1;          // 1-based
  std::vector<std::string> attrs;  // in column order
};

// The layout of a table type, or nullptr when the type has none.
const StaticDBLayout* findStaticDBLayout(std::string_view type);
