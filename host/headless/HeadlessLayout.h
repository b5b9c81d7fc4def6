#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"

// A panel's layout: the widgets it is built with, as a layout file gives them.
//
//   { "size": [960, 640],
//     "widgets": [ { "name": "okButton", "kind": "Button", "x": 10, "y": 20, "width": 120,
//                    "height": 50, "visible": true, "enabled": true, "text": "", "tag": 0,
//                    "anchor": [0.5, 0.5], "children": [ ... ] },
//                  { "name": "list", "kind": "ListView", "cell": { "name": "cell", ... } } ] }
//
// Every key but "name" may be left out. "cell" of a list view is the template each cell is
// built from.
struct LayoutNode {
  std::string name;
  WidgetKind kind = WidgetKind::Node;
  float x = 0, y = 0;
  std::optional<Size> size;
  bool visible = true, enabled = true;
  std::string text;
  int tag = 0;
  Point anchor{0.5f, 0.5f};
  std::vector<LayoutNode> children;
  std::shared_ptr<const LayoutNode> cell;  // list views: the cell template
};

struct Layout {
  Size size{960, 640};
  std::vector<LayoutNode> widgets;
};

// Layout files are data: a malformed one is refused with a reason, never half read. Trees are
// bounded in depth and in widgets.
struct LayoutParse {
  std::optional<Layout> layout;
  std::string error;
};
LayoutParse parseLayout(const std::string& text);

inline constexpr int kMaxLayoutDepth = 32;
inline constexpr int kMaxLayoutWidgets = 4096;
