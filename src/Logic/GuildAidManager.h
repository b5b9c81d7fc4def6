#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "host/Message.h"
#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// Card aid among guild members: the open card requests of the own guild, the times that limit
// asking and giving, the cards the player gave today, and the limits of the player's arena
// level. It sends the listing, ask and give requests and turns their answers and the server's
// updates into chat entries, toasts and a local notification for the next ask.
class GuildAidManager final : public Module {
 public:
  using AidMap = std::map<int64_t, Msg_Guild_Req_aid>;  // by ReqUserID

  // Binds the listing, update, ask and give answers to GuildAidManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Cards given to guild mates today; the login sets it and no answer changes it.
  void setGuildGivingAllNum(int count) { guildGivingAllNum = count; }
  int getGuildGivingAllNum() const { return guildGivingAllNum; }
  // No card may be given before this server time; leaving a guild starts it.
  void setGuildGivingCoolTime(int64_t time) { givingCoolDown = time; }
  int64_t getGUildGivingCoolTime() const { return givingCoolDown; }
  // The player may ask again from this server time on.
  void setReqGivingResetTime(int64_t time) { givingResetTime = time; }
  int64_t getReqGivingResetTime() const { return givingResetTime; }
  void saveAllGuildAidInfo(AidMap records) { aidInfos = std::move(records); }
  const AidMap& getAllGuildAidInfo() const { return aidInfos; }
  // The open card request of a guild member, or none.
  std::optional<Msg_Guild_Req_aid> getUserGuildAidInfo(int64_t userId) const;
  int getGuildAidInfoNum() const { return static_cast<int>(aidInfos.size()); }

  // Seconds until the player may ask again / give again; never below 0.
  int64_t surplusGivingResetTime() const;
  int64_t surplusGivingCoolTime() const;

  // Limits of the player's arena level, read at every call; 0 without its record or entry.
  int getGivingAidNum(int quality) const;      // copies asked in one request
  int getSendGivingMaxNum(int quality) const;  // copies one member may give to one request
  int getSendCardMaxNum() const;               // copies one member may give in a day

  // One update of a member's request: a closed one is dropped, an open one stored, and the
  // copies the player gave since the stored record are added to the host's giving count.
  void updateGuildAidInfo(const Msg_Guild_Req_aid& record);

  // Starts a listing of every open request: both times go to 0 and the map empties.
  void requestGuildAidInfo();
  // Asks the guild for `count` copies of a card (the player's own id as `destUserId`).
  void requestGuildGivingAid(int64_t destUserId, int cardType, int cardId, int count) const;
  // Gives `count` copies to the request of `destUserId`.
  void requestGuildGiving(int64_t destUserId, int cardType, int cardId, int count) const;

  // GuildAidManager_NetCallback; other ids are ignored.
  void onMessage(int msgId, const Message& message);

  AidMap aidInfos;
  int guildGivingAllNum = 0;
  int64_t givingResetTime = 0;
  int64_t givingCoolDown = 0;

 private:
  void onListing(const Message& message);
  void onUpdate(const Message& message);
  void onAsk(const Message& message);
  void onGive(const Message& message);
  // The notification that the player may ask again, at `time`.
  void registerAskAgainNotification(int64_t time) const;

  AidMap listing_;  // the records of the listing still arriving
};

GuildAidManager& GuildAidManager_getModule();
