/*
 * Builds three answer structs from fixed values, so two runs with the same Content get the same
 * data. Each builder takes its varying strings from nameOf and its list lengths from the MAX_
 * constants, then returns the struct by value. Content changes string lengths and nothing else:
 * both choices give the same numbers and the same number of list entries. Fields that a builder
 * does not assign keep what the struct's own definition gives them.
 */
#pragma once

// The benchmarked answers, built with realistic content (names of 3 to 18 bytes in several
// scripts) or worst-case content (every name fills its field).

#include <array>
#include <string>

#include "host/HostConstants.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/RankMessages.h"

namespace bench {

enum class Content { Realistic, Worst };

// Realistic picks entry i modulo 12, so i = 13 gives "Мария" again, as i = 1 does.
inline std::string nameOf(Content content, int i) {
  static const std::array<const char*, 12> realistic = {
      "Ana", "Мария", "王小明", "Jean-Baptiste", "محمد", "Łukasz", "さくら姫", "Oliver_the_Great",
      "Kim", "Σωκράτης", "Nguyễn Văn", "DragonSlayer99"};
  if (content == Content::Realistic) return realistic[static_cast<size_t>(i) % realistic.size()];
  // Starting at 100000 keeps the number six digits wide for i from 0 to 899999, so i = 3 gives
  // "Name100003" and then padding. This text is plain ASCII, so resize cannot split a multi-byte
  // character.
  std::string full = "Name" + std::to_string(100000 + i);
  full.resize(MAX_NAME - 1, 'x');
  return full;
}

inline Msg_Resp_PlayerDataBase playerData(Content content) {
  Msg_Resp_PlayerDataBase p;
  p.ServerTime = 1700000000;
  p.UserID = 123456789;
  p.Name = nameOf(content, 1);
  p.Lvl = 12;
  p.Exp = 45000;
  p.Gold = 120000;
  p.MaxGold = 500000;
  p.Medal = 2400;
  p.GuildID = 77;
  p.GuildName = nameOf(content, 2);
  p.PlatForm_Device = content == Content::Realistic ? "gc:player" : nameOf(content, 3);
  for (int deck = 0; deck < MAX_FORMATION_NUM; ++deck) {
    Msg_Resp_PlayerDataBase::Formation f;
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
      f.Type.push_back(uint8_t(slot % 3 + 1));
      // Numbering by thousands keeps IDs distinct between decks while a deck has at most 1000
      // slots: deck 2, slot 3 gives 2004.
      f.ID.push_back(uint32_t(1000 * deck + slot + 1));
    }
    f.HeroID = uint32_t(deck + 1);
    p.FormationDBs.push_back(f);
  }
  for (int slot = 0; slot < MAX_ARENA_TREASURE_NUM; ++slot) {
    // These braces fill the struct by position, so reordering its fields would change what the
    // values mean.
    p.ArenaTreasureDB.push_back({uint32_t(slot + 1), uint16_t(slot + 10), 3, 1700000000 + slot});
  }
  for (int cloud = 1; cloud <= MAX_CLOUND_NUM; ++cloud) p.UnlockCloud.push_back(uint16_t(cloud));
  p.RegisterTime = 1690000000;
  return p;
}

// Every place of the page filled.
inline Msg_Resp_ArenaRank rankPage(Content content) {
  Msg_Resp_ArenaRank page;
  page.Rank = 120;
  page.CurPage = 2;
  page.SumPage = 40;
  // Len is set by hand and must equal the number of entries the loop pushes.
  page.Len = MAX_RANK_PAGE_NUM;
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) {
    // Medal falls by one per row, 5000, 4999 and so on, which keeps the page in ranking order. The
    // offset of 5 gives a row different player and guild names.
    page.PlayerDBs.push_back({.UserID = 1000 + i, .ServerID = 3, .Name = nameOf(content, i), .Lvl = 30,
                              .Medal = 5000 - i, .LoginTime = 1700000000 + i, .GuildID = 7 + i % 5,
                              .GuildIcon = 10203, .GuildName = nameOf(content, i + 5), .ArenaLvl = 9,
                              .Combat = 90000u - uint32_t(i)});
  }
  return page;
}

// Every report of the page counted, every deck slot holding a card.
inline Msg_Resp_ReportList reportPage(Content content) {
  Msg_Resp_ReportList page;
  page.Len = MAX_REPORT_PAGE_NUM;
  page.CurPage = 1;
  page.SumPage = 3;
  for (int i = 0; i < MAX_REPORT_PAGE_NUM; ++i) {
    BattleReportRecord report{.ID = 5000 + i, .Version = 3, .Time = 1700000000 + i, .WinFlag = uint8_t(i % 2),
                              .SrcUserID = 1, .SrcServerID = 3, .SrcName = nameOf(content, i), .SrcLvl = 20,
                              .SrcObtainMedal = 25, .SrcMedal = 2400, .SrcGuild_ID = 7,
                              .SrcGuild_Name = nameOf(content, i + 1), .DestUserID = 2 + i, .DestServerID = 3,
                              .DestName = nameOf(content, i + 2), .DestLvl = 21, .DestObtainMedal = -20,
                              .DestMedal = 2500, .DestGuild_ID = 8, .DestGuild_Name = nameOf(content, i + 3)};
    // The three card lists of a side must grow together, because toProto walks all three with the
    // length of the ID list.
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
      report.Src_Card_ID.push_back(uint16_t(100 + slot));
      report.Src_Card_Type.push_back(1);
      report.Src_Card_Lvl.push_back(uint8_t(slot + 1));
      report.Dest_Card_ID.push_back(uint16_t(200 + slot));
      report.Dest_Card_Type.push_back(2);
      report.Dest_Card_Lvl.push_back(uint8_t(slot + 1));
    }
    for (int talent = 0; talent < MAX_HERO_TALENT_NUM; ++talent) {
      report.SrcHeroTalentLvl.push_back(uint8_t(talent + 1));
      report.DestHeroTalentLvl.push_back(uint8_t(talent + 2));
    }
    report.SrcHeroID = 11;
    report.SrcHeroLvl = 5;
    report.DestHeroID = 12;
    report.DestHeroLvl = 6;
    page.Reports.push_back(report);
  }
  return page;
}

}  // namespace bench
