/*
 * Holds the player's numbers, name and a set of loosely typed records for other code to read. The
 * numeric setters share the private set, which drops equal values and otherwise stores, then
 * broadcasts the event paired with the field. The add methods pass old value plus delta to the
 * same setter, so adding zero is silent. With gold at 100, addGold(-30) stores 70 and raises one
 * gold event. The any-typed records bypass this path, so replacing one raises no event by itself.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "src/Broadcast.h"
#include "src/Runtime/ModuleTable.h"

// A forward declaration is enough here because the header only takes a pointer; copying the record
// needs the full type, which Player.cpp includes.
struct Msg_Resp_PlayerDataBase;

// A client-side mirror of the player's base values that announces every change on the client's
// event bus (src/Broadcast). The authoritative player state is the host's.
class Player final : public Module {
 public:
  void setUserId(int64_t v) { set(userId_, v, eventType::userId); }
  int64_t getUserId() const { return userId_; }
  void setName(const std::string& name);
  const std::string& getName() const { return userName_; }

  void setGold(int64_t v) { set(goldNum_, v, eventType::gold); }
  int64_t getGold() const { return goldNum_; }
  void addGold(int64_t d) { setGold(goldNum_ + d); }
  void setWood(int64_t v) { set(woodNum_, v, eventType::wood); }
  int64_t getWood() const { return woodNum_; }
  void addWood(int64_t d) { setWood(woodNum_ + d); }
  // The three credit values are stored independently: changing the charge or free amount does not
  // recompute this one.
  void setCredit(int64_t v) { set(creditNum_, v, eventType::credit); }
  int64_t getCredit() const { return creditNum_; }
  void addCredit(int64_t d) { setCredit(creditNum_ + d); }
  void setChargeCredit(int64_t v) { set(chargeCredit_, v, eventType::chargeCredit); }
  int64_t getChargeCredit() const { return chargeCredit_; }
  void addChargeCredit(int64_t d) { setChargeCredit(chargeCredit_ + d); }
  void setFreeCredit(int64_t v) { set(freeCredit_, v, eventType::freeCredit); }
  int64_t getFreeCredit() const { return freeCredit_; }
  void addFreeCredit(int64_t d) { setFreeCredit(freeCredit_ + d); }
  void setCash(int64_t v) { set(cash_, v, eventType::cash); }
  int64_t getCash() const { return cash_; }
  void addCash(int64_t d) { setCash(cash_ + d); }
  void setLevel(int64_t v) { set(playerLevel_, v, eventType::level); }
  int64_t getLevel() const { return playerLevel_; }
  void addLevel(int64_t d) { setLevel(playerLevel_ + d); }
  void setExp(int64_t v) { set(playerExp_, v, eventType::exp); }
  int64_t getExp() const { return playerExp_; }
  void addExp(int64_t d) { setExp(playerExp_ + d); }
  void setFarmer(int64_t v) { set(farmer_, v, eventType::farmer); }
  int64_t getFarmer() const { return farmer_; }
  void addFarmer(int64_t d) { setFarmer(farmer_ + d); }
  void setManual(int64_t v) { set(manual_, v, eventType::manual); }
  int64_t getManual() const { return manual_; }
  void addManual(int64_t d) { setManual(manual_ + d); }
  void setManualRecoverEndTime(int64_t v) { set(manualRecoverEndTime_, v, eventType::manualRecoverEndTime); }
  int64_t getManualRecoverEndTime() const { return manualRecoverEndTime_; }

  // Records kept as given, without events.
  void setServerInfo(std::any v) { serverInfo_ = std::move(v); }
  // Empty until the setter has run. A reader has to any_cast to the exact type that was stored,
  // and the returned reference shows whatever a later set puts there.
  const std::any& getServerInfo() const { return serverInfo_; }
  void setVipInfo(std::any v) { vipInfo_ = std::move(v); }
  const std::any& getVipInfo() const { return vipInfo_; }
  void setPlayerDataBuilding(std::any v) { buildingData_ = std::move(v); }
  const std::any& getPlayerDataBuilding() const { return buildingData_; }
  void setPlayerDataHero(std::any v) { heroData_ = std::move(v); }
  const std::any& getPlayerDataHero() const { return heroData_; }
  void setPlayerDataSoldier(std::any v) { soldierData_ = std::move(v); }
  const std::any& getPlayerDataSoldier() const { return soldierData_; }

  // Keeps the record and takes its values through the setters; nothing for no record.
  void setPlayerDataBase(const Msg_Resp_PlayerDataBase* record);
  // Empty before the first record, then a copy of the latest one. Later set and add calls do not
  // alter it, so the getters are the place to read current amounts.
  const std::any& getPlayerDataBase() const { return baseData_; }

  // Adds a reward by its ItemType; true for the kinds handed on or taken as done.
  bool addItemByType(int type, int id, int num);

 private:
  // Takes the field by reference so that one body serves each number; the caller must pass the
  // event that belongs to that field.
  void set(int64_t& field, int64_t value, int event);

  // These start at zero, so a first record that carries zero for a value raises no event for it.
  int64_t userId_ = 0, goldNum_ = 0, woodNum_ = 0, creditNum_ = 0, chargeCredit_ = 0,
          freeCredit_ = 0, cash_ = 0, playerLevel_ = 0, playerExp_ = 0, farmer_ = 0, manual_ = 0,
          manualRecoverEndTime_ = 0;
  std::string userName_;
  std::any serverInfo_, vipInfo_, baseData_, buildingData_, heroData_, soldierData_;
};

Player& Player_getModule();
