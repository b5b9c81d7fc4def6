#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/headless/StaticTableText.h"
#include "support/Harness.h"

// Fills one static table of the headless host from its text form (see StaticTableText.h):
// a header line of field names, then one TAB-separated line per record.
inline void setTable(Harness& h, const std::string& table, std::string_view text) {
  std::string error;
  ASSERT_TRUE(loadStaticTable(h.host().staticData(), table, text, &error)) << table << ": " << error;
}
