/*
 * Fills and shows a pop-up with the first reward of each battle result for a given arena level.
 * initialise finds the title and the three row widgets once; Refresh then reads the level's static
 * record, paints or hides each row and shows the panel itself. Taps come in through the global
 * touch callback, and two of the buttons hide the panel again.
 */
#include "src/UI/ArenaCanGetPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"

namespace {

constexpr const char* kPath = "src/UI/ArenaCanGetPanel";
CLIENT_MODULE(ArenaCanGetPanel, kPath);

constexpr int kTitleText = 50710;
// Order matters: entry i fills rows_[i], the widget panelInfo_ with number i + 1, so win, draw and
// loss must stay in this sequence.
constexpr const char* kRewardFields[3] = {"vecWinReward", "vecDrawReward", "vecFailedReward"};

}  // namespace

ArenaCanGetPanel& ArenaCanGetPanel_getModule() {
  return ModuleTable::instance().access<ArenaCanGetPanel>(kPath);
}

bool ArenaCanGetPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ArenaCanGetPanel", false);
  if (!panel_) return false;
  title_ = panel_->getQZChildByName("panelTitle.titleTextBMFont");
  for (int i = 0; i < 3; ++i) {
    rows_[i] = panel_->getQZChildByName("panelTitle.panelInfo.panelInfo_" + std::to_string(i + 1));
  }
  return true;
}

void ArenaCanGetPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ArenaCanGetPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("ArenaCanGetPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ArenaCanGetPanel_getModule().touchCallback(widget, eventType);
  });
}

void ArenaCanGetPanel::show(bool on) { panel_->show(on); }
void ArenaCanGetPanel::close() { panel_->close(); }

void ArenaCanGetPanel::Refresh(int arenaLevel) {
  title_->setText(formatText(MapResumeManager::instance().getContent(kTitleText), arenaLevel));
  StaticRecordPtr arena = StaticDataManager::instance().getArenaInfo(arenaLevel);
  for (int i = 0; i < 3; ++i) {
    const WidgetRef& row = rows_[i];
    auto rewards = arena ? arena->getList(kRewardFields[i]) : nullptr;
    // An unknown level, a missing list and an empty list all end as a null record, which hides the
    // row below instead of being read.
    StaticRecordPtr first = rewards && rewards->getSize() > 0 ? rewards->at(0) : nullptr;
    // Set both ways, since the same rows serve the next level too.
    row->setVisible(first != nullptr);
    if (!first) continue;
    row->getChildByName("iconCity")->loadTexture(CardInfoRefresh_getModule().getItemIcon(
        static_cast<int>(first->getInt("resourceType")), static_cast<int>(first->getInt("subType")), ""));
    row->getChildByName("labelNum")->setText(std::to_string(first->getInt("nums")));
  }
  show(true);
}

void ArenaCanGetPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton" || name == "btnReard") show(false);
}
