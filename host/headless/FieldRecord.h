#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/StaticDataManager.h"

// A static record held as text fields, with list fields of further records. A text field's
// whole and decimal numbers are read from it once, when it is set, so reading a number does not
// parse the text again. A list field is made into its list once, when it is first read: its
// entries are set before the record is read.
class FieldRecord final : public StaticRecord {
 public:
  FieldRecord() = default;
  FieldRecord(std::initializer_list<std::pair<const std::string, std::string>> fields);
  long long getInt(const std::string& field) const override;
  double getNumber(const std::string& field) const override;
  std::string getString(const std::string& field) const override;
  std::shared_ptr<const StaticList> getList(const std::string& field) const override;

  // Sets (or replaces) a text field.
  void set(const std::string& field, std::string text);

  std::map<std::string, std::vector<StaticRecordPtr>> lists;
  std::map<std::string, std::vector<long long>> numbers;  // lists of numbers

 private:
  struct Field {
    std::string text;
    long long integer{};  // as strtoll reads the text
    double number{};      // as strtod reads it
  };
  std::map<std::string, Field, std::less<>> fields_;
  mutable std::map<std::string, std::shared_ptr<const StaticList>, std::less<>> madeLists_;
};

// A static list over the given records.
std::shared_ptr<const StaticList> makeRecordList(std::vector<StaticRecordPtr> entries);
