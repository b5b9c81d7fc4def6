// The login road to the first screen with the shipped data but no static table: the screens
// draw without the records, nothing throws, and the log names each table missed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e/ClientRoad.h"
#include "ProjectFolders.h"

namespace {

namespace fs = std::filesystem;

TEST(MissingTablesRoad, TheRoadToTheFirstScreenRunsWithoutStaticTablesAndNamesThemInTheLog) {
  const fs::path folder = fs::temp_directory_path() / ("no-tables-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::copy(CLIENT_DATA_DIR, folder, fs::copy_options::recursive);
  fs::remove_all(folder / "static");
  fs::create_directories(folder / "static");
  HeadlessHost::Options options = e2e::overSockets();
  options.dataDir = folder.string();
  {
    e2e::Road road(options);
    ASSERT_NE(road.server, nullptr);
    road.start("dev");
    ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
    ASSERT_TRUE(road.h.tap("LoginPanel", "startButton"));
    ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
    for (int i = 0; i < 120; ++i) road.h.frame();
    for (const char* table : {"soldier", "skill", "sceneBuild", "hero", "chapter"}) {
      EXPECT_TRUE(road.h.logged(std::string("static table ") + table +
                                " missing: what reads it draws empty"))
          << table;
    }
    const auto& lines = road.h.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("error: "); }),
              0);
  }
  fs::remove_all(folder);
}

}  // namespace
