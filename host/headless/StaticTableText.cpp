/*
 * Reads static tables from tab-separated text into the host's static data. The first line that is
 * neither blank nor a comment names the columns, and the form of each name decides how the cells
 * below it are read: as plain text, as a list of numbers or as a list of records. Parsing is all
 * or nothing for a table: the first bad line refuses it with a line number and a reason. The
 * folder loader goes on past a refused file and collects the refusals.
 */
#include "host/headless/StaticTableText.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "host/headless/DataFile.h"

namespace {

// The parts are views into text, which must outlive them. Empty parts are kept, so "a;;b" gives
// three and an empty text gives one empty part; callers that want no entries for an empty cell
// test for that first.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits: "12x", " 12", "+12" and an out-of-range value all
  // give nothing.
  if (failure != std::errc{} || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// How one column's cells are read, worked out once from the header line and applied to each row.
struct Column {
  enum class Kind { Plain, Records, Numbers } kind = Kind::Plain;
  std::string name;
  std::vector<std::string> entryFields;  // of a list of records
};

std::optional<Column> readColumn(std::string_view cell) {
  Column column;
  // "ids[]" becomes a number list named "ids".
  if (cell.size() > 2 && cell.ends_with("[]")) {
    column.kind = Column::Kind::Numbers;
    column.name = cell.substr(0, cell.size() - 2);
  } else if (const size_t open = cell.find('{'); open != std::string_view::npos) {
    // "items{id,num}" has its brace at 5, giving the name "items" and the entry fields "id" and
    // "num". A missing name, a missing closing brace or empty braces refuse the column.
    if (open == 0 || !cell.ends_with("}") || cell.size() == open + 2) return std::nullopt;
    column.kind = Column::Kind::Records;
    column.name = cell.substr(0, open);
    for (std::string_view field : splitAt(cell.substr(open + 1, cell.size() - open - 2), ',')) {
      if (field.empty()) return std::nullopt;
      column.entryFields.emplace_back(field);
    }
  } else {
    if (cell.empty()) return std::nullopt;
    column.name = cell;
  }
  return column;
}

// Fills the column's cell into `record`; false when the cell does not fit the column.
bool readCell(const Column& column, std::string_view cell, FieldRecord& record) {
  switch (column.kind) {
    case Column::Kind::Plain:
      record.set(column.name, std::string(cell));
      return true;
    case Column::Kind::Numbers: {
      // Looking the list up creates it, so an empty cell still leaves an empty list under the
      // column's name.
      auto& numbers = record.numbers[column.name];
      if (cell.empty()) return true;
      // An empty entry is no number, so "1;;2" and a trailing ';' refuse the cell.
      for (std::string_view entry : splitAt(cell, ';')) {
        auto number = wholeNumber(entry);
        if (!number) return false;
        numbers.push_back(*number);
      }
      return true;
    }
    case Column::Kind::Records: {
      auto& entries = record.lists[column.name];
      if (cell.empty()) return true;
      for (std::string_view entry : splitAt(cell, ';')) {
        const auto values = splitAt(entry, ',');
        // Under "items{id,num}" the cell "1,2;3,4" gives two entries, while "1,2;3" is refused for
        // its short second entry.
        if (values.size() != column.entryFields.size()) return false;
        auto fields = std::make_shared<FieldRecord>();
        for (size_t i = 0; i < values.size(); ++i) {
          const std::string& field = column.entryFields[i];
          if (field.size() > 2 && field.ends_with("[]")) {
            // A number list inside an entry: its numbers are separated by ':'.
            auto& numbers = fields->numbers[field.substr(0, field.size() - 2)];
            // The list was created just above, so an empty value means no numbers rather than a
            // refusal.
            if (values[i].empty()) continue;
            for (std::string_view part : splitAt(values[i], ':')) {
              auto number = wholeNumber(part);
              if (!number) return false;
              numbers.push_back(*number);
            }
            continue;
          }
          fields->set(field, std::string(values[i]));
        }
        entries.push_back(std::move(fields));
      }
      return true;
    }
  }
  return false;
}

// The caller may pass a null error when it does not want the reason.
bool fail(std::string* error, size_t line, const std::string& reason) {
  if (error) *error = "line " + std::to_string(line) + ": " + reason;
  return false;
}

}  // namespace

std::optional<std::vector<StaticRecordPtr>> parseStaticTable(std::string_view text,
                                                             std::string* error) {
  std::vector<Column> columns;
  std::vector<StaticRecordPtr> records;
  size_t lineNumber = 0;
  for (std::string_view line : splitAt(text, '\n')) {
    // Blank and comment lines count too, so the number in an error matches the line in the text.
    ++lineNumber;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto cells = splitAt(line, '\t');
    // columns stays empty only until the header has been read, since splitAt gives at least one
    // cell; each later line is a row.
    if (columns.empty()) {
      for (std::string_view cell : cells) {
        auto column = readColumn(cell);
        if (!column) {
          fail(error, lineNumber, "bad field name \"" + std::string(cell) + "\"");
          return std::nullopt;
        }
        columns.push_back(std::move(*column));
      }
      continue;
    }
    // Empty cells at the end of a row still need their tabs, or the count falls short.
    if (cells.size() != columns.size()) {
      fail(error, lineNumber,
           std::to_string(cells.size()) + " cells for " + std::to_string(columns.size()) +
               " fields");
      return std::nullopt;
    }
    auto record = std::make_shared<FieldRecord>();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!readCell(columns[i], cells[i], *record)) {
        fail(error, lineNumber, "bad list in field " + columns[i].name);
        return std::nullopt;
      }
    }
    records.push_back(std::move(record));
  }
  // A header without rows is accepted and gives an empty table; only a text without a header is
  // refused.
  if (columns.empty()) {
    fail(error, lineNumber, "no field names");
    return std::nullopt;
  }
  return records;
}

bool loadStaticTable(HeadlessStaticData& data, const std::string& table, std::string_view text,
                     std::string* error) {
  auto records = parseStaticTable(text, error);
  if (!records) return false;
  // Reached only after the whole text has parsed, so a refused table leaves the rows stored
  // earlier under that name in place.
  data.tables[table] = std::move(*records);
  return true;
}

std::vector<std::string> loadStaticTableFolder(HeadlessStaticData& data,
                                               const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> refused;
  std::error_code failure;
  fs::directory_iterator files(folder, failure);
  // A folder that cannot be opened loads nothing and reports no refusal.
  if (failure) return refused;
  for (const fs::directory_entry& entry : files) {
    const fs::path& path = entry.path();
    if (path.extension() != ".tsv" || !entry.is_regular_file(failure)) continue;
    std::string error;
    const auto text = readDataFile(path.string(), &error);
    // The file name without its extension names the table: "heroes.tsv" fills "heroes". Reading
    // and parsing share one error string, so the refusal carries the reason of whichever failed.
    if (!text || !loadStaticTable(data, path.stem().string(), *text, &error)) {
      refused.push_back("static table " + path.filename().string() + " refused: " + error);
    }
  }
  return refused;
}
