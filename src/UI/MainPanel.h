#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/PerRecord.h"

// Lock and menu states of a city building.
namespace BuildingState {
inline constexpr int normal = 0, upgrading = 1, unActived = 2, canBeActived = 3;
}

// The kinds of building menus.
namespace BuildingMenuKind {
inline constexpr int common = 0, goldMine = 1, sawmill = 2, camp = 3, wineShop = 4, church = 5, granary = 6,
                     heroAltar = 7, statue = 8, guild = 9, BlackWater = 10, arena = 11;
}

// The city, the home screen's scene (panel "MainPanel"). The host draws a node per building; a
// tick (MainPanel_Update, each frame while the city is shown) decorates those nodes: the lock
// state with its effect, the name plate with level and upgrade mark, the notice buttons over
// the camp and the hero altar, the progress bar of a running upgrade, the celebration of a
// completed one and the reinforce button's cooldown. A tap on a building opens its action menu.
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
  static constexpr int kJustUnlockedEffect = 2212;
  static constexpr int kSelectedEffect = 2129;
  static constexpr int kSpeedEffect = 127;
  static constexpr float kMenuRise = 150, kMenuRiseSeconds = 0.15f, kMenuStagger = 0.05f;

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

  // A tap on a building (the host's MainPanel_ShowMenuButton): the tutorial's tower hook, the
  // selection mark, then the building's menu; statuePos is the tapped statue's slot.
  void showMenuButton(int buildingId, int statuePos = 0);
  // Closes the action menu and, for a building id other than 0, draws that building's buttons
  // for its kind and state, sliding in.
  void showButtons(int buildingId);
  // The information and upgrade dialogs of the open menu's building (or the one given).
  void showBuildingInfo();
  void showBuildingUpgradeInfo(std::optional<int> buildingId = std::nullopt);
  // Opens the arena search over a hidden HUD and city.
  void searchArena();
  void touchCallback(const WidgetRef& widget, int eventType);
  // The notice buttons over the camp and the hero altar; the widget's tag is the building.
  void upgradeTouch(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  // The warehouses' fill: the part of the stock beyond what the main city holds, as a percentage
  // of the capacity (0 without a capacity); the warehouse's node takes the matching state.
  static double warehouseShare(long long stock, long long mainCityCapacity, long long capacity);
  static constexpr int getGoldWareHouseId() { return 10; }
  static constexpr int getWoodWareHouseId() { return 11; }
  // Resource kind to the capacity the main city holds itself, from its current level record.
  std::map<int, long long> getMainCityResource() const;
  void refreshResourceBuilding(int warehouseId, int kind);

  // Production and pickup. A pickup is due 120 server seconds after the building's last one.
  static constexpr int kPickupDelay = 120;
  static constexpr int kBubbleZOrder = 10000, kAirshipZOrder = 10001;
  // The kinds of pickup, each throttled on its own.
  enum PickupKind { GoldPickup, WoodPickup, FoodPickup, BlackWaterPickup, IslandPickup, kPickupKinds };
  // The pickup of currentBuildingId for one kind; true when a request went out. Two requests of
  // one kind are at least 2 server seconds apart, and a building with nothing reserved is not
  // asked.
  bool requestGatherGold();
  bool requestGatherWood();
  bool requestGatherFood();
  bool requestBlackWater();
  // The resource islands' pickup through the airship; true when a request went out.
  bool requestGatherResIsland();
  // The pickup of a producing building once its delay has passed, with the top bar's counter of
  // that resource held for the coins' flight (released at once when nothing is sent).
  void pickupWhenDue(int buildingId);
  // What the building produced since its last pickup (every tick); lights the menu's pickup
  // button of each rate.
  void refreshCollectionState(int buildingId);
  // The bubble over a building (its tag) and the airship's button.
  void resourceCollect(const WidgetRef& widget, int eventType);
  void gatherResIsland(const WidgetRef& widget, int eventType);

  // Statue recycling from the menu: the tapped statue's slot is asked back; the answer comes to
  // this module, which passes it on to receivers of statueReplies.
  void confirmRecycleStatue();
  ReplyForwards statueReplies;

  int currentBuildingId = 0;  // the building whose action menu is open, 0 when none
  int currentBuildingState = BuildingState::normal;
  int curCampTipType = kFirstTip;       // the layout the camp's notice button was last given
  int curHeroAltarTipType = kFirstTip;  // and the hero altar's
  // The buildings the tick decorates, ascending, each once; walked every tick.
  std::vector<int> buildingIdTable;
  void addBuildingId(int buildingId);
  std::map<int, int> armatureStateTable;
  int curStatuePos = 0;  // the tapped statue's slot, 1 to 3; 0 none
  // Menu buttons by (menu kind, building state), in their order.
  std::map<std::pair<int, int>, std::vector<std::string>> stateButtonTable;
  std::vector<WidgetRef> allMenuButtonTable;  // every menu widget, hidden before each redraw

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

  TickValues readTickValues();
  // The catalogue's cards that can level up, counted again only when the cards changed.
  int cardsToUpgrade();
  // Both decorate the building's node.
  void refreshBuildingArmatureState(int buildingId, const WidgetRef& node, const TickValues& values);
  void refreshNamePlate(int buildingId, const WidgetRef& node, const TickValues& values);
  WidgetRef createNamePlate(int buildingId, const WidgetRef& node, const TickValues& values);
  void refreshNoticeButton(int buildingId, const WidgetRef& node, const NoticeButton& notice,
                           int firstCount, int secondCount, int& currentKind);
  static void layoutNoticeButton(const WidgetRef& button, const NoticeButton& notice, int kind);
  void buildMenu();
  void selectedBuildEffect(int buildingId);
  void slideIn(const std::vector<WidgetRef>& buttons);
  void runMenuGuideHook() const;
  // Keeps the open menu's speed-up price and help button true while an upgrade runs (left > 0).
  void refreshMenuSpeedUp(int buildingId, int64_t left);
  void touchMenuButton(const std::string& name);
  void refreshGuildSendCard();
  void refreshProgressBar(int buildingId, const WidgetRef& node);
  void refreshBuildingComplete();
  void addLockEffect(const WidgetRef& node, int buildingId, int effectId);
  bool requestPickup(PickupKind kind);
  void refreshBubble(int buildingId, const WidgetRef& node);
  void refreshAirship(const WidgetRef& node);
  void hideAirship(const WidgetRef& node, const WidgetRef& button, const WidgetRef& plate, bool animated);
  void onBuildingPickup(int msgId, int ret, long long value, int buildingId, long long left);
  void onIslandPickup(const Message& message);
  void onUpgradeCancel(const Message& message);
  void onStatuePickup(const Message& message);
  void showStatueRecycle();

  PanelRef panel_;
  WidgetRef progressTemplate_;
  WidgetRef reinforceButton_, reinforceLabel_;
  std::optional<int64_t> reinforceLeftShown_;  // the seconds of cooldown its label shows
  WidgetRef menu_, speedButton_, helpButton_, lockedText_, nameLayout_;
  float buttonWidth_ = 0, restingY_ = 0;  // of the speed-up button, as the layout places it
  int markedBuilding_ = 0;                // the building carrying the selection mark
  std::map<int, int> lockStates_;
  std::array<std::optional<int64_t>, kPickupKinds> lastAttempt_{};  // server seconds of each kind's last try
  bool airshipNeverHidden_ = true, airshipShown_ = true, airshipLeaving_ = false;
  int recyclingPos_ = 0;  // the slot of the menu's recycle awaiting its answer, 0 none
  struct UpgradableCards {
    unsigned revision{};
    int count{};
  };
  std::optional<UpgradableCards> upgradableCards_;
  // A level record's production rates (the rate entries of its `vecValue1`, in order), read once
  // per record: the tick reads them for every building.
  struct Rate {
    long long kind{};
    long long perMinute{};
  };
  const std::vector<Rate>& ratesOf(const StaticRecordPtr& levelRecord);
  // By record; each entry holds its record, so an address is not reused while it is kept.
  PerRecord<std::vector<Rate>> rates_;
};

MainPanel& MainPanel_getModule();

// Whether the building is unlocked; when not, also the requirement of the last condition tried
// (a level, or a dungeon id), 0 when none was tried.
std::pair<bool, int> MainPanelModule_isBuildingActived(int buildingId);
