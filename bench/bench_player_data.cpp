// Decoding and encoding the player data message, the longest of the protocol, against a plain
// copy of the same bytes as the reference line.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/headless/HeadlessHost.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/PlayerDataMessages.h"

namespace {

// A player with every list filled, so that no entry is cheaper than a real one.
Msg_Resp_PlayerDataBase samplePlayer() {
  Msg_Resp_PlayerDataBase p;
  p.ServerTime = 1700000000;
  p.UserID = 123456789;
  p.Name = "Benchmark player";
  p.GuildName = "Benchmark guild";
  p.PlatForm_Device = "gc:benchmark";
  // Fills each deck to its last slot. Types cycle through 1, 2 and 3, and ids carry the deck in
  // the thousands: deck 2, slot 3 gives 2004.
  for (int deck = 0; deck < MAX_FORMATION_NUM; ++deck) {
    Msg_Resp_PlayerDataBase::Formation f;
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
      f.Type.push_back(uint8_t(slot % 3 + 1));
      f.ID.push_back(uint32_t(1000 * deck + slot + 1));
    }
    f.HeroID = uint32_t(deck + 1);
    p.FormationDBs.push_back(f);
  }
  // The values are given by position, so their order must follow the entry's fields. The times lie
  // one second apart.
  for (int slot = 0; slot < MAX_ARENA_TREASURE_NUM; ++slot) {
    p.ArenaTreasureDB.push_back({uint32_t(slot + 1), uint16_t(slot + 10), 3, 1700000000 + slot});
  }
  // Runs from 1 up to and including the maximum, so 0 is not in the list.
  for (int cloud = 1; cloud <= MAX_CLOUND_NUM; ++cloud) p.UnlockCloud.push_back(uint16_t(cloud));
  return p;
}

// Encodes the sample once for the decode and copy benchmarks, so both work on identical bytes.
Message sampleMessage() {
  WireWriter w;
  msg::write_fields(samplePlayer(), w);
  return {Msg_Resp_PlayerDataBase::kId, makeFrame(Msg_Resp_PlayerDataBase::kId, w.bytes()), {}};
}

void BM_DecodePlayerData(benchmark::State& state) {
  // Made before the message and kept for the whole loop, as the decode runs with a host in place.
  HeadlessHost host;
  const Message message = sampleMessage();
  for (auto _ : state) {
    auto decoded = msg::read_buffer<Msg_Resp_PlayerDataBase>(message);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.bytes.size()));
}
BENCHMARK(BM_DecodePlayerData);

// Times the writing of the fields alone; the player is built beforehand and no frame is made.
void BM_EncodePlayerData(benchmark::State& state) {
  const Msg_Resp_PlayerDataBase player = samplePlayer();
  size_t bytes = 0;
  for (auto _ : state) {
    // A new writer in each pass means that the growth of its buffer is timed as well.
    WireWriter w;
    msg::write_fields(player, w);
    // Kept outside the loop because the writer is gone when the rate is set. It is the body's
    // length without the frame header, so this rate rests on slightly fewer bytes than the
    // decode's.
    bytes = w.bytes().size();
    benchmark::DoNotOptimize(w.bytes().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_EncodePlayerData);

// The reference: copying the message's bytes once.
void BM_CopyPlayerDataBytes(benchmark::State& state) {
  const Message message = sampleMessage();
  // Given its full size up front, as memcpy needs the room and the allocation should not be timed.
  std::vector<uint8_t> copy(message.bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), message.bytes.data(), message.bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.bytes.size()));
}
BENCHMARK(BM_CopyPlayerDataBytes);

}  // namespace

BENCHMARK_MAIN();
