/*
 * Applies player records and rewards to the mirrored values; numeric changes go through one helper
 * that compares, stores, then broadcasts. An equal value returns early, so a repeated record
 * raises no events. Because the store comes first, a listener that reads the getter sees the new
 * value.
 */
#include "src/Player.h"

#include "src/Enum.h"
#include "src/ModelManager/HeroManager.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/UI/BackpackManager/BackpackManager.h"

CLIENT_MODULE(Player, "src/Player");

Player& Player_getModule() { return ModuleTable::instance().access<Player>("src/Player"); }

void Player::set(int64_t& field, int64_t value, int event) {
  if (field == value) return;
  field = value;
  BroadCast_getModule().broadcastEvent(event);
}

void Player::setName(const std::string& name) {
  if (userName_ == name) return;
  userName_ = name;
  BroadCast_getModule().broadcastEvent(eventType::name);
}

void Player::setPlayerDataBase(const Msg_Resp_PlayerDataBase* record) {
  if (record == nullptr) return;
  // Stored before the setters run, so a listener they wake already finds the new record, while
  // values set further down still hold their old amounts.
  baseData_ = *record;
  setUserId(record->UserID);
  setName(record->Name);
  setGold(record->Gold);
  setWood(record->Wood);
  setCredit(record->Credit);
  setChargeCredit(record->ChargeCredit);
  setFreeCredit(record->FreeCredit);
  // The player data message carries no cash: the mirror keeps its own.
  setLevel(record->Lvl);
  setExp(record->Exp);
  setFarmer(record->Farmer);
}

// False does not mean failure: gold, wood, credit and experience are added and still give false,
// as an unknown type does.
bool Player::addItemByType(int type, int id, int num) {
  switch (type) {
    case ItemType::gold: addGold(num); return false;
    case ItemType::wood: addWood(num); return false;
    case ItemType::credit: addCredit(num); return false;
    case ItemType::playerExp: addExp(num); return false;
    case ItemType::soldier:
    case ItemType::fame: return true;
    case ItemType::hero:
      HeroManager_getModule().addHeroInfo(MSG_HERO_DB{.BaseID = static_cast<uint16_t>(id)});
      return true;
    case ItemType::prop:
      BackpackManager_getModule().addItem({.BaseID = id, .Num = num});
      return true;
    default: return false;
  }
}
