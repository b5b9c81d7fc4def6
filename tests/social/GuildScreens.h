#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "social/SentRequests.h"
#include "src/Enum.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

// The guild screens as a player meets them: the player (user 1001) and, unless a test changes
// it, the captain of guild 77 "Lions". Every text is its own id, so a label names the text it
// shows: join rules 55001 open, 55002 by request, 55003 closed. Nothing is open yet.
struct GuildScreens {
  static constexpr int64_t kOwnUserId = 1001;
  static constexpr int64_t kOwnGuild = 77;

  GuildScreens() {
    for (int id : {55001, 55002, 55003, 55011, 55012, 55013, 55014, 50359, 50368, 50383, 51143, 51150, 51151, 55004, 55015, 55016, 55017, 55026, 55027,
                   55028, 55078, 55079, 55171, 30004, 30114, 50237}) {
      h.host().texts().texts[id] = std::to_string(id);
    }
    h.host().texts().texts[55169] = "Found a guild for %d gold";
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = kOwnUserId; });
    setOwnGuild(kOwnGuild, E_GUILD_POST_CAPTAIN);
  }

  void setOwnGuild(int64_t guildId, int post) {
    GuildManager_getModule().guildBaseInfo = {guildId, std::string(guildId ? "Lions" : ""), uint32_t{10101}, post};
  }

  static Msg_Guild_DB guildRecord(int64_t id, std::vector<int64_t> members, int joinType = GuildJoinType::AllowAnyPerson) {
    return {.ID = id,
            .Name = "G" + std::to_string(id),
            .Member_Len = static_cast<uint8_t>(members.size()),
            .Member_UserID = std::move(members),
            .Announce = "Welcome",
            .Limit_Lvl = 0,
            .Limit_Medal = 400,
            .JoinType = static_cast<uint8_t>(joinType),
            .GuildIcon = 10203,
            .GuildWeekGivingCount = 12,
            .MedalCount = 9000};
  }
  static Msg_Player_Base_DB member(int64_t userId, int medal, int level, int post, int64_t guildId = kOwnGuild) {
    return {.UserID = userId, .Name = "P" + std::to_string(userId), .Lvl = static_cast<uint8_t>(level),
            .Medal = medal, .GuildID = guildId, .GuildPost = static_cast<uint8_t>(post), .GuildGivingCount = 3,
            .ArenaLvl = 2};
  }

  template <class M>
  void deliver(const M& answer) {
    h.net().deliver(encodedReply(answer).bytes);
  }
  // Answers a guild record request, then each base-record look-up it led to from `bases`.
  void answerGuild(const Msg_Guild_DB& guild, const std::vector<Msg_Player_Base_DB>& bases) {
    h.net().clearSent();
    deliver(Msg_Resp_GuildInfo{.MsgGuildDB = guild});
    answerLookUps(bases);
  }
  // Answers every base-record look-up sent so far with those of `bases` it names.
  void answerLookUps(const std::vector<Msg_Player_Base_DB>& bases) {
    for (const auto& lookUp : sentRequests<Msg_Request_PlayerBaseDB>(h)) {
      Msg_Resp_PlayerBaseDB answer;
      for (int64_t id : lookUp.UserIDs) {
        for (const auto& base : bases) {
          if (base.UserID == id) answer.MsgPlayerBaseDB.push_back(base);
        }
      }
      answer.Len = static_cast<uint8_t>(answer.MsgPlayerBaseDB.size());
      deliver(answer);
    }
  }

  std::shared_ptr<HeadlessWidget> widget(const std::string& layout, const std::string& path) {
    return h.panel(layout)->widget(path);
  }
  // Whether a player sees the widget: its panel and every widget on its path are shown.
  bool seen(const std::string& layout, const std::string& path) {
    auto panel = h.panel(layout);
    if (!panel || !panel->isVisible()) return false;
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
      if (!panel->widget(path.substr(0, dot))->isVisible()) return false;
    }
    return panel->widget(path)->isVisible();
  }
  // Presses a widget the player sees; a test that presses one he cannot fails.
  void press(const std::string& layout, const std::string& path) {
    ASSERT_TRUE(seen(layout, path)) << layout << ": " << path << " is not shown";
    ASSERT_TRUE(widget(layout, path)->isEnabled() && widget(layout, path)->touchEnabled()) << path;
    h.tap(layout, path);
  }
  // Presses a widget inside a shown list cell, through the host's hit path.
  void pressInCell(const std::string& layout, const std::string& listPath, int cell, const std::string& name) {
    h.tap(layout, listPath + ".cell[" + std::to_string(cell) + "]." + name);
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }

  Harness h{server_sends::playerFromServer()};
};
