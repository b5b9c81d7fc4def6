#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Engine.h"
#include "host/HostConstants.h"
#include "host/Message.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The player's chests as the server reports them: the free chest, the daily-task chest, the
// crown chest and the arena chest slots. Their states follow the server clock; the model prices
// opening an arena chest early, sends the draw and unlock requests, handles their answers and
// schedules the phone's chest notifications.
//
// The model owns the draw answer. A screen that sends draws of its own asks for the answers with
// passOnAnswers and receives each one, whole, after the model's handling. The model frees a
// slot, reveals or marks the daily chest taken only for its own pending draw.
class ChestManager final : public Module {
 public:
  using ArenaTreasureSlot = Msg_Resp_PlayerDataBase::ArenaTreasure;

  bool initialise() override;
  void defineGlobals() override;

  // Loads every chest from the player data and schedules their notifications, also for times
  // already past.
  void initChestData(const Msg_Resp_PlayerDataBase& playerData);
  // Stores a chest won in the arena in the first empty slot; a chest without ID or BaseID, or
  // one won with every slot full, is dropped.
  void addArenaTreasure(const ArenaTreasureSlot& chest);

  // Opens a chest: kind E_TreasureMark_*, drawId the arena chest's ID (the mark itself for the
  // free and daily chests), costType 0 free or daily, 1 unlocked, 2 diamonds, 3 keys. The reveal
  // screen waits for the answer.
  void requestDraw(int kind, uint32_t drawId, int costType = 0);
  // Starts unlocking the chest of `slot`; nothing unless it is in TreasureState::CD.
  void requestUnlockArenaTreasure(int slot);

  // States (TreasureState), against the server clock.
  int getArenaTreasureState(int slot) const;
  int getFreeTreasureState() const;
  int getTaskTreasureState() const;
  int getCrownTreasureState() const;

  // The chest of slot 1 .. MAX_ARENA_TREASURE_NUM; none for an absent slot.
  const ArenaTreasureSlot* getArenaTreasureDB(int slot) const;
  int64_t getFreeTreasureUnlockTime() const { return FreeTreasureUnlockTime; }
  int getFreeTreasureOpenNum() const;  // 0, 1 or 2 free chests ready
  uint8_t isObtainTaskTreasure() const { return ObtainTaskTreasure; }
  int64_t getCrownTreasureCoolingTime() const { return CrownTreasureCoolingTime; }
  uint8_t getCrownTreasureScore() const { return CrownTreasureScore; }
  bool isArenaTreasureNumFull() const;
  int getArenaTreasureNum() const;  // slots that hold a chest
  int getTreasureCanOpenNum() const;  // chests ready to open, the free chests counting once
  // The arena chest the home screen features: the first Open, else Doing, else CD slot.
  std::optional<std::pair<ArenaTreasureSlot, int>> getMainShowTreasureInfo() const;
  // Seconds: the chest's whole unlock time when `full`, else what is left of its unlock; 0
  // for an absent slot or a chest without static record.
  int64_t getArenaTreasureSubTime(int slot, bool full = false) const;
  // Diamonds that open the chest now, priced on getArenaTreasureSubTime(slot, full).
  int getCreditNumOpenNow(int slot, bool full = false) const;

  void setFreeTreasureUnlockTime(int64_t time);
  void setCrownTreasureInfo(int64_t coolingTime, uint8_t score);
  void setTaskTreasureObtain(uint8_t flag) { ObtainTaskTreasure = flag; }
  void setArenaTreasureUnlockTime(int slot, int64_t time);  // an absent slot is ignored
  // Puts a copy of the chest into the slot; a started unlock schedules its notification.
  void saveArenaTreasureDB(int slot, const ArenaTreasureSlot& chest);
  void delArenaTreasure(int slot);

  // A draw another screen sends: until the model's next own draw, every draw answer is only
  // passed on, so it frees no slot and opens no reveal. A reveal still waiting on an earlier
  // draw of the model is closed.
  void markDrawOfOtherScreen();
  void passOnAnswers(int msgId, const std::string& handler) { forwards_.add(msgId, handler); }
  void stopPassingOnAnswers(int msgId, const std::string& handler) { forwards_.remove(msgId, handler); }

  void onMessage(int msgId, const Message& message);

  int64_t FreeTreasureUnlockTime = 0;
  int64_t CrownTreasureCoolingTime = 0;
  uint8_t CrownTreasureScore = 0;
  uint8_t ObtainTaskTreasure = 0;
  std::vector<std::optional<ArenaTreasureSlot>> ArenaTreasureDB =
      std::vector<std::optional<ArenaTreasureSlot>>(MAX_ARENA_TREASURE_NUM);  // slot k at [k - 1]
  std::optional<ArenaTreasureSlot> CurGetArenaTreasure;  // the chest last won, until flown in
  int CurIdx = 0;                                        // its slot
  int PendingDrawKind = 1;  // the kind of the last draw: its mark, or the arena chest's BaseID

 private:
  // The model's own draw, from its request until its last answer (or the time-out).
  struct PendingDraw {
    int slot = 0;          // the arena slot drawn, 0 when none (or already freed)
    uint32_t chestId = 0;  // the arena chest drawn
    bool timedOut = false;  // the reveal gave up; a late answer still frees the slot
  };
  struct PendingUnlock {
    int slot = 0;
    uint32_t chestId = 0;
  };

  bool holdsChest(int slot) const;
  bool otherSlotUnlocking(int slot, int64_t now) const;
  void onDraw(const Message& message);
  void onUnlock(const Message& message);
  void freePendingSlot();
  // The daily-task chest of the model's own draw is taken once its draw is answered whole.
  void markTaskChestTaken();
  void startDrawWait();
  void drawTimedOut();
  void leaveRevealWait();

  std::optional<PendingDraw> pendingDraw_;
  std::optional<PendingUnlock> pendingUnlock_;
  AnswerWait drawWait_;  // the reveal's, for the model's own draw; it ends with the model
  ReplyForwards forwards_;
};

ChestManager& ChestManager_getModule();
