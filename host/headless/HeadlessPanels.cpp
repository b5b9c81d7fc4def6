/*
 * Keeps panels and their widget trees in memory, without drawing, and drives them with touches,
 * scrolls and typed text that end in calls to script globals. HeadlessPanels builds a panel from a
 * layout file, a registered builder or both, and hangs its root in one scene; a tree owns its
 * widgets downward and points to parents weakly. A touch looks up its widget, passes the covering
 * panels, then observers and listeners, and only then reaches the widget's callback. A began sets
 * touchOwner_, claimants_ and swallower_, which the later phases of that touch read, so began must
 * come first. What cannot be done comes back as a Refusal text or goes into the shared
 * LayoutErrors.
 */
#include "host/headless/HeadlessPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/headless/HeadlessSpriteFrames.h"

namespace {

void callIfDefined(const std::string& name) {
  if (globals().has(name)) globals().call<void()>(name);
}

// Layout files are small; a larger one is not a layout.
constexpr std::streamoff kMaxLayoutFileBytes = 1 << 20;

// "cell[3]" gives 3; anything else nothing.
std::optional<size_t> cellIndex(const std::string& segment) {
  constexpr std::string_view kPrefix = "cell[";
  // The size must exceed prefix plus bracket, so "cell[]" with its six characters is refused here
  // and the digits below are never empty.
  if (segment.size() <= kPrefix.size() + 1 || segment.compare(0, kPrefix.size(), kPrefix) != 0 ||
      segment.back() != ']') {
    return std::nullopt;
  }
  const std::string digits = segment.substr(kPrefix.size(), segment.size() - kPrefix.size() - 1);
  // Nine digits at most keep the value under a billion, so strtoul cannot overflow.
  if (digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<size_t>(std::strtoul(digits.c_str(), nullptr, 10));
}

// Empty segments are kept: "a.b" gives "a" and "b", "a." gives "a" and "", and an empty path gives
// one empty segment. The result therefore has at least one entry.
std::vector<std::string> segments(const std::string& dottedPath) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= dottedPath.size()) {
    // find gives npos, the largest size_t, when no dot is left; min turns that into the end of the
    // string, and the next start then lies past the end and stops the loop.
    const size_t dot = std::min(dottedPath.find('.', start), dottedPath.size());
    parts.push_back(dottedPath.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

}  // namespace

// The error is kept even when no host is installed to log it.
void LayoutErrors::report(const std::string& error) {
  errors_.push_back(error);
  if (GameHost::isInstalled()) GameHost::instance().cclog("layout error: " + error);
}

// Builds the subtree depth first. Children are stored by name, so of two siblings with the same
// name the later one replaces the earlier.
std::shared_ptr<HeadlessWidget> HeadlessWidget::build(const LayoutNode& node,
                                                      const std::weak_ptr<LayoutErrors>& errors) {
  auto widget = std::make_shared<HeadlessWidget>(node.name, node.kind, errors);
  widget->x_ = node.x;
  widget->y_ = node.y;
  if (node.size) widget->setContentSize(*node.size);
  widget->visible_ = node.visible;
  widget->enabled_ = node.enabled;
  widget->text_ = node.text;
  widget->tag_ = node.tag;
  widget->anchor_ = node.anchor;
  for (const LayoutNode& child : node.children) {
    auto built = build(child, errors);
    built->parent_ = widget;
    widget->children_[child.name] = std::move(built);
  }
  // The template stays outside children_ and gets no parent: no path reaches it, and it serves
  // only as the source that makeCell copies.
  if (node.cell) widget->cellTemplate_ = build(*node.cell, errors);
  return widget;
}

// An existing child is returned as it is and `kind` is then ignored, so paths that share a
// beginning share its nodes.
std::shared_ptr<HeadlessWidget> HeadlessWidget::addLayoutChild(const std::string& name,
                                                               WidgetKind kind) {
  auto& slot = children_[name];
  if (!slot) {
    slot = std::make_shared<HeadlessWidget>(name, kind, errors_);
    slot->parent_ = weak_from_this();
  }
  return slot;
}

// A segment of the form "cell[n]" looks only among the cells, even if a child bears that name. The
// result is null past the end and for a cell that is not painted.
std::shared_ptr<HeadlessWidget> HeadlessWidget::step(const std::string& segment) {
  if (auto index = cellIndex(segment)) {
    return *index < cells_.size() ? cells_[*index] : nullptr;
  }
  auto found = children_.find(segment);
  return found == children_.end() ? nullptr : found->second;
}

// Climbs until it meets a widget with a panel name, which is a panel's root. A label "name" in the
// third cell of "list" on panel Shop reads "Shop: list.cell[2].name".
std::string HeadlessWidget::path() const {
  std::string path;
  const HeadlessWidget* node = this;
  while (node != nullptr && node->panelName_.empty()) {
    std::string segment = node->name_;
    auto parent = node->parent_.lock();
    if (parent) {
      // Cells made from one template share its name, so a cell is told apart by its address among
      // the parent's cells and named by its index.
      for (size_t i = 0; i < parent->cells_.size(); ++i) {
        if (parent->cells_[i].get() == node) segment = "cell[" + std::to_string(i) + "]";
      }
    }
    path = path.empty() ? segment : segment + "." + path;
    node = parent.get();
  }
  // A widget outside every panel is named by its own name alone.
  if (node == nullptr) return path;
  return path.empty() ? node->panelName_ : node->panelName_ + ": " + path;
}

void HeadlessWidget::reportMissing(const std::string& name) const {
  const std::string where = path();
  // At a panel's root path() is the bare panel name, so ": " must follow it; below the root the
  // panel part is already there and a dot joins the next name.
  const std::string full = where.empty() ? name : where + (panelName_.empty() ? "." : ": ") + name;
  if (auto errors = errors_.lock()) errors->report("no widget " + full);
}

// The result is never null: a miss is reported and answered with a new widget that belongs to no
// tree, so a caller may go on setting things that show nowhere.
std::shared_ptr<HeadlessWidget> HeadlessWidget::child(const std::string& name) {
  if (auto found = step(name)) return found;
  reportMissing(name);
  return std::make_shared<HeadlessWidget>(name);
}

void HeadlessWidget::setSpriteFrame(const std::string& frameName) {
  auto* frames = SpriteFrameCache::isInstalled()
                     ? dynamic_cast<HeadlessSpriteFrames*>(&SpriteFrameCache::instance())
                     : nullptr;
  // A frame is refused only when the headless cache names a sheet for it that is not loaded; the
  // widget then keeps its earlier frame. Without that cache the name is taken unchecked.
  if (auto sheet = frames ? frames->unloadedSheetOf(frameName) : std::nullopt) {
    if (GameHost::isInstalled()) {
      GameHost::instance().cclog("sprite frame refused: " + frameName + " of " + *sheet +
                                 ", not loaded");
    }
    return;
  }
  spriteFrame_ = frameName;
}

// Looks at direct children only, with no dotted paths or cell segments. A miss is reported;
// findChild makes the same search silently, for callers that expect a child may be absent.
WidgetRef HeadlessWidget::getChildByName(const std::string& name) {
  auto found = children_.find(name);
  if (found != children_.end()) return WidgetRef(found->second);
  reportMissing(name);
  return {};
}

WidgetRef HeadlessWidget::findChild(const std::string& name) {
  auto found = children_.find(name);
  return found == children_.end() ? WidgetRef{} : WidgetRef(found->second);
}

// With several children of one tag, the first in the container's order is given, and a miss is not
// reported.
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
      // The erased iterator must not be advanced, so one call removes one child at most.
      return;
    }
  }
}

// Moves the widget here from whatever parent it had. A child already standing under the same name
// is replaced.
void HeadlessWidget::addChild(const WidgetRef& child) {
  auto* node = dynamic_cast<HeadlessWidget*>(&*child);  // a dead handle gives the null widget
  if (node == nullptr || node == this) return;
  // The old parent's slot may be the only owner, so this reference keeps the widget alive while it
  // is between parents.
  auto held = node->shared_from_this();
  if (auto old = node->parent_.lock()) old->dropChild(*node);
  // Set after dropChild, which clears the link; the other way round the widget would end up
  // without a parent.
  node->parent_ = weak_from_this();
  children_[node->name_] = std::move(held);
}

void HeadlessWidget::dropChild(const HeadlessWidget& child) {
  auto slot = children_.find(child.name_);
  // The name alone is not enough: another widget may have taken the slot since, and it must stay.
  if (slot == children_.end() || slot->second.get() != &child) return;
  slot->second->parent_.reset();
  children_.erase(slot);
}

// Copies the widget and everything below it. The caller has to set the parent of the result, which
// until then still points to the original's parent.
std::shared_ptr<HeadlessWidget> HeadlessWidget::copyTree(const std::string& name) const {
  // The copy constructor copies the child and cell pointers, so both trees share their nodes until
  // the loops below replace each with its own copy. The cell template stays shared.
  auto copy = std::make_shared<HeadlessWidget>(*this);
  copy->name_ = name;
  // A copy of a panel's root is no root itself; with the name left in, path() would stop at it.
  copy->panelName_.clear();
  for (auto& [childName, node] : copy->children_) {
    node = node->copyTree(childName);
    node->parent_ = copy;
  }
  for (auto& cell : copy->cells_) {
    // Cells out of view are null and stay null in the copy, so the indices hold.
    if (!cell) continue;
    cell = cell->copyTree(cell->name_);
    cell->parent_ = copy;
  }
  return copy;
}

// The copy becomes a sibling of the original, in place of a sibling that has that name already. A
// widget without a parent gives an empty handle.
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
  // The leading bits of the first byte tell the length. For "é", bytes C3 A9, C3 shifted by five
  // is 6, so the length is 2. A continuation byte in first place matches no case and gives 0.
  const size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
  // Tested before the loop, which would otherwise read past the end of a text cut inside a
  // character.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The first `count` characters of `text`; a byte of a malformed sequence counts as one.
std::string firstCharacters(const std::string& text, int count) {
  size_t end = 0;
  // Each round moves over one whole character, so the cut never splits a well-formed one: two
  // characters of "añb" end at byte 3 and give "añ". A malformed byte still advances by one, which
  // ends the loop on any input.
  for (int kept = 0; end < text.size() && kept < count; ++kept) {
    const size_t length = sequenceLength(text, end);
    end += length == 0 ? 1 : length;
  }
  return text.substr(0, end);
}

}  // namespace

// Measures on a fixed grid, without a font: the widest line's columns by the number of lines. A
// newline at the end of the text opens one more line, which counts.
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
    // Characters of three or four bytes, such as Chinese ones, take two columns, the rest and
    // malformed bytes one. "abc" over "中" is three columns wide and two lines high.
    column += length >= 3 ? 2 : 1;
    widest = std::max(widest, column);
    i += length == 0 ? 1 : length;
  }
  return {static_cast<float>(widest) * kGlyphWidth, static_cast<float>(lines) * kLineHeight};
}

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

// Undoes convertToWorldSpace, so the steps run in the opposite order, from the outermost node
// inward. With that function's numbers, 120 gives (120 - 100) / 2 + 20 = 30.
Point HeadlessWidget::convertToNodeSpace(Point world) const {
  std::vector<const HeadlessWidget*> chain;
  for (const HeadlessWidget* node = this; node != nullptr; node = node->parent_.lock().get()) chain.push_back(node);
  Point p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const HeadlessWidget& node = **it;
    const Size size = node.getContentSize();
    // A scale of zero has no inverse; it is taken as 1 to keep the division finite.
    p = {(p.x - node.x_) / (node.scaleX_ == 0 ? 1 : node.scaleX_) + node.anchor_.x * size.width,
         (p.y - node.y_) / (node.scaleY_ == 0 ? 1 : node.scaleY_) + node.anchor_.y * size.height};
  }
  return p;
}

// The node comes before its children, and cells of lists are not visited. Visibility is not looked
// at here: notifyObservers leaves out hidden panels as a whole.
void HeadlessWidget::collectTouchObservers(std::vector<std::string>& names) const {
  if (!touchObserver_.empty()) names.push_back(touchObserver_);
  for (const auto& [name, node] : children_) node->collectTouchObservers(names);
}

void HeadlessWidget::collectTouchListeners(std::vector<TouchListener>& listeners, bool shown) const {
  // One hidden ancestor makes the whole subtree count as not shown. Such listeners are still
  // collected, only marked, because hear() asks them too.
  shown = shown && visible_;
  if (!listener_.name.empty() && listener_.enabled) {
    listeners.push_back(listener_);
    listeners.back().shown = shown;
  }
  for (const auto& [name, node] : children_) node->collectTouchListeners(listeners, shown);
}

void HeadlessWidget::setCellNums(int count) {
  cells_.resize(static_cast<size_t>(std::max(count, 0)));
  // Runs after the resize because shownCellCount() reads the new cell count. With 10 cells left
  // and 4 in view, the first shown index can be 6 at most, so a shortened list does not stay
  // scrolled past its end.
  first_ = std::clamp(first_, 0, std::max(count - shownCellCount(), 0));
  paintCells(true);
}

WidgetRef HeadlessWidget::getCell(int index) { return WidgetRef(paintedCell(index)); }

// Null for an index outside the list and also for a cell inside it that is scrolled out of view.
std::shared_ptr<HeadlessWidget> HeadlessWidget::paintedCell(int index) const {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<size_t>(index)];
}

// Dropping the cells first makes paintCells copy the template anew, so nothing set on the old
// cells survives. The scroll position stays.
void HeadlessWidget::reloadListView() {
  for (auto& cell : cells_) cell.reset();
  paintCells(true);
}

// The painted cells stay as they are and are asked for again.
void HeadlessWidget::refreshListView() { paintCells(true); }

// Without a known, positive height for both list and cell every cell counts as shown. Otherwise a
// partly visible cell counts as a whole one: a list 250 high with cells of 100 shows 3.
int HeadlessWidget::shownCellCount() const {
  const int count = static_cast<int>(cells_.size());
  if (!contentSizeSet_ || !cellTemplate_ || !cellTemplate_->contentSizeSet_) return count;
  const float list = contentSize_.height, cell = cellTemplate_->contentSize_.height;
  if (list <= 0 || cell <= 0) return count;
  return std::min(count, static_cast<int>(std::ceil(list / cell)));
}

void HeadlessWidget::scrollToCell(int first) {
  const int count = static_cast<int>(cells_.size());
  const int before = first_;
  first_ = std::clamp(first, 0, std::max(count - shownCellCount(), 0));
  // Only cells that come into view are asked for; those that stay in view keep their content.
  paintCells(false);
  // The callback hears of real moves only and counts from one. With 10 cells and 3 in view, a
  // scroll to 9 from the top stops at 7 and reports 8 of 10.
  if (!pageCallback_.empty() && first_ != before) globals().call<void(int, int)>(pageCallback_, first_ + 1, count);
}

std::shared_ptr<HeadlessWidget> HeadlessWidget::makeCell() const {
  auto cell = cellTemplate_ ? cellTemplate_->copyTree(cellTemplate_->name_)
                            : std::make_shared<HeadlessWidget>("cell");
  // Replaces the error list the copy brought along from its template, so misses inside the cell
  // are reported where the list's own are.
  cell->reportTo(errors_);
  return cell;
}

void HeadlessWidget::reportTo(const std::weak_ptr<LayoutErrors>& errors) {
  errors_ = errors;
  for (auto& [name, node] : children_) node->reportTo(errors);
}

// Works in two passes: first cells out of view are dropped and those in view built, then the
// script is called for each. A callback thus finds every cell of the window already in place.
void HeadlessWidget::paintCells(bool askAll) {
  const size_t first = static_cast<size_t>(first_);
  const size_t end = first + static_cast<size_t>(shownCellCount());
  // The index buffer is moved out so that a callback which repaints this list fills another one
  // instead of the one being walked; it is handed back at the end to reuse its storage.
  std::vector<int> asked = std::move(paintAsked_);
  asked.clear();
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (i < first || i >= end) {
      // What the script set on the cell goes with it, so it is built and asked for again when it
      // scrolls back.
      cells_[i].reset();
      continue;
    }
    if (cells_[i] && !askAll) continue;
    if (!cells_[i]) {
      cells_[i] = makeCell();
      // Links the cell to its list, which path() and the coordinate conversions climb through.
      cells_[i]->parent_ = weak_from_this();
    }
    asked.push_back(static_cast<int>(i));
  }
  if (!cellCallback_.empty()) {
    // A callback may change the list and its callback; cells gone since are not asked for.
    std::string callback = std::move(paintCallback_);
    // A copy of the name lets this pass finish with one callback even if the script sets another
    // meanwhile. Assigning into the old string reuses its storage.
    callback.assign(cellCallback_);
    for (int index : asked) {
      if (static_cast<size_t>(index) < cells_.size() && cells_[static_cast<size_t>(index)]) {
        globals().call<void(int)>(callback, index);
      }
    }
    paintCallback_ = std::move(callback);
  }
  paintAsked_ = std::move(asked);
}

// Members initialise in the order the class declares them: layout_ has to precede prefix_, prefix_
// precede update_, and root_ has to copy `errors` before errors_ moves it away.
HeadlessPanel::HeadlessPanel(std::string layout, Observer observer,
                             std::weak_ptr<LayoutErrors> errors, Clock clock)
    : layout_(std::move(layout)),
      prefix_(layout_),
      update_(prefix_ + "_Update"),
      root_(std::make_shared<HeadlessWidget>(layout_, WidgetKind::Node, errors)),
      observe_(std::move(observer)),
      errors_(std::move(errors)),
      clock_(std::move(clock)) {
  // Marks the root as the place where path() stops climbing.
  root_->setPanelName(layout_);
}

void HeadlessPanel::build(const Layout& layout) {
  size_ = layout.size;
  for (const LayoutNode& node : layout.widgets)
    root_->addChild(WidgetRef(HeadlessWidget::build(node, errors_)));
}

// Creates whatever is missing on the way. "bar.ok" as a button makes "bar" a plain node and "ok"
// the button; nodes that exist keep their kind.
std::shared_ptr<HeadlessWidget> HeadlessPanel::add(const std::string& dottedPath, WidgetKind kind) {
  const auto parts = segments(dottedPath);
  std::shared_ptr<HeadlessWidget> node = root_;
  for (size_t i = 0; i < parts.size(); ++i) {
    node = node->addLayoutChild(parts[i], i + 1 == parts.size() ? kind : WidgetKind::Node);
  }
  return node;
}

// Gives one widget per segment, so entry i belongs to segment i, or nothing at all when any step
// fails. reach() relies on that pairing.
std::vector<std::shared_ptr<HeadlessWidget>> HeadlessWidget::chain(const std::string& dottedPath) {
  std::vector<std::shared_ptr<HeadlessWidget>> nodes;
  std::shared_ptr<HeadlessWidget> node = shared_from_this();
  for (const std::string& part : segments(dottedPath)) {
    node = node->step(part);
    if (!node) return {};
    nodes.push_back(node);
  }
  return nodes;
}

std::vector<std::shared_ptr<HeadlessWidget>> HeadlessPanel::chain(
    const std::string& dottedPath) const {
  return root_->chain(dottedPath);
}

// Like HeadlessWidget::child, a miss is reported and answered with a widget outside the tree,
// never with null.
std::shared_ptr<HeadlessWidget> HeadlessPanel::widget(const std::string& dottedPath) {
  auto nodes = chain(dottedPath);
  if (!nodes.empty()) return nodes.back();
  if (auto errors = errors_.lock()) errors->report("no widget " + layout_ + ": " + dottedPath);
  return std::make_shared<HeadlessWidget>(dottedPath);
}

WidgetRef HeadlessPanel::getQZChildByName(const std::string& dottedPath) {
  auto nodes = chain(dottedPath);
  if (!nodes.empty()) return WidgetRef(nodes.back());
  if (auto errors = errors_.lock()) errors->report("no widget " + layout_ + ": " + dottedPath);
  return {};
}

// History and the view callback record changes only, while the observer and the script's refresh
// hook run on every call, even when the panel was already in that state.
void HeadlessPanel::show(bool visible) {
  if (visible != visible_) {
    history_.push_back({clock_ ? clock_() : 0, visible});
    if (visible && cameIntoView_) cameIntoView_();
  }
  visible_ = visible;
  if (visible) closed_ = false;
  observe_((visible ? "show " : "hide ") + layout_);
  // Comes last, so the script finds the new visibility in force. For the prefix Shop the names are
  // Shop_RefreshPanel and Shop_RefreshByShowFalse, and a global that is not defined is passed
  // over.
  callIfDefined(prefix_ + (visible ? "_RefreshPanel" : "_RefreshByShowFalse"));
}

// Unlike a hide, a close runs no script hook. A later show(true) clears the closed mark.
void HeadlessPanel::close() {
  if (visible_) history_.push_back({clock_ ? clock_() : 0, false});
  visible_ = false;
  closed_ = true;
  observe_("close " + layout_);
}

HeadlessPanels::HeadlessPanels(HeadlessPanel::Observer observer, HeadlessPanel::Clock clock)
    : observe_(std::move(observer)), clock_(std::move(clock)) {
  scene_->setContentSize({960, 640});
  // With its anchor at the bottom left the scene's size drops out of the coordinate conversions.
  scene_->setAnchorPoint({0, 0});
}

// `found` tells a missing file from one that failed: createPanel may turn to a builder after the
// first, but gives up after the second.
std::optional<Layout> HeadlessPanels::readLayoutFile(const std::string& layoutName, bool& found) {
  found = false;
  if (layoutFolder_.empty()) return std::nullopt;
  const std::string path = layoutFolder_ + "/" + layoutName + ".json";
  // Opened at the end, so that tellg gives the size before anything is read.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  found = true;
  const std::streamoff size = file.tellg();
  // A negative size means tellg failed; refusing it here also keeps it out of the cast to size_t
  // below.
  if (size < 0 || size > kMaxLayoutFileBytes) {
    errors_->report("layout file " + path + ": too large");
    return std::nullopt;
  }
  // The file stands at its end since opening, and a read from there would get nothing.
  file.seekg(0);
  std::string text(static_cast<size_t>(size), '\0');
  file.read(text.data(), size);
  LayoutParse parsed = parseLayout(text);
  if (!parsed.layout) errors_->report("layout file " + path + ": " + parsed.error);
  return std::move(parsed.layout);
}

PanelRef HeadlessPanels::createPanel(const std::string& layoutName, bool, bool) {
  // Names in failing_ give an empty handle without a report.
  if (std::find(failing_.begin(), failing_.end(), layoutName) != failing_.end()) return {};
  // Layout names come from the client; only a plain name is a file of the layout folder.
  const bool plainName = !layoutName.empty() &&
                         layoutName.find_first_of("/\\") == std::string::npos &&
                         layoutName.find("..") == std::string::npos;
  bool fileFound = false;
  std::optional<Layout> layout = plainName ? readLayoutFile(layoutName, fileFound) : std::nullopt;
  const auto builder = layouts_.find(layoutName);
  if (fileFound && !layout) return {};  // reported
  if (!layout && builder == layouts_.end()) {
    errors_->report("no layout " + layoutName);
    return {};
  }
  auto panel = std::make_shared<HeadlessPanel>(layoutName, observe_, errors_, clock_);
  // The callbacks are stored in the panel itself; a shared pointer captured there would keep the
  // panel alive for ever.
  const std::weak_ptr<HeadlessPanel> built = panel;
  panel->onCameIntoView([this, layoutName, built] {
    shownInOrder_.push_back(layoutName);
    // The growing number orders panels by when they last came into view, which placeOf() uses to
    // rank them.
    if (auto shown = built.lock()) shown->setCameIntoViewAt(++viewsCounted_);
  });
  panel->onCreateMap([this, built] {
    if (auto asking = built.lock(); asking && mapBuilder_) mapBuilder_(asking);
  });
  if (layout) panel->build(*layout);
  // With both a file and a builder, the builder runs second and works on the tree the file has
  // made.
  if (builder != layouts_.end()) builder->second(*panel);
  // The scene graph holds the newest panel of each layout under the layout's name.
  scene_->addChild(WidgetRef(panel->root()));
  panels_.push_back(panel);
  ++created_[layoutName];
  return PanelRef(panel);
}

// Both owners let go, the scene and the list. The creation counts and the order of showing are
// left as they are.
void HeadlessPanels::deleteAllPanels() {
  for (const auto& panel : panels_) scene_->removeChildByName(panel->getLayoutName());
  panels_.clear();
}

WidgetRef HeadlessPanels::createWidget(WidgetKind kind, const std::string& name) {
  auto widget = HeadlessWidget::make(name, kind, errors_);
  // The new widget has no parent to own it, so it is held here.
  detached_.push_back(widget);
  return WidgetRef(widget);
}

// Searches from the newest, so of several panels of one layout the latest is meant.
std::shared_ptr<HeadlessPanel> HeadlessPanels::find(const std::string& layoutName) const {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    if ((*it)->layoutName() == layoutName) return *it;
  }
  return nullptr;
}

int HeadlessPanels::createdCount(const std::string& layoutName) const {
  auto found = created_.find(layoutName);
  return found == created_.end() ? 0 : found->second;
}

// Gives either a widget or a refusal, never both. The panel and every widget along the path must
// be visible, not just the last one.
std::pair<std::shared_ptr<HeadlessWidget>, Refusal> HeadlessPanels::reach(
    const std::string& layout, const std::string& dottedPath) {
  const std::string where = layout + ": " + dottedPath;
  auto panel = find(layout);
  if (!panel) return {nullptr, "no panel " + layout};
  if (!panel->isVisible()) return {nullptr, where + ": the panel is hidden"};
  // An empty path presses the panel itself, outside its widgets.
  if (dottedPath.empty()) {
    if (!panel->touchEnabled()) return {nullptr, layout + ": the panel takes no touches"};
    return {panel->root(), std::nullopt};
  }
  const auto nodes = panel->chain(dottedPath);
  if (nodes.empty()) return {nullptr, where + ": no such widget"};
  const auto parts = segments(dottedPath);
  std::string reached;
  for (size_t i = 0; i < nodes.size(); ++i) {
    reached += (i ? "." : "") + parts[i];
    // For "bag.list.item" on Shop with the list hidden the text is "Shop: bag.list.item: bag.list
    // is hidden"; with only the item hidden it ends in ": hidden".
    if (!nodes[i]->isVisible())
      return {nullptr,
              where + (i + 1 == nodes.size() ? ": hidden" : ": " + reached + " is hidden")};
  }
  return {nodes.back(), std::nullopt};
}

// Adds to reach() that the widget itself is enabled and takes touches; its ancestors are asked
// only for visibility. The first reason found is the one given.
std::pair<std::shared_ptr<HeadlessWidget>, Refusal> HeadlessPanels::pressable(
    const std::string& layout, const std::string& dottedPath) {
  auto [widget, refusal] = reach(layout, dottedPath);
  if (!refusal && !widget->isEnabled()) refusal = layout + ": " + dottedPath + ": disabled";
  if (!refusal && !widget->touchEnabled())
    refusal = layout + ": " + dottedPath + ": takes no touches";
  if (!refusal) return {widget, std::nullopt};
  if (GameHost::isInstalled()) GameHost::instance().cclog("touch refused: " + *refusal);
  return {nullptr, refusal};
}

// A widget without its own callback falls back to its panel's. The panel must exist, since find()
// is not checked; touch() and touchAt() call this only after touched() has succeeded.
std::string HeadlessPanels::touchCallback(const std::string& layout,
                                          const HeadlessWidget& widget) const {
  return widget.touchCallback().empty() ? find(layout)->callbackPrefix() + "_TouchCallback"
                                        : widget.touchCallback();
}

// The z order of the top-level widget speaks for everything beneath it, whatever the depth of the
// touched one.
int HeadlessPanels::touchPriority(const HeadlessPanel& panel, const std::string& dottedPath) {
  const auto nodes = panel.chain(dottedPath);
  return nodes.empty() ? 0 : nodes.front()->getLocalZOrder();
}

// Later phases stay with the widget that took the began, even if it has been hidden or disabled
// since. Any other widget must pass pressable() as for a new touch.
std::pair<std::shared_ptr<HeadlessWidget>, Refusal> HeadlessPanels::touched(
    const std::string& layout, const std::string& dottedPath, int eventType) {
  if (eventType != kTouchBegan) {
    auto owner = touchOwner_.lock();
    // The owner is locked above before the end of the touch clears it, so the closing phase still
    // reaches it.
    if (eventType == kTouchEnded || eventType == kTouchCanceled) touchOwner_.reset();
    auto panel = find(layout);
    if (owner && panel) {
      const auto nodes = panel->chain(dottedPath);
      if (!nodes.empty() && nodes.back() == owner) return {owner, std::nullopt};
    }
  }
  return pressable(layout, dottedPath);
}

HeadlessPanels::PanelPlace HeadlessPanels::placeOf(const HeadlessPanel& panel) {
  // The flag is false only for kCityLayout, which ranks it under the others where the z orders are
  // equal; the view number then settles it between panels that are otherwise alike.
  return {panel.zOrder(), panel.layoutName() != kCityLayout, panel.cameIntoViewAt()};
}

// Finds the topmost visible panel that stops a touch at this point, or null. An enabled mask stops
// it anywhere, a swallowing panel only inside its box, edges included: a panel of 400 by 300
// covers (400, 300) but not (401, 300).
const HeadlessPanel* HeadlessPanels::coverAt(Point at) const {
  const HeadlessPanel* top = nullptr;
  for (const auto& panel : panels_) {
    if (!panel->isVisible() || (top != nullptr && !above(*panel, *top))) continue;
    const Size box = panel->getContentSize();
    const bool inBox = at.x >= 0 && at.y >= 0 && at.x <= box.width && at.y <= box.height;
    if ((panel->maskShown() && panel->maskEnabled()) ||
        (panel->swallowTouches() && panel->touchEnabled() && inBox)) {
      top = panel.get();
    }
  }
  return top;
}

std::string HeadlessPanels::coveredBy(const HeadlessPanel& cover) {
  // A panel that both masks and swallows is named by its mask.
  return cover.maskShown() && cover.maskEnabled()
             ? "under the mask of " + cover.layoutName()
             : "under " + cover.layoutName() + ", which swallows touches";
}

HeadlessPanels::SceneTouch HeadlessPanels::throughHitPath(const HeadlessPanel& panel,
                                                          const std::string& where, int zInPanel,
                                                          Point at, int eventType) {
  // Only a began is tested against covers, so a panel opened during a touch does not cut off its
  // later phases.
  const HeadlessPanel* cover = eventType == kTouchBegan ? coverAt(at) : nullptr;
  // A panel is not above itself, so its own mask does not refuse touches on its widgets. A refused
  // touch returns here, before any observer or listener hears of it.
  if (cover != nullptr && above(*cover, panel)) {
    const std::string refusal = where + ": " + coveredBy(*cover);
    if (GameHost::isInstalled()) GameHost::instance().cclog("touch refused: " + refusal);
    return {refusal};
  }
  notifyObservers(at, eventType);
  // A cover that lies under the target panel is still passed on, because it silences the listeners
  // of the panels beneath it.
  const Hearing heard = hear(at, eventType, {placeOf(panel), zInPanel}, cover);
  if (!heard.swallower.empty()) return {where + ": swallowed by the touch listener " + heard.swallower};
  return {std::nullopt, heard.letThrough};
}

Refusal HeadlessPanels::reachWidget(const HeadlessPanel& panel, const std::string& dottedPath,
                                    const std::shared_ptr<HeadlessWidget>& widget, int eventType,
                                    Point at) {
  Refusal refusal = throughHitPath(panel, panel.layoutName() + ": " + dottedPath,
                                   touchPriority(panel, dottedPath), at, eventType)
                        .refusal;
  // Set only after the began got through, so a refused one captures nothing.
  if (eventType == kTouchBegan && !refusal) touchOwner_ = widget;
  return refusal;
}

Refusal HeadlessPanels::touch(const std::string& layout, const std::string& dottedPath,
                              int eventType, Point offset) {
  auto [widget, refusal] = touched(layout, dottedPath, eventType);
  if (refusal) return refusal;
  // Taken before observers and listeners run, because these are scripts that may change the
  // panels.
  const std::string name = touchCallback(layout, *widget);
  const Size size = widget->getContentSize();
  const Point centre = widget->convertToWorldSpace({size.width / 2, size.height / 2});
  if (auto refused = reachWidget(*find(layout), dottedPath, widget, eventType,
                                 {centre.x + offset.x, centre.y + offset.y}))
    return refused;
  if (dottedPath.empty()) return std::nullopt;  // the panel itself took it: no widget's callback
  if (!widget->checkBoxCallback().empty()) {
    // A check box toggles when the touch ends (CheckBoxState: 0 selected, 1 unselected).
    if (eventType != kTouchEnded) return std::nullopt;
    // Toggled before the call, so the callback finds the new state: a selected box becomes
    // unselected and passes 1.
    widget->setSelectedState(!widget->getSelectedState());
    globals().call<void(WidgetRef, int)>(widget->checkBoxCallback(), WidgetRef(widget),
                                         widget->getSelectedState() ? 0 : 1);
    return std::nullopt;
  }
  globals().call<void(WidgetRef, int)>(name, WidgetRef(widget), eventType);
  return std::nullopt;
}

// Takes the scene point as given instead of the widget's centre and hands it on to the callback.
// Check boxes get no special treatment here.
Refusal HeadlessPanels::touchAt(const std::string& layout, const std::string& dottedPath,
                                int eventType, Point at) {
  auto [widget, refusal] = touched(layout, dottedPath, eventType);
  if (refusal) return refusal;
  const std::string name = touchCallback(layout, *widget);
  if (auto refused = reachWidget(*find(layout), dottedPath, widget, eventType, at)) return refused;
  if (dottedPath.empty()) return std::nullopt;
  globals().call<void(WidgetRef, int, float, float)>(name, WidgetRef(widget), eventType, at.x, at.y);
  return std::nullopt;
}

void HeadlessPanels::touchScreen(Point scene, int eventType) {
  notifyObservers(scene, eventType);
  // The lowest place there is: a touch aimed at no widget is offered to every listener that no
  // cover hides.
  constexpr DrawPlace kBottom{{std::numeric_limits<int>::min(), false, 0}, std::numeric_limits<int>::min()};
  hear(scene, eventType, kBottom, eventType == kTouchBegan ? coverAt(scene) : nullptr);
}

HeadlessPanels::SceneTouch HeadlessPanels::touchBeneath(const HeadlessPanel& panel, Point at,
                                                        int eventType) {
  // The lowest priority within the panel puts the panel's own listeners in front of the touch,
  // together with those of the panels above it.
  return throughHitPath(panel, panel.layoutName(), std::numeric_limits<int>::min(), at, eventType);
}

void HeadlessPanels::notifyObservers(Point scene, int eventType) {
  // Names first: an observer may show, hide or build panels.
  std::vector<std::string> observers;
  for (const auto& panel : panels_) {
    if (!panel->isVisible()) continue;
    for (auto& name : panel->touchObservers()) observers.push_back(std::move(name));
  }
  // A collected name is called even if an earlier observer has just hidden its panel.
  for (const auto& name : observers)
    globals().call<void(int, float, float)>(name, eventType, scene.x, scene.y);
}

// On a began, asks the listeners above `below` from the top down and remembers who claims the
// touch; later phases are replayed to those claimants alone.
HeadlessPanels::Hearing HeadlessPanels::hear(Point scene, int eventType, DrawPlace below,
                                             const HeadlessPanel* cover) {
  if (eventType != kTouchBegan) {
    // Later phases go to the claimants of the began, whatever happened to them since.
    const std::vector<std::string> claimants = claimants_;
    // Copied because the members are cleared on the next line and because a callback may itself
    // start another touch.
    const std::string swallower = swallower_;
    if (eventType == kTouchEnded || eventType == kTouchCanceled) claimants_.clear(), swallower_.clear();
    for (const auto& name : claimants)
      globals().call<bool(int, float, float)>(name, eventType, scene.x, scene.y);
    // The swallower of the began is named for every later phase too, so throughHitPath keeps
    // refusing them.
    return {swallower};
  }
  // Clears the claims of an earlier touch that never got its ended or canceled.
  claimants_.clear();
  swallower_.clear();
  struct Placed {
    DrawPlace place;
    HeadlessWidget::TouchListener listener;
  };
  std::vector<Placed> listeners;
  for (const auto& panel : panels_) {
    // Panels under the cover are left out, the cover itself is not.
    if (!panel->isVisible() || (cover != nullptr && above(*cover, *panel))) continue;
    for (auto& listener : panel->touchListeners()) {
      const DrawPlace place{placeOf(*panel), listener.priority};
      // Strictly above: a listener at the very place of the touched widget is not asked.
      if (place > below) listeners.push_back({place, std::move(listener)});
    }
  }
  // The topmost first; the same place keeps the tree's order.
  std::stable_sort(listeners.begin(), listeners.end(),
                   [](const Placed& a, const Placed& b) { return a.place > b.place; });
  bool askedShown = false;
  for (const auto& [place, listener] : listeners) {
    // Counts a visible listener as soon as it is asked, whether or not it then claims the touch.
    askedShown = askedShown || listener.shown;
    if (!globals().call<bool(int, float, float)>(listener.name, eventType, scene.x, scene.y))
      continue;
    // Recorded before the swallow test, so a swallower gets the later phases as well.
    claimants_.push_back(listener.name);
    if (listener.swallow) {
      swallower_ = listener.name;
      break;
    }
  }
  // Let through means that at least one shown listener was asked and none swallowed. With two
  // asked, one claiming without swallowing, the touch still goes on to the widget.
  return {swallower_, askedShown && swallower_.empty()};
}

Refusal HeadlessPanels::scroll(const std::string& layout, const std::string& dottedPath,
                               int first) {
  // Goes through reach() and not pressable(), so a disabled list, or one that takes no touches,
  // still scrolls.
  auto [list, refusal] = reach(layout, dottedPath);
  if (!refusal && list->getKind() != WidgetKind::ListView)
    refusal = layout + ": " + dottedPath + ": not a list view";
  if (!refusal) {
    const Size size = list->getContentSize();
    // The list's centre stands for the finger: a cover elsewhere over the list does not stop the
    // scroll.
    const HeadlessPanel* cover = coverAt(list->convertToWorldSpace({size.width / 2, size.height / 2}));
    if (cover != nullptr && above(*cover, *find(layout)))
      refusal = layout + ": " + dottedPath + ": " + coveredBy(*cover);
  }
  if (refusal) {
    if (GameHost::isInstalled()) GameHost::instance().cclog("scroll refused: " + *refusal);
    return refusal;
  }
  list->scrollToCell(first);
  return std::nullopt;
}

Refusal HeadlessPanels::type(const std::string& layout, const std::string& dottedPath,
                             const std::string& text) {
  // A refusal from here is already logged by pressable().
  auto [field, refusal] = pressable(layout, dottedPath);
  if (refusal) return refusal;
  if (field->getKind() != WidgetKind::TextField) {
    const std::string notField = layout + ": " + dottedPath + ": not a text field";
    if (GameHost::isInstalled()) GameHost::instance().cclog("typing refused: " + notField);
    return notField;
  }
  // The text replaces what the field held. A limit of zero or less means none, and the limit
  // counts characters, not bytes.
  field->setText(field->maxChars() > 0 ? firstCharacters(text, field->maxChars()) : text);
  return std::nullopt;
}
