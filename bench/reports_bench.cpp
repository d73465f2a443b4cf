// Text reports of the largest game (32,767 units, one to a hex; a 1 MB playback record that
// starts with a MoveStart of all 32,767 units) against writing the same report bytes with
// one call, and the card blocks of 500 card records against reading the records and
// looking their texts up. "ratio" is (our time) / (the other time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/reports/report_text.h"

namespace brx::bench {
namespace {

struct Fixture {
  std::unique_ptr<HeadlessHost> host;
  std::unique_ptr<Player> player;
  std::string dir;
  std::vector<uint8_t> cardRecords;  // 500 CardShown records
};

void put(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) {
  for (const uint8_t b : bytes) out.push_back(b);
}

// MoveStart of every unit with a few waypoints, then short moves that nothing ends (each
// cut off by a comment), up to 1 MB.
std::vector<uint8_t> largestRecord(int units) {
  std::vector<uint8_t> r;
  put(r, {0xFF, record::MOVE_START});
  for (int n = 1; n <= units; ++n) put(r, {static_cast<uint8_t>(n / 255), static_cast<uint8_t>(n % 255)});
  put(r, {0xFF, record::UNIT_LIST_END, 1, 1, 2, 1});
  for (uint8_t c = 3; c < 40; ++c) put(r, {c, 1});
  put(r, {0xFF, record::MOVE_END});
  for (int i = 0; r.size() < (1u << 20); ++i) {
    const auto col = static_cast<uint8_t>(1 + i % 250);
    put(r, {0xFF, record::MOVE_START, 0, static_cast<uint8_t>(1 + i % 200), 0xFF, record::UNIT_LIST_END, col, 5, col, 6,
            col, 7});
    put(r, {0xFF, record::PLAIN_COMMENT, 'o', 'k', 0xFF, record::BLOCK_END});
  }
  return r;
}

Fixture& fixture() {
  static Fixture f = [] {
    Fixture out;
    static const brx::testing::TempFolder dir("reports_bench");
    out.dir = dir.str();
    const ModuleContent content = maxModule();
    replaceFile(out.dir + "max.kzf", encodeModule(content));
    out.host = std::make_unique<HeadlessHost>(out.dir);
    out.player = std::make_unique<Player>(*out.host);
    Player& p = *out.player;
    p.state.programFolder = out.dir;
    buildModel(readModuleFile(out.dir + "max.kzf").content, p.module);
    p.module.modulePath = out.dir + "max.kzf";
    p.cards.reset(p.module);
    Module& m = p.module;
    m.cell(1, 1).stackHead = 0;
    for (int n = 1; n <= m.unitCount; ++n) {
      UnitRecord& u = m.unit(n);
      u.posCol = static_cast<uint8_t>(1 + (n - 1) % m.columns);
      u.posRow = static_cast<uint8_t>(1 + (n - 1) / m.columns);
      u.visibility = VISIBLE_TO_ALL;
      u.next = 0;
      m.cell(u.posCol, u.posRow).stackHead = static_cast<uint16_t>(n);
    }
    replaceFile(playbackPath(p), largestRecord(m.unitCount));
    for (int i = 0; i < 500; ++i)
      put(out.cardRecords, {0xFF, record::CARD_SHOWN, static_cast<uint8_t>(i % 20), static_cast<uint8_t>(i % 250), 0});
    // The index is built on first use, once per run.
    p.cardTexts.find(p.host, p.module, 0, 0);
    return out;
  }();
  return f;
}

std::span<const uint8_t> bytesOf(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The report command's work after the dialogs: pb.tmp read, the report built, the file
// replaced; against one write of the finished bytes.
void reportAgainstOneWrite(benchmark::State& state, ReportKind kind, bool mapOrder) {
  Fixture& f = fixture();
  ReportOptions options;
  options.mapOrder = mapOrder;
  const std::string path = f.dir + "report.txt";
  const std::string plain = f.dir + "plain.txt";
  const std::string expected = reportOfGame(*f.player, kind, options)->bytes;
  compare(
      state,
      [&] {
        const std::optional<Report> report = reportOfGame(*f.player, kind, options);
        writeFileReplacing(path, bytesOf(report->bytes));
      },
      [&] { writeFileReplacing(plain, bytesOf(expected)); });
  state.counters["MB"] = static_cast<double>(expected.size()) / (1 << 20);
}

void BM_PositionsReport(benchmark::State& state) { reportAgainstOneWrite(state, ReportKind::Positions, false); }
BENCHMARK(BM_PositionsReport)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PositionsReportMapOrder(benchmark::State& state) { reportAgainstOneWrite(state, ReportKind::Positions, true); }
BENCHMARK(BM_PositionsReportMapOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MoveReport(benchmark::State& state) { reportAgainstOneWrite(state, ReportKind::Move, false); }
BENCHMARK(BM_MoveReport)->UseManualTime()->Unit(benchmark::kMillisecond);

// 500 card records: sentences and card blocks, against the least any report of them must
// do: the typed reader's pass over the records and the 500 lookups with their texts copied.
void BM_CardRecordsInAReport(benchmark::State& state) {
  Fixture& f = fixture();
  Player& p = *f.player;
  compare(
      state, [&] { benchmark::DoNotOptimize(buildReport(p, ReportKind::Comments, {}, f.cardRecords)); },
      [&] {
        PlaybackReader reader(f.cardRecords);
        PlaybackItem item;
        std::string texts;
        while (reader.next(item))
          if (item.values.size() >= 2)
            texts += p.cardTexts.find(p.host, p.module, static_cast<uint8_t>(item.values[0]),
                                      static_cast<uint8_t>(item.values[1])).text;
        benchmark::DoNotOptimize(texts);
      });
}
BENCHMARK(BM_CardRecordsInAReport)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
