#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/StaticDataManager.h"
#include "host/headless/FieldRecord.h"
#include "host/headless/HeadlessStaticData.h"

// Static tables of the headless host as text, the form of the fixture files in data/static/
// (one file "<table>.tsv" per table) and of tables that tests write inline.
//
// Lines end in LF or CR LF; blank lines and lines starting with '#' are skipped. The first line
// names the fields, each further line is one record; cells are separated by TAB and every line
// has as many cells as the header. A field named `name{a,b,c}` is a list of records: its cell
// holds entries separated by ';', each entry its values of a, b and c separated by ','. A field
// named `name[]` is a list of whole numbers separated by ';'; an entry value `x[]` of a list of
// records is such a list with its numbers separated by ':'. An empty cell is an empty list.

// The records of the table, or none with the reason in `error` (line numbers from 1).
std::optional<std::vector<StaticRecordPtr>> parseStaticTable(std::string_view text,
                                                             std::string* error = nullptr);

// Replaces the table with the records of `text`; a text that does not parse changes nothing.
bool loadStaticTable(HeadlessStaticData& data, const std::string& table, std::string_view text,
                     std::string* error = nullptr);

// Loads every "<table>.tsv" of the folder; returns a line for each file refused. A folder that
// does not exist loads nothing.
std::vector<std::string> loadStaticTableFolder(HeadlessStaticData& data, const std::string& folder);
