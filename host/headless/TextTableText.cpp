/*
 * Turns text files into a map from id to text and hands the result to a caller's container. Both
 * loaders go through one reader, which parses the whole content before anything is added, so a bad
 * line late in a file leaves the container as it was. Failures come back as lines of text for the
 * caller to show.
 */
#include "host/headless/TextTableText.h"

#include <charconv>

#include "host/headless/DataFile.h"

namespace {

bool fail(std::string* error, size_t line, const std::string& reason) {
  if (error) *error = "line " + std::to_string(line) + ": " + reason;
  return false;
}

// The texts of the file, or none with the line telling why in `refused`.
std::optional<std::map<int, std::string>> readTextFile(const std::string& path,
                                                       std::vector<std::string>& refused) {
  std::string error;
  const auto content = readDataFile(path, &error);
  // A missing file is told apart by its error text, so it gets its own wording; other read errors
  // fall through and share the "refused" line with parse errors.
  if (!content && error == kMissingDataFile) {
    refused.push_back("text file " + path + " missing: texts show empty");
    return std::nullopt;
  }
  auto parsed = content ? parseTextTable(*content, &error) : std::nullopt;
  if (!parsed) refused.push_back("text file " + path + " refused: " + error);
  return parsed;
}

}  // namespace

std::optional<std::map<int, std::string>> parseTextTable(std::string_view text,
                                                         std::string* error) {
  std::map<int, std::string> texts;
  size_t lineNumber = 0;
  size_t start = 0;
  // `<=` allows one last empty line after a final LF, which is skipped; without a final LF, start
  // becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      fail(error, lineNumber, "no TAB after the id");
      return std::nullopt;
    }
    int id = 0;
    const auto [idEnd, failure] = std::from_chars(line.data(), line.data() + tab, id);
    // The number must fill everything before the TAB: "12x" stops early, "+5" does not parse, and
    // "0" or "-3" parse but are not positive.
    if (failure != std::errc{} || idEnd != line.data() + tab || tab == 0 || id <= 0) {
      fail(error, lineNumber, "bad id \"" + std::string(line.substr(0, tab)) + "\"");
      return std::nullopt;
    }
    // Only the first TAB separates, so further TABs stay in the text, which may also be empty.
    if (!texts.emplace(id, std::string(line.substr(tab + 1))).second) {
      fail(error, lineNumber, "id " + std::to_string(id) + " given twice");
      return std::nullopt;
    }
  }
  return texts;
}

std::vector<std::string> loadTextTableFile(HeadlessTexts& texts, const std::string& path) {
  std::vector<std::string> refused;
  // On a std::map, merge leaves an id already present with its old text.
  if (auto parsed = readTextFile(path, refused)) texts.texts.merge(*parsed);
  return refused;
}

std::vector<std::string> loadTextListFile(std::vector<std::string>& texts,
                                          const std::string& path) {
  std::vector<std::string> refused;
  if (auto parsed = readTextFile(path, refused)) {
    // The map iterates by ascending id; the ids themselves are dropped.
    for (auto& [id, text] : *parsed) texts.push_back(std::move(text));
  }
  return refused;
}
