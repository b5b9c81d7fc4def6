#include <gtest/gtest.h>

#include "src/Init.h"
#include "support/Harness.h"

TEST(ModuleIndex, SetsDefaultsOnlyWhereTheHostDefinesNone) {
  Harness h;
  globals().setValue("_MSG_RESP_PLAYER_SKIP_GUIDE", 777);
  runModuleIndex();
  EXPECT_EQ(globals().value<int>("_MSG_REQUEST_PLAYER_SKIP_GUIDE"), 10151);
  EXPECT_EQ(globals().value<int>("_MSG_RESP_PLAYER_SKIP_GUIDE"), 777);
  EXPECT_EQ(globals().value<int>("E_NoticeType_ArenaLvl"), 10);
}

TEST(ModuleIndex, LoadsEveryBuiltModuleOfItsListAndASecondRunChangesNothing) {
  Harness h;
  runModuleIndex();
  for (auto path : kModuleIndex) {
    const std::string key(path);
    EXPECT_EQ(ModuleTable::instance().isLoaded(key), ModuleTable::isRegistered(key)) << key;
  }
  EXPECT_TRUE(ModuleTable::instance().isLoaded("src/Global"));
  globals().setValue("E_NoticeType_ArenaLvl", 11);
  runModuleIndex();
  EXPECT_EQ(globals().value<int>("E_NoticeType_ArenaLvl"), 11);
}
