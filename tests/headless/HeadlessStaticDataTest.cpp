#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "host/headless/FieldRecord.h"
#include "host/headless/HeadlessStaticData.h"

namespace {

StaticRecordPtr record(const std::string& id, const std::string& name, const std::string& level = "0") {
  return std::make_shared<FieldRecord>(FieldRecord{{"id", id}, {"name", name}, {"level", level}});
}

std::string nameOf(const StaticRecordPtr& found) { return found ? found->getString("name") : "(none)"; }

}  // namespace

// Records are found by key however the table changed after it was first searched: it grew, it
// was replaced by one of the same size, or an entry was replaced where it stood.
TEST(HeadlessStaticData, RecordsAreFoundByKeyAfterTheTableChanges) {
  std::mt19937 random;
  HeadlessStaticData data(random);
  auto& table = data.tables["t"];
  table = {record("1", "one"), record("2", "two"), record("2", "second two")};
  EXPECT_EQ(nameOf(data.getRecord("t", 2)), "two");  // the first of an id
  EXPECT_EQ(nameOf(data.getRecord("t", 3)), "(none)");

  table.push_back(record("3", "three"));
  EXPECT_EQ(nameOf(data.getRecord("t", 3)), "three");

  table = {record("4", "four"), record("5", "five"), record("6", "six"), record("7", "seven")};
  EXPECT_EQ(nameOf(data.getRecord("t", 1)), "(none)");
  EXPECT_EQ(nameOf(data.getRecord("t", 6)), "six");
  // Keys found before the table was replaced: where they stood now stand others.
  EXPECT_EQ(nameOf(data.getRecord("t", 2)), "(none)");
  EXPECT_EQ(nameOf(data.getRecord("t", 3)), "(none)");
  table = {record("7", "seven first"), record("6", "six"), record("6", "six again"), record("7", "seven")};
  EXPECT_EQ(nameOf(data.getRecord("t", 7)), "seven first") << "the same size, the key moved";
  EXPECT_EQ(nameOf(data.getRecord("t", 6)), "six");
  table = {record("4", "four"), record("5", "five"), record("6", "six"), record("7", "seven")};
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(nameOf(data.getRecord("t", 6)), "six") << frame;

  table[2] = record("6", "new six");
  EXPECT_EQ(nameOf(data.getRecord("t", 6)), "new six");
  table[3] = record("9", "nine");  // an id the table did not hold, where another stood
  EXPECT_EQ(nameOf(data.getRecord("t", 9)), "nine");
  EXPECT_EQ(nameOf(data.getRecord("t", 7)), "(none)");

  data.tables.clear();
  data.tables["t"] = {record("8", "eight")};  // may stand where the old table stood
  EXPECT_EQ(nameOf(data.getRecord("t", 8)), "eight");
  EXPECT_EQ(nameOf(data.getRecord("t", 4)), "(none)");
}

TEST(HeadlessStaticData, LevelRecordsAreFoundByIdAndLevel) {
  std::mt19937 random;
  HeadlessStaticData data(random);
  auto& table = data.tables["lvl"];
  table = {record("1", "one at 1", "1"), record("1", "one at 2", "2"), record("2", "two at 1", "1"),
           record("1", "again one at 2", "2")};
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 1, 2)), "one at 2");
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 2, 1)), "two at 1");
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 2, 2)), "(none)");  // past the maximum
  EXPECT_EQ(nameOf(data.getLevelRecord("none", 1, 1)), "(none)");

  table.push_back(record("2", "two at 2", "2"));
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 2, 2)), "two at 2");
  table[0] = record("3", "three at 1", "1");
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 3, 1)), "three at 1");
  EXPECT_EQ(nameOf(data.getLevelRecord("lvl", 1, 1)), "(none)");
}
