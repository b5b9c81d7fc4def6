#pragma once

#include "host/Xml.h"

// The host's tools: XML reading over pugixml, the elapsed-time text of HeadlessTimeText, and
// effect layouts, each built as one node named after its file.
class PugiXml final : public NativeTools {
 public:
  XmlElement parseXml(const std::string& text) override;
  std::string converTimeToString2(long long seconds, std::optional<bool> flag) override;
  std::string converTimeToString(long long seconds) override;
  void CreatePanelEffects(const std::string& file, const WidgetRef& parent) override;
};
