#pragma once

#include "host/Xml.h"

// The host's tools: XML reading over pugixml, and the elapsed-time text of HeadlessTimeText.
class PugiXml final : public NativeTools {
 public:
  XmlElement parseXml(const std::string& text) override;
  std::string converTimeToString2(long long seconds, std::optional<bool> flag) override;
  std::string converTimeToString(long long seconds) override;
};
