#pragma once

#include <optional>
#include <string>

#include "host/Message.h"
#include "host/NativeMapPanel.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The small pop-up beside an island of the world map (panel "DungeonOperationPanel"): the
// island's production, the dungeon's rewards, the attack, the change of opponent on a resource
// island and the dungeon's description. It owns the road from "attack" to the battle:
// requestEnterBattle sends the enter request that fits the island, and the enter replies
// (_MSG_RESP_PVE_DUNGEON_ENTER, _MSG_RESP_PVP_DUNGEON_ENTER, _MSG_RESP_DUNGEON_INFO, bound on
// the first access) enter the dungeon through DungenPvePanel::enterDungeon. The PvE enter and
// dungeon info replies enter only while this module's own request waits for them (until the
// request time-out); the PvP enter reply acts only while the arena search runs; while the
// tutorial waits for its own enter request, the PvE enter reply is passed to the tutorial whole.
class DungeonOperationPanel final : public Module {
 public:
  // The pop-up's states, each also the name of the layout animation that shows it.
  static constexpr const char* lockState = "condition";
  static constexpr const char* normalState = "normal";
  static constexpr const char* resourceEnemyState = "resourceEnemyState";
  static constexpr const char* resourceMineState = "resourceMineState";

  // Gap between island and pop-up, and the arrow's offsets from the body's edges.
  static constexpr float kGap = 20;
  static constexpr float kArrowBelow = -12.8f;
  static constexpr float kArrowAbove = 13.5f;
  static constexpr float kArrowSide = 10.5f;
  static constexpr int kZOrder = 20000;

  bool initialise() override;
  void defineGlobals() override;

  // Places the pop-up beside the island and opens it in `state`.
  void showById(const NativeIsland& island, int worldId, const std::string& state,
                const std::string& prerequisiteName = "");
  void show(bool on);
  void close();
  void setState(const std::string& state) { currentState = state; }
  void setAreaId(int id) { areaId = id; }
  // Sends the enter request that fits the island of the world (or starts the arena search).
  // Callers that know no battle pass none: the pop-up only hides, with a log line.
  void requestEnterBattle(std::optional<int> worldId, std::optional<int> dungeonId);
  void requestDungeonDetail();

  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  // The world of the last successful enter reply; 0 after a refusal.
  int lastEnteredWorld() const { return lastEnteredWorld_; }

  int worldId = 0;
  int dungeonId = 0;
  int areaId = 0;
  std::string currentState;

 private:
  void fillOutputLine();
  void fillRewardSlots(int forDungeon);

  PanelRef panel_;
  WidgetRef body_, arrow_, markButton_, condition_, changeButton_;
  WidgetRef slotFrames_[2], slotIcons_[2], slotAmounts_[2];
  WidgetRef outputIcon_, outputAmount_, outputUnit_, outputKind_;
  bool placed_ = false;
  int lastEnteredWorld_ = 0;
  AnswerWait enterWait_, detailWait_;
};

DungeonOperationPanel& DungeonOperationPanel_getModule();
int DungeonOperationPanel_getSelectedId();
