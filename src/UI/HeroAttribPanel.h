#pragma once

#include <memory>

#include "host/NativeHeroManager.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The hero attributes: name, level, combat power, description and fighting values of one hero
// of the host's hero store, with tabs for an introduction, skills and bonds; its advance button
// opens the star-up screen.
class HeroAttribPanel final : public Module {
 public:
  static constexpr int panelTypeIntroduce = 1, panelTypeSkills = 2, panelTypeFetter = 3;

  bool initialise() override;
  void defineGlobals() override;

  void setHeroId(int heroId);
  // Showing needs a hero the host holds; hiding always works.
  void show(bool visible);
  void close() { panel_->close(); }
  void switchPanel(int tab);
  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);

  int heroId = 0;
  std::shared_ptr<const NativeHero> heroInfo;

 private:
  PanelRef panel_;
  WidgetRef introduction_, skills_, fetters_, description_, life_, physicalAttack_, magicAttack_,
      physicalDefence_, magicDefence_, level_, combat_, name_;
};

HeroAttribPanel& HeroAttribPanel_getModule();
