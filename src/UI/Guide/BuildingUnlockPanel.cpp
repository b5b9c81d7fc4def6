/*
 * Announces an opened feature and then hands its tutorial step to the overlay.
 * openBuildUnlockPanel reads the step's record, fills the picture and text and remembers the step;
 * a finished touch on the button runs gotoGuide, which hides the popup and starts the remembered
 * step. A step without a record goes back to GuideManager as given up, and the popup does not
 * open.
 */
#include "src/UI/Guide/BuildingUnlockPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"

CLIENT_MODULE(BuildingUnlock, "src/UI/Guide/BuildingUnlockPanel");

BuildingUnlock& BuildingUnlock_getModule() {
  return ModuleTable::instance().access<BuildingUnlock>("src/UI/Guide/BuildingUnlockPanel");
}

bool BuildingUnlock::initialise() {
  panel_ = PanelsManager::instance().createPanel("BuildingUnlockPanel", false);
  // The child lookups below need a panel, so a failed creation ends here.
  if (!panel_) return false;
  icon_ = panel_->getQZChildByName("panelUnlock.frameBG.iconCity");
  info_ = panel_->getQZChildByName("panelUnlock.infoTextBMFont");
  return true;
}

void BuildingUnlock::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("BuildingUnlockPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuildingUnlock_getModule().touchCallback(widget, eventType);
  });
  g.define<void()>("BuildingUnlockPanel_RefreshPanel", [] {});
  g.define<void(float)>("BuildingUnlockPanel_Update", [](float) {});
}

void BuildingUnlock::openBuildUnlockPanel(int step) {
  // The key names the first sub-step: step 12 looks up "12_1".
  StaticRecordPtr record = StaticDataManager::instance().getGuideInfo(std::to_string(step) + "_1");
  if (!record) {
    // The step is current: giving it up keeps the home screen's next check free to offer another.
    GuideManager_getModule().giveUpStep(step);
    return;
  }
  step_ = step;
  const std::string picture = record->getString("shieldIcon");
  if (!picture.empty()) {
    icon_->loadTexture(picture);
    // In this record nextGuideIdx holds the icon's scale in percent: 80 gives 0.8.
    icon_->setScale(static_cast<float>(record->getNumber("nextGuideIdx")) / 100);
    // Here "finished" is a text id; its text is a format that takes the player's level.
    const std::string format = MapResumeManager::instance().getContent(static_cast<int>(record->getInt("finished")));
    info_->setText(formatText(format, NativePlayer::instance().getPlayerLevel()));
  }
  show(true);
}

void BuildingUnlock::gotoGuide() {
  show(false);
  // For these two steps the main panel is moved to 100 before the step starts; other steps start
  // with the panel where it is.
  if (step_ == E_Guide_Step_Shop || step_ == E_Guide_Step_Guild) GameHost::instance().setMainPanelPercent(100);
  Guide_getModule().starGuide(step_);
}

void BuildingUnlock::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType == TouchEventType::ended && widget->getName() == "btnReard") gotoGuide();
}
