#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Panels.h"

// Panels and widgets of the headless host. There are no layout files: a widget exists once it is
// looked up (a painted list cell by "list.cell[i]"), and it keeps every property the client sets, so tests can read them back.
//
// Text renders in a fixed font, every line kLineHeight high: a character of one or two UTF-8
// bytes is kGlyphWidth wide, one of three or four bytes (the full-width scripts, emoji) twice
// that, and each byte of a malformed or cut sequence shows as one replacement glyph of
// kGlyphWidth. The headless host does not wrap at the maximum line width.
class HeadlessWidget final : public Widget, public std::enable_shared_from_this<HeadlessWidget> {
 public:
  static constexpr float kGlyphWidth = 10;
  static constexpr float kLineHeight = 20;

  explicit HeadlessWidget(std::string name, WidgetKind kind = WidgetKind::Node)
      : name_(std::move(name)), kind_(kind) {}

  std::string getName() const override { return name_; }
  WidgetKind getKind() const override { return kind_; }
  void setVisible(bool v) override { visible_ = v; }
  bool isVisible() const override { return visible_; }
  void setText(const std::string& t) override { text_ = t; }
  std::string getText() const override { return text_; }
  void setEnabled(bool e) override { enabled_ = e; }
  bool isEnabled() const override { return enabled_; }
  void setTouchEnabled(bool e) override { touchEnabled_ = e; }
  void setPressedActionEnabled(bool e) override { pressedAction_ = e; }
  void setBright(bool b) override { bright_ = b; }
  void setColor(Color c) override { color_ = c; }
  Color getColor() const override { return color_; }
  void loadTexture(const std::string& path) override { texture_ = path; }
  std::string getTexture() const override { return texture_; }
  void loadTextureNormal(const std::string& path) override { normalTexture_ = path; }
  void loadTexturePressed(const std::string& path) override { pressedTexture_ = path; }
  void setSpriteFrame(const std::string& frameName) override { spriteFrame_ = frameName; }
  std::string getSpriteFrame() const override { return spriteFrame_; }
  void setPosition(float x, float y) override { x_ = x, y_ = y; }
  void setScale(float s) override { scaleX_ = scaleY_ = s; }
  void setOpacity(int o) override { opacity_ = o; }
  void setTag(int t) override { tag_ = t; }
  int getTag() const override { return tag_; }
  void setPercent(float p) override { percent_ = p; }
  float getPercent() const override { return percent_; }
  WidgetRef getChildByName(const std::string& name) override;
  void registerTouchCallback(const std::string& name) override { touchCallback_ = name; }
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
  // The touch observers registered in this widget's tree.
  void collectTouchObservers(std::vector<std::string>& names) const;
  WidgetRef getParent() override { return WidgetRef(parent_); }
  WidgetRef findChild(const std::string& name) override;
  WidgetRef clone(const std::string& name) override;
  void removeChildByName(const std::string& name) override { children_.erase(name); }
  WidgetRef getChildByTag(int tag) override;
  void removeChildByTag(int tag) override;
  void addChild(const WidgetRef& child) override;
  void registerRefreshCellCallback(const std::string& name) override { cellCallback_ = name; }
  void setCellNums(int count) override;
  int getCellNums() const override { return static_cast<int>(cells_.size()); }
  WidgetRef getCell(int index) override;
  void reloadListView() override;
  void refreshListView() override;
  // List views, as a player sees them: `shown` cells from the first shown one are in view (the
  // layout's height), and scrolling brings others into view, which paints them then.
  void setShownCells(int shown) { shownCells_ = std::max(shown, 1); }
  void scrollToCell(int first);
  int firstShownCell() const { return firstShown_; }
  std::shared_ptr<HeadlessWidget> paintedCell(int index) const;

  // Read back by tests.
  std::shared_ptr<HeadlessWidget> child(const std::string& name);
  const std::string& touchCallback() const { return touchCallback_; }
  bool touchEnabled() const { return touchEnabled_; }
  bool pressedAction() const { return pressedAction_; }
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
  void setAnchorPoint(Point anchor) { anchor_ = anchor; }
  void setKind(WidgetKind kind) { kind_ = kind; }

 private:
  void paintShownCells();
  std::shared_ptr<HeadlessWidget> copyTree(const std::string& name) const;

  std::string name_;
  WidgetKind kind_;
  bool visible_ = true, enabled_ = true, touchEnabled_ = true, bright_ = true;
  bool pressedAction_ = true;
  std::string text_, texture_, normalTexture_, pressedTexture_, spriteFrame_, touchCallback_, cellCallback_;
  Color color_{255, 255, 255};
  float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, percent_ = 0, maxLineWidth_ = 0;
  Point anchor_{0.5f, 0.5f};
  Size contentSize_{}, innerSize_{};
  Point innerPosition_{};
  std::string touchObserver_;
  bool contentSizeSet_ = false, outline_ = true;
  int opacity_ = 255, tag_ = 0;
  std::weak_ptr<HeadlessWidget> parent_;
  std::map<std::string, std::shared_ptr<HeadlessWidget>> children_;
  std::vector<std::shared_ptr<HeadlessWidget>> cells_;  // null until painted
  int shownCells_ = 4, firstShown_ = 0;
};

class HeadlessPanel final : public Panel {
 public:
  using Observer = std::function<void(const std::string&)>;
  HeadlessPanel(std::string layout, Observer observer)
      : layout_(std::move(layout)),
        prefix_(layout_),
        root_(std::make_shared<HeadlessWidget>("root")),
        observe_(std::move(observer)) {}

  std::string getLayoutName() const override { return layout_; }
  WidgetRef getQZChildByName(const std::string& dottedPath) override;
  void show(bool visible) override;
  void close() override;
  bool isVisible() const override { return visible_; }
  void showMask(bool shown) override { maskShown_ = shown; }
  void setMaskEnable(bool enabled) override { maskEnabled_ = enabled; }
  void setLocalZOrder(int z) override { zOrder_ = z; }
  void playAnimation(const std::string& name, bool loop) override { animations_.push_back(name), (void)loop; }
  void setCallbackPanelName(const std::string& prefix) override {
    prefix_ = prefix.empty() ? layout_ : prefix;
  }
  void setSwallowTouches(bool swallow) override { swallowTouches_ = swallow; }
  Size getContentSize() const override { return size_; }

  std::shared_ptr<HeadlessWidget> widget(const std::string& dottedPath);
  std::vector<std::string> touchObservers() const {
    std::vector<std::string> names;
    root_->collectTouchObservers(names);
    return names;
  }
  const std::string& callbackPrefix() const { return prefix_; }
  bool closed() const { return closed_; }
  bool maskShown() const { return maskShown_; }
  bool maskEnabled() const { return maskEnabled_; }
  int zOrder() const { return zOrder_; }
  const std::vector<std::string>& animations() const { return animations_; }
  bool swallowTouches() const { return swallowTouches_; }
  // The layout's size; the full design screen unless a test sets another.
  void setContentSize(Size size) { size_ = size; }

 private:
  std::string layout_, prefix_;
  std::shared_ptr<HeadlessWidget> root_;
  Observer observe_;
  bool visible_ = false, closed_ = false, maskShown_ = false, maskEnabled_ = false;
  bool swallowTouches_ = true;
  Size size_{960, 640};
  int zOrder_ = 0;
  std::vector<std::string> animations_;
};

class HeadlessPanels final : public PanelsManager {
 public:
  explicit HeadlessPanels(HeadlessPanel::Observer observer) : observe_(std::move(observer)) {}
  PanelRef createPanel(const std::string& layoutName, bool flag, bool flag2) override;
  void deleteAllPanels() override;
  WidgetRef createWidget(WidgetKind kind, const std::string& name) override;
  // The end of a frame: widgets made in code and never added to a parent are dropped.
  void releaseDetached() { detached_.clear(); }

  // The newest panel built from `layoutName`, or nullptr.
  std::shared_ptr<HeadlessPanel> find(const std::string& layoutName) const;
  const std::vector<std::shared_ptr<HeadlessPanel>>& all() const { return panels_; }
  int createdCount(const std::string& layoutName) const;
  // Failing layouts make createPanel return no panel.
  void failLayout(const std::string& layoutName) { failing_.push_back(layoutName); }
  // Stands in for a layout file: runs on every panel built from `layoutName`, before the
  // client sees it, to give widgets the sizes and positions the layout would.
  using LayoutBuilder = std::function<void(HeadlessPanel&)>;
  void defineLayout(const std::string& layoutName, LayoutBuilder build) { layouts_[layoutName] = std::move(build); }

 private:
  HeadlessPanel::Observer observe_;
  std::map<std::string, LayoutBuilder> layouts_;
  std::vector<std::shared_ptr<HeadlessPanel>> panels_;
  std::vector<std::shared_ptr<HeadlessWidget>> detached_;  // made in code this frame
  std::map<std::string, int> created_;
  std::vector<std::string> failing_;
};
