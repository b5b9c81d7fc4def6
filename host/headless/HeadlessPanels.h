#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Panels.h"

// Panels and widgets of the headless host. There are no layout files: a widget exists once it is
// looked up, and it keeps every property the client sets, so tests can read them back.
class HeadlessWidget final : public Widget, public std::enable_shared_from_this<HeadlessWidget> {
 public:
  explicit HeadlessWidget(std::string name) : name_(std::move(name)) {}

  std::string getName() const override { return name_; }
  void setVisible(bool v) override { visible_ = v; }
  bool isVisible() const override { return visible_; }
  void setText(const std::string& t) override { text_ = t; }
  std::string getText() const override { return text_; }
  void setEnabled(bool e) override { enabled_ = e; }
  bool isEnabled() const override { return enabled_; }
  void setTouchEnabled(bool e) override { touchEnabled_ = e; }
  void setBright(bool b) override { bright_ = b; }
  void setColor(Color c) override { color_ = c; }
  Color getColor() const override { return color_; }
  void loadTexture(const std::string& path) override { texture_ = path; }
  std::string getTexture() const override { return texture_; }
  void setPosition(float x, float y) override { x_ = x, y_ = y; }
  float getPositionY() const override { return y_; }
  Size getContentSize() const override { return size_; }
  WidgetRef getParent() const override { return WidgetRef(parent_); }
  void setScale(float s) override { scale_ = s; }
  void setOpacity(int o) override { opacity_ = o; }
  void setTag(int t) override { tag_ = t; }
  int getTag() const override { return tag_; }
  void setPercent(float p) override { percent_ = p; }
  float getPercent() const override { return percent_; }
  WidgetRef getChildByName(const std::string& name) override;
  void registerTouchCallback(const std::string& name) override { touchCallback_ = name; }
  void registerRefreshCellCallback(const std::string& name) override { cellCallback_ = name; }
  void setCellNums(int count) override;
  int getCellNums() const override { return static_cast<int>(cells_.size()); }
  WidgetRef getCell(int index) override;
  void reloadListView() override;

  // Set by tests (there are no layout files to give sizes).
  void setContentSize(Size size) { size_ = size; }

  // Read back by tests.
  std::shared_ptr<HeadlessWidget> child(const std::string& name);
  const std::string& touchCallback() const { return touchCallback_; }
  bool touchEnabled() const { return touchEnabled_; }
  bool bright() const { return bright_; }
  float x() const { return x_; }
  float y() const { return y_; }
  float scale() const { return scale_; }
  int opacity() const { return opacity_; }

 private:
  void paintCells();

  std::string name_;
  bool visible_ = true, enabled_ = true, touchEnabled_ = true, bright_ = true;
  std::string text_, texture_, touchCallback_, cellCallback_;
  Color color_{255, 255, 255};
  float x_ = 0, y_ = 0, scale_ = 1, percent_ = 0;
  Size size_{};
  std::weak_ptr<HeadlessWidget> parent_;  // empty under the panel root, which is no widget
  int opacity_ = 255, tag_ = 0;
  std::map<std::string, std::shared_ptr<HeadlessWidget>> children_;
  std::vector<std::shared_ptr<HeadlessWidget>> cells_;
};

class HeadlessPanel final : public Panel {
 public:
  using Observer = std::function<void(const std::string&)>;
  HeadlessPanel(std::string layout, Observer observer)
      : layout_(std::move(layout)), prefix_(layout_), root_("root"), observe_(std::move(observer)) {}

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

  std::shared_ptr<HeadlessWidget> widget(const std::string& dottedPath);
  const std::string& callbackPrefix() const { return prefix_; }
  bool closed() const { return closed_; }
  bool maskShown() const { return maskShown_; }
  bool maskEnabled() const { return maskEnabled_; }
  int zOrder() const { return zOrder_; }
  const std::vector<std::string>& animations() const { return animations_; }

 private:
  std::string layout_, prefix_;
  HeadlessWidget root_;
  Observer observe_;
  bool visible_ = false, closed_ = false, maskShown_ = false, maskEnabled_ = false;
  int zOrder_ = 0;
  std::vector<std::string> animations_;
};

class HeadlessPanels final : public PanelsManager {
 public:
  explicit HeadlessPanels(HeadlessPanel::Observer observer) : observe_(std::move(observer)) {}
  PanelRef createPanel(const std::string& layoutName, bool flag, bool flag2) override;
  void deleteAllPanels() override;

  // The newest panel built from `layoutName`, or nullptr.
  std::shared_ptr<HeadlessPanel> find(const std::string& layoutName) const;
  const std::vector<std::shared_ptr<HeadlessPanel>>& all() const { return panels_; }
  int createdCount(const std::string& layoutName) const;
  // Failing layouts make createPanel return no panel.
  void failLayout(const std::string& layoutName) { failing_.push_back(layoutName); }

 private:
  HeadlessPanel::Observer observe_;
  std::vector<std::shared_ptr<HeadlessPanel>> panels_;
  std::map<std::string, int> created_;
  std::vector<std::string> failing_;
};
