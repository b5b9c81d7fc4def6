#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Texts.h"
#include "host/headless/ScreenLog.h"

class HeadlessToasts final : public WindTextPanel {
 public:
  struct Toast {
    std::string text;
    std::optional<Color> colour;
  };
  HeadlessToasts(MapResumeManager& texts, ScreenLog log) : texts_(texts), log_(std::move(log)) {}
  // A toast by text id names the id in the log, so a text the host lacks still shows which.
  void pushString(int textId, std::optional<Color> colour) override {
    const std::string text = texts_.getContent(textId);
    toasts.push_back({text, colour});
    log_("toast " + std::to_string(textId) + ": " + text);
  }
  void pushString(const std::string& text, std::optional<Color> colour) override {
    toasts.push_back({text, colour});
    log_("toast: " + text);
  }
  std::vector<Toast> toasts;

 private:
  MapResumeManager& texts_;
  ScreenLog log_;
};
