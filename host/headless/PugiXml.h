#pragma once

#include "host/Xml.h"

// XML reading over pugixml.
class PugiXml final : public NativeTools {
 public:
  XmlElement parseXml(const std::string& text) override;
};
