/*
 * Fits four frames to the edges of the panel and offers show and close over the result. The
 * fitting happens once, in initialise, from the panel's size at that moment.
 */
#include "src/UI/WarningPanel.h"

#include "host/Globals.h"

CLIENT_MODULE(WarningPanel, "src/UI/WarningPanel");

namespace {

// Stretches a frame along one edge; a frame without a size in that direction is left as laid
// out.
void stretch(const WidgetRef& frame, float span, bool horizontal) {
  const Size own = frame->getContentSize();
  const float length = horizontal ? own.width : own.height;
  // The guard also prevents a division by zero. A frame 200 wide with a span of 1000 gets a scale
  // of 5.
  if (length <= 0) return;
  if (horizontal) {
    frame->setScaleX(span / length);
  } else {
    frame->setScaleY(span / length);
  }
}

}  // namespace

WarningPanel& WarningPanel_getModule() {
  return ModuleTable::instance().access<WarningPanel>("src/UI/WarningPanel");
}

bool WarningPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("WarningPanel", false);
  panel_->showMask(false);
  panel_->setSwallowTouches(false);
  const Size size = panel_->getContentSize();
  const float w = size.width, h = size.height;
  WidgetRef control = panel_->getQZChildByName("content.panelControl");
  // The container takes the panel's size first, since the frames are placed inside it by panel
  // coordinates.
  control->setContentSize(size);
  struct Edge {
    const char* name;
    float x, y, span;
    bool horizontal;
  };
  // Each frame sits at the middle of its edge: on a 1000 by 600 panel, frame_2 goes to (1000, 300)
  // with a span of 600.
  for (const Edge& edge :
       {Edge{"frame_1", w / 2, h, w, true}, Edge{"frame_2", w, h / 2, h, false},
        Edge{"frame_3", w / 2, 0, w, true}, Edge{"frame_4", 0, h / 2, h, false}}) {
    WidgetRef frame = panel_->getQZChildByName(std::string("content.panelControl.") + edge.name);
    frame->setPosition(edge.x, edge.y);
    stretch(frame, edge.span, edge.horizontal);
  }
  return true;
}

void WarningPanel::defineGlobals() {
  globals().define<void()>("WarningPanel_RefreshPanel", [] {});
}

void WarningPanel::show(bool visible) {
  panel_->show(visible);
}
void WarningPanel::close() {
  panel_->close();
}
