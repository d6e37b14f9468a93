// The string table against std::unordered_map on the same tag- and class-like names: insert
// (from an empty table, growth included), hit, miss and delete; and names that all share one
// ShaPerfectHash value, which an unseeded hash cannot keep out of the table.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/string_hashes.h"
#include "vexo/core/base/string_dictionaries.h"

namespace {

using vexo::String;

// Measures a string-keyed object table and std::unordered_map behind two adapters with the same
// Insert, Contains and Erase, so that one set of templates times both. BenchNamed is the stored
// object: it derives from TObject and carries its key in Name, which the object table reaches by
// field offset. BenchDataFor builds and caches the objects and the absent names for each size; the
// tables are filled with plain pointers to those objects, so the data must outlive them. Two
// further benchmarks time the hash functions without a table.
class BenchNamed : public vexo::rtl::TObject {
 public:
  explicit BenchNamed(String AName) : Name(std::move(AName)) {}
  String Name;
};

// Widens char by char, which is right for ASCII alone.
String BenchAscii(const std::string& s) {
  return String(s.begin(), s.end());
}

// "nav-item-17", "btn-primary-3042", ...
std::vector<String> BenchTagNames(size_t Count, const char* Marker) {
  // The remainders by 14 and 7 below must match these array lengths. Index 17 picks stem 3 and
  // role 1, giving btn-item-17 with the marker "-"; the index at the end keeps names distinct.
  static const char* const kStems[] = {"div",  "span", "nav",    "btn",  "item", "col",   "row",
                                       "card", "menu", "header", "link", "icon", "table", "form"};
  static const char* const kRoles[] = {"primary", "item", "title", "body", "wrap", "inner", "active"};
  std::vector<String> Names;
  Names.reserve(Count);
  for (size_t i = 0; i < Count; ++i)
    Names.push_back(
        BenchAscii(std::string(kStems[i % 14]) + "-" + kRoles[(i / 14) % 7] + Marker + std::to_string(i)));
  return Names;
}

// Every name is a sequence of the blocks "Ab" and "ba": 33 is the inverse of ShaPerfectHash's
// factor modulo 2^32, so both blocks move the hash the same way and all names collide.
std::vector<String> BenchCollidingNames(size_t Count) {
  // The smallest number of two-letter blocks, at least one, whose combinations cover Count: 128
  // names need 7 blocks, 8,192 need 13.
  size_t Blocks = 1;
  while ((size_t{1} << Blocks) < Count)
    ++Blocks;
  std::vector<String> Names;
  Names.reserve(Count);
  for (size_t i = 0; i < Count; ++i) {
    String Name;
    // Bit b of i picks block b, so different indices give different names; with 7 blocks, 5
    // becomes baAbbaAbAbAbAb. In the hash, 'b' exceeds 'A' by 33, which the factor turns into 1,
    // and 'a' is 1 below 'b', so the differences cancel.
    for (size_t b = 0; b < Blocks; ++b)
      Name += (i >> b) & 1 ? u"ba" : u"Ab";
    Names.push_back(std::move(Name));
  }
  return Names;
}

struct BenchData {
  std::vector<std::unique_ptr<BenchNamed>> Items;
  std::vector<String> Misses;
};

const BenchData& BenchDataFor(size_t Count, bool Colliding) {
  static std::map<std::pair<size_t, bool>, BenchData> Cache;
  // Creates an empty entry on the first request; empty Items is the sign that it still has to be
  // built. References into a std::map stay valid when other sizes are added.
  BenchData& Data = Cache[{Count, Colliding}];
  if (!Data.Items.empty()) return Data;
  for (String& Name : Colliding ? BenchCollidingNames(Count) : BenchTagNames(Count, "-"))
    Data.Items.push_back(std::make_unique<BenchNamed>(std::move(Name)));
  // The "~" marker keeps these names out of the tables while leaving them the same shape and
  // length as the tag names.
  Data.Misses = BenchTagNames(Count, "~");
  return Data;
}

class BenchHtTable {
 public:
  void Insert(BenchNamed* Item) { fTable.AddObject(Item); }
  bool Contains(const String& Name) const { return fTable.Get(Name) != nullptr; }
  void Erase(const String& Name) { fTable.Extract(Name); }

 private:
  vexo::THtObjectDictionary fTable{0, false, vexo::HtClassFieldOffset(&BenchNamed::Name)};
};

class BenchStdTable {
 public:
  // Copies the name into the map as its key, so insertion pays for a string copy as well.
  void Insert(BenchNamed* Item) { fTable.emplace(Item->Name, Item); }
  bool Contains(const String& Name) const { return fTable.find(Name) != fTable.end(); }
  void Erase(const String& Name) { fTable.erase(Name); }

 private:
  std::unordered_map<std::u16string, BenchNamed*> fTable;
};

template <class TTable>
void BenchFill(TTable& Table, const BenchData& Data) {
  for (const auto& Item : Data.Items)
    Table.Insert(Item.get());
}

template <class TTable, bool Colliding>
void BM_Insert(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(State.range(0), Colliding);
  for (auto _ : State) {
    // Declared inside the loop, so construction, growth and destruction are timed too.
    TTable Table;
    BenchFill(Table, Data);
    benchmark::DoNotOptimize(Table);
  }
  // Counts names, not passes, so the reported rate is per name whatever the size.
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

template <class TTable, bool Colliding>
void BM_Hit(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(State.range(0), Colliding);
  TTable Table;
  BenchFill(Table, Data);
  for (auto _ : State)
    for (const auto& Item : Data.Items)
      benchmark::DoNotOptimize(Table.Contains(Item->Name));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

template <class TTable>
void BM_Miss(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(State.range(0), false);
  TTable Table;
  BenchFill(Table, Data);
  for (auto _ : State)
    for (const String& Name : Data.Misses)
      benchmark::DoNotOptimize(Table.Contains(Name));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

template <class TTable>
void BM_Delete(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(State.range(0), false);
  for (auto _ : State) {
    State.PauseTiming();
    // On the heap so that reset can destroy the table while timing is paused; the timed part is
    // the erasing alone.
    auto Table = std::make_unique<TTable>();
    BenchFill(*Table, Data);
    State.ResumeTiming();
    for (const auto& Item : Data.Items)
      Table->Erase(Item->Name);
    State.PauseTiming();
    Table.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_ShaPerfectHash(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(1000, false);
  for (auto _ : State)
    for (const auto& Item : Data.Items)
      benchmark::DoNotOptimize(vexo::ShaPerfectHash(Item->Name));
  State.SetItemsProcessed(State.iterations() * 1000);
}

void BM_ShaPerfectHashAsm(benchmark::State& State) {
  const BenchData& Data = BenchDataFor(1000, false);
  for (auto _ : State)
    for (const auto& Item : Data.Items)
      benchmark::DoNotOptimize(vexo::ShaPerfectHashAsm(Item->Name));
  State.SetItemsProcessed(State.iterations() * 1000);
}

// Sizes 1,000, 10,000, 100,000 and 1,000,000. The macro starts with an arrow because it continues
// the registration expression.
#define BENCH_NAMES ->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)
// Sizes 128, then the powers of 4 in between, 256, 1,024 and 4,096, then 8,192.
#define BENCH_COLLIDING ->RangeMultiplier(4)->Range(128, 8192)->Unit(benchmark::kMicrosecond)

BENCHMARK_TEMPLATE(BM_Insert, BenchHtTable, false) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Insert, BenchStdTable, false) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Hit, BenchHtTable, false) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Hit, BenchStdTable, false) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Miss, BenchHtTable) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Miss, BenchStdTable) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Delete, BenchHtTable) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Delete, BenchStdTable) BENCH_NAMES;
BENCHMARK_TEMPLATE(BM_Insert, BenchHtTable, true) BENCH_COLLIDING;
BENCHMARK_TEMPLATE(BM_Insert, BenchStdTable, true) BENCH_COLLIDING;
BENCHMARK_TEMPLATE(BM_Hit, BenchHtTable, true) BENCH_COLLIDING;
BENCHMARK_TEMPLATE(BM_Hit, BenchStdTable, true) BENCH_COLLIDING;
BENCHMARK(BM_ShaPerfectHash);
BENCHMARK(BM_ShaPerfectHashAsm);

}  // namespace
