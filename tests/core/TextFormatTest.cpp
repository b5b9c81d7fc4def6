#include <gtest/gtest.h>

#include "src/TextFormat.h"

TEST(TextFormat, FillsPlacesByTheirOwnTypes) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Level %d reached", {7LL}, "Level 7 reached"},
      {"%s has %d gold", {std::string("Ann"), 120LL}, "Ann has 120 gold"},
      {"%05d|%-4s|%.2f", {42LL, std::string("ab"), 3.14159}, "00042|ab  |3.14"},
      {"100%% done", {}, "100% done"},
      {"%lld and %ld", {5LL, 6LL}, "5 and 6"},
      {"%x", {255LL}, "ff"},
      {"%d", {std::string("12")}, "12"},         // numeric text given for a number
      {"%s", {99LL}, "99"},                       // a number given for a text
      {"%.3s", {std::string("abcdef")}, "abc"},
      {"50%", {}, "50%"},                         // a lone '%' at the end stays
      {"%q kept", {1LL}, "%q kept"},              // not a conversion
      {"%999999999d", {1LL}, std::string(63, ' ') + "1"},  // width is bounded
  };
  for (const Case& c : cases) EXPECT_EQ(formatTextArgs(c.format, c.args), c.expected) << c.format;
}

TEST(TextFormat, MissingArgumentsLeaveTheirPlaceEmptyAndExtraOnesAreIgnored) {
  EXPECT_EQ(formatText("Costs %d diamonds for %d minutes", 30), "Costs 30 diamonds for  minutes");
  EXPECT_EQ(formatText("%s and %s"), " and ");
  EXPECT_EQ(formatText("only %d", 1, 2, "three"), "only 1");
}

TEST(TextFormat, TheResourceRetryQuestionIsFilledWithNothing) {
  // Text 30242 has one place and no value to fill it: the place stays empty, whatever its kind.
  for (const char* format : {"Checking resources failed%s. Try again?", "Checking resources failed%d. Try again?",
                             "Checking resources failed%.2f. Try again?"}) {
    EXPECT_EQ(formatText(format), "Checking resources failed. Try again?") << format;
  }
}

TEST(TextFormat, ArgumentTextIsNeverAFormat) {
  EXPECT_EQ(formatText("Hello %s!", "%s%n%d%%"), "Hello %s%n%d%%!");
  EXPECT_EQ(formatText("%s", std::string("100% sure")), "100% sure");
}
