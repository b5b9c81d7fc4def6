/*
 * Tracks when the free, crown, task and arena chests can be opened, and carries draw and unlock
 * requests to the server and their answers back. States are not stored: they are worked out on
 * each call from the saved times and the server clock. A request leaves a pending record
 * (pendingDraw_ or pendingUnlock_), and the answer arriving through onMessage is matched against
 * it before a slot is changed. A draw also opens the reveal panel and starts a wait; a draw that
 * timed out stays pending, so that a late answer can still empty its slot. Arena slots are
 * numbered from 1 and stored at index slot - 1.
 */
#include "src/UI/Chest/ChestManager.h"

#include <cmath>
#include <string>

#include "host/GameHost.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"

CLIENT_MODULE(ChestManager, "src/UI/Chest/ChestManager");

ChestManager& ChestManager_getModule() {
  return ModuleTable::instance().access<ChestManager>("src/UI/Chest/ChestManager");
}

namespace {

constexpr int kNotificationTitleText = 20;
constexpr int kCrownChestText = 22;
constexpr int kFreeChestText = 23;
constexpr int kArenaChestText = 24;
constexpr int kDrawRefusedText = 55033;
constexpr int kUnlockRefusedText = 55035;
constexpr int kDrawSound = 11006;
constexpr int64_t kSecondFreeChestDelay = 14400;  // a second free chest gathers this much later

// Each id registered here needs its case in onMessage; without one the answer would only be logged
// as unexpected.
constexpr int kChestAnswers[] = {_MSG_RESP_DRAW, _MSG_RESP_FREETREASURE_UPDATE, _MSG_RESP_CROWNTREASURE_UPDATE,
                                 _MSG_RESP_TASKTREASURE_UPDATE, _MSG_RESP_UNLOCK_ARENA_TREASURE};

int64_t now() { return NativePlayer::instance().getServerTime(); }

void log(const std::string& line) { GameHost::instance().cclog("ChestManager_NetCallback: " + line); }

void scheduleNotification(int bodyText, int64_t fireTime) {
  MapResumeManager& texts = MapResumeManager::instance();
  PlatformImpl::instance().registerPushNotification(texts.getContent(kNotificationTitleText),
                                                    texts.getContent(bodyText), 3, "", fireTime, false);
}

// The key joins both numbers: BaseID 12 at ArenaLvl 3 gives 1203. Levels have to stay below 100,
// or level 100 of 12 would share key 1300 with level 0 of 13.
StaticRecordPtr chestRecord(const ChestManager::ArenaTreasureSlot& chest) {
  return StaticDataManager::instance().getGetCardInfo(chest.BaseID * 100 + chest.ArenaLvl);
}

}  // namespace

bool ChestManager::initialise() {
  for (int id : kChestAnswers) NetWorker::instance().RegisterMsgHandler(id, "ChestManager_NetCallback");
  return true;
}

void ChestManager::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "ChestManager_NetCallback",
      [](int msgId, const Message& message) { ChestManager_getModule().onMessage(msgId, message); });
}

// Loading and storing.

void ChestManager::initChestData(const Msg_Resp_PlayerDataBase& playerData) {
  FreeTreasureUnlockTime = playerData.FreeTreasureUnlockTime;
  CrownTreasureCoolingTime = playerData.CrownTreasureCoolingTime;
  CrownTreasureScore = playerData.CrownTreasureScore;
  ObtainTaskTreasure = playerData.ObtainTaskTreasure;
  // Slots beyond the end of the received list are emptied, so that no chest from an earlier load
  // survives. With a list of two, slots 1 and 2 take its entries and every later slot is cleared.
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    if (size_t(slot) <= playerData.ArenaTreasureDB.size()) {
      saveArenaTreasureDB(slot, playerData.ArenaTreasureDB[size_t(slot - 1)]);
    } else {
      delArenaTreasure(slot);
    }
  }
  scheduleNotification(kFreeChestText, FreeTreasureUnlockTime);
  scheduleNotification(kCrownChestText, CrownTreasureCoolingTime);
}

// Puts the chest in the lowest slot that holds none. When all slots are taken nothing is stored,
// and CurGetArenaTreasure and CurIdx keep describing the chest added before.
void ChestManager::addArenaTreasure(const ArenaTreasureSlot& chest) {
  if (chest.ID == 0 || chest.BaseID == 0) return;
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    if (holdsChest(slot)) continue;
    saveArenaTreasureDB(slot, chest);
    CurGetArenaTreasure = chest;
    CurIdx = slot;
    return;
  }
}

void ChestManager::saveArenaTreasureDB(int slot, const ArenaTreasureSlot& chest) {
  if (slot < 1 || slot > MAX_ARENA_TREASURE_NUM) return;
  ArenaTreasureDB[size_t(slot - 1)] = chest;
  // Zero marks a chest whose unlocking has not been started, so there is no time to announce yet.
  if (chest.UnlockTime != 0) scheduleNotification(kArenaChestText, chest.UnlockTime);
}

void ChestManager::delArenaTreasure(int slot) {
  if (slot < 1 || slot > MAX_ARENA_TREASURE_NUM) return;
  ArenaTreasureDB[size_t(slot - 1)].reset();
}

void ChestManager::setFreeTreasureUnlockTime(int64_t time) { FreeTreasureUnlockTime = time; }

void ChestManager::setCrownTreasureInfo(int64_t coolingTime, uint8_t score) {
  CrownTreasureCoolingTime = coolingTime;
  CrownTreasureScore = score;
}

// Changes the time only and leaves an empty slot empty. It schedules no notification, unlike
// saveArenaTreasureDB; onUnlock does that itself.
void ChestManager::setArenaTreasureUnlockTime(int slot, int64_t time) {
  if (slot < 1 || slot > MAX_ARENA_TREASURE_NUM || !ArenaTreasureDB[size_t(slot - 1)]) return;
  ArenaTreasureDB[size_t(slot - 1)]->UnlockTime = time;
}

// States.

const ChestManager::ArenaTreasureSlot* ChestManager::getArenaTreasureDB(int slot) const {
  if (slot < 1 || slot > MAX_ARENA_TREASURE_NUM) return nullptr;
  const auto& chest = ArenaTreasureDB[size_t(slot - 1)];
  // Points into the slot itself, so the pointer must not be used after delArenaTreasure has
  // emptied that slot.
  return chest ? &*chest : nullptr;
}

// Stricter than a non-null getArenaTreasureDB: initChestData stores the server's entries as they
// come, and one with a zero ID or BaseID counts as an empty slot.
bool ChestManager::holdsChest(int slot) const {
  const ArenaTreasureSlot* chest = getArenaTreasureDB(slot);
  return chest && chest->ID != 0 && chest->BaseID != 0;
}

bool ChestManager::otherSlotUnlocking(int slot, int64_t time) const {
  for (int other = 1; other <= MAX_ARENA_TREASURE_NUM; ++other) {
    if (other == slot || !holdsChest(other)) continue;
    const int64_t unlock = getArenaTreasureDB(other)->UnlockTime;
    // A chest whose time has passed no longer blocks the others, even while it still waits in its
    // slot to be opened.
    if (unlock != 0 && unlock > time) return true;
  }
  return false;
}

// At server time 1000 a chest with UnlockTime 900 or 1000 is Open and one with 1500 is Doing. One
// with 0 is CD, meaning its unlocking can be requested, or NoDoing as long as another slot is
// still unlocking.
int ChestManager::getArenaTreasureState(int slot) const {
  if (!holdsChest(slot)) return TreasureState::None;
  const int64_t time = now();
  const int64_t unlock = getArenaTreasureDB(slot)->UnlockTime;
  if (unlock == 0) return otherSlotUnlocking(slot, time) ? TreasureState::NoDoing : TreasureState::CD;
  return unlock <= time ? TreasureState::Open : TreasureState::Doing;
}

int ChestManager::getFreeTreasureState() const {
  return FreeTreasureUnlockTime <= now() ? TreasureState::Open : TreasureState::CD;
}

int ChestManager::getTaskTreasureState() const {
  if (ObtainTaskTreasure == 1) return TreasureState::CD;
  const TaskManager& tasks = TaskManager_getModule();
  const int total = tasks.getDailyTaskNums();
  // The test for zero keeps the chest closed when there are no daily tasks; 0 finished of 0 would
  // otherwise count as complete.
  return total != 0 && tasks.getDailyTaskFinishedNums() >= total ? TreasureState::Open : TreasureState::Doing;
}

int ChestManager::getCrownTreasureState() const {
  // The cooling time goes first: a full score does not open the chest before it has run out.
  if (CrownTreasureCoolingTime > now()) return TreasureState::CD;
  return CrownTreasureScore >= MAX_CROWN_TREASURE_SCORE ? TreasureState::Open : TreasureState::Doing;
}

int ChestManager::getFreeTreasureOpenNum() const {
  const int64_t time = now();
  if (time < FreeTreasureUnlockTime) return 0;
  // With an unlock time of 10000 the count is 0 at 9999, 1 from 10000 and 2 from 24400 on. It
  // stops at 2 however long the player waits.
  return secondsBetween(FreeTreasureUnlockTime, time) >= kSecondFreeChestDelay ? 2 : 1;
}

bool ChestManager::isArenaTreasureNumFull() const { return getArenaTreasureNum() == MAX_ARENA_TREASURE_NUM; }

int ChestManager::getArenaTreasureNum() const {
  int count = 0;
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) count += holdsChest(slot) ? 1 : 0;
  return count;
}

// Counts by state, so the free chest adds 1 here even when getFreeTreasureOpenNum gives 2.
int ChestManager::getTreasureCanOpenNum() const {
  int count = 0;
  for (int state : {getFreeTreasureState(), getTaskTreasureState(), getCrownTreasureState()}) {
    count += state == TreasureState::Open ? 1 : 0;
  }
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    count += getArenaTreasureState(slot) == TreasureState::Open ? 1 : 0;
  }
  return count;
}

std::optional<std::pair<ChestManager::ArenaTreasureSlot, int>> ChestManager::getMainShowTreasureInfo() const {
  // The outer loop sets the priority: an Open chest in the last slot wins over a Doing chest in
  // slot 1, and within one state the lowest slot wins. NoDoing needs no pass of its own, since it
  // arises only beside a chest that is still unlocking.
  for (int wanted : {TreasureState::Open, TreasureState::Doing, TreasureState::CD}) {
    for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
      if (getArenaTreasureState(slot) == wanted) return std::pair{*getArenaTreasureDB(slot), wanted};
    }
  }
  return std::nullopt;
}

// With full set, the result is the whole unlock duration from the static record, or 0 when there
// is no record; otherwise it is the time left until UnlockTime.
int64_t ChestManager::getArenaTreasureSubTime(int slot, bool full) const {
  if (!holdsChest(slot)) return 0;
  const ArenaTreasureSlot& chest = *getArenaTreasureDB(slot);
  if (!full) return secondsUntil(chest.UnlockTime);
  StaticRecordPtr record = chestRecord(chest);
  return record ? record->getInt("unlockTime") : 0;
}

int ChestManager::getCreditNumOpenNow(int slot, bool full) const {
  GameXML& settings = GameXML::instance();
  const int baseMinute = settings.getOpenTreasureBaseMinute();
  if (baseMinute <= 0) return 0;  // a price unit of no time prices nothing
  const double seconds = double(getArenaTreasureSubTime(slot, full));
  // Each begun unit is charged in full. With a unit of 10 minutes at 2 credits, 600 seconds cost 2
  // credits and 601 seconds cost 4.
  return int(std::ceil(seconds / 60.0 / double(baseMinute))) * settings.getOpenTreasureBaseCredit();
}

// Requests.

void ChestManager::requestDraw(int kind, uint32_t drawId, int costType) {
  AudioEngine_getModule().playEffectById(kDrawSound);
  // Cleared before the request goes out, so that this cannot wipe cards recorded for the draw
  // itself.
  NativeCardManager::instance().clearNewCardRecord();
  msg::write_buffer(Msg_Request_Draw{.Type = uint8_t(kind), .DrawID = drawId, .CostType = uint8_t(costType)});
  PendingDrawKind = kind;
  // A fresh record replaces that of an earlier draw, its timedOut mark included.
  pendingDraw_ = PendingDraw{};
  if (kind == E_TreasureMark_Arena) {
    for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
      const ArenaTreasureSlot* chest = getArenaTreasureDB(slot);
      if (!chest || chest->ID != drawId) continue;
      // For an arena chest the reveal is told the chest's BaseID instead of the kind. Slot and
      // chest ID are both kept, because the slot may hold a different chest by the time the answer
      // comes.
      PendingDrawKind = chest->BaseID;
      pendingDraw_->slot = slot;
      pendingDraw_->chestId = drawId;
      break;
    }
  }
  GetRewardPanel& reveal = GetRewardPanel_getModule();
  reveal.setTreasureInfo(PendingDrawKind);
  reveal.show(true, false);
  startDrawWait();
}

void ChestManager::requestUnlockArenaTreasure(int slot) {
  // Only a chest in state CD may be started; this also turns the request down while another slot
  // is unlocking. CD implies a held chest, which is why the pointer below is used without a test.
  if (getArenaTreasureState(slot) != TreasureState::CD) return;
  const ArenaTreasureSlot& chest = *getArenaTreasureDB(slot);
  pendingUnlock_ = PendingUnlock{slot, chest.ID};
  msg::write_buffer(Msg_Request_UnlockArenaTreasure{.TreasureID = chest.ID});
}

// Answers.

void ChestManager::onMessage(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_DRAW:
      onDraw(message);
      // Draw answers go on to the forwards whether or not onDraw was waiting for them, since other
      // screens draw too.
      forwards_.pass(msgId, message);
      break;
    case _MSG_RESP_FREETREASURE_UPDATE:
      // When no update could be read, neither the saved time nor the notification is touched.
      if (auto update = msg::read_answer<Msg_Resp_FreeTreasureUpdate>(message, "ChestManager_NetCallback")) {
        setFreeTreasureUnlockTime(update->UnlockTime);
        scheduleNotification(kFreeChestText, update->UnlockTime);
      }
      break;
    case _MSG_RESP_CROWNTREASURE_UPDATE:
      if (auto update = msg::read_answer<Msg_Resp_CrownTreasureUpdate>(message, "ChestManager_NetCallback")) {
        setCrownTreasureInfo(update->CoolingTime, update->CrownTreasureScore);
        scheduleNotification(kCrownChestText, update->CoolingTime);
      }
      break;
    case _MSG_RESP_TASKTREASURE_UPDATE:
      if (auto update = msg::read_answer<Msg_Resp_TaskTreasureUpdate>(message, "ChestManager_NetCallback")) setTaskTreasureObtain(update->Obtain);
      break;
    case _MSG_RESP_UNLOCK_ARENA_TREASURE:
      onUnlock(message);
      break;
    default:
      log("unexpected message " + std::to_string(msgId));
  }
}

void ChestManager::onDraw(const Message& message) {
  const auto taken =
      takeAnswer<Msg_Resp_Draw>(message, "ChestManager_NetCallback",
                                [this](const Msg_Resp_Draw&) { return pendingDraw_.has_value(); });
  if (!taken || !taken->awaited) return;  // another screen's draw is only passed on
  const Msg_Resp_Draw& answer = taken->reply;
  if (answer.Ret != 0) {
    // Has to be read before the reset, which destroys the record.
    const bool timedOut = pendingDraw_->timedOut;  // its toast was shown at the time-out
    pendingDraw_.reset();
    drawWait_.stop();
    if (timedOut) return;
    WindTextPanel::instance().pushString(kDrawRefusedText);
    leaveRevealWait();
    return;
  }
  // Comes before the time-out test, so that a late success empties the slot as well. Otherwise the
  // opened chest would go on showing as Open.
  freePendingSlot();
  if (pendingDraw_->timedOut) {
    // The server opened the chest after the reveal gave up: nothing to show any more, but the
    // chest is taken all the same.
    if (answer.End == 1) {
      // Until the part with End 1 arrives the record stays, so that the remaining late parts are
      // still recognised as belonging to this draw.
      markTaskChestTaken();
      pendingDraw_.reset();
    }
    return;
  }
  if (answer.End != 1) {
    startDrawWait();  // more of the draw is on its way
    return;
  }
  pendingDraw_.reset();
  drawWait_.stop();
  GetRewardPanel& reveal = GetRewardPanel_getModule();
  // PendingDrawKind lives outside the pending record, so it is still valid after the reset, here
  // and in markTaskChestTaken.
  reveal.setTreasureInfo(PendingDrawKind, answer.Draws);
  reveal.show(true);
  markTaskChestTaken();
}

void ChestManager::markTaskChestTaken() {
  // From here on getTaskTreasureState gives CD, until the server's data sets the flag anew.
  if (PendingDrawKind == E_TreasureMark_Task) ObtainTaskTreasure = 1;
}

// Needs a pending draw, as it reads pendingDraw_ without a test. Slot 0 means there is nothing to
// free: the draw was not for a held arena chest, or an earlier part of the answer has freed the
// slot already.
void ChestManager::freePendingSlot() {
  if (pendingDraw_->slot == 0) return;
  const ArenaTreasureSlot* chest = getArenaTreasureDB(pendingDraw_->slot);
  if (chest && chest->ID == pendingDraw_->chestId) delArenaTreasure(pendingDraw_->slot);
  pendingDraw_->slot = 0;  // freed once: a later answer leaves the slot's next chest alone
}

void ChestManager::onUnlock(const Message& message) {
  const auto taken = takeAnswer<Msg_Resp_UnlockArenaTreasure>(
      message, "ChestManager_NetCallback", [this](const Msg_Resp_UnlockArenaTreasure&) {
        // Takes the request and clears it in one step, so one request is matched to at most one
        // answer, and a refusal uses it up too.
        return std::exchange(pendingUnlock_, std::nullopt);
      });
  if (!taken) return;
  const Msg_Resp_UnlockArenaTreasure& answer = taken->reply;
  const std::optional<PendingUnlock>& pending = taken->awaited;
  Guide_getModule().nextGuide(E_Guide_Step_OpenArenaChest, E_Guide_Sub_Step_OpenArenaChest_Unlocl);
  if (answer.Ret != 0) {
    WindTextPanel::instance().pushString(kUnlockRefusedText);
    return;
  }
  // The slot still holding the chest asked for takes the time; its notification goes out in
  // any case, as the server unlocks that chest.
  if (pending) {
    // The slot is looked up again because its chest may have changed since the request. If slot 2
    // was asked for with chest 7 and now holds chest 9, chest 9 keeps its own time.
    const ArenaTreasureSlot* chest = getArenaTreasureDB(pending->slot);
    if (chest && chest->ID == pending->chestId)
      setArenaTreasureUnlockTime(pending->slot, answer.UnlockTime);
  }
  scheduleNotification(kArenaChestText, answer.UnlockTime);
}

// The reveal's wait.

void ChestManager::markDrawOfOtherScreen() {
  if (!pendingDraw_) return;
  pendingDraw_.reset();
  drawWait_.stop();
  leaveRevealWait();
}

void ChestManager::startDrawWait() {
  // Its toast is the refusal's: the reveal gives up on the chest.
  drawWait_.start([this] { drawTimedOut(); }, kDrawRefusedText);
}

void ChestManager::drawTimedOut() {
  // Marked, not reset: without the record onDraw would take a late success for another screen's
  // draw and leave the opened chest in its slot.
  if (pendingDraw_) pendingDraw_->timedOut = true;
  leaveRevealWait();
}

void ChestManager::leaveRevealWait() {
  GetRewardPanel& reveal = GetRewardPanel_getModule();
  // A reveal that is no longer waiting is left alone, so that a time-out or refusal does not close
  // one already showing its cards.
  if (reveal.isWaiting()) reveal.show(false);
}
