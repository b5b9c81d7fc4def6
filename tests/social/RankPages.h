/*
 * Builds decoded rank answers for the tests, one entry per id, with values that can be worked out
 * from the id. Len always follows from the number of ids, so a test that wants a wrong count sets
 * it afterwards. The columns of a guild page are filled in step, entry i of each belonging to
 * guild i.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/Enum.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"

// Rank answers as the server sends them: players "P<id>", guilds "G<id>" with ten times the id
// in trophies.
template <class M>
M playerPage(uint32_t rank, uint32_t page, uint32_t pageCount, std::vector<int64_t> ids) {
  M answer;
  answer.Rank = rank;
  answer.CurPage = page;
  answer.SumPage = pageCount;
  // Len is one byte, so up to 255 ids are counted truly; 256 would give 0.
  answer.Len = static_cast<uint8_t>(ids.size());
  for (int64_t id : ids) answer.PlayerDBs.push_back({.UserID = id, .Name = "P" + std::to_string(id)});
  return answer;
}

inline Msg_Resp_GuildRank guildPage(uint8_t page, uint8_t pageCount, std::vector<int64_t> ids, int32_t rank = 3) {
  Msg_Resp_GuildRank answer{.Rank = rank, .Page = page, .MaxPage = pageCount, .Len = static_cast<uint8_t>(ids.size())};
  for (int64_t id : ids) {
    answer.GuildID.push_back(id);
    answer.GuildName.push_back("G" + std::to_string(id));
    // The member count follows the id and stays below 50: guild 20 has 20 members, guild 57 has 7.
    // World pages use a fixed 40 instead.
    answer.GuildMemberNum.push_back(static_cast<uint8_t>(id % 50));
    answer.GuildIcon.push_back(10101);
    answer.GuildMedalCount.push_back(static_cast<uint32_t>(id * 10));
    answer.GuildWeekGivingCount.push_back(7);
    answer.JoinType.push_back(GuildJoinType::NeedVerify);
  }
  return answer;
}

inline Msg_Resp_GuildRankWorld worldGuildPage(uint8_t page, uint8_t pageCount, std::vector<int64_t> ids,
                                              int32_t rank = 3) {
  Msg_Resp_GuildRankWorld answer{.Rank = rank, .CurPage = page, .SumPage = pageCount,
                                 .Len = static_cast<uint8_t>(ids.size())};
  for (int64_t id : ids) {
    answer.Guild_ServerID.push_back(12);
    answer.Guild_ID.push_back(id);
    answer.Guild_Name.push_back("G" + std::to_string(id));
    answer.Guild_Icon.push_back(30303);
    answer.Guild_MedalCount.push_back(static_cast<uint32_t>(id * 10));
    answer.Guild_WeekGivingCount.push_back(1);
    answer.Guild_MemberCount.push_back(40);
  }
  return answer;
}
