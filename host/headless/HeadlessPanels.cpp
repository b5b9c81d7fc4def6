#include "host/headless/HeadlessPanels.h"

#include <algorithm>
#include <cstdlib>

#include "host/Globals.h"

namespace {

void callIfDefined(const std::string& name) {
  if (globals().has(name)) globals().call<void()>(name);
}

}  // namespace

std::shared_ptr<HeadlessWidget> HeadlessWidget::child(const std::string& name) {
  auto& slot = children_[name];
  if (!slot) {
    slot = std::make_shared<HeadlessWidget>(name);
    slot->parent_ = weak_from_this();
  }
  return slot;
}

WidgetRef HeadlessWidget::findChild(const std::string& name) {
  auto found = children_.find(name);
  return found == children_.end() ? WidgetRef{} : WidgetRef(found->second);
}

WidgetRef HeadlessWidget::getChildByTag(int tag) {
  for (const auto& [name, node] : children_) {
    if (node->tag_ == tag) return WidgetRef(node);
  }
  return {};
}

void HeadlessWidget::removeChildByTag(int tag) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->second->tag_ == tag) {
      children_.erase(it);
      return;
    }
  }
}

void HeadlessWidget::addChild(const WidgetRef& child) {
  auto* node = dynamic_cast<HeadlessWidget*>(&*child);  // a dead handle gives the null widget
  if (node == nullptr || node == this) return;
  auto held = node->shared_from_this();
  if (auto old = node->parent_.lock()) {
    auto slot = old->children_.find(node->name_);
    if (slot != old->children_.end() && slot->second == held) old->children_.erase(slot);
  }
  node->parent_ = weak_from_this();
  children_[node->name_] = std::move(held);
}

std::shared_ptr<HeadlessWidget> HeadlessWidget::copyTree(const std::string& name) const {
  auto copy = std::make_shared<HeadlessWidget>(*this);
  copy->name_ = name;
  for (auto& [childName, node] : copy->children_) {
    node = node->copyTree(childName);
    node->parent_ = copy;
  }
  for (auto& cell : copy->cells_) {
    if (cell) cell = cell->copyTree(cell->name_);
  }
  return copy;
}

WidgetRef HeadlessWidget::clone(const std::string& name) {
  auto parent = parent_.lock();
  if (!parent) return {};
  auto copy = copyTree(name);
  copy->parent_ = parent;
  parent->children_[name] = copy;
  return WidgetRef(copy);
}

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0 for a malformed or cut one.
size_t sequenceLength(const std::string& text, size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

Size HeadlessWidget::getTextSize() const {
  if (text_.empty()) return {};
  size_t lines = 1, column = 0, widest = 0;
  for (size_t i = 0; i < text_.size();) {
    if (text_[i] == '\n') {
      ++lines;
      column = 0;
      ++i;
      continue;
    }
    const size_t length = sequenceLength(text_, i);
    column += length >= 3 ? 2 : 1;
    widest = std::max(widest, column);
    i += length == 0 ? 1 : length;
  }
  return {static_cast<float>(widest) * kGlyphWidth, static_cast<float>(lines) * kLineHeight};
}

WidgetRef HeadlessWidget::getChildByName(const std::string& name) { return WidgetRef(child(name)); }

// A node's space has its origin at the node's bottom left; the parent places the node's anchor
// point at its position, scaled. The panel's root stands at the scene's origin.
Point HeadlessWidget::convertToWorldSpace(Point local) const {
  Point p = local;
  for (const HeadlessWidget* node = this; node != nullptr; node = node->parent_.lock().get()) {
    const Size size = node->getContentSize();
    p = {node->x_ + (p.x - node->anchor_.x * size.width) * node->scaleX_,
         node->y_ + (p.y - node->anchor_.y * size.height) * node->scaleY_};
  }
  return p;
}

Point HeadlessWidget::convertToNodeSpace(Point world) const {
  std::vector<const HeadlessWidget*> chain;
  for (const HeadlessWidget* node = this; node != nullptr; node = node->parent_.lock().get()) chain.push_back(node);
  Point p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const HeadlessWidget& node = **it;
    const Size size = node.getContentSize();
    p = {(p.x - node.x_) / (node.scaleX_ == 0 ? 1 : node.scaleX_) + node.anchor_.x * size.width,
         (p.y - node.y_) / (node.scaleY_ == 0 ? 1 : node.scaleY_) + node.anchor_.y * size.height};
  }
  return p;
}

void HeadlessWidget::collectTouchObservers(std::vector<std::string>& names) const {
  if (!touchObserver_.empty()) names.push_back(touchObserver_);
  for (const auto& [name, node] : children_) node->collectTouchObservers(names);
}

void HeadlessWidget::setCellNums(int count) {
  cells_.assign(static_cast<size_t>(std::max(count, 0)), nullptr);
  firstShown_ = 0;
  paintShownCells();
}

WidgetRef HeadlessWidget::getCell(int index) { return WidgetRef(paintedCell(index)); }

std::shared_ptr<HeadlessWidget> HeadlessWidget::paintedCell(int index) const {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<size_t>(index)];
}

void HeadlessWidget::reloadListView() {
  for (auto& cell : cells_) cell.reset();
  paintShownCells();
}

void HeadlessWidget::refreshListView() {
  const std::string callback = cellCallback_;
  if (callback.empty()) return;
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    if (paintedCell(i)) globals().call<void(int)>(callback, i);
  }
}

void HeadlessWidget::scrollToCell(int first) {
  const int last = std::max(static_cast<int>(cells_.size()) - shownCells_, 0);
  firstShown_ = std::clamp(first, 0, last);
  paintShownCells();
}

// Cells come into being when they first come into view, as the engine's list does; a cell that
// the callback changes the count under is simply not painted.
void HeadlessWidget::paintShownCells() {
  const std::string callback = cellCallback_;
  for (int i = firstShown_; i < firstShown_ + shownCells_ && i < static_cast<int>(cells_.size()); ++i) {
    auto& cell = cells_[static_cast<size_t>(i)];
    if (cell) continue;
    cell = std::make_shared<HeadlessWidget>("cell" + std::to_string(i));
    cell->parent_ = weak_from_this();
    if (!callback.empty()) globals().call<void(int)>(callback, i);
  }
}

std::shared_ptr<HeadlessWidget> HeadlessPanel::widget(const std::string& dottedPath) {
  std::shared_ptr<HeadlessWidget> node;
  size_t start = 0;
  while (start <= dottedPath.size()) {
    const size_t dot = std::min(dottedPath.find('.', start), dottedPath.size());
    const std::string part = dottedPath.substr(start, dot - start);
    HeadlessWidget& parent = node ? *node : *root_;
    // "cell[i]": the painted cell i of a list view; nothing while it is not painted.
    if (part.starts_with("cell[") && part.ends_with("]")) {
      node = parent.paintedCell(std::atoi(part.c_str() + 5));
      if (!node) return nullptr;
    } else {
      node = parent.child(part);
    }
    start = dot + 1;
  }
  return node;
}

WidgetRef HeadlessPanel::getQZChildByName(const std::string& dottedPath) {
  return WidgetRef(widget(dottedPath));
}

void HeadlessPanel::show(bool visible) {
  visible_ = visible;
  if (visible) closed_ = false;
  observe_((visible ? "show " : "hide ") + layout_);
  callIfDefined(prefix_ + (visible ? "_RefreshPanel" : "_RefreshByShowFalse"));
}

void HeadlessPanel::close() {
  visible_ = false;
  closed_ = true;
  observe_("close " + layout_);
}

PanelRef HeadlessPanels::createPanel(const std::string& layoutName, bool, bool) {
  if (std::find(failing_.begin(), failing_.end(), layoutName) != failing_.end()) return {};
  auto panel = std::make_shared<HeadlessPanel>(layoutName, observe_);
  if (auto layout = layouts_.find(layoutName); layout != layouts_.end()) layout->second(*panel);
  panels_.push_back(panel);
  ++created_[layoutName];
  return PanelRef(panel);
}

void HeadlessPanels::deleteAllPanels() { panels_.clear(); }

WidgetRef HeadlessPanels::createWidget(WidgetKind kind, const std::string& name) {
  auto widget = std::make_shared<HeadlessWidget>(name, kind);
  detached_.push_back(widget);
  return WidgetRef(widget);
}

std::shared_ptr<HeadlessPanel> HeadlessPanels::find(const std::string& layoutName) const {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    if ((*it)->getLayoutName() == layoutName) return *it;
  }
  return nullptr;
}

int HeadlessPanels::createdCount(const std::string& layoutName) const {
  auto found = created_.find(layoutName);
  return found == created_.end() ? 0 : found->second;
}
