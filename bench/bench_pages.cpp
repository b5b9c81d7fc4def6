// Decoding the two largest list answers, a full rank page and a full report page, against a plain
// copy of the same bytes as the floor.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/RankMessages.h"

namespace {

// A name that fills its field.
std::string longName(int i) { return std::string(MAX_NAME - 1 - 3, 'n') + std::to_string(100 + i % 900); }

// Writes the fields as a bare body first, then lets makeFrame put the header with the message id
// before it.
template <class M>
Message messageOf(const M& reply) {
  WireWriter w;
  msg::write_fields(reply, w);
  return {M::kId, makeFrame(M::kId, w.bytes()), {}};
}

// Every slot counted, every text filled.
Message fullRankPage() {
  Msg_Resp_ArenaRank page;
  // The same bound as the loop's, so the count and the list agree.
  page.Len = MAX_RANK_PAGE_NUM;
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) {
    // The guild takes the next number, so the two names in a row differ: row 0 ends in 100 and
    // 101. The numbers repeat after 900 rows.
    page.PlayerDBs.push_back({.UserID = 1000 + i, .Name = longName(i), .Medal = 5000 - i,
                              .GuildID = 7, .GuildName = longName(i + 1), .Combat = 90000u});
  }
  return messageOf(page);
}

// Every report counted, every deck slot holding a card.
Message fullReportPage() {
  Msg_Resp_ReportList page;
  page.Len = MAX_REPORT_PAGE_NUM;
  for (int i = 0; i < MAX_REPORT_PAGE_NUM; ++i) {
    // Four consecutive numbers give four different names within a report: report 0 ends in 100,
    // 101, 102 and 103.
    BattleReportRecord report{.ID = i, .SrcName = longName(i), .SrcGuild_Name = longName(i + 1),
                              .DestName = longName(i + 2), .DestGuild_Name = longName(i + 3)};
    // The six lists grow together, so each ends with MAX_DUNGEON_CARD_NUM entries; levels start at
    // 1.
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
      report.Src_Card_ID.push_back(uint16_t(100 + slot));
      report.Src_Card_Type.push_back(1);
      report.Src_Card_Lvl.push_back(uint8_t(slot + 1));
      report.Dest_Card_ID.push_back(uint16_t(200 + slot));
      report.Dest_Card_Type.push_back(2);
      report.Dest_Card_Lvl.push_back(uint8_t(slot + 1));
    }
    page.Reports.push_back(report);
  }
  return messageOf(page);
}

// The page is built by the caller before the host here exists, and outside the timed loop. Each
// pass decodes into a new object, so its construction and destruction are timed.
template <class M>
void decode(benchmark::State& state, const Message& page) {
  HeadlessHost host;
  for (auto _ : state) {
    auto decoded = msg::read_buffer<M>(page);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bytes.size()));
}

void copyBytes(benchmark::State& state, const Message& page) {
  // Allocated once before timing, so the floor holds no allocation cost.
  std::vector<uint8_t> target(page.bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), page.bytes.data(), page.bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  // Counts the whole frame with its header, as the copy does, so the two rates can be set side by
  // side.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bytes.size()));
}

// The page is a temporary that lives until the call returns, so the reference stays valid
// throughout the loop.
void BM_DecodeRankPage(benchmark::State& state) { decode<Msg_Resp_ArenaRank>(state, fullRankPage()); }
void BM_CopyRankPage(benchmark::State& state) { copyBytes(state, fullRankPage()); }
void BM_DecodeReportPage(benchmark::State& state) { decode<Msg_Resp_ReportList>(state, fullReportPage()); }
void BM_CopyReportPage(benchmark::State& state) { copyBytes(state, fullReportPage()); }

// Benchmarks run in the order of registration, which puts each decode directly above its copy in
// the output.
BENCHMARK(BM_DecodeRankPage);
BENCHMARK(BM_CopyRankPage);
BENCHMARK(BM_DecodeReportPage);
BENCHMARK(BM_CopyReportPage);

}  // namespace

BENCHMARK_MAIN();
