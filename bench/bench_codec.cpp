// Decoding and encoding the player data, a full rank page and a full report page, each beside a
// plain copy of the same bytes and, when protobuf is found, beside protobuf's generated code on
// the same content. Ends with the side-by-side table of the medians (or of single runs).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchMessages.h"
#include "host/headless/HeadlessHost.h"
#include "src/Msg/Codec.h"
#include "support/AllocationCount.h"
#ifdef BENCH_WITH_PROTOBUF
#include "bench/ProtobufMessages.h"
#endif

namespace {

using bench::Content;

const char* contentName(Content content) { return content == Content::Realistic ? "realistic" : "worst"; }

// The finished frame is moved into the message, so the bytes are not copied again, and the
// message's last member is left empty.
template <class M>
Message frameOf(const M& reply) {
  std::vector<uint8_t> frame;
  msg::encodeFrame(reply, frame);
  return {M::kId, std::move(frame), {}};
}

// Registers four benchmarks that share one reply and its frame. The lambdas capture by value
// because they run from main long after this function's locals are gone.
template <class M>
void registerCodec(const std::string& prefix, const M& reply) {
  const Message message = frameOf(reply);
  // This is the length of the whole frame, so all four benchmarks report their rate over the same
  // number of bytes.
  const auto bytes = static_cast<int64_t>(message.bytes.size());
  benchmark::RegisterBenchmark((prefix + "/decode").c_str(), [message, bytes](benchmark::State& state) {
    for (auto _ : state) {
      // A new object is made and destroyed in each pass, so the cost of building its contents is
      // part of the time.
      auto decoded = msg::read_buffer<M>(message);
      benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
  benchmark::RegisterBenchmark((prefix + "/decode-reused").c_str(), [message, bytes](benchmark::State& state) {
    M value{};
    msg::read_into(message, value);  // the object has held a message of this size
    // Read after the warm-up above, so the allocations that first filled the object are left out
    // of the count.
    const long before = allocationCount();
    for (auto _ : state) {
      benchmark::DoNotOptimize(msg::read_into(message, value));
      benchmark::ClobberMemory();
    }
    // An average per pass: 300 allocations over 100 passes give 3, and 0 means that the reused
    // object needed no new memory.
    state.counters["allocs/decode"] = static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
  benchmark::RegisterBenchmark((prefix + "/encode").c_str(), [reply, bytes](benchmark::State& state) {
    // The buffer stays outside the loop, so memory it already holds can serve the next pass.
    std::vector<uint8_t> frame;
    for (auto _ : state) {
      msg::encodeFrame(reply, frame);
      benchmark::DoNotOptimize(frame.data());
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
  benchmark::RegisterBenchmark((prefix + "/memcpy").c_str(), [message, bytes](benchmark::State& state) {
    // Sized before the loop, so the timed part is the copy alone.
    std::vector<uint8_t> copy(message.bytes.size());
    for (auto _ : state) {
      std::memcpy(copy.data(), message.bytes.data(), message.bytes.size());
      benchmark::DoNotOptimize(copy.data());
      // Together with the pointer handed over on the line before, this makes the compiler treat
      // the copied bytes as read; otherwise it could drop the copy.
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
}

#ifdef BENCH_WITH_PROTOBUF
// Registers the protobuf counterparts under the same prefix. Their byte rate is taken over
// protobuf's own encoding, whose length can differ from the frame's, so compare the times rather
// than the rates.
template <class P>
void registerProtobuf(const std::string& prefix, const P& reply) {
  const std::string wire = reply.SerializeAsString();
  const auto bytes = static_cast<int64_t>(wire.size());
  benchmark::RegisterBenchmark((prefix + "/pb-parse-new").c_str(), [wire, bytes](benchmark::State& state) {
    for (auto _ : state) {
      // Declared inside the loop, so construction and destruction are timed too, as in the plain
      // decode.
      P parsed;
      benchmark::DoNotOptimize(parsed.ParseFromString(wire));
      benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
  benchmark::RegisterBenchmark((prefix + "/pb-parse-reused").c_str(), [wire, bytes](benchmark::State& state) {
    // ParseFromString clears the message first but can keep its memory for the next parse. The
    // first, cold parse falls inside the timed loop here, unlike in decode-reused.
    P parsed;
    for (auto _ : state) {
      benchmark::DoNotOptimize(parsed.ParseFromString(wire));
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
  benchmark::RegisterBenchmark((prefix + "/pb-serialize").c_str(), [reply, bytes](benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
      reply.SerializeToString(&out);
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
  });
}
#endif

// Builds names such as "RankPage/worst", to which the register functions add "/decode" and the
// like. printTable looks results up by these exact strings, so a change here must be made there
// too.
template <class M>
void registerMessage(const char* name, M (*build)(Content)) {
  for (Content content : {Content::Realistic, Content::Worst}) {
    const std::string prefix = std::string(name) + "/" + contentName(content);
    const M reply = build(content);
    registerCodec(prefix, reply);
#ifdef BENCH_WITH_PROTOBUF
    registerProtobuf(prefix, bench::toProto(reply));
#endif
  }
}

// Prints every run as the console does and keeps one CPU time per benchmark (steadier than the
// wall clock on a busy machine): the median when runs are repeated, else the single run.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // Can be called several times for one benchmark, with its single runs and with its aggregates,
  // so the choice between them has to hold across calls.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The name as registered, without suffixes for settings such as repetitions, so that it
      // matches the keys that printTable builds.
      const std::string name = run.run_name.function_name;
      const bool median = run.aggregate_name == "median";
      // Single runs have an empty aggregate name and pass; the mean, the deviation and other
      // aggregates are dropped.
      if (!median && !run.aggregate_name.empty()) continue;
      // Single runs overwrite one another until a median arrives. From then on only another median
      // can replace the value.
      if (median || medians_.count(name) == 0) {
        // The time comes in the run's own unit and is stored in nanoseconds: 2.5 microseconds
        // become 2500.
        times_[name] = run.GetAdjustedCPUTime() *
                       (run.time_unit == benchmark::kMicrosecond ? 1000.0
                        : run.time_unit == benchmark::kMillisecond ? 1e6 : 1.0);
        // Only decode-reused sets this counter, so other benchmarks leave no entry.
        if (auto found = run.counters.find("allocs/decode"); found != run.counters.end()) {
          allocations_[name] = found->second.value;
        }
        if (median) medians_[name] = true;
      }
    }
  }

  // The goals' rows: decode beside memcpy, the allocations of a decode into a reused object,
  // protobuf's reused-object parse over the decode, and the encodes.
  void printTable() const {
    std::printf("\n%-24s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "message (ns)", "decode", "x memcpy", "reused",
                "allocs", "pb new", "pb reused", "pb/dec", "encode", "pb enc");
    // These names must equal those passed to registerMessage in main; a name that differs would
    // show zeros and dashes.
    for (const char* message : {"PlayerData", "RankPage", "ReportPage"}) {
      for (const char* content : {"realistic", "worst"}) {
        const std::string prefix = std::string(message) + "/" + content + "/";
        const double copy = at(prefix + "memcpy");
        const double decode = at(prefix + "decode");
        const double pbReused = at(prefix + "pb-parse-reused");
        // The ratio column scales protobuf's time by 1 / decode: 900 ns against 300 ns prints 3.0,
        // so above 1 the decode is faster. The strings behind the c_str() calls are temporaries
        // that live until printf returns.
        std::printf("%-24s %8.0f %8.1f %8.0f %8.0f %8s %8s %8s %8.0f %8s\n",
                    (std::string(message) + " " + content).c_str(), decode, copy > 0 ? decode / copy : 0.0,
                    at(prefix + "decode-reused"), allocations(prefix + "decode-reused"),
                    shown(prefix + "pb-parse-new", "%.0f").c_str(), shown(prefix + "pb-parse-reused", "%.0f").c_str(),
                    pbReused > 0 && decode > 0 ? shown(prefix + "pb-parse-reused", "%.1f", 1 / decode).c_str() : "-",
                    at(prefix + "encode"), shown(prefix + "pb-serialize", "%.0f").c_str());
      }
    }
  }

 private:
  // A benchmark left out by a filter or ended by an error has no entry and reads as 0, which is
  // why callers test for > 0 before dividing.
  double at(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }
  double allocations(const std::string& name) const {
    auto found = allocations_.find(name);
    return found == allocations_.end() ? 0.0 : found->second;
  }
  // A protobuf time, scaled, or "-" when protobuf did not run.
  std::string shown(const std::string& name, const char* format, double scale = 1) const {
    if (times_.count(name) == 0) return "-";
    char text[32];
    // The format must take exactly one double; longer text would be cut to fit the buffer.
    std::snprintf(text, sizeof text, format, at(name) * scale);
    return text;
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> allocations_;
  // Names whose stored time is a median; being present is what counts.
  std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // Declared first, so it exists before the replies are encoded and outlasts every benchmark.
  HeadlessHost host;  // the client's host services, as in the program
  registerMessage("PlayerData", &bench::playerData);
  registerMessage("RankPage", &bench::rankPage);
  registerMessage("ReportPage", &bench::reportPage);
  // Removes the flags it knows from argv, so whatever is left is unrecognized and ends the program
  // with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, which fills the reporter's maps.
  reporter.printTable();
  benchmark::Shutdown();
  return 0;
}
