#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/Panels.h"
#include "host/SpriteJoint.h"
#include "src/Runtime/ModuleTable.h"

// The older pre-battle pairing screen: up to three soldiers sent into battle, each with a hero.
// A soldier chosen from the list is put on show (icon, description, its attack model) and the
// hero list fills with the player's and the week's free heroes, those matching the soldier
// first; the confirm button puts the soldier with the hero on show into the first free slot, and
// every change of the slots goes to the server at once. The heroes of the slots stay here.
class BattleSelectionPanel final : public Module {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kSoldiersPerRow = 4;
  static constexpr int kWeekFreeHeroes = 3;
  static constexpr int kFullText = 30105;
  static constexpr int kGoOnText = 30065;
  static constexpr int kSkillIconTag = 100;
  static constexpr int kModelTag = 100;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }

  void setSoldierShow(int soldierId);
  void setHeroShow(int heroId);
  void downHeroFromShow() { setHeroShow(0); }
  void setElementsVisible(bool visible);
  void setSoldierAnimation();
  void refreshHeroInfo();
  bool isHeroOwned(int heroId) const;  // in the hero list
  bool isHeroMatching(int heroId) const;
  void setSoldierBattle(const WidgetRef& button, int soldierId);
  void downSoldierFromBattle(int slot);
  void setHeroBattle(int slot, int heroId);
  void downHeroFromBattle(int slot);
  void checkSoldiersOnBattle(const WidgetRef& button, int soldierId) const;
  void checkHerosOnBattle(const WidgetRef& button, int heroId) const;
  bool isBattleFull() const;
  bool isSoldierAlreadyOnBattle(int soldierId) const;
  bool isHeroAlreadyOnBattle(int heroId) const;
  bool isHeroOnShow(int heroId) const { return heroId == currentSelectedHeroId; }
  const std::array<int, kSlots>& getSoldiersIdOnBattle() const { return soldiersOnBattle; }
  const std::array<int, kSlots>& getHerosIdOnBattle() const { return herosOnBattle; }
  void refreshSoldiersOnBattle();
  // A slot is free and the player has more soldiers than the slots hold.
  bool canContinue() const;
  // Hides the confirm dialog and asks the island pop-up for a battle; this screen knows none, so
  // nothing is sent.
  void switchToBattlePanel();
  void requestSoldierBattle();

  void refreshPanel();
  void refreshSoldierCell(int row);
  void refreshHeroCell(int row);
  void update(float dt);
  void onTouch(const WidgetRef& widget, int eventType);

  std::array<int, kSlots> soldiersOnBattle{};
  std::array<int, kSlots> herosOnBattle{};
  int currentSelectedSoldierId = 0;
  int currentSelectedHeroId = 0;
  int currentSelectedType = 0;  // eSoldierType_All
  std::vector<int> heroIdTable;
  float accumulateTime = 0;
  int shownIndex = 0;

 private:
  WidgetRef at(const std::string& path) const;
  void showSkillTip(const WidgetRef& button);

  PanelRef panel_;
  WidgetRef soldierList_, heroList_, modelHolder_;
  WidgetRef currentSelectedSoldierButton, currentSelectedHeroButton;
  std::shared_ptr<QZSpriteJoint> spriteJointObject;
};

BattleSelectionPanel& BattleSelectionPanel_getModule();
