#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// Lock and menu states of a city building.
namespace BuildingState {
inline constexpr int normal = 0, upgrading = 1, unActived = 2, canBeActived = 3;
}

// The city, the home screen's scene (panel "MainPanel"). The host draws a node per building; a
// tick (MainPanel_Update, each frame while the city is shown) decorates those nodes: the lock
// state with its effect, the name plate with level and upgrade mark, the notice buttons over
// the camp and the hero altar, the progress bar of a running upgrade, the celebration of a
// completed one and the reinforce button's cooldown.
class MainPanel final : public Module {
 public:
  static constexpr int kMusic = 10002;
  // Effect ids: locked, unlockable, upgrade completed, the bar's clock and hammer.
  static constexpr int kLockedEffect = 2222;
  static constexpr int kUnlockableEffect = 2211;
  static constexpr int kCompletedEffect = 2130;
  static constexpr int kClockEffect = 128;
  static constexpr int kHammerEffect = 2184;
  static constexpr int kEffectZOrder = 30000002;
  static constexpr int kBarTag = 1000;
  static constexpr int kBarZOrder = 10000;
  static constexpr float kBarScale = 1.7f;
  static constexpr int kUpgradeMarkEffect = 133;
  static constexpr int kPlateZOrder = 10002;
  static constexpr int kNoticeZOrder = 10001;
  // Layouts of a notice button: both icons, the first alone, the second alone.
  static constexpr int kBothTips = 0, kFirstTip = 1, kSecondTip = 2;

  bool initialise() override;
  void defineGlobals() override;

  // Shows or hides the city with the top bar; showing hides the world map first and, unless
  // skipGuide, lets the home screen start a due tutorial step.
  void show(bool on, bool skipGuide = false);
  bool isVisible() const;
  void close();
  // The tutorial blocks the city's touches through this.
  void setPanelTouchEnable(bool on);
  // Redraws the information and upgrade dialogs after a building's level changed.
  void refreshBuildingInfoPanel();
  // One tick; skipped while the city is hidden.
  void update(double dt = 0);
  // The animation state the building's node takes from the next tick on.
  void setArmatureState(int buildingId, int state) { armatureStateTable[buildingId] = state; }
  // The state of the building whose menu is open.
  int getState() const;
  // The building's lock state; none before its first tick.
  std::optional<int> lockState(int buildingId) const;

  // Closes the action menu and, for a building id other than 0, draws that building's buttons.
  void showButtons(int buildingId) {
    buildingIdTable.insert(buildingId);
    buttonsDrawnFor_ = buildingId;
  }
  const std::optional<int>& buttonsDrawnFor() const { return buttonsDrawnFor_; }
  // Opens the upgrade information of a building; until the upgrade dialog is built this keeps
  // the building.
  void showBuildingUpgradeInfo(int buildingId) { upgradeInfoShownFor = buildingId; }

  int currentBuildingId = 0;  // the building whose action menu is open, 0 when none
  int currentBuildingState = BuildingState::normal;
  int curCampTipType = kFirstTip;       // the layout the camp's notice button was last given
  int curHeroAltarTipType = kFirstTip;  // and the hero altar's
  std::set<int> buildingIdTable;
  std::map<int, int> armatureStateTable;
  std::optional<int> upgradeInfoShownFor;  // the building whose upgrade information was asked for

 private:
  // What the tick reads of the player and the catalogues, once per tick rather than per building.
  struct TickValues {
    bool towerStepOpen = false;
    bool namesClosed = false;
    int language = 0;
    int playerLevel = 0;
    int cardsToUpgrade = 0, unseenCards = 0, heroesToUpgrade = 0, revivingHeroes = 0;
  };
  struct NoticeIcon {
    const char* name;
    const char* image;
    const char* badge;
    const char* label;
  };
  struct NoticeButton {
    const char* name;
    float plateDx;
    NoticeIcon first, second;
  };
  static const NoticeButton kCampNotice, kHeroAltarNotice;

  TickValues readTickValues() const;
  void refreshBuildingArmatureState(int buildingId, const TickValues& values);
  void refreshNamePlate(int buildingId, const WidgetRef& node, const TickValues& values);
  WidgetRef createNamePlate(int buildingId, const WidgetRef& node, const TickValues& values);
  void refreshNoticeButton(int buildingId, const WidgetRef& node, const NoticeButton& notice,
                           int firstCount, int secondCount, int& currentKind);
  static void layoutNoticeButton(const WidgetRef& button, const NoticeButton& notice, int kind);
  void refreshGuildSendCard();
  void refreshProgressBar(int buildingId);
  void refreshBuildingComplete();
  void addLockEffect(const WidgetRef& node, int buildingId, int effectId);

  PanelRef panel_;
  WidgetRef progressTemplate_;
  WidgetRef reinforceButton_;
  std::map<int, int> lockStates_;
  std::optional<int> buttonsDrawnFor_;
};

MainPanel& MainPanel_getModule();

// Whether the building is unlocked; when not, also the requirement of the last condition tried
// (a level, or a dungeon id), 0 when none was tried.
std::pair<bool, int> MainPanelModule_isBuildingActived(int buildingId);
