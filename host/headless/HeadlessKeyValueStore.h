#pragma once

#include <map>
#include <string>

#include "host/Engine.h"

// The key-value store in memory. Given a file, it starts from what the file holds and writes
// every change back to it, so a program keeps its store from run to run.
class HeadlessKeyValueStore final : public KeyValueStore {
 public:
  explicit HeadlessKeyValueStore(std::string filePath = {});
  bool getBoolForKey(const std::string& key, bool defaultValue) override;
  void setBoolForKey(const std::string& key, bool value) override;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
  void setStringForKey(const std::string& key, const std::string& value) override;
  void flush() override;
  std::map<std::string, std::string> values;
  int flushCount = 0;

 private:
  void save() const;
  std::string filePath_;
};
