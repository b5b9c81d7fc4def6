#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/Globals.h"
#include "host/Panels.h"
#include "host/RecyclingAllocator.h"
#include "host/headless/HeadlessLayout.h"

// The phases of a touch, as the host reports them to the client's touch callbacks.
inline constexpr int kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCanceled = 3;

// Where layout errors go: kept for tests and written to the host log.
class LayoutErrors {
 public:
  void report(const std::string& error);
  std::vector<std::string> take() { return std::exchange(errors_, {}); }

 private:
  std::vector<std::string> errors_;
};

// Panels and widgets of the headless host. A panel is built from its layout (a layout file, a
// test's builder, or both: the builder runs on what the file built). A widget keeps every
// property the client sets, so tests can read them back. Looking up a widget the layout lacks
// is a layout error, reported with the widget's path, and finds nothing: it never makes one.
//
// Text renders in a fixed font, every line kLineHeight high: a character of one or two UTF-8
// bytes is kGlyphWidth wide, one of three or four bytes (the full-width scripts, emoji) twice
// that, and each byte of a malformed or cut sequence shows as one replacement glyph of
// kGlyphWidth. The headless host does not wrap at the maximum line width.
class HeadlessWidget final : public Widget, public std::enable_shared_from_this<HeadlessWidget> {
 public:
  static constexpr float kGlyphWidth = 10;
  static constexpr float kLineHeight = 20;

  explicit HeadlessWidget(std::string name, WidgetKind kind = WidgetKind::Node,
                          std::weak_ptr<LayoutErrors> errors = {})
      : name_(std::move(name)), kind_(kind), errors_(std::move(errors)) {}
  // A widget in a recycled block: code makes and drops widgets every frame.
  template <class... Args>
  static std::shared_ptr<HeadlessWidget> make(Args&&... args) {
    return std::allocate_shared<HeadlessWidget>(RecyclingAllocator<HeadlessWidget>{},
                                                std::forward<Args>(args)...);
  }
  // The widget and its subtree as the layout gives them.
  static std::shared_ptr<HeadlessWidget> build(const LayoutNode& node,
                                               const std::weak_ptr<LayoutErrors>& errors);

  std::string getName() const override { return name_; }
  WidgetKind getKind() const override { return kind_; }
  void setVisible(bool v) override { visible_ = v; }
  bool isVisible() const override { return visible_; }
  void setText(const std::string& t) override { text_ = t; }
  std::string getText() const override { return text_; }
  void setEnabled(bool e) override { enabled_ = e; }
  bool isEnabled() const override { return enabled_; }
  void setTouchEnabled(bool e) override { touchEnabled_ = e; }
  void setBtnBounced(bool bounced) override { btnBounced_ = bounced; }
  void setBright(bool b) override { bright_ = b; }
  void setColor(Color c) override { color_ = c; }
  Color getColor() const override { return color_; }
  void loadTexture(const std::string& path) override { texture_ = path; }
  std::string getTexture() const override { return texture_; }
  void loadTextureNormal(const std::string& path) override { normalTexture_ = path; }
  void loadTexturePressed(const std::string& path) override { pressedTexture_ = path; }
  // Refused, with a log line, for a frame of a known sheet that is not loaded.
  void setSpriteFrame(const std::string& frameName) override;
  std::string getSpriteFrame() const override { return spriteFrame_; }
  void setPosition(float x, float y) override { x_ = x, y_ = y; }
  void setScale(float s) override { scaleX_ = scaleY_ = s; }
  void setOpacity(int o) override { opacity_ = o; }
  int getOpacity() const override { return opacity_; }
  void setRotation(float degrees) override { rotation_ = degrees; }
  float getRotation() const override { return rotation_; }
  void setLocalZOrder(int z) override { zOrder_ = z; }
  int getLocalZOrder() const override { return zOrder_; }
  void setTag(int t) override { tag_ = t; }
  int getTag() const override { return tag_; }
  void setFntFile(const std::string& path) override { fntFile_ = path; }
  std::string getFntFile() const override { return fntFile_; }
  void setPercent(float p) override { percent_ = p; }
  float getPercent() const override { return percent_; }
  WidgetRef getChildByName(const std::string& name) override;
  void registerTouchCallback(const std::string& name) override { touchCallback_ = name; }
  void setEnableEndCallbackAfterMoved(bool enabled) override { endAfterMoved_ = enabled; }
  bool endCallbackAfterMoved() const { return endAfterMoved_; }
  void setSelectedState(bool selected) override { selected_ = selected; }
  bool getSelectedState() const override { return selected_; }
  void addEventListenerCheckBox(const std::string& name) override { checkBoxCallback_ = name; }
  float getPositionX() const override { return x_; }
  float getPositionY() const override { return y_; }
  Point getAnchorPoint() const override { return anchor_; }
  void setScaleX(float s) override { scaleX_ = s; }
  void setScaleY(float s) override { scaleY_ = s; }
  float getScaleX() const override { return scaleX_; }
  float getScaleY() const override { return scaleY_; }
  Size getContentSize() const override { return contentSizeSet_ ? contentSize_ : getTextSize(); }
  void setContentSize(Size size) override { contentSize_ = size, contentSizeSet_ = true; }
  Size getTextSize() const override;
  void setMaxLineWidth(float width) override { maxLineWidth_ = width; }
  float getMaxLineWidth() const override { return maxLineWidth_; }
  void disableOutline() override { outline_ = false; }
  void setInnerContainerSize(Size size) override { innerSize_ = size; }
  void setInnerContainerPosition(Point position) override { innerPosition_ = position; }
  Point getInnerContainerPosition() const override { return innerPosition_; }
  Point convertToWorldSpace(Point local) const override;
  Point convertToNodeSpace(Point world) const override;
  void addTouchObserver(const std::string& name) override { touchObserver_ = name; }
  void addTouchListener(const std::string& name, int priority, bool swallow) override {
    listener_ = {name, priority, swallow, true};
  }
  void setTouchListenerEnabled(bool enabled) override { listener_.enabled = enabled; }
  struct TouchListener {
    std::string name;
    int priority = 0;
    bool swallow = false, enabled = false;
    bool shown = false;  // as collected: its node and every node above it in the tree are shown
  };
  const TouchListener& touchListener() const { return listener_; }
  // The enabled touch listeners in this widget's tree; `shown` says whether this widget's
  // ancestors are.
  void collectTouchListeners(std::vector<TouchListener>& listeners, bool shown = true) const;
  // The touch observers registered in this widget's tree.
  void collectTouchObservers(std::vector<std::string>& names) const;
  WidgetRef getParent() override { return WidgetRef(parent_); }
  WidgetRef findChild(const std::string& name) override;
  WidgetRef clone(const std::string& name) override;
  void removeChildByName(const std::string& name) override { children_.erase(name); }
  void removeAllChildren() override { children_.clear(); }
  WidgetRef getChildByTag(int tag) override;
  void removeChildByTag(int tag) override;
  void addChild(const WidgetRef& child) override;
  // Takes `child` off this widget when it is the child under its name.
  void dropChild(const HeadlessWidget& child);
  void registerRefreshCellCallback(const std::string& name) override { cellCallback_ = name; }
  void setCellNums(int count) override;
  int getCellNums() const override { return static_cast<int>(cells_.size()); }
  WidgetRef getCell(int index) override;
  void reloadListView() override;
  void registerPageChangeCallback(const std::string& name) override { pageCallback_ = name; }
  void setCustomScrollThreshold(float distance) override { scrollThreshold_ = distance; }
  void scrollToPage(int index) override { scrollToCell(index); }
  int getCurPageIndex() const override { return first_; }
  float scrollThreshold() const { return scrollThreshold_; }
  void refreshListView() override;

  // Read back by tests. A child the layout lacks is reported as a layout error and answered by
  // a stand-in outside the tree, so the test reads defaults and fails with the path.
  std::shared_ptr<HeadlessWidget> child(const std::string& name);
  // The child, or for "cell[N]" of a list view its cell N; nullptr when there is none.
  std::shared_ptr<HeadlessWidget> step(const std::string& segment);
  // The widgets from this one's child down to the one at `dottedPath` below it; empty when
  // there is none.
  std::vector<std::shared_ptr<HeadlessWidget>> chain(const std::string& dottedPath);
  // Dotted from the panel ("content.list.cell[2].okButton"), with the panel's name in front.
  std::string path() const;
  const std::string& touchCallback() const { return touchCallback_; }
  const std::string& checkBoxCallback() const { return checkBoxCallback_; }
  bool touchEnabled() const { return touchEnabled_; }
  bool btnBounced() const { return btnBounced_; }
  bool bright() const { return bright_; }
  float x() const { return x_; }
  float y() const { return y_; }
  float scale() const { return scaleX_; }
  int opacity() const { return opacity_; }
  bool outline() const { return outline_; }
  Size innerContainerSize() const { return innerSize_; }
  bool hasChild(const std::string& name) const { return children_.count(name) != 0; }
  size_t childCount() const { return children_.size(); }
  const std::string& normalTexture() const { return normalTexture_; }
  const std::string& pressedTexture() const { return pressedTexture_; }
  // Layout properties that only the layout sets.
  void setAnchorPoint(Point anchor) override { anchor_ = anchor; }
  void setFontSize(float size) override { fontSize_ = size; }
  float fontSize() const { return fontSize_; }
  void setKind(WidgetKind kind) { kind_ = kind; }
  // Text fields made in code: what the field shows while empty, and how many characters it
  // takes (0: as many as the player types).
  void setFieldInput(std::string placeholder, int maxChars) {
    placeholder_ = std::move(placeholder), maxChars_ = maxChars;
  }
  const std::string& placeholder() const { return placeholder_; }
  int maxChars() const { return maxChars_; }
  // Adds a child of the layout (builders); an existing one of that name is kept.
  std::shared_ptr<HeadlessWidget> addLayoutChild(const std::string& name, WidgetKind kind);
  void setCellTemplate(std::shared_ptr<const HeadlessWidget> cell) {
    cellTemplate_ = std::move(cell);
  }
  // Marks the root of a panel's tree: paths stop here and start with the panel's name.
  void setPanelName(const std::string& name) { panelName_ = name; }

  // List views show the cells that fit in their height (all of them when the list or its cell
  // template has no height). Scrolling shows the cells from `first` on: those coming into view
  // are built afresh from the template and asked for again, those leaving it are dropped. A
  // page view then reports its page.
  void scrollToCell(int first);
  int firstShownCell() const { return first_; }
  // Cell `index` while it is painted (in view), else nullptr.
  std::shared_ptr<HeadlessWidget> paintedCell(int index) const;

 private:
  int shownCellCount() const;
  void paintCells(bool askAll);
  std::shared_ptr<HeadlessWidget> makeCell() const;
  void reportTo(const std::weak_ptr<LayoutErrors>& errors);
  std::shared_ptr<HeadlessWidget> copyTree(const std::string& name) const;
  void reportMissing(const std::string& name) const;

  std::string name_;
  WidgetKind kind_;
  bool visible_ = true, enabled_ = true, touchEnabled_ = true, bright_ = true;
  bool btnBounced_ = true, selected_ = false, endAfterMoved_ = false;
  std::string text_, texture_, normalTexture_, pressedTexture_, spriteFrame_, touchCallback_,
      checkBoxCallback_, cellCallback_, pageCallback_;
  float scrollThreshold_ = 0;
  Color color_{255, 255, 255};
  float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, percent_ = 0, maxLineWidth_ = 0;
  Point anchor_{0.5f, 0.5f};
  float fontSize_ = 0;
  Size contentSize_{}, innerSize_{};
  Point innerPosition_{};
  std::string touchObserver_;
  TouchListener listener_;
  bool contentSizeSet_ = false, outline_ = true;
  int opacity_ = 255, tag_ = 0, zOrder_ = 0;
  std::string fntFile_;
  std::string placeholder_;
  int maxChars_ = 0;
  float rotation_ = 0;
  std::weak_ptr<LayoutErrors> errors_;
  std::string panelName_;
  std::weak_ptr<HeadlessWidget> parent_;
  std::map<std::string, std::shared_ptr<HeadlessWidget>, std::less<std::string>,
           RecyclingAllocator<std::pair<const std::string, std::shared_ptr<HeadlessWidget>>>>
      children_;
  std::shared_ptr<const HeadlessWidget> cellTemplate_;
  std::vector<std::shared_ptr<HeadlessWidget>> cells_;  // empty where a cell is out of view
  int first_ = 0;
  // What a paint of the cells works in, kept for the next one so a repaint allocates nothing; a
  // paint started from a cell's callback makes its own.
  std::vector<int> paintAsked_;
  std::string paintCallback_;
};

// A touch or scroll the player could not make, with the reason; empty when it went through.
using Refusal = std::optional<std::string>;

class HeadlessPanel final : public Panel {
 public:
  using Observer = std::function<void(const std::string&)>;
  using Clock = std::function<double()>;
  HeadlessPanel(std::string layout, Observer observer, std::weak_ptr<LayoutErrors> errors = {},
                Clock clock = {});

  std::string getLayoutName() const override { return layout_; }
  const std::string& layoutName() const { return layout_; }
  WidgetRef getQZChildByName(const std::string& dottedPath) override;
  void show(bool visible) override;
  void close() override;
  bool isVisible() const override { return visible_; }
  void showMask(bool shown) override { maskShown_ = shown; }
  void setMaskEnable(bool enabled) override { maskEnabled_ = enabled; }
  void setLocalZOrder(int z) override { zOrder_ = z; }
  void playAnimation(const std::string& name, bool loop) override {
    animations_.push_back(name), (void)loop;
  }
  void setCallbackPanelName(const std::string& prefix) override {
    prefix_ = prefix.empty() ? layout_ : prefix;
    update_ = prefix_ + "_Update";
    updateLookup_ = {};
  }
  std::string getCallbackPanelName() const override { return prefix_; }
  void setSwallowTouches(bool swallow) override { swallowTouches_ = swallow; }
  void setTouchEnabled(bool enabled) override { touchEnabled_ = enabled; }
  Size getContentSize() const override { return size_; }
  void createMap() override {
    if (createMap_) createMap_();
  }

  // Builds the widgets of `layout` into the panel.
  void build(const Layout& layout);
  // Layout builders: adds the widget at `dottedPath` (and the plain nodes above it that are
  // missing); an existing widget is kept.
  std::shared_ptr<HeadlessWidget> add(const std::string& dottedPath,
                                      WidgetKind kind = WidgetKind::Node);
  // Read back by tests; a missing widget is a layout error (see HeadlessWidget::child).
  std::shared_ptr<HeadlessWidget> widget(const std::string& dottedPath);
  bool exists(const std::string& dottedPath) const { return !chain(dottedPath).empty(); }
  // The widgets from the top of the panel down to the one at `dottedPath` ("list.cell[3].ok"
  // reaches into cell 3 of a list view); empty when there is none.
  std::vector<std::shared_ptr<HeadlessWidget>> chain(const std::string& dottedPath) const;

  std::vector<HeadlessWidget::TouchListener> touchListeners() const {
    std::vector<HeadlessWidget::TouchListener> listeners;
    root_->collectTouchListeners(listeners);
    return listeners;
  }
  std::vector<std::string> touchObservers() const {
    std::vector<std::string> names;
    root_->collectTouchObservers(names);
    return names;
  }
  const std::string& callbackPrefix() const { return prefix_; }
  // The name of the per-frame callback, `<prefix>_Update`.
  const std::string& updateCallback() const { return update_; }
  // The per-frame callback as last looked up, for calling it every frame.
  GlobalTable::Lookup& updateLookup() { return updateLookup_; }
  bool closed() const { return closed_; }
  bool maskShown() const { return maskShown_; }
  bool maskEnabled() const { return maskEnabled_; }
  int zOrder() const { return zOrder_; }
  const std::vector<std::string>& animations() const { return animations_; }
  bool swallowTouches() const { return swallowTouches_; }
  bool touchEnabled() const { return touchEnabled_; }
  // The layout's size; the full design screen unless the layout or a test sets another.
  void setContentSize(Size size) { size_ = size; }
  // Each time the panel came into view or left it, on the host's clock.
  struct Change {
    double at;
    bool shown;
    friend bool operator==(const Change&, const Change&) = default;
  };
  const std::vector<Change>& history() const { return history_; }
  void onCameIntoView(std::function<void()> hook) { cameIntoView_ = std::move(hook); }
  // What createMap does: the host builds its world map in this panel.
  void onCreateMap(std::function<void()> hook) { createMap_ = std::move(hook); }
  // When the panel last came into view, counted across the panels: a later one is drawn above
  // an earlier one of its z-order.
  void setCameIntoViewAt(uint64_t count) { cameIntoViewAt_ = count; }
  uint64_t cameIntoViewAt() const { return cameIntoViewAt_; }
  // The node above the panel's widgets, named after the layout.
  const std::shared_ptr<HeadlessWidget>& root() const { return root_; }

 private:
  std::string layout_, prefix_, update_;
  GlobalTable::Lookup updateLookup_;
  std::shared_ptr<HeadlessWidget> root_;
  Observer observe_;
  std::weak_ptr<LayoutErrors> errors_;
  Clock clock_;
  std::function<void()> cameIntoView_, createMap_;
  uint64_t cameIntoViewAt_ = 0;
  // A panel is modal until the client says otherwise: its mask is shown and enabled, and it
  // swallows the touches on it.
  bool visible_ = false, closed_ = false, maskShown_ = true, maskEnabled_ = true;
  bool swallowTouches_ = true, touchEnabled_ = true;
  Size size_{960, 640};
  int zOrder_ = 0;
  std::vector<std::string> animations_;
  std::vector<Change> history_;
};

class HeadlessPanels final : public PanelsManager {
 public:
  explicit HeadlessPanels(HeadlessPanel::Observer observer, HeadlessPanel::Clock clock = {});
  PanelRef createPanel(const std::string& layoutName, bool flag, bool flag2) override;
  void deleteAllPanels() override;
  WidgetRef createWidget(WidgetKind kind, const std::string& name) override;
  WidgetRef getRunningScene() override { return WidgetRef(scene_); }
  std::shared_ptr<HeadlessWidget> runningScene() const { return scene_; }
  // The end of a frame: widgets made in code and never added to a parent are dropped.
  void releaseDetached() { detached_.clear(); }

  // The newest panel built from `layoutName`, or nullptr.
  std::shared_ptr<HeadlessPanel> find(const std::string& layoutName) const;
  // A panel of that layout exists and is shown.
  bool shown(const std::string& layoutName) const {
    const auto panel = find(layoutName);
    return panel && panel->isVisible();
  }
  const std::vector<std::shared_ptr<HeadlessPanel>>& all() const { return panels_; }
  int createdCount(const std::string& layoutName) const;
  // Failing layouts make createPanel return no panel.
  void failLayout(const std::string& layoutName) { failing_.push_back(layoutName); }

  // Layout files are read from `<folder>/<LayoutName>.json` when a panel is created; empty:
  // panels have only what builders give them.
  void setLayoutFolder(std::string folder) { layoutFolder_ = std::move(folder); }
  // A layout in code: runs on every panel built from `layoutName`, after its layout file (when
  // there is one), before the client sees the panel. A panel needs a file or a builder.
  using LayoutBuilder = std::function<void(HeadlessPanel&)>;
  void defineLayout(const std::string& layoutName, LayoutBuilder build) {
    layouts_[layoutName] = std::move(build);
  }

  // Missing layouts, malformed layout files and lookups of widgets a layout lacks, in order.
  LayoutErrors& layoutErrors() { return *errors_; }
  // The layout names of the panels as each came into view, in order.
  const std::vector<std::string>& shownInOrder() const { return shownInOrder_; }

  // The city's panel: the home screen's scene, which the city's buildings belong to, is drawn
  // under every other panel of its z-order, whenever it came into view.
  static constexpr const char* kCityLayout = "MainPanel";

  // How the panels stand over each other: by z-order; among equal z-orders the city's panel
  // lowest, then the panel that came into view later above the earlier one. A shown panel takes
  // a touch at a point away from every panel drawn under it when its mask is shown and enabled
  // (the mask covers the screen), or when it swallows touches, takes touches and the point lies
  // in its box (its content size from the scene's origin). A panel never covers its own widgets.
  // The topmost panel that covers `at`, or nullptr.
  const HeadlessPanel* coverAt(Point at) const;

  // A player's touch on the widget at `dottedPath` of the newest `layout` panel, through the
  // host's hit path: the panel, the widget and every widget above it must be shown, the widget
  // enabled, and no panel above may cover the point where it begins. The touch observers of the
  // shown panels see it first, at the widget's centre moved by `offset` (a finger that has moved
  // since it began); then the touch listeners drawn above the widget hear it; then it goes to
  // the widget's registered callback, else to <Panel>_TouchCallback. An empty path touches the
  // panel itself beside its widgets: refused when the panel takes no touches, else taken
  // without any widget's callback.
  [[nodiscard]] Refusal touch(const std::string& layout, const std::string& dottedPath,
                              int eventType, Point offset = {});
  // A touch that began on a widget reaches it in its later phases even when the widget was
  // hidden or disabled meanwhile (a dragged card hides its button).
  // The same at the scene point `at`, to a callback that takes the position as well
  // (name(widget, eventType, x, y)).
  [[nodiscard]] Refusal touchAt(const std::string& layout, const std::string& dottedPath,
                                int eventType, Point at);
  // A touch of the screen where no widget of the client is: the touch observers and the touch
  // listeners of the shown panels hear it, those under a panel that covers the point excepted.
  void touchScreen(Point scene, int eventType);
  // One phase of a touch at the scene point `at` of what `panel` draws under its widgets (the
  // city's scene, the world map), through the same hit path: refused when a panel above covers
  // the point where it begins or a listener above swallows it. `letThrough` tells whether a
  // touch listener on a shown node above heard it begin and let it pass.
  struct SceneTouch {
    Refusal refusal;
    bool letThrough = false;
  };
  [[nodiscard]] SceneTouch touchBeneath(const HeadlessPanel& panel, Point at, int eventType);
  // What createMap of a panel does; unset, it does nothing.
  void setMapBuilder(std::function<void(const std::shared_ptr<HeadlessPanel>&)> build) {
    mapBuilder_ = std::move(build);
  }
  // The listeners that claimed the touch in progress, by name.
  const std::vector<std::string>& touchClaimants() const { return claimants_; }
  // The player types into the text field at `dottedPath` until it holds `text`, cut to the
  // characters the field takes. Like a touch, only into a field a player can reach: shown, on a
  // shown panel, enabled and taking touches.
  [[nodiscard]] Refusal type(const std::string& layout, const std::string& dottedPath,
                             const std::string& text);
  // A player's drag of the list view at `dottedPath` until cell `first` is at the top.
  [[nodiscard]] Refusal scroll(const std::string& layout, const std::string& dottedPath, int first);

 private:
  // The widget a player can reach at `dottedPath`, or why not.
  std::pair<std::shared_ptr<HeadlessWidget>, Refusal> reach(const std::string& layout,
                                                            const std::string& dottedPath);
  // The widget a player can press at `dottedPath`, or why not (logged).
  std::pair<std::shared_ptr<HeadlessWidget>, Refusal> pressable(const std::string& layout,
                                                                const std::string& dottedPath);
  std::string touchCallback(const std::string& layout, const HeadlessWidget& widget) const;
  // The widget a touch phase goes to: the pressable one for a began, the one that took the
  // began for the later phases.
  std::pair<std::shared_ptr<HeadlessWidget>, Refusal> touched(const std::string& layout,
                                                              const std::string& dottedPath,
                                                              int eventType);
  // A touch phase at `at` of what is drawn at `zInPanel` in `panel` (named `where` in the
  // refusals), up to its callback: the cover where it begins, the observers, the listeners above.
  SceneTouch throughHitPath(const HeadlessPanel& panel, const std::string& where, int zInPanel,
                            Point at, int eventType);
  // The same for the widget `widget` at `dottedPath` of `panel`, which the later phases reach.
  Refusal reachWidget(const HeadlessPanel& panel, const std::string& dottedPath,
                      const std::shared_ptr<HeadlessWidget>& widget, int eventType, Point at);
  void notifyObservers(Point scene, int eventType);
  // Where a thing is drawn, bottom first: its panel's place (see coverAt), then its z-order in
  // the panel.
  using PanelPlace = std::tuple<int, bool, uint64_t>;
  using DrawPlace = std::pair<PanelPlace, int>;
  static PanelPlace placeOf(const HeadlessPanel& panel);
  // Whether a panel is drawn above another.
  static bool above(const HeadlessPanel& upper, const HeadlessPanel& lower) {
    return placeOf(upper) > placeOf(lower);
  }
  static std::string coveredBy(const HeadlessPanel& cover);
  // Offers the touch to the listeners drawn above `below` and not under `cover`.
  struct Hearing {
    std::string swallower;    // the swallowing claimant, or ""
    bool letThrough = false;  // a listener on a shown node was asked and nothing swallowed
  };
  Hearing hear(Point scene, int eventType, DrawPlace below, const HeadlessPanel* cover);
  // A widget's place among the listeners of its panel: the z-order of its top-level node.
  static int touchPriority(const HeadlessPanel& panel, const std::string& dottedPath);
  std::optional<Layout> readLayoutFile(const std::string& layoutName, bool& found);

  HeadlessPanel::Observer observe_;
  HeadlessPanel::Clock clock_;
  std::shared_ptr<LayoutErrors> errors_ = std::make_shared<LayoutErrors>();
  std::string layoutFolder_;
  std::map<std::string, LayoutBuilder> layouts_;
  std::vector<std::shared_ptr<HeadlessPanel>> panels_;
  std::vector<std::shared_ptr<HeadlessWidget>> detached_;  // made in code this frame
  std::map<std::string, int> created_;
  std::vector<std::string> failing_;
  std::vector<std::string> shownInOrder_;
  std::shared_ptr<HeadlessWidget> scene_ = std::make_shared<HeadlessWidget>("scene");
  std::function<void(const std::shared_ptr<HeadlessPanel>&)> mapBuilder_;
  uint64_t viewsCounted_ = 0;  // panels come into view so far
  std::vector<std::string> claimants_;  // of the touch in progress
  std::string swallower_;               // the claimant that swallows it, or ""
  std::weak_ptr<HeadlessWidget> touchOwner_;  // the widget that took the began
};
