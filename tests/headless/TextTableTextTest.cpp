/*
 * Checks the text files that map numeric ids to shown texts: parsing from a string, loading a file
 * into the host's texts or into a plain list, and the screen log of toasts raised by id. A line is
 * an id, a TAB and the text. One bad line refuses the whole file, and what was loaded earlier
 * stays. The file tests share one temporary folder per test and remove it when done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/Texts.h"
#include "host/headless/DataFile.h"
#include "host/headless/TextTableText.h"
#include "support/Harness.h"

TEST(TextTableText, TextsByIdWithCommentsBlankLinesAndCrLf) {
  std::string error;
  // Only the first TAB separates, so the one before "chosen" stays part of the text. An id
  // followed by nothing is kept with an empty text, and "%s" is left unformatted.
  auto texts =
      parseTextTable("# a comment\r\n30100\tClaimed!\r\n\n55099\tDeck %s\tchosen\n7\t\n", &error);
  ASSERT_TRUE(texts) << error;
  EXPECT_EQ(*texts,
            (std::map<int, std::string>{{7, ""}, {30100, "Claimed!"}, {55099, "Deck %s\tchosen"}}));
}

TEST(TextTableText, MalformedTextsAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& k :
       {Case{"1\tA\n2 B\n", "line 2: no TAB after the id"},
        Case{"x1\tA\n", "line 1: bad id \"x1\""}, Case{"\tA\n", "line 1: bad id \"\""},
        Case{"0\tA\n", "line 1: bad id \"0\""}, Case{"-3\tA\n", "line 1: bad id \"-3\""},
        Case{"99999999999\tA\n", "line 1: bad id \"99999999999\""},
        Case{"5\tA\n# c\n5\tB\n", "line 3: id 5 given twice"}}) {
    std::string error;
    EXPECT_FALSE(parseTextTable(k.text, &error)) << k.text;
    EXPECT_EQ(error, k.error) << k.text;
  }
}

TEST(TextTableText, AFileIsLoadedOrRefusedWhole) {
  const auto folder = std::filesystem::temp_directory_path() / "text-table-test";
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "good.tsv").string(), bad = (folder / "bad.tsv").string();
  std::ofstream(good) << "30100\tClaimed\n";
  // The first line is valid on its own, so id 30099 would show up in the final map if lines were
  // stored before the whole file was checked.
  std::ofstream(bad) << "30099\tRefused\nbroken\n";
  HeadlessTexts texts;
  EXPECT_EQ(loadTextTableFile(texts, good), std::vector<std::string>{});
  EXPECT_EQ(loadTextTableFile(texts, bad),
            std::vector<std::string>{"text file " + bad + " refused: line 2: no TAB after the id"});
  const std::string huge = (folder / "huge.tsv").string();
  // A good line and one long comment line: 11 bytes more than the limit, so size is the only
  // ground for refusal.
  std::ofstream(huge) << "30098\tFine\n" << std::string(kMaxDataFileBytes, '#');
  EXPECT_EQ(loadTextTableFile(texts, huge),
            std::vector<std::string>{"text file " + huge + " refused: larger than 1048576 bytes"});
  EXPECT_EQ(loadTextTableFile(texts, (folder / "none.tsv").string()),
            std::vector<std::string>{"text file " + (folder / "none.tsv").string() +
                                     " missing: texts show empty"});
  // Compared after all four loads, so the map proves that the refused and absent files neither
  // added a text nor removed the one from the good file.
  EXPECT_EQ(texts.texts, (std::map<int, std::string>{{30100, "Claimed"}}));
  // A list of the host takes the texts in the order of their ids, and nothing from a refused file.
  const std::string tips = (folder / "tips.tsv").string();
  // The ids stand in reverse order, so the expected First, Second shows sorting by id and not by
  // place in the file.
  std::ofstream(tips) << "2\tSecond\n1\tFirst\n";
  std::vector<std::string> list;
  EXPECT_EQ(loadTextListFile(list, tips), std::vector<std::string>{});
  // Loading into a list that is already filled: the refusal must leave both of its entries.
  EXPECT_EQ(loadTextListFile(list, bad),
            std::vector<std::string>{"text file " + bad + " refused: line 2: no TAB after the id"});
  EXPECT_EQ(list, (std::vector<std::string>{"First", "Second"}));
  std::filesystem::remove_all(folder);
}

TEST(TextTableText, AToastByIdNamesItsIdInTheScreenLog) {
  Harness h;
  h.host().texts().texts[30100] = "Claimed";
  WindTextPanel::instance().pushString(30100);
  // No text is set for this id. The toast is still logged with its id and an empty text, which
  // tells it apart from a toast given as plain words.
  WindTextPanel::instance().pushString(55555);
  WindTextPanel::instance().pushString(std::string("Plain words"));
  EXPECT_TRUE(h.screenLogged("toast 30100: Claimed"));
  EXPECT_TRUE(h.screenLogged("toast 55555: "));
  EXPECT_TRUE(h.screenLogged("toast: Plain words"));
}
