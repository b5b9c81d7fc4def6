/*
 * Checks how the static-data manager turns tab-separated files into tables of text records, and
 * how the headless file source serves those files. Text goes into the host's file map under a
 * path, a load call reads one configured entry, and the tests then look at the resulting table
 * through the lookup and query methods. The manager is a shared module whose load position only
 * moves forward, so tests that load tables build their own Harness before they fetch it. The last
 * test needs no harness: it drives the file source alone on a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/StaticDB/StaticDBManager.h"
#include "support/Harness.h"
#include "ProjectFolders.h"

namespace {

constexpr const char* kRevivePath = "res/game_data/revive_price.csv";

// The revive-price table loaded from the given file text.
StaticDBTable loadRevivePrice(Harness& h, const std::string& text) {
  h.host().staticDB().files[kRevivePath] = text;
  StaticDBManager& db = StaticDBManager_getModule();
  EXPECT_TRUE(db.loadDBFileByIndex());
  const StaticDBTable* table = db.getDBByBableName("revive_price");
  return table ? *table : StaticDBTable{};
}

}  // namespace

TEST(StaticDBManager, TableFilesAreCrLfLinesOfTabFields) {
  struct Case {
    const char* name;
    std::string text;
    StaticDBTable expected;
  };
  // Field values stay text throughout: the table key is the first field, and the same text is also
  // kept under "time".
  const StaticDBRecord thirty = {{"time", "30"}, {"coefficient", "1"}, {"isFree", "1"}};
  const std::vector<Case> cases = {
      {"last line ends with CR LF", "30\t1\t1\r\n60\t2\t0\r\n",
       {{"30", thirty}, {"60", {{"time", "60"}, {"coefficient", "2"}, {"isFree", "0"}}}}},
      {"no line end at the end", "30\t1\t1", {{"30", thirty}}},
      {"a lone LF stays inside its field", "30\t1\t1\n60\t2\t0\r\n",
       {{"30", {{"time", "30"}, {"coefficient", "1"}, {"isFree", "1\n60"}}}}},
      {"two TABs give an empty field", "30\t\t1\r\n",
       {{"30", {{"time", "30"}, {"coefficient", ""}, {"isFree", "1"}}}}},
      {"a later duplicate replaces the earlier", "30\t9\t0\r\n30\t1\t1\r\n", {{"30", thirty}}},
      {"lines with fewer than two fields are skipped", "30\r\n\r\n7\t2\r\n\r\n",
       {{"7", {{"time", "7"}, {"coefficient", "2"}}}}},
      {"fields beyond the layout are ignored", "30\t1\t1\textra\t\r\n", {{"30", thirty}}},
      {"the first line is a record too", "time\tcoefficient\tisFree\r\n",
       {{"time", {{"time", "time"}, {"coefficient", "coefficient"}, {"isFree", "isFree"}}}}},
      {"an empty file gives an empty table", "", {}},
  };
  for (const auto& c : cases) {
    // A new harness per case starts the load position over; with a finished manager the next load
    // call would read nothing and the case's text would be ignored.
    Harness h;
    EXPECT_EQ(loadRevivePrice(h, c.text), c.expected) << c.name;
  }
}

TEST(StaticDBManager, SplitCutsAtPlainTextSeparators) {
  struct Case {
    std::string text, separator;
    std::vector<std::string> pieces;
  };
  // The separator is matched literally and as a whole, so "." and "%d.*" have no pattern meaning
  // and a lone LF does not match CR LF. Empty text still gives one empty piece, while an empty
  // separator gives no pieces at all.
  const std::vector<Case> cases = {
      {"a\r\nb", "\r\n", {"a", "b"}},
      {"a\r\n", "\r\n", {"a", ""}},
      {"a\nb", "\r\n", {"a\nb"}},
      {"", "\t", {""}},
      {"a..b", ".", {"a", "", "b"}},
      {"a%d.*b", "%d.*", {"a", "b"}},
      {"abc", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StaticDBManager::split(c.text, c.separator), c.pieces) << c.text;
  }
}

TEST(StaticDBManager, LoadsOneTablePerCallThenReportsDone) {
  Harness h;
  auto& files = h.host().staticDB();
  files.files[kRevivePath] = "30\t1\t1\r\n";
  StaticDBManager& db = StaticDBManager_getModule();
  db.addDBFileConfig("revive_price", "res/game_data/other_revive.csv");  // type loaded already
  db.addDBFileConfig("no_layout", "res/game_data/unknown.csv");
  // One entry is configured from the start and two are added here. Each load call below consumes
  // one entry and answers true only once the last is done, hence false, false, true.
  ASSERT_EQ(db.getDBFileNum(), 3);

  EXPECT_FALSE(db.loadDBFileByIndex());
  EXPECT_EQ(files.requested, (std::vector<std::string>{kRevivePath}));
  ASSERT_NE(db.getDBByBableName("revive_price"), nullptr);
  EXPECT_FALSE(db.loadDBFileByIndex());
  EXPECT_TRUE(db.loadDBFileByIndex());
  EXPECT_TRUE(h.logged("no_layout"));
  EXPECT_EQ(db.getDBByBableName("no_layout"), nullptr);

  // A second pass does nothing.
  EXPECT_TRUE(db.loadDBFileByIndex());
  // Still the single request from the first call: neither the entry whose type is already loaded
  // nor the one without a layout asks for its file.
  EXPECT_EQ(files.requested.size(), 1u);
  // The position counts from 1, so after three entries it rests at 4, one past the last.
  EXPECT_EQ(db.loadIndex, 4);
}

TEST(StaticDBManager, AMissingFileIsLoggedAndLeavesNoTable) {
  Harness h;
  StaticDBManager& db = StaticDBManager_getModule();
  EXPECT_TRUE(db.loadDBFileByIndex());  // the load moves on
  EXPECT_TRUE(h.logged(kRevivePath));
  EXPECT_EQ(db.getDBByBableName("revive_price"), nullptr);
  EXPECT_EQ(db.queryByIndex("revive_price", 30), nullptr);
}

TEST(StaticDBManager, QueriesTurnTheIndexIntoTextAndAnswerNoneForWhatIsMissing) {
  Harness h;
  // The two rows differ on purpose: row 30 ends in a TAB and so has an empty isFree, while row 7
  // has only two fields and so has no isFree at all.
  loadRevivePrice(h, "30\t1\t\r\n7\t2\r\n");
  const StaticDBManager& db = StaticDBManager_getModule();
  const StaticDBRecord* thirty = db.queryByIndex("revive_price", 30);
  ASSERT_NE(thirty, nullptr);
  EXPECT_EQ(thirty->at("coefficient"), "1");

  struct Query {
    std::optional<std::string> type;
    StaticDBIndex index;
    const StaticDBRecord* found;
  };
  // Numbers are turned into the text of the key, so 30, 30L and 30.0 all become "30". An index
  // given as text is used unchanged, which is why "30.0" finds nothing.
  const std::vector<Query> queries = {
      {"revive_price", "30", thirty},     {"revive_price", 30.0, thirty},
      {"revive_price", 30L, thirty},      {"revive_price", 31, nullptr},
      {"revive_price", "30.0", nullptr},  {std::nullopt, 30, nullptr},
      {"revive_price", std::nullopt, nullptr}, {"other_table", 30, nullptr},
  };
  for (size_t i = 0; i < queries.size(); ++i) {
    EXPECT_EQ(db.queryByIndex(queries[i].type, queries[i].index), queries[i].found)
        << "query " << i;
  }

  struct Attr {
    StaticDBIndex index;
    std::optional<std::string> attribute;
    std::optional<std::string> value;
  };
  // An attribute that is present but empty answers "", and one the record lacks answers nullopt;
  // callers can tell the two apart.
  const std::vector<Attr> attrs = {
      {30, "coefficient", "1"}, {30, "isFree", ""},       {7, "isFree", std::nullopt},
      {30, "price", std::nullopt}, {30, std::nullopt, std::nullopt}, {8, "time", std::nullopt},
  };
  for (size_t i = 0; i < attrs.size(); ++i) {
    EXPECT_EQ(db.queryAttr("revive_price", attrs[i].index, attrs[i].attribute), attrs[i].value)
        << "attribute " << i;
  }
  EXPECT_EQ(db.queryAttr(std::nullopt, 30, "time"), std::nullopt);
}

TEST(StaticDBManager, ResetDataForgetsTablesAndConfiguration) {
  Harness h;
  loadRevivePrice(h, "30\t1\t1\r\n");
  StaticDBManager& db = StaticDBManager_getModule();
  db.resetData();
  EXPECT_EQ(db.getDBByBableName("revive_price"), nullptr);
  EXPECT_EQ(db.getDBFileNum(), 0);
  EXPECT_EQ(db.loadIndex, 1);
  // With no entries left to load, the call reports done at once. The one request counted below
  // dates from before the reset.
  EXPECT_TRUE(db.loadDBFileByIndex());
  EXPECT_EQ(h.host().staticDB().requested.size(), 1u);
}

TEST(StaticDBManager, TheProgramsRevivePriceTableLoadsFromTheDataFolder) {
  Harness h;
  h.host().staticDB().dataDir = CLIENT_DATA_DIR;
  StaticDBManager& db = StaticDBManager_getModule();
  EXPECT_TRUE(db.loadDBFileByIndex());
  const StaticDBTable* table = db.getDBByBableName("revive_price");
  ASSERT_NE(table, nullptr);
  EXPECT_GE(table->size(), 3u);
  for (const auto& [index, record] : *table) {
    EXPECT_EQ(record.size(), 3u) << index;
    // isFree is the last column, the one that would keep a carriage return if lines were not cut
    // at the full CR LF.
    EXPECT_EQ(record.at("isFree").find('\r'), std::string::npos) << index;
  }
}

TEST(HeadlessStaticDB, FilesAreServedFromTheDataFolderOnly) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("static_db_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data/res");
  // Binary mode keeps CR LF byte for byte, and the temporary stream closes at the end of the
  // statement, so the text is on disk before it is read.
  std::ofstream(root / "data/res/table.csv", std::ios::binary) << "1\t2\r\n";
  std::ofstream(root / "secret.csv", std::ios::binary) << "secret";

  HeadlessStaticDB files;
  files.dataDir = (root / "data").string();
  files.files["res/set.csv"] = "set by a test";
  struct Case {
    std::string path;
    std::optional<std::string> text;
  };
  // Text set by a test is served without a file on disk. A directory, an empty path, an absolute
  // path and any path that climbs out of the data folder, with either kind of slash, give nullopt.
  const std::vector<Case> cases = {
      {"res/set.csv", "set by a test"},
      {"res/table.csv", "1\t2\r\n"},
      {"res/missing.csv", std::nullopt},
      {"res", std::nullopt},
      {"../secret.csv", std::nullopt},
      {"res/../../secret.csv", std::nullopt},
      {"res\\..\\..\\secret.csv", std::nullopt},
      {(root / "secret.csv").string(), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(files.GetFileData(c.path), c.text) << c.path;
  std::filesystem::remove_all(root);
}
