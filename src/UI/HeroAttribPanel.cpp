/*
 * Fills a panel with the details of one hero and switches between its three tabs. setHeroId looks
 * the hero up and keeps the result in heroInfo, which show, refreshPanel and switchPanel all
 * depend on, so it has to be called first. refreshPanel, reached through a global name, writes the
 * heading and then lets switchPanel fill the introduction tab.
 */
#include "src/UI/HeroAttribPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"
#include "src/UI/StarUpPanel.h"

CLIENT_MODULE(HeroAttribPanel, "src/UI/HeroAttribPanel");

HeroAttribPanel& HeroAttribPanel_getModule() {
  return ModuleTable::instance().access<HeroAttribPanel>("src/UI/HeroAttribPanel");
}

bool HeroAttribPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HeroAttribPanel", true);
  if (!panel_) return false;
  // All paths below are relative to heroLayout, which this helper puts in front.
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("heroLayout." + path); };
  introduction_ = at("heroAttrLayout");
  skills_ = at("skillLayout");
  fetters_ = at("fetterLayout");
  description_ = at("heroAttrLayout.heroBackgLayout.heroDec_1Text");
  life_ = at("heroAttrLayout.heroAttriLayout.lifeVauleText");
  physicalAttack_ = at("heroAttrLayout.heroAttriLayout.phyAttaVauleText");
  magicAttack_ = at("heroAttrLayout.heroAttriLayout.magicAttaVauleText");
  physicalDefence_ = at("heroAttrLayout.heroAttriLayout.phyDefeValueText");
  magicDefence_ = at("heroAttrLayout.heroAttriLayout.magicDefeVauleText");
  level_ = at("equiLayout.lvVauleText");
  combat_ = at("equiLayout.combatVauleText");
  name_ = at("equiLayout.heroNameText");
  return true;
}

void HeroAttribPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HeroAttribPanel_RefreshPanel", [] { HeroAttribPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("HeroAttribPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HeroAttribPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("HeroAttribPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("HeroAttribPanel_NetCallback", [](int, const Message&) {});
}

void HeroAttribPanel::setHeroId(int id) {
  heroId = id;
  // A failed lookup also replaces the previous hero, with null; show(true) and refreshPanel then
  // do nothing.
  heroInfo = NativeHeroManager::instance().getHero(id);
}

void HeroAttribPanel::show(bool visible) {
  if (visible && !heroInfo) return;
  panel_->show(visible);
}

void HeroAttribPanel::refreshPanel() {
  if (!heroInfo) return;
  name_->setText(heroInfo->getHeroName());
  level_->setText(std::to_string(heroInfo->getLevel()));
  combat_->setText(std::to_string(heroInfo->getHeroFighting()));
  // Each refresh returns to the introduction tab, whichever tab was open, and this call also
  // writes that tab's texts.
  switchPanel(panelTypeIntroduce);
}

void HeroAttribPanel::switchPanel(int tab) {
  // A number outside 1 to 3 leaves the current tab in place; without this check all three layouts
  // would be hidden.
  if (tab < panelTypeIntroduce || tab > panelTypeFetter) return;
  introduction_->setVisible(tab == panelTypeIntroduce);
  skills_->setVisible(tab == panelTypeSkills);
  fetters_->setVisible(tab == panelTypeFetter);
  // Only the introduction has texts to fill here. The other two tabs just change visibility.
  if (tab != panelTypeIntroduce || !heroInfo) return;
  description_->setText(heroInfo->getHeroDesc());
  life_->setText(std::to_string(heroInfo->getHeroHp()));
  // The hero is asked for a single attack figure, so the physical and the magic label show the
  // same number; the defence pair below works alike.
  for (const WidgetRef& attack : {physicalAttack_, magicAttack_}) {
    attack->setText(std::to_string(heroInfo->getHeroAttacking()));
  }
  for (const WidgetRef& defence : {physicalDefence_, magicDefence_}) {
    defence->setText(std::to_string(heroInfo->getHeroDefence()));
  }
}

void HeroAttribPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "advButton") {
    // Opens the star-up screen without passing it the hero and leaves this panel open.
    StarUpPanel_getModule().show(true);
  } else if (name == "heroDecButton") {
    switchPanel(panelTypeIntroduce);
  } else if (name == "heroSkillButton") {
    switchPanel(panelTypeSkills);
  } else if (name == "fetterButton") {
    switchPanel(panelTypeFetter);
  } else if (name == "closeButton") {
    show(false);
  }
}
