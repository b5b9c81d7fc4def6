/*
 * Checks how static tables written as tab-separated text become records, and how refused or absent
 * ones are reported. The tests climb from parseStaticTable on a string, through loading single
 * texts and folders into a host's static data, to a Harness started on a data folder and read
 * through StaticDataManager. A table is taken or refused whole, and each refusal names its line or
 * the size limit. The folder tests write their files before the Harness is built and delete them
 * at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/DataFile.h"
#include "host/headless/StaticTableText.h"
#include "support/Harness.h"
#include "ProjectFolders.h"

TEST(StaticTableText, FieldsListsAndNumberLists) {
  std::string error;
  // The text mixes CRLF and bare LF endings. Braces after a field name declare a list of items
  // with the named members, and square brackets declare a list of numbers.
  auto records = parseStaticTable(
      "# a comment\r\n"
      "id\tname\tvecUnlockConditions{unlockType,id,buildingLevel}\ttalentID[]\r\n"
      "\r\n"
      "7\tArcher\t1,2,5;3,0,4\t11;0;-2\r\n"
      "8\t\t\t\n",
      &error);
  // The asserts stop the test here, since the lines below dereference the result and index two
  // records.
  ASSERT_TRUE(records) << error;
  ASSERT_EQ(records->size(), 2u);
  const StaticRecord& first = *(*records)[0];
  EXPECT_EQ(first.getInt("id"), 7);
  EXPECT_EQ(first.getString("name"), "Archer");
  // Semicolons part the items and commas their members, in the order the header gives:
  // "1,2,5;3,0,4" yields buildingLevel 5 in item 0 and unlockType 3 in item 1.
  auto conditions = first.getList("vecUnlockConditions");
  ASSERT_EQ(conditions->getSize(), 2);
  EXPECT_EQ(conditions->at(0)->getInt("buildingLevel"), 5);
  EXPECT_EQ(conditions->at(1)->getInt("unlockType"), 3);
  auto talents = first.getList("talentID");
  ASSERT_EQ(talents->getSize(), 3);
  EXPECT_EQ(talents->numberAt(0), 11);
  EXPECT_EQ(talents->numberAt(2), -2);
  // Index 3 is one past the last of three numbers and reads as 0.
  EXPECT_EQ(talents->numberAt(3), 0);
  const StaticRecord& second = *(*records)[1];
  // Empty cells still give list objects of size 0, so callers can ask for the size without a null
  // check.
  EXPECT_EQ(second.getList("vecUnlockConditions")->getSize(), 0);
  EXPECT_EQ(second.getList("talentID")->getSize(), 0);
  EXPECT_EQ(second.getString("name"), "");
}

TEST(StaticTableText, MalformedTablesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& k :
       {Case{"", "line 1: no field names"}, Case{"id\tname\n1\n", "line 2: 1 cells for 2 fields"},
        Case{"id\tlist{a,b}\n1\t1,2,3\n", "line 2: bad list in field list"},
        Case{"id\tn[]\n1\t1;x\n", "line 2: bad list in field n"},
        Case{"id\t\n", "line 1: bad field name \"\""},
        Case{"id\tlist{}\n", "line 1: bad field name \"list{}\""}}) {
    std::string error;
    EXPECT_FALSE(parseStaticTable(k.text, &error)) << k.text;
    EXPECT_EQ(error, k.error) << k.text;
  }
  // A refused text leaves the table as it was.
  Harness h;
  ASSERT_TRUE(loadStaticTable(h.host().staticData(), "soldier", "id\n1\n"));
  // The row has one cell for two fields. The count of 1 below shows that the refused row was not
  // added to the table and that the table was not emptied.
  EXPECT_FALSE(loadStaticTable(h.host().staticData(), "soldier", "id\tname\n2\n"));
  EXPECT_EQ(h.host().staticData().getRecordCount("soldier"), 1);
}

TEST(StaticTableText, TheProgramsFixtureTablesAllLoad) {
  Harness h;
  const std::string folder = std::string(CLIENT_DATA_DIR) + "/static";
  // The returned list holds the refusals, so an empty one means that no file was turned down.
  EXPECT_EQ(loadStaticTableFolder(h.host().staticData(), folder), std::vector<std::string>{});
  HeadlessStaticData& data = h.host().staticData();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The file name without its extension is the table's name.
    EXPECT_GT(data.getRecordCount(entry.path().stem().string()), 0) << entry.path();
  }
  // Spell and battle-building records are keyed by their "ID".
  EXPECT_NE(data.getSkillInfo(2001), nullptr);
  EXPECT_NE(data.getSceneBuildLvlInfo(3001, 1), nullptr);
  EXPECT_EQ(loadStaticTableFolder(data, folder + "/none"), std::vector<std::string>{});
}

TEST(StaticTableText, AFolderLoadsItsGoodFilesAndNamesEachRefusedOneWithItsLine) {
  const auto folder = std::filesystem::temp_directory_path() / "refused-table-test";
  std::filesystem::create_directories(folder / "static");
  std::ofstream(folder / "static" / "soldier.tsv") << "id\tname\n1001\tArcher\n";
  std::ofstream(folder / "static" / "hero.tsv") << "id\tname\n1\tKnight\n2\n";
  // One byte over the limit. The content is a single comment line, so only the size can cause the
  // refusal.
  std::ofstream(folder / "static" / "skill.tsv") << std::string(kMaxDataFileBytes + 1, '#');
  HeadlessHost::Options options;
  // The option names the parent folder; the tables lie in its "static" subfolder.
  options.dataDir = folder.string();
  Harness h(options);
  StaticDataManager& data = StaticDataManager::instance();
  EXPECT_NE(data.getSoldierInfo(1001), nullptr);
  EXPECT_EQ(data.getHeroInfoSize(), 0);
  EXPECT_EQ(data.getSkillInfoSize(), 0);
  EXPECT_TRUE(h.logged("static table hero.tsv refused: line 3: 1 cells for 2 fields"));
  EXPECT_TRUE(h.logged("static table skill.tsv refused: larger than 1048576 bytes"));
  // A refused table is also told as missing, because it holds nothing for its readers.
  EXPECT_TRUE(h.logged("static table hero missing: what reads it draws empty"));
  std::filesystem::remove_all(folder);
}

TEST(StaticTableText, AMissingTableIsToldOnceAndReadsEmpty) {
  const auto folder = std::filesystem::temp_directory_path() / "missing-table-test";
  std::filesystem::create_directories(folder / "static");
  std::ofstream(folder / "static" / "faq.tsv") << "id\tquestion\tanster\n1\tWhy?\tBecause.\n";
  HeadlessHost::Options options;
  options.dataDir = folder.string();
  Harness h(options);
  StaticDataManager& data = StaticDataManager::instance();
  EXPECT_EQ(data.getFaqInfosNum(), 1);
  EXPECT_EQ(data.getOccupationInfosNum(), 0);
  // This is the second read of the occupation table, yet its message is expected once below.
  EXPECT_EQ(data.getOccupationInfo(1), nullptr);
  EXPECT_EQ(data.getTaskInfo(10001), nullptr);
  EXPECT_EQ(data.getBuildLvlInfo(1, 1), nullptr);
  auto told = [&](const std::string& line) {
    // Compares whole lines, so a message with different wording counts as 0.
    return std::count(h.logLines().begin(), h.logLines().end(), line);
  };
  EXPECT_EQ(told("static table occupation missing: what reads it draws empty"), 1);
  EXPECT_EQ(told("static table task missing: what reads it draws empty"), 1);
  EXPECT_EQ(told("static table buildLvl missing: what reads it draws empty"), 1);
  EXPECT_EQ(told("static table faq missing: what reads it draws empty"), 0);
  std::filesystem::remove_all(folder);
}
