/*
 * Turns the text of a layout file into a Layout, or into a reason for refusing it. parseLayout
 * checks the root object and hands each top-level entry to one NodeReader, which fills the nodes
 * recursively through children and cell templates. The first error ends the whole parse, and the
 * partly filled Layout is dropped with it. JSON types are tested before values are taken, since
 * nlohmann's get() throws on a mismatch.
 */
#include "host/headless/HeadlessLayout.h"

#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <utility>

namespace {

using Json = nlohmann::json;

// Kinds are matched by exact, case-sensitive spelling. The array size must equal the number of
// rows: a spare element would have an empty name and so accept "kind": "".
constexpr std::array<std::pair<std::string_view, WidgetKind>, 9> kKinds = {{
    {"Node", WidgetKind::Node},
    {"Button", WidgetKind::Button},
    {"ImageView", WidgetKind::ImageView},
    {"Sprite", WidgetKind::Sprite},
    {"Text", WidgetKind::Text},
    {"TextBMFont", WidgetKind::TextBMFont},
    {"LoadingBar", WidgetKind::LoadingBar},
    {"ListView", WidgetKind::ListView},
    {"TextField", WidgetKind::TextField},
}};

// Reads one widget and its subtree; returns the reason when the entry is not a widget.
class NodeReader {
 public:
  // An empty result means success. Top-level widgets come in at depth 1, so depth 32 is still read
  // and 33 is refused; this also bounds the recursion.
  std::string read(const Json& entry, LayoutNode& node, int depth) {
    if (depth > kMaxLayoutDepth)
      return "widgets nested deeper than " + std::to_string(kMaxLayoutDepth);
    // The count runs over the whole file, cell templates included, because parseLayout uses one
    // reader for all entries.
    if (++widgets_ > kMaxLayoutWidgets)
      return "more than " + std::to_string(kMaxLayoutWidgets) + " widgets";
    if (!entry.is_object()) return "a widget that is not an object";
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      return "a widget without a name";
    }
    node.name = name->get<std::string>();
    const std::string where = " of widget " + node.name;
    if (auto kind = entry.find("kind"); kind != entry.end()) {
      if (!kind->is_string() || !kindOf(kind->get<std::string>(), node.kind))
        return "unknown kind" + where;
    }
    if (!number(entry, "x", node.x) || !number(entry, "y", node.y))
      return "a position that is not a number" + where;
    Size size{};
    // Giving just one of width and height still sets node.size, with the other left as Size{} has
    // it. With neither key the optional stays empty, which keeps "no size given" apart from a
    // given size.
    const bool sized = entry.contains("width") || entry.contains("height");
    if (!number(entry, "width", size.width) || !number(entry, "height", size.height)) {
      return "a size that is not a number" + where;
    }
    if (sized) node.size = size;
    if (!flag(entry, "visible", node.visible) || !flag(entry, "enabled", node.enabled)) {
      return "a flag that is not true or false" + where;
    }
    if (auto text = entry.find("text"); text != entry.end()) {
      if (!text->is_string()) return "a text that is not a string" + where;
      node.text = text->get<std::string>();
    }
    if (auto tag = entry.find("tag"); tag != entry.end()) {
      if (!tag->is_number_integer()) return "a tag that is not a whole number" + where;
      node.tag = tag->get<int>();
    }
    if (auto anchor = entry.find("anchor"); anchor != entry.end()) {
      if (!pair(*anchor, node.anchor.x, node.anchor.y))
        return "an anchor that is not two numbers" + where;
    }
    if (auto children = entry.find("children"); children != entry.end()) {
      if (!children->is_array()) return "children that are not a list" + where;
      for (const Json& child : *children) {
        // The reference from emplace_back stays valid during the call, because the recursion adds
        // to the child's own list and not to this one.
        if (auto error = read(child, node.children.emplace_back(), depth + 1); !error.empty())
          return error;
      }
      // Names need to be unique among siblings only; the same name may appear again at another
      // level or in a cell template.
      if (auto twice = repeatedName(node.children); !twice.empty())
        return "two widgets named " + twice + where;
    }
    if (auto cell = entry.find("cell"); cell != entry.end()) {
      // This relies on the kind having been read above; a node without a "kind" key is a plain
      // Node and may not have a cell.
      if (node.kind != WidgetKind::ListView)
        return "a cell template on a widget that is not a list view" + where;
      // Filled while still mutable, then stored as a pointer to const, so copies of the node share
      // one unchanging template.
      auto templateNode = std::make_shared<LayoutNode>();
      if (auto error = read(*cell, *templateNode, depth + 1); !error.empty()) return error;
      node.cell = std::move(templateNode);
    }
    return {};
  }

  static bool pair(const Json& value, float& first, float& second) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      return false;
    // Both elements are checked before either is written, so a refused value leaves the caller's
    // defaults intact.
    first = value[0].get<float>();
    second = value[1].get<float>();
    return true;
  }

  static std::string repeatedName(const std::vector<LayoutNode>& siblings) {
    // The views point into the siblings' own names, so the list must not change while the set
    // lives.
    std::set<std::string_view> names;
    for (const LayoutNode& sibling : siblings) {
      if (!names.insert(sibling.name).second) return sibling.name;
    }
    return {};
  }

 private:
  static bool kindOf(const std::string& text, WidgetKind& kind) {
    for (const auto& [name, value] : kKinds) {
      if (name == text) {
        kind = value;
        return true;
      }
    }
    return false;
  }
  static bool number(const Json& entry, const char* key, float& value) {
    auto found = entry.find(key);
    // A missing key counts as success and leaves the value as it was, which is how the defaults in
    // LayoutNode survive. flag() follows the same rule.
    if (found == entry.end()) return true;
    if (!found->is_number()) return false;
    value = found->get<float>();
    return true;
  }
  static bool flag(const Json& entry, const char* key, bool& value) {
    auto found = entry.find(key);
    if (found == entry.end()) return true;
    if (!found->is_boolean()) return false;
    value = found->get<bool>();
    return true;
  }

  int widgets_ = 0;
};

}  // namespace

LayoutParse parseLayout(const std::string& text) {
  // With exceptions off, malformed text comes back as a discarded value and has to be tested
  // before any other use.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return {std::nullopt, "not JSON"};
  if (!root.is_object()) return {std::nullopt, "not a layout object"};
  Layout layout;
  // Without a "size" key the layout keeps its default of 960 by 640.
  if (auto size = root.find("size"); size != root.end()) {
    if (!NodeReader::pair(*size, layout.size.width, layout.size.height))
      return {std::nullopt, "a size that is not two numbers"};
  }
  if (auto widgets = root.find("widgets"); widgets != root.end()) {
    if (!widgets->is_array()) return {std::nullopt, "widgets that are not a list"};
    NodeReader reader;
    for (const Json& entry : *widgets) {
      if (auto error = reader.read(entry, layout.widgets.emplace_back(), 1); !error.empty()) {
        return {std::nullopt, error};
      }
    }
    if (auto twice = NodeReader::repeatedName(layout.widgets); !twice.empty()) {
      return {std::nullopt, "two widgets named " + twice};
    }
  }
  return {std::move(layout), {}};
}
