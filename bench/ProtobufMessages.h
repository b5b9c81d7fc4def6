/*
 * Copies each answer struct field by field into a new protobuf message, with one toProto overload
 * per answer. The overloads read their argument without changing it and share no state, so they
 * can be called in any order. Nested records are created inside their parent message, which owns
 * them, so the pointers used here must not be deleted. The copying is by hand: a field added to a
 * struct stays out of the protobuf side until a line for it is added here, and the two sides would
 * then no longer carry the same content.
 */
#pragma once

// The benchmarked answers copied into their protobuf twins (bench_messages.proto), so that both
// sides encode and decode the same content.

#include "bench/BenchMessages.h"
#include "bench_messages.pb.h"

namespace bench {

// Copies every field it names, including those that playerData leaves unassigned, such as Farmer,
// Wood and Stone. These take the struct's initial values, so the message mirrors the struct and
// not just the builder's assignments.
inline benchpb::PlayerData toProto(const Msg_Resp_PlayerDataBase& p) {
  benchpb::PlayerData out;
  out.set_server_time(p.ServerTime);
  out.set_user_id(p.UserID);
  out.set_name(p.Name);
  out.set_lvl(p.Lvl);
  out.set_exp(p.Exp);
  out.set_farmer(p.Farmer);
  out.set_gold(p.Gold);
  out.set_max_gold(p.MaxGold);
  out.set_wood(p.Wood);
  out.set_max_wood(p.MaxWood);
  out.set_credit(p.Credit);
  out.set_charge_credit(p.ChargeCredit);
  out.set_free_credit(p.FreeCredit);
  out.set_lasts_login(p.LastsLogin);
  out.set_lasts_login_reward(p.LastsLoginReward);
  out.set_sum_login(p.SumLogin);
  out.set_online_reward_num(p.OnlineRewardNum);
  out.set_online_reward_receive_end_time(p.OnlineRewardReceiveEndTime);
  out.set_probe_active_time(p.ProbeAtiveTime);
  out.set_probe_treasure_id(p.ProbeTreasureID);
  out.set_probe_times(p.ProbeTimes);
  out.set_stone(p.Stone);
  out.set_medal(p.Medal);
  out.set_forage(p.Forage);
  out.set_max_forage(p.MaxForage);
  for (const auto& f : p.FormationDBs) {
    // The add call appends an empty formation and returns a pointer to it, so the lines below fill
    // the element in place without a second copy.
    auto* deck = out.add_formations();
    // Protobuf has no 8-bit or 16-bit integer fields, so the small struct types widen here.
    // Element order is kept, which leaves type n and ID n describing the same slot.
    for (uint8_t type : f.Type) deck->add_type(type);
    for (uint32_t id : f.ID) deck->add_id(id);
    deck->set_hero_id(f.HeroID);
    deck->set_item_id(f.ItemID);
  }
  out.set_formation_idx(p.FormationIdx);
  out.set_guild_id(p.GuildID);
  out.set_guild_name(p.GuildName);
  out.set_guild_icon(p.GuildIcon);
  out.set_guild_giving_count(p.GuildGivingCount);
  out.set_guild_week_giving_count(p.GuildWeekGivingCount);
  out.set_arena_lvl(p.ArenaLvl);
  out.set_free_treasure_unlock_time(p.FreeTreasureUnlockTime);
  out.set_crown_treasure_cooling_time(p.CrownTreasureCoolingTime);
  out.set_crown_treasure_score(p.CrownTreasureScore);
  out.set_obtain_task_treasure(p.ObtainTaskTreasure);
  // Chests are appended in list order; with the data from playerData the first one gets ID 1 and
  // base ID 10, the second 2 and 11.
  for (const auto& t : p.ArenaTreasureDB) {
    auto* chest = out.add_arena_treasures();
    chest->set_id(t.ID);
    chest->set_base_id(t.BaseID);
    chest->set_arena_lvl(t.ArenaLvl);
    chest->set_unlock_time(t.UnlockTime);
  }
  for (uint16_t cloud : p.UnlockCloud) out.add_unlock_cloud(cloud);
  out.set_victory_times(p.VictoryTimes);
  out.set_full_victory_times(p.FullVictoryTimes);
  out.set_medal_max(p.MedalMax);
  out.set_guild_post(p.GuildPost);
  out.set_guide(p.Guide);
  out.set_guide_sub(p.GuideSub);
  out.set_chat_cd_end_time(p.ChatCD_EndTime);
  out.set_register_time(p.RegisterTime);
  out.set_platform_device(p.PlatForm_Device);
  out.set_server_id(p.ServerID);
  out.set_dust(p.Dust);
  out.set_is_reset_daily_task(p.IsResetDailyTask);
  out.set_guild_day_giving_num(p.GuildDayGivingNum);
  out.set_is_obtain_forever_month_card(p.IsObtainForeverMonthCard);
  out.set_month_card_type(p.MonthCardType);
  out.set_month_card_end(p.MonthCardEnd);
  out.set_month_card_recv(p.MonthCardRecv);
  out.set_guild_chat_cd_end_time(p.GuildChatCD_EndTime);
  out.set_private_chat_cd_end_time(p.PrivateChatCD_EndTime);
  out.set_activity_task_reward_num(p.ActivityTaskRewardNum);
  out.set_daily_online_time(p.DailyOnlineTime);
  return out;
}

// Len has no counterpart here, because a repeated field carries its own count. The entries copied
// are those really in PlayerDBs, whatever Len says.
inline benchpb::RankPage toProto(const Msg_Resp_ArenaRank& page) {
  benchpb::RankPage out;
  out.set_rank(page.Rank);
  out.set_cur_page(page.CurPage);
  out.set_sum_page(page.SumPage);
  for (const auto& p : page.PlayerDBs) {
    auto* e = out.add_entries();
    e->set_user_id(p.UserID);
    e->set_server_id(p.ServerID);
    e->set_name(p.Name);
    e->set_lvl(p.Lvl);
    e->set_medal(p.Medal);
    e->set_login_time(p.LoginTime);
    e->set_charge_credit(p.Charge_Credit);
    e->set_guild_id(p.GuildID);
    e->set_guild_icon(p.GuildIcon);
    e->set_guild_name(p.GuildName);
    e->set_guild_post(p.GuildPost);
    e->set_guild_week_giving(p.GuildWeekGiving);
    e->set_guild_giving_count(p.GuildGivingCount);
    e->set_arena_lvl(p.ArenaLvl);
    e->set_combat(p.Combat);
  }
  return out;
}

// The struct keeps both players of a report as flat Src and Dest fields, while the message groups
// them into two submessages. The two halves below repeat the same steps, so a change to one side
// usually needs the same change to the other. Len is left out, as in the rank page.
inline benchpb::ReportPage toProto(const Msg_Resp_ReportList& page) {
  benchpb::ReportPage out;
  out.set_cur_page(page.CurPage);
  out.set_sum_page(page.SumPage);
  for (const auto& r : page.Reports) {
    auto* report = out.add_reports();
    report->set_id(r.ID);
    report->set_version(r.Version);
    report->set_time(r.Time);
    report->set_win_flag(r.WinFlag);
    // The mutable call creates the submessage on first use and marks it as present, so it exists
    // even if all its values are defaults.
    auto* src = report->mutable_src();
    src->set_user_id(r.SrcUserID);
    src->set_server_id(r.SrcServerID);
    src->set_name(r.SrcName);
    src->set_lvl(r.SrcLvl);
    src->set_obtain_medal(r.SrcObtainMedal);
    src->set_medal(r.SrcMedal);
    src->set_guild_id(r.SrcGuild_ID);
    src->set_guild_icon(r.SrcGuild_Icon);
    src->set_guild_name(r.SrcGuild_Name);
    // One index serves three lists, so the type and level lists must be at least as long as the ID
    // list; a shorter one would be read past its end. An empty ID list adds no cards.
    for (size_t i = 0; i < r.Src_Card_ID.size(); ++i) {
      src->add_card_id(r.Src_Card_ID[i]);
      src->add_card_type(r.Src_Card_Type[i]);
      src->add_card_lvl(r.Src_Card_Lvl[i]);
    }
    src->set_hero_id(r.SrcHeroID);
    src->set_hero_lvl(r.SrcHeroLvl);
    // Talents get a loop of their own because their number does not depend on the number of cards.
    for (uint8_t lvl : r.SrcHeroTalentLvl) src->add_hero_talent_lvl(lvl);
    src->set_tower_type(r.SrcTowerType);
    src->set_tower_id(r.SrcTowerID);
    src->set_tower_lvl(r.SrcTowerLvl);
    auto* dest = report->mutable_dest();
    dest->set_user_id(r.DestUserID);
    dest->set_server_id(r.DestServerID);
    dest->set_name(r.DestName);
    dest->set_lvl(r.DestLvl);
    // This value can be negative, as the -20 set by reportPage shows, so the message field has to
    // be a signed type.
    dest->set_obtain_medal(r.DestObtainMedal);
    dest->set_medal(r.DestMedal);
    dest->set_guild_id(r.DestGuild_ID);
    dest->set_guild_icon(r.DestGuild_Icon);
    dest->set_guild_name(r.DestGuild_Name);
    // The opponent's cards are counted by their own ID list, so the two decks may differ in size.
    for (size_t i = 0; i < r.Dest_Card_ID.size(); ++i) {
      dest->add_card_id(r.Dest_Card_ID[i]);
      dest->add_card_type(r.Dest_Card_Type[i]);
      dest->add_card_lvl(r.Dest_Card_Lvl[i]);
    }
    dest->set_hero_id(r.DestHeroID);
    dest->set_hero_lvl(r.DestHeroLvl);
    for (uint8_t lvl : r.DestHeroTalentLvl) dest->add_hero_talent_lvl(lvl);
    dest->set_tower_type(r.DestTowerType);
    dest->set_tower_id(r.DestTowerID);
    dest->set_tower_lvl(r.DestTowerLvl);
  }
  return out;
}

}  // namespace bench
