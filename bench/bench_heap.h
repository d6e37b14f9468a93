// Heap bytes as glibc counts them, for the benchmarks that report memory beside speed.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>

// Bytes in use: the blocks of the main arena and those mapped on their own (large arrays).
inline int64_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// Sets the counter page_bytes: how much the heap grows while one page that Build makes is alive.
// A first page, freed before the count, fills the caches that outlive a page (fonts, sheets), so
// the figure is what each further page costs.
template <class TBuild>
void CountPageBytes(benchmark::State& State, TBuild&& Build) {
  (void)Build();
  const int64_t before = HeapBytesInUse();
  const auto page = Build();
  State.counters["page_bytes"] =
      benchmark::Counter(static_cast<double>(HeapBytesInUse() - before), benchmark::Counter::kDefaults,
                         benchmark::Counter::kIs1024);
}
