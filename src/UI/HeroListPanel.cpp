/*
 * Lists the owned heroes in rows of two and opens the attributes of the one touched.
 * refreshListView sets the number of rows, the list calls refreshCell by its global name to paint
 * each row, and the hero id stored as a button's tag leads onTouch to the right hero. Nothing is
 * cached here: both steps ask the hero store afresh.
 */
#include "src/UI/HeroListPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "host/NativeHeroManager.h"
#include "src/Enum.h"
#include "src/UI/HeroAttribPanel.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(HeroListPanel, "src/UI/HeroListPanel");

HeroListPanel& HeroListPanel_getModule() {
  return ModuleTable::instance().access<HeroListPanel>("src/UI/HeroListPanel");
}

bool HeroListPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HeroListPanel", true);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("heroListListView");
  panel_->getQZChildByName("noHeroLayout")->setVisible(false);
  // The name must equal the one defined in defineGlobals, or the list cannot find its painter.
  list_->registerRefreshCellCallback("HeroListPanel_RefreshCell");
  return true;
}

void HeroListPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HeroListPanel_RefreshPanel", [] { HeroListPanel_getModule().refreshListView(); });
  g.define<void(int)>("HeroListPanel_RefreshCell", [](int row) { HeroListPanel_getModule().refreshCell(row); });
  g.define<void(WidgetRef, int)>("HeroListPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HeroListPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("HeroListPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("HeroListPanel_NetCallback", [](int, const Message&) {});
}

void HeroListPanel::refreshListView() {
  const int owned = NativeHeroManager::instance().getOwnedHeroNums();
  // Rounds up so that an odd last hero gets a row: 5 heroes give (5 + 1) / 2 = 3 rows.
  list_->setCellNums(owned > 0 ? (owned + kColumns - 1) / kColumns : 0);
}

void HeroListPanel::refreshCell(int row) {
  WidgetRef cell = list_->getCell(row);
  if (!cell || row < 0) return;
  NativeHeroManager& heroes = NativeHeroManager::instance();
  const int owned = heroes.getOwnedHeroNums();
  for (int column = 1; column <= kColumns; ++column) {
    const std::string slot = std::to_string(column);
    WidgetRef button = cell->getChildByName("hero_" + slot + "Button");
    // Columns count from 1 and store indexes from 0, so row 2, column 1 is index 4. The wide type
    // keeps a large row number from overflowing.
    const long long index = static_cast<long long>(row) * kColumns + column - 1;
    // With 5 heroes, the second button of row 2 is index 5, past the end, and is hidden. A null
    // from the store hides its button too.
    auto hero = index < owned ? heroes.getHeroInfoByIndex(static_cast<int>(index)) : nullptr;
    button->setVisible(hero != nullptr);
    if (!hero) continue;
    // The tag holds the hero id and not the index, so a touch still means the painted hero if the
    // store's order changes.
    button->setTag(hero->getHeroId());
    button->getChildByName("heroNameText")->setText(hero->getHeroName());
    button->getChildByName("heroTypeText")->setText(hero->getHeroTitle());
    IconManager_getModule().createIconByHeroId(hero->getHeroId(), 0, button->getChildByName("heroIcon_" + slot + "Image"));
  }
}

void HeroListPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  // The two button names below match the columns painted in refreshCell; a larger kColumns would
  // need more names here.
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "hero_1Button" || name == "hero_2Button") {
    HeroAttribPanel& attributes = HeroAttribPanel_getModule();
    // The hero has to be set before show, which refuses to open without one.
    attributes.setHeroId(widget->getTag());
    attributes.show(true);
  }
}
