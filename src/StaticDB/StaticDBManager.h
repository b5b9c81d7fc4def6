#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The client's own static tables: tab-separated text files read through the host, one table per
// call so that loading them can be one step of the login load. Values stay text.

using StaticDBRecord = std::map<std::string, std::string>;  // attribute name -> value
using StaticDBTable = std::map<std::string, StaticDBRecord>;  // index value -> record

// The index of a query: none, text, or a number, which keys the table by its text (30 -> "30").
class StaticDBIndex {
 public:
  StaticDBIndex() = default;
  StaticDBIndex(std::nullopt_t) {}
  StaticDBIndex(std::string text) : text_(std::move(text)) {}
  StaticDBIndex(const char* text) : text_(text) {}
  template <std::integral Number>
    requires(!std::same_as<Number, bool>)
  StaticDBIndex(Number number) : text_(std::to_string(number)) {}
  StaticDBIndex(double number);

  const std::optional<std::string>& text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

class StaticDBManager final : public Module {
 public:
  struct DBFileConfig {
    std::string type;
    std::string filePath;
  };
  using Lines = std::vector<std::vector<std::string>>;

  // Configures the one table, "revive_price".
  bool initialise() override;

  void addDBFileConfig(std::string type, std::string filePath);
  int getDBFileNum() const { return static_cast<int>(DBFileConfigs.size()); }
  // Loads the next configured table; true once every configured table has had its turn.
  bool loadDBFileByIndex();
  // The file's CR LF lines split at TAB; none when the host cannot read it.
  std::optional<Lines> loadCsvFile(const std::string& path);
  // The table built with the type's layout; none without a layout or a readable file.
  std::optional<StaticDBTable> loadDBFile(const std::string& type, const std::string& path);
  static std::vector<std::string> split(std::string_view text, std::string_view separator);

  // Valid until the tables are reset or the module is discarded.
  const StaticDBTable* getDBByBableName(const std::string& type) const;
  const StaticDBRecord* queryByIndex(const std::optional<std::string>& type,
                                     const StaticDBIndex& index) const;
  std::optional<std::string> queryAttr(const std::optional<std::string>& type,
                                       const StaticDBIndex& index,
                                       const std::optional<std::string>& attribute) const;
  void resetData();

  std::vector<DBFileConfig> DBFileConfigs;
  std::map<std::string, StaticDBTable> StaticDBs;
  int loadIndex = 1;  // 1-based position of the next table to load
};

StaticDBManager& StaticDBManager_getModule();
