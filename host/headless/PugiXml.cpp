/*
 * Implements the host's XML reading, time texts and effect nodes. parseXml puts the parsed
 * document behind a shared pointer, and each PugiNode reached from the root takes a share of it,
 * so an element stays usable after the one it came from is gone.
 */
#include "host/headless/PugiXml.h"

#include <pugixml.hpp>

#include "host/headless/HeadlessPanels.h"
#include "host/headless/HeadlessTimeText.h"

namespace {

class PugiNode final : public XmlElement::Node {
 public:
  PugiNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
      : document_(std::move(document)), node_(node) {}

  std::string name() const override { return node_.name(); }
  std::string attribute(const std::string& name) const override {
    // A missing attribute reads as an empty string, just like one set to nothing.
    return node_.attribute(name.c_str()).value();
  }
  std::string text() const override { return node_.text().get(); }
  std::shared_ptr<const Node> child(const std::string& name) const override {
    return wrap(node_.child(name.c_str()));
  }
  std::shared_ptr<const Node> firstChild() const override {
    // Text and comments between elements are skipped, here and in nextSibling, so callers walk
    // elements only.
    return wrap(node_.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }));
  }
  std::shared_ptr<const Node> nextSibling() const override {
    pugi::xml_node n = node_.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return wrap(n);
  }

 private:
  std::shared_ptr<const Node> wrap(pugi::xml_node n) const {
    // Null stands for a missing child or the end of the siblings.
    if (!n) return nullptr;
    return std::make_shared<PugiNode>(document_, n);
  }

  std::shared_ptr<const pugi::xml_document> document_;  // keeps the tree alive
  pugi::xml_node node_;
};

}  // namespace

XmlElement PugiXml::parseXml(const std::string& text) {
  auto document = std::make_shared<pugi::xml_document>();
  // load_buffer parses its own copy, so text need not outlive the call. Malformed text gives an
  // empty XmlElement.
  if (!document->load_buffer(text.data(), text.size())) return {};
  pugi::xml_node root = document->document_element();
  if (!root) return {};
  return XmlElement(std::make_shared<PugiNode>(document, root));
}

// The flag is ignored.
std::string PugiXml::converTimeToString2(long long seconds, std::optional<bool>) { return elapsedTimeText(seconds); }
std::string PugiXml::converTimeToString(long long seconds) { return durationText(seconds); }

void PugiXml::CreatePanelEffects(const std::string& file, const WidgetRef& parent) {
  parent->addChild(WidgetRef(std::make_shared<HeadlessWidget>(file, WidgetKind::Node)));
}
