#include "host/headless/HeadlessStaticData.h"

std::string HeadlessStaticData::pickFrom(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  return texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random_)];
}

std::string HeadlessStaticData::getRandomTip() { return pickFrom(tips); }
std::string HeadlessStaticData::getRandomName() { return pickFrom(names); }

StaticRecordPtr HeadlessStaticData::getRecord(const std::string& table, int id) {
  auto found = tables.find(table);
  if (found == tables.end()) return nullptr;
  for (const auto& r : found->second) {
    if (r->getInt("id") == id) return r;
  }
  return nullptr;
}

StaticRecordPtr HeadlessStaticData::getLevelRecord(const std::string& table, int id, int level) {
  auto found = tables.find(table);
  if (found == tables.end()) return nullptr;
  for (const auto& r : found->second) {
    if (r->getInt("id") == id && r->getInt("level") == level) return r;
  }
  return nullptr;
}

StaticRecordPtr HeadlessStaticData::getRecordByIndex(const std::string& table, int index) {
  auto found = tables.find(table);
  if (found == tables.end() || index < 0 || index >= static_cast<int>(found->second.size())) return nullptr;
  return found->second[static_cast<size_t>(index)];
}

int HeadlessStaticData::getRecordCount(const std::string& table) {
  auto found = tables.find(table);
  return found == tables.end() ? 0 : static_cast<int>(found->second.size());
}

std::string HeadlessStaticData::getAudioFile(int audioId) {
  auto found = audioFiles.find(audioId);
  return found == audioFiles.end() ? std::string{} : found->second;
}
