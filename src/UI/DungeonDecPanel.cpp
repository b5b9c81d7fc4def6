/*
 * Shows the description text of one dungeon in a small panel that is created hidden and reused for
 * each request. showByDungeonId fills the label and then shows the panel; the touch callback,
 * bound by a global name, hides it again.
 */
#include "src/UI/DungeonDecPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Tools.h"

namespace {

constexpr const char* kPath = "src/UI/DungeonDecPanel";
CLIENT_MODULE(DungeonDecPanel, kPath);

}  // namespace

DungeonDecPanel& DungeonDecPanel_getModule() {
  return ModuleTable::instance().access<DungeonDecPanel>(kPath);
}

bool DungeonDecPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DungeonDecPanel", false);
  // Failing here keeps the label lookup below from running without a panel; the other methods use
  // panel_ unchecked.
  if (!panel_) return false;
  label_ = panel_->getQZChildByName("panelAnswer.labelName");
  panel_->show(false);
  return true;
}

void DungeonDecPanel::defineGlobals() {
  globals().define<void(WidgetRef, int)>("DungeonDecPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    DungeonDecPanel_getModule().touchCallback(widget, eventType);
  });
}

void DungeonDecPanel::show(bool on) { panel_->show(on); }
void DungeonDecPanel::close() { panel_->close(); }

void DungeonDecPanel::showByDungeonId(int dungeonId) {
  StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(dungeonId);
  // An unknown dungeon leaves the panel as it was, shown or hidden.
  if (!dungeon) return;
  const std::string description =
      MapResumeManager::instance().getContent(static_cast<int>(dungeon->getInt("introId")));
  // In this language the label draws the text itself; in the others it stays hidden and is handed
  // to createBMFString with the text. Each branch sets visibility, since the label is reused
  // between calls.
  if (GameHost::instance().getLanguage() == E_Language_Per) {
    label_->setText(description);
    label_->setVisible(true);
  } else {
    label_->setVisible(false);
    Tools_getModule().createBMFString(description, label_);
  }
  show(true);
}

void DungeonDecPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Reacts only when the touch ends, so pressing the button does not close the panel yet.
  if (eventType == TouchEventType::ended && widget->getName() == "btnCloseAll") show(false);
}
