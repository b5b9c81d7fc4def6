#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/Engine.h"
#include "host/HostSingleton.h"

struct Color {
  uint8_t r{}, g{}, b{};
  friend bool operator==(const Color&, const Color&) = default;
};

struct Point {
  float x{}, y{};
  friend bool operator==(const Point&, const Point&) = default;
};

class WidgetRef;

// The kinds of widget that the client treats differently. A text field is an input the player
// types into: its text is what the field holds, typed or set.
enum class WidgetKind { Node, Button, ImageView, Sprite, Text, TextBMFont, LoadingBar, ListView, TextField };

// A widget of a panel's layout (button, image, label, bitmap label, sprite, loading bar, list
// view ...). Every kind answers the generic operations; list-view operations do nothing on others.
class Widget {
 public:
  virtual ~Widget() = default;
  virtual std::string getName() const = 0;
  virtual WidgetKind getKind() const = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;
  virtual void setText(const std::string& text) = 0;
  virtual std::string getText() const = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isEnabled() const = 0;
  virtual void setTouchEnabled(bool enabled) = 0;
  virtual void setBtnBounced(bool bounced) = 0;  // buttons: the bounce when pressed
  virtual void setBright(bool bright) = 0;
  virtual void setColor(Color color) = 0;
  virtual Color getColor() const = 0;
  virtual void loadTexture(const std::string& path) = 0;
  virtual std::string getTexture() const = 0;
  virtual void loadTextureNormal(const std::string& path) = 0;  // buttons: the normal-state image
  virtual void loadTexturePressed(const std::string& path) = 0;  // buttons: the pressed-state image
  // The image becomes a frame of the loaded sprite sheets (a button's normal-state image).
  virtual void setSpriteFrame(const std::string& frameName) = 0;
  virtual std::string getSpriteFrame() const = 0;
  virtual void setPosition(float x, float y) = 0;
  virtual void setScale(float scale) = 0;
  virtual void setOpacity(int opacity) = 0;
  virtual int getOpacity() const = 0;
  virtual void setRotation(float degrees) = 0;
  virtual float getRotation() const = 0;
  virtual void setLocalZOrder(int z) = 0;  // drawing order among siblings
  virtual int getLocalZOrder() const = 0;
  virtual void setTag(int tag) = 0;
  virtual int getTag() const = 0;
  virtual void setPercent(float percent) = 0;  // loading bars
  virtual float getPercent() const = 0;
  virtual WidgetRef getChildByName(const std::string& name) = 0;
  // The host calls `name(widget, eventType)` for touches on this widget.
  virtual void registerTouchCallback(const std::string& name) = 0;
  // Buttons: the ended event also comes after the touch has moved (a drag's end).
  virtual void setEnableEndCallbackAfterMoved(bool enabled) { (void)enabled; }
  // Check boxes: the selected state, and `name(widget, state)` (CheckBoxState) called when the
  // player's touch toggles it; a check box takes no other touch callback.
  virtual void setSelectedState(bool selected) { (void)selected; }
  virtual bool getSelectedState() const { return false; }
  virtual void addEventListenerCheckBox(const std::string& name) { (void)name; }

  // Geometry. The content size of a label follows its text unless one was set; the text size
  // is what the text itself renders to, whatever content size was set.
  virtual float getPositionX() const = 0;
  virtual float getPositionY() const = 0;
  virtual Point getAnchorPoint() const = 0;
  virtual void setAnchorPoint(Point anchor) { (void)anchor; }
  virtual void setFontSize(float size) { (void)size; }  // plain text labels
  virtual void setScaleX(float scale) = 0;
  virtual void setScaleY(float scale) = 0;
  virtual float getScaleX() const = 0;
  virtual float getScaleY() const = 0;
  virtual Size getContentSize() const = 0;
  virtual void setContentSize(Size size) = 0;
  virtual Size getTextSize() const = 0;
  virtual void setMaxLineWidth(float width) = 0;  // labels; 0: no wrapping by the engine
  virtual float getMaxLineWidth() const = 0;
  virtual void disableOutline() = 0;                  // labels
  virtual void setInnerContainerSize(Size size) = 0;  // scroll views: the scrolled area
  // Scroll views: where the scrolled area stands; moving it scrolls the content.
  virtual void setInnerContainerPosition(Point position) = 0;
  virtual Point getInnerContainerPosition() const = 0;
  // A point of this widget's own space (origin at its bottom left) in scene coordinates, and
  // back.
  virtual Point convertToWorldSpace(Point local) const = 0;
  virtual Point convertToNodeSpace(Point world) const = 0;
  // The host calls `name(eventType, x, y)` for every touch of the screen, at scene coordinates,
  // while the widget's panel is shown; the touch still reaches the widgets.
  virtual void addTouchObserver(const std::string& name) = 0;

  // The tree. getChildByName is for children the layout has: a missing one is a layout error
  // (the host reports it) and gives an empty handle; findChild asks quietly whether a child
  // exists. clone copies this widget with its children and adds the copy to this widget's
  // parent under `name` (empty without a parent).
  virtual WidgetRef getParent() = 0;
  virtual WidgetRef findChild(const std::string& name) = 0;
  virtual WidgetRef clone(const std::string& name) = 0;
  virtual void removeChildByName(const std::string& name) = 0;
  // The first child holding the tag; removing one without a child of that tag does nothing.
  virtual WidgetRef getChildByTag(int tag) = 0;
  virtual void removeChildByTag(int tag) = 0;
  // Makes `child` (from PanelsManager::createWidget, or moved from another parent) a child of
  // this widget under its name.
  virtual void addChild(const WidgetRef& child) = 0;
  virtual void removeAllChildren() {}

  // List views: the host calls `name(cellIndex)` from 0 for each cell it paints, when the cell
  // comes into view. setCellNums sets the count anew and paints the cells in view;
  // getCell answers a painted cell only; reloadListView repaints from scratch;
  // refreshListView repaints the painted cells in place, keeping the scroll position.
  virtual void registerRefreshCellCallback(const std::string& name) = 0;
  virtual void setCellNums(int count) = 0;
  virtual int getCellNums() const = 0;
  virtual WidgetRef getCell(int index) = 0;
  virtual void reloadListView() = 0;

  // Text widgets: draw with this bitmap font.
  virtual void setFntFile(const std::string& path) = 0;
  virtual std::string getFntFile() const = 0;
  // Page views, list views of one cell per page: the host calls `name(page, pageCount)` (page
  // from 1) after the shown page changed; a drag shorter than the threshold turns no page.
  virtual void registerPageChangeCallback(const std::string& name) { (void)name; }
  virtual void setCustomScrollThreshold(float distance) { (void)distance; }
  virtual void scrollToPage(int index) { (void)index; }  // from 0
  virtual int getCurPageIndex() const { return 0; }
  virtual void refreshListView() = 0;

  // A one-by-one touch listener on this node (one per node), heard while its panel is shown and
  // the listener is enabled, whatever the touch's position: the host calls
  // `name(eventType, x, y) -> bool` at scene coordinates. Listeners are asked from the top down:
  // those of a panel drawn above before those of the panels under it, and within a panel in
  // descending `priority`; one that answers a began with true claims the touch and hears its
  // later phases (moved, ended, canceled); a claiming listener that swallows hides the touch from
  // the listeners after it and from widgets drawn below it (in its panel, those whose top-level
  // z-order is lower). Widgets drawn above a listener (in its panel, at or above its priority)
  // take their touches before it hears them, and a panel above that takes the touch (its mask,
  // its swallowing) hides it from the listeners under it.
  virtual void addTouchListener(const std::string& name, int priority, bool swallow) {
    (void)name, (void)priority, (void)swallow;
  }
  virtual void setTouchListenerEnabled(bool enabled) { (void)enabled; }
};

// A handle to a widget that the host owns. Panels can be deleted all at once (return to login):
// a handle to a deleted widget stays valid, reports !alive() and ignores every operation.
class WidgetRef {
 public:
  WidgetRef() = default;
  explicit WidgetRef(std::weak_ptr<Widget> widget) : raw_(widget.lock().get()), widget_(std::move(widget)) {}
  bool alive() const { return !widget_.expired(); }
  explicit operator bool() const { return alive(); }
  Widget* operator->() const;
  Widget& operator*() const { return *operator->(); }
  friend bool operator==(const WidgetRef& a, const WidgetRef& b) {
    return !a.widget_.owner_before(b.widget_) && !b.widget_.owner_before(a.widget_);
  }

 private:
  Widget* raw_ = nullptr;  // valid while widget_ has not expired
  std::weak_ptr<Widget> widget_;
};

// Stands in for a widget that no longer exists.
class NullWidget final : public Widget {
 public:
  static NullWidget& instance() {
    static NullWidget widget;
    return widget;
  }
  std::string getName() const override { return {}; }
  WidgetKind getKind() const override { return WidgetKind::Node; }
  void setVisible(bool) override {}
  bool isVisible() const override { return false; }
  void setText(const std::string&) override {}
  std::string getText() const override { return {}; }
  void setEnabled(bool) override {}
  bool isEnabled() const override { return false; }
  void setTouchEnabled(bool) override {}
  void setBtnBounced(bool) override {}
  void setBright(bool) override {}
  void setColor(Color) override {}
  Color getColor() const override { return {}; }
  void loadTexture(const std::string&) override {}
  std::string getTexture() const override { return {}; }
  void loadTextureNormal(const std::string&) override {}
  void loadTexturePressed(const std::string&) override {}
  void setSpriteFrame(const std::string&) override {}
  std::string getSpriteFrame() const override { return {}; }
  void setPosition(float, float) override {}
  void setScale(float) override {}
  void setOpacity(int) override {}
  int getOpacity() const override { return 0; }
  void setRotation(float) override {}
  float getRotation() const override { return 0; }
  void setLocalZOrder(int) override {}
  int getLocalZOrder() const override { return 0; }
  void setTag(int) override {}
  int getTag() const override { return 0; }
  void setPercent(float) override {}
  float getPercent() const override { return 0; }
  WidgetRef getChildByName(const std::string&) override { return {}; }
  void registerTouchCallback(const std::string&) override {}
  float getPositionX() const override { return 0; }
  float getPositionY() const override { return 0; }
  Point getAnchorPoint() const override { return {}; }
  void setScaleX(float) override {}
  void setScaleY(float) override {}
  float getScaleX() const override { return 1; }
  float getScaleY() const override { return 1; }
  Size getContentSize() const override { return {}; }
  void setContentSize(Size) override {}
  Size getTextSize() const override { return {}; }
  void setMaxLineWidth(float) override {}
  float getMaxLineWidth() const override { return 0; }
  void disableOutline() override {}
  void setInnerContainerSize(Size) override {}
  void setInnerContainerPosition(Point) override {}
  Point getInnerContainerPosition() const override { return {}; }
  Point convertToWorldSpace(Point local) const override { return local; }
  Point convertToNodeSpace(Point world) const override { return world; }
  void addTouchObserver(const std::string&) override {}
  WidgetRef getParent() override { return {}; }
  WidgetRef findChild(const std::string&) override { return {}; }
  WidgetRef clone(const std::string&) override { return {}; }
  void removeChildByName(const std::string&) override {}
  WidgetRef getChildByTag(int) override { return {}; }
  void removeChildByTag(int) override {}
  void addChild(const WidgetRef&) override {}
  void registerRefreshCellCallback(const std::string&) override {}
  void setCellNums(int) override {}
  int getCellNums() const override { return 0; }
  WidgetRef getCell(int) override { return {}; }
  void reloadListView() override {}
  void setFntFile(const std::string&) override {}
  std::string getFntFile() const override { return {}; }
  void refreshListView() override {}
};

inline Widget* WidgetRef::operator->() const {
  // Single-threaded host: the panel tree keeps the widget alive for the whole call, so a check
  // that it still lives is enough, without taking a share of it.
  return widget_.expired() ? &NullWidget::instance() : raw_;
}

// A panel built from a layout. Showing calls `<Panel>_RefreshPanel()`, hiding calls
// `<Panel>_RefreshByShowFalse()`, and each frame a shown panel gets `<Panel>_Update(dt)`; <Panel>
// is the layout name, or the prefix set by setCallbackPanelName.
class Panel {
 public:
  virtual ~Panel() = default;
  virtual std::string getLayoutName() const = 0;
  // The widget at a dotted path of the layout; one the layout lacks is a layout error (the
  // host reports it with the path) and gives an empty handle, never a new widget.
  virtual WidgetRef getQZChildByName(const std::string& dottedPath) = 0;
  virtual void show(bool visible) = 0;
  virtual void close() = 0;
  virtual bool isVisible() const = 0;
  // The modal mask behind the panel, shown and active until told otherwise: while both, it takes
  // every touch away from what lies under the panel.
  virtual void showMask(bool shown) = 0;
  virtual void setMaskEnable(bool enabled) = 0;
  virtual void setLocalZOrder(int z) = 0;
  virtual void playAnimation(const std::string& name, bool loop = false) = 0;
  virtual void setCallbackPanelName(const std::string& prefix) = 0;
  // The prefix the panel's callbacks are called by now.
  virtual std::string getCallbackPanelName() const = 0;
  virtual void setSwallowTouches(bool swallow) = 0;  // false: touches pass to what lies below
  // false: the panel itself takes no touches (its widgets still do).
  virtual void setTouchEnabled(bool enabled) = 0;
  virtual Size getContentSize() const = 0;
  // Builds the host's world map inside this panel (the world map's own panel asks for it).
  virtual void createMap() = 0;
};

class NullPanel final : public Panel {
 public:
  static NullPanel& instance() {
    static NullPanel panel;
    return panel;
  }
  std::string getLayoutName() const override { return {}; }
  WidgetRef getQZChildByName(const std::string&) override { return {}; }
  void show(bool) override {}
  void close() override {}
  bool isVisible() const override { return false; }
  void showMask(bool) override {}
  void setMaskEnable(bool) override {}
  void setLocalZOrder(int) override {}
  void playAnimation(const std::string&, bool) override {}
  void setCallbackPanelName(const std::string&) override {}
  std::string getCallbackPanelName() const override { return {}; }
  void setSwallowTouches(bool) override {}
  void setTouchEnabled(bool) override {}
  Size getContentSize() const override { return {}; }
  void createMap() override {}
};

// A handle to a panel that the host owns; like WidgetRef, harmless once the panel is deleted.
class PanelRef {
 public:
  PanelRef() = default;
  explicit PanelRef(std::weak_ptr<Panel> panel) : panel_(std::move(panel)) {}
  bool alive() const { return !panel_.expired(); }
  explicit operator bool() const { return alive(); }
  Panel* operator->() const {
    if (auto panel = panel_.lock()) return panel.get();
    return &NullPanel::instance();
  }
  friend bool operator==(const PanelRef& a, const PanelRef& b) {
    return !a.panel_.owner_before(b.panel_) && !b.panel_.owner_before(a.panel_);
  }

 private:
  std::weak_ptr<Panel> panel_;
};

class PanelsManager : public HostSingleton<PanelsManager> {
 public:
  virtual ~PanelsManager() = default;
  // Builds a panel from its layout; an empty handle when the host cannot build it.
  virtual PanelRef createPanel(const std::string& layoutName, bool flag, bool flag2 = false) = 0;
  virtual void deleteAllPanels() = 0;
  // A widget made in code, outside every panel (a sprite from an image file, a label). It lives
  // once added to a parent; like the engine's new nodes, one never added is dropped at the end
  // of the frame.
  virtual WidgetRef createWidget(WidgetKind kind, const std::string& name) = 0;
  // The running scene, under every panel: labels and layers the client adds to it stay until
  // removed. Its content size is the visible size.
  virtual WidgetRef getRunningScene() { return {}; }
};
