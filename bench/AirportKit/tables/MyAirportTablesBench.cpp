// Loading the shipped tables and a synthetic 70,000-row airport table (read, scan, validate, make the records,
// as a load operation does off the main thread), and look-ups by ICAO code.
#include "MyAirportDatabase.h"
#include "MyAirportLoadOperation.h"
#include "MyNavAidLoadOperation.h"
#include "MyTableLoad.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>

namespace {

void loadShippedAirports(benchmark::State& state)
{
    size_t count = 0;
    for (auto _ : state) {
        const auto data = MyReadTableFile(QStringLiteral(":/data/airports.csv"), "bench");
        const auto records = MyRecordsFromTable<MyAirportRecordPtr>(
            *data, 440, &MyAirportLoadOperation::makeAirportRecordFromRow, "bench");
        count = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["records"] = double(count);
}
BENCHMARK(loadShippedAirports)->Unit(benchmark::kMicrosecond);

void loadShippedNavAids(benchmark::State& state)
{
    size_t count = 0;
    for (auto _ : state) {
        const auto data = MyReadTableFile(QStringLiteral(":/data/navaids.csv"), "bench");
        const auto records = MyRecordsFromTable<MyNavAidRecordPtr>(
            *data, 120, &MyNavAidLoadOperation::makeNavAidRecordFromRow, "bench");
        count = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["records"] = double(count);
}
BENCHMARK(loadShippedNavAids)->Unit(benchmark::kMicrosecond);

QByteArray syntheticAirportTable(int rows)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 25), minute(0, 59), centi(0, 5999);
    QByteArray table;
    for (int i = 0; i < rows; ++i) {
        const char code[] = {char('A' + i / 17576 % 26), char('A' + i / 676 % 26), char('A' + i / 26 % 26),
                             char('A' + i % 26), 0};
        table += QByteArray(code) + ",Aérodrome de [Saint-Étienne-" + QByteArray::number(i)
                 + "] Airfield,P," + QByteArray::number(i % 3000) + ",N 4" + QByteArray::number(letter(random) % 9)
                 + " " + QByteArray::number(10 + minute(random) % 50) + " "
                 + QByteArray::number(centi(random) / 100.0, 'f', 2) + ",E 00" + QByteArray::number(letter(random) % 9)
                 + " " + QByteArray::number(10 + minute(random) % 50) + " "
                 + QByteArray::number(centi(random) / 100.0, 'f', 2) + "\n";
    }
    return table;
}

void loadSyntheticAirports(benchmark::State& state)
{
    const QByteArray table = syntheticAirportTable(int(state.range(0)));
    size_t count = 0;
    for (auto _ : state) {
        auto records = MyRecordsFromTable<MyAirportRecordPtr>(
            table, 440, &MyAirportLoadOperation::makeAirportRecordFromRow, "bench");
        count = records.size();
        benchmark::DoNotOptimize(records.data());
        // A table is loaded once and lives as long as the program: freeing it, and the allocator's tidying after
        // that free, are not part of the load, which starts from a heap as a fresh process has it.
        state.PauseTiming();
        records.clear();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["records"] = double(count);
    state.SetBytesProcessed(int64_t(state.iterations()) * table.size());
}
BENCHMARK(loadSyntheticAirports)->Arg(70000)->Unit(benchmark::kMillisecond);

// One million look-ups a run: every shipped code once in turn, with one miss in eight.
void findAirportWithICAOCode(benchmark::State& state)
{
    MyAirportDatabase database(QStringLiteral(":/data/airports.csv"));
    const auto data = MyReadTableFile(database.path(), "bench");
    database.loadOperationDidComplete(MyRecordsFromTable<MyAirportRecordPtr>(
        *data, 440, &MyAirportLoadOperation::makeAirportRecordFromRow, "bench"));
    QStringList codes;
    for (const MyAirportRecordPtr& record : *database.recordArray())
        codes.append(record->icaoCode());
    for (int i = 0; i < codes.size(); i += 8)
        codes[i] = QStringLiteral("ZZ%1").arg(i % 100, 2, 10, QLatin1Char('0'));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 1000000; ++i)
            found += database.findAirportWithICAOCode(codes[i % codes.size()]) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["lookUps"] = benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(findAirportWithICAOCode)->Unit(benchmark::kMillisecond);

} // namespace
