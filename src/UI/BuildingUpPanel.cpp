/*
 * Creates the shared dialog shell and collects its widgets by dotted path, so that other dialogs
 * can fill them through widgets(). The shell itself reacts to its close button alone.
 */
#include "src/UI/BuildingUpPanel.h"

#include "host/Globals.h"
#include "src/Enum.h"

CLIENT_MODULE(BuildingUpPanel, "src/UI/BuildingUpPanel");

BuildingUpPanel& BuildingUpPanel_getModule() {
  return ModuleTable::instance().access<BuildingUpPanel>("src/UI/BuildingUpPanel");
}

bool BuildingUpPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BuildingUpPanel", false);
  if (!panel_) return false;
  // Prefixes the layout root, so the paths below are relative to buildingLayout.
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("buildingLayout." + path); };
  Widgets& w = widgets_;
  w.title = at("buildNameTextBMFont");
  w.picture = at("topLayout.buildingBGSprite.IconSprite");
  w.level = at("topLayout.labelLayout_1.attributeTextBMFont");
  w.levelAdd = at("topLayout.labelLayout_1.addTextBMFont");
  for (int i = 0; i < kRows; ++i) {
    // labelLayout_1 is the level line, so the attribute rows start at 2: index 0 is labelLayout_2
    // and index 5 is labelLayout_7.
    const std::string row = "topLayout.labelLayout_" + std::to_string(i + 2);
    // The order must follow the fields of Row. All of them have the same type, so a swapped pair
    // would still compile.
    w.rows[i] = {at(row), at(row + ".nameTextBMFont"), at(row + ".attributeTextBMFont"), at(row + ".addTextBMFont"),
                 at(row + ".iconSprite")};
  }
  w.instantPrice = at("downLayout_1.diamondLayout.numTextBMFont");
  w.cost = at("downLayout_1.goldLayout.numTextBMFont");
  w.costIcon = at("downLayout_1.goldLayout.iconSprite");
  w.upgradeTime = at("downLayout_1.upButton.numTextBMFont");
  w.descriptionTitle = at("downLayout_2.titleTextBMFont");
  w.description = at("downLayout_2.contentTextBMFont");
  for (int i = 0; i < kButtons; ++i) {
    // Buttons have no such offset: index 0 is equipButton_1 and index 3 is equipButton_4.
    const std::string button = "downLayout_3.equipButton_" + std::to_string(i + 1);
    w.buttons[i] = {at(button), at(button + ".btnTextBMFont")};
  }
  w.list = at("downLayout_4.buildingListView");
  return true;
}

void BuildingUpPanel::defineGlobals() {
  globals().define<void(WidgetRef, int)>("BuildingUpPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuildingUpPanel_getModule().onTouch(widget, eventType);
  });
}

void BuildingUpPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType == TouchEventType::ended && widget->getName() == "closeButton") show(false);
}
