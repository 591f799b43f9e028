// Saving and loading a game-state-sized record (the largest MS-NRBF fixture, a
// DataGameState2) as JSON and as MS-NRBF, in memory and through ToolSaver's files; and money
// formatting of a million amounts.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/numbers/NumericalFormatter.h"
#include "core/persistence/ToolSaver.h"
#include "engine/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/LegacyRecords.h"

using Plovex::Common::ToolSaver;

namespace {

// Times the encoders and decoders on one record, the same work through files, and the number
// formatter. GameState() supplies the record before the timed loop, and Type() supplies the
// description that the in-memory calls need to walk its fields. The file benchmarks first make a
// Folder, which points the data folder at a temporary place, and call Flush() after a save because
// saves are queued. The two formatting benchmarks use the same seed and so the same amounts, which
// leaves the returned strings as the difference between them.
const Engine::TypeInfo& Type() {
  return Engine::TypeOf<Legacy::DataGameState2>();
}

// Reads the whole fixture into one string, in binary mode so that no byte is translated, and
// decodes it. The benchmarks call it ahead of their loops, which keeps this file read out of the
// timings.
Legacy::DataGameState2 GameState() {
  std::ifstream in(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/gs2_basic.bin", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  Legacy::DataGameState2 g;
  ToolSaver::DecodeBinary(s.str(), Type(), &g);
  return g;
}

void BM_EncodeJson(benchmark::State& state) {
  auto g = GameState();
  for (auto _ : state)
    benchmark::DoNotOptimize(ToolSaver::EncodeJson(Type(), &g));
}
BENCHMARK(BM_EncodeJson);

// The input is the text EncodeJson makes from the same record, and "bytes" is its size, to relate
// the time to the amount of data.
void BM_DecodeJson(benchmark::State& state) {
  auto g = GameState();
  std::string text = ToolSaver::EncodeJson(Type(), &g);
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) {
    // A new record each round, so the decoder cannot profit from memory kept by the last one;
    // building and destroying it is timed as well.
    Legacy::DataGameState2 out;
    ToolSaver::DecodeJson(text, Type(), &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_DecodeJson);

void BM_EncodeNrbf(benchmark::State& state) {
  auto g = GameState();
  for (auto _ : state)
    benchmark::DoNotOptimize(ToolSaver::EncodeBinary(Type(), &g));
}
BENCHMARK(BM_EncodeNrbf);

void BM_DecodeNrbf(benchmark::State& state) {
  auto g = GameState();
  // Encoded anew from the decoded record, so "bytes" is the size of ToolSaver's own output and not
  // of the fixture file.
  std::string bytes = ToolSaver::EncodeBinary(Type(), &g);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  for (auto _ : state) {
    Legacy::DataGameState2 out;
    ToolSaver::DecodeBinary(bytes, Type(), &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_DecodeNrbf);

// Through the files, each write atomic and synced to disk: the disk worker's whole write,
// waited for (bench_saves measures what a save costs the main thread).
struct Folder {
  // The process id keeps two runs at the same time out of each other's folder.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("corvans-bench-" + std::to_string(::getpid()));
  Folder() {
    std::filesystem::create_directories(path);
    Platform::DataFolder::SetPath(path);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  }
  // Folder is the first local of each file benchmark, so it is destroyed last, after the saver.
  ~Folder() { std::filesystem::remove_all(path); }
};

void BM_SaveToJsonFile(benchmark::State& state) {
  Folder folder;
  ToolSaver saver;
  auto g = GameState();
  for (auto _ : state) {
    saver.SaveToJson("/bench", g);
    // Inside the loop on purpose: without the wait, an iteration would time the queueing and not
    // the write.
    ToolSaver::Flush();
  }
}
BENCHMARK(BM_SaveToJsonFile)->Unit(benchmark::kMicrosecond);

void BM_LoadJsonFile(benchmark::State& state) {
  Folder folder;
  ToolSaver saver;
  saver.SaveToJson("/bench", GameState());
  ToolSaver::Flush();  // loads read the file, not the queue
  for (auto _ : state)
    benchmark::DoNotOptimize(saver.LoadJson<Legacy::DataGameState2>("/bench"));
}
BENCHMARK(BM_LoadJsonFile)->Unit(benchmark::kMicrosecond);

void BM_SaveNrbfFile(benchmark::State& state) {
  Folder folder;
  ToolSaver saver;
  auto g = GameState();
  for (auto _ : state) {
    saver.Save("/bench", g);
    ToolSaver::Flush();
  }
}
BENCHMARK(BM_SaveNrbfFile)->Unit(benchmark::kMicrosecond);

void BM_LoadNrbfFile(benchmark::State& state) {
  Folder folder;
  ToolSaver saver;
  saver.Save("/bench", GameState());
  // As for JSON, the file must be on disk before the first load.
  ToolSaver::Flush();
  for (auto _ : state)
    benchmark::DoNotOptimize(saver.Load<Legacy::DataGameState2>("/bench"));
}
BENCHMARK(BM_LoadNrbfFile)->Unit(benchmark::kMicrosecond);

// A million amounts spread over every magnitude, formatted into a kept buffer.
void BM_FormatMillionAmounts(benchmark::State& state) {
  std::mt19937_64 rng(42);
  std::vector<int64_t> amounts(1'000'000);
  // The shift of 0 to 62 bits picks the magnitude: 62 leaves a value from 0 to 3, while 0 keeps
  // all 64 bits, and the cast then gives a negative amount when the top bit is set. Unshifted
  // draws would nearly all be huge.
  for (auto& a : amounts)
    a = static_cast<int64_t>(rng() >> (rng() % 63));
  Plovex::Numbers::NumericalFormatter f;
  // Lives outside the loops so its capacity is reused from amount to amount.
  std::string out;
  for (auto _ : state) {
    size_t total = 0;
    for (int64_t a : amounts) {
      f.Format(a, out);
      total += out.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_FormatMillionAmounts)->Unit(benchmark::kMillisecond);

// The same through the string-returning Format, as most callers use it.
void BM_FormatMillionAmountsToStrings(benchmark::State& state) {
  std::mt19937_64 rng(42);
  std::vector<int64_t> amounts(1'000'000);
  for (auto& a : amounts)
    a = static_cast<int64_t>(rng() >> (rng() % 63));
  Plovex::Numbers::NumericalFormatter f;
  for (auto _ : state) {
    size_t total = 0;
    // Each call returns a string of its own, so its making and release are part of the time.
    for (int64_t a : amounts)
      total += f.Format(a).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(amounts.size()));
}
BENCHMARK(BM_FormatMillionAmountsToStrings)->Unit(benchmark::kMillisecond);

}  // namespace
