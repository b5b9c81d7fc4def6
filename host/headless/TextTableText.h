#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessTexts.h"

// The host's texts as a data file: one text a line, its id (a positive whole number), a TAB and
// the text to the end of the line. Lines end in LF or CR LF; blank lines and lines starting with
// '#' are skipped. An id appears once.

// The texts by id, or none with the reason in `error` (line numbers from 1).
std::optional<std::map<int, std::string>> parseTextTable(std::string_view text,
                                                         std::string* error = nullptr);

// Adds the texts of the file to `texts`; returns a line for a file that is missing or refused,
// in which case nothing is added.
std::vector<std::string> loadTextTableFile(HeadlessTexts& texts, const std::string& path);

// Adds the texts of the file, in the order of their ids, to a list of the host (the loading
// screen's tips, the names proposed to a new player); likewise returns a line for a file that
// is missing or refused, which adds nothing.
std::vector<std::string> loadTextListFile(std::vector<std::string>& texts, const std::string& path);
