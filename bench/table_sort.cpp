// Sorting a table of 10,000 body rows by a text, a number and a date column, against the bare sort
// of the same cell texts, extracted beforehand: std::stable_sort with ICU's collator (text) or on
// numbers parsed beforehand (numbers, dates). Ours reads each cell once into its row's key, sorts,
// and renumbers the document and the grid; the peer does no tree work, so it bounds ours from below.
// The table is put back in its first order between iterations, outside the timing. TableSortKeys
// times the keys read and sorted alone, without the renumbering and grid placement around them.
#include <benchmark/benchmark.h>
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_list.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"
#include "view/table/table_sort_keys.h"

namespace {

using vexo::String;

constexpr int kRows = 10000;
enum TColumn { kText, kNumber, kDate };

const char16_t* const kWords[] = {u"alpha", u"Beta",  u"gamma", u"delta", u"Epsilon", u"zeta",
                                  u"eta",   u"theta", u"iota",  u"Kappa", u"lambda",  u"mu"};

String TablePage() {
  std::mt19937 random(42);
  String rows;
  for (int r = 0; r < kRows; ++r) {
    const String word = String(kWords[random() % 12]) + u" " + kWords[random() % 12];
    const String number = vexo::rtl::IntToStr(random() % 1000) + u" " +
                          vexo::rtl::IntToStr(100 + random() % 900) + u"," +
                          vexo::rtl::IntToStr(random() % 10);
    const String date = vexo::rtl::IntToStr(10 + random() % 18) + u"." +
                        vexo::rtl::IntToStr(10 + random() % 3) + u"." +
                        vexo::rtl::IntToStr(1990 + random() % 30);
    rows += u"<tr><td>" + word + u"<td class=float>" + number + u"<td class=date>" + date + u"</tr>";
  }
  return u"<table id=t><thead><tr><th><a>Word</a><th><a>Number</a><th><a>Date</a></thead><tbody>" + rows +
         u"</tbody></table>";
}

// The page parsed once, its body rows in their first order.
struct TSortedTable {
  TSortedTable() {
    Doc.Parse(TablePage());
    Table = static_cast<vexo::TTableElement*>(Doc.GetElementbyId(u"t"));
    Rows = Table->Body->Elements();
  }

  // The rows back in their first order, the table unsorted.
  void Restore() {
    for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
      Table->Body->PutNode(i, Rows[static_cast<size_t>(i)]);
    Table->Sort(-1, true);
  }

  String CellText(int Row, TColumn Column) const {
    return static_cast<vexo::TTableRow*>(Rows[static_cast<size_t>(Row)])->Cells(Column)->CellText();
  }

  vexo::THtDocument Doc;
  vexo::TTableElement* Table = nullptr;
  std::vector<vexo::TElement*> Rows;
};

TSortedTable& SharedTable() {
  static TSortedTable table;
  return table;
}

void BM_SortOurs(benchmark::State& State, TColumn Column) {
  TSortedTable& table = SharedTable();
  for (auto _ : State) {
    State.PauseTiming();
    table.Restore();
    State.ResumeTiming();
    table.Table->Sort(Column, true);
  }
}

// The rows' keys read and sorted, without the header marks, renumbering and grid placement that
// Sort does around them.
void BM_SortKeysOurs(benchmark::State& State, TColumn Column) {
  TSortedTable& table = SharedTable();
  table.Restore();
  for (auto _ : State) {
    vexo::TRowSortKeys keys(*table.Table->Body, Column, true);
    benchmark::DoNotOptimize(keys.SortedRows().data());
  }
}

void BM_SortBareText(benchmark::State& State) {
  TSortedTable& table = SharedTable();
  std::vector<String> texts;
  for (int r = 0; r < kRows; ++r)
    texts.push_back(table.CellText(r, kText));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  collator->setStrength(icu::Collator::TERTIARY);
  std::vector<int> order(kRows);
  for (auto _ : State) {
    for (int i = 0; i < kRows; ++i)
      order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int A, int B) {
      UErrorCode error = U_ZERO_ERROR;
      const String& a = texts[static_cast<size_t>(A)];
      const String& b = texts[static_cast<size_t>(B)];
      return collator->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                               static_cast<int32_t>(b.size()), error) == UCOL_LESS;
    });
    benchmark::DoNotOptimize(order.data());
  }
}

void BM_SortBareValues(benchmark::State& State, TColumn Column) {
  TSortedTable& table = SharedTable();
  std::vector<double> values;
  for (int r = 0; r < kRows; ++r) {
    String text = table.CellText(r, Column);
    std::erase(text, u' ');
    values.push_back(Column == kNumber ? static_cast<double>(vexo::iStrtoFloat(text))
                                       : vexo::StrtoDateFmt(text, String()));
  }
  std::vector<int> order(kRows);
  for (auto _ : State) {
    for (int i = 0; i < kRows; ++i)
      order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int A, int B) {
      return values[static_cast<size_t>(A)] < values[static_cast<size_t>(B)];
    });
    benchmark::DoNotOptimize(order.data());
  }
}

// Each case by Sort, and by the keys alone, against the same bare sort.
void RegisterCase(const char* Case, TColumn Column) {
  const std::string name(Case);
  const auto bare = [Column](benchmark::State& State) {
    if (Column == kText)
      BM_SortBareText(State);
    else
      BM_SortBareValues(State, Column);
  };
  const auto ours = [Column](benchmark::State& State) { BM_SortOurs(State, Column); };
  const auto keys = [Column](benchmark::State& State) { BM_SortKeysOurs(State, Column); };
  benchmark::RegisterBenchmark(("TableSort/ours/" + name).c_str(), ours)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("TableSort/bare-sort/" + name).c_str(), bare)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("TableSortKeys/ours/" + name).c_str(), keys)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("TableSortKeys/bare-sort/" + name).c_str(), bare)
      ->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
  RegisterCase("text", kText);
  RegisterCase("number", kNumber);
  RegisterCase("date", kDate);
  return true;
}();

}  // namespace
