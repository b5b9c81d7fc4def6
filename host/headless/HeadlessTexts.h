/*
 * Looks texts up by id in a map tests fill; an unknown id gives "", and Init calls are counted.
 */
#pragma once

#include <map>
#include <string>

#include "host/Texts.h"

class HeadlessTexts final : public MapResumeManager {
 public:
  void Init() override { ++initCount; }
  std::string getContent(int textId) override {
    auto found = texts.find(textId);
    return found == texts.end() ? std::string{} : found->second;
  }
  std::map<int, std::string> texts;
  int initCount = 0;
};
