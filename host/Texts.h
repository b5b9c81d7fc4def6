#pragma once

#include <optional>
#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// Localized texts by id; a text is often a printf-style format that the caller fills.
class MapResumeManager : public HostSingleton<MapResumeManager> {
 public:
  virtual ~MapResumeManager() = default;
  virtual void Init() = 0;
  virtual std::string getContent(int textId) = 0;
};

// Short notices (toasts). A number is a text id; the text itself is never used as a format.
class WindTextPanel : public HostSingleton<WindTextPanel> {
 public:
  virtual ~WindTextPanel() = default;
  virtual void pushString(int textId, std::optional<Color> colour = std::nullopt) = 0;
  virtual void pushString(const std::string& text, std::optional<Color> colour = std::nullopt) = 0;
};
