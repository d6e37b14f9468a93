// Printing a generated 100-page report through the GDI print canvas against the GDI+ one on the
// same pages ("gdi" over "ours"), each page's metafile against one PDF of the whole document
// ("metafiles" over "ours"), and headless Chromium printing the same HTML (spawned per iteration,
// start-up included: a loose bound, only when installed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_pages.h"
#include "vexo/rtl/streams.h"
#include "vexo/view.h"

namespace {

using vexo::String;

constexpr int kPages = 100;

const String& Report() {
  static const String page = GeneratedReportPages(kPages);
  return page;
}

// The report paged once on a print canvas of Class.
std::unique_ptr<vexo::THtDocument> PagedReport(const vexo::THtCanvasClass& Class) {
  auto doc = std::make_unique<vexo::THtDocument>(&Class);
  doc->Parse(Report(), vexo::heDefault, 0);
  doc->GeneratePagesForPrint(0, 0, false, 0);
  return doc;
}

// Print jobs kept in memory, as a host handing them to its spooler would.
void PrintKeepingJobs(benchmark::State& state, const vexo::THtCanvasClass& Class) {
  const std::unique_ptr<vexo::THtDocument> doc = PagedReport(Class);
  size_t bytes = 0;
  vexo::vcl::Printer().SetOnJob(
      [&bytes](const String&, const vexo::rtl::TBytes& Pdf) { bytes += Pdf.size(); });
  state.counters["pages"] = doc->Surface->G->GetPageCount();
  for (auto _ : state)
    doc->Surface->G->Print(nullptr, u"bench");
  vexo::vcl::Printer().SetOnJob(nullptr);
  benchmark::DoNotOptimize(bytes);
}

void Print_gdiplus(benchmark::State& state) {
  PrintKeepingJobs(state, vexo::THtCanvasGPMeta::StaticClass());
}
BENCHMARK(Print_gdiplus)->Name("Print/ours/100")->Unit(benchmark::kMillisecond);

void Print_gdi(benchmark::State& state) {
  PrintKeepingJobs(state, vexo::THtMetaCanvasGDI::StaticClass());
}
BENCHMARK(Print_gdi)->Name("Print/gdi/100")->Unit(benchmark::kMillisecond);

void Print_chromium(benchmark::State& state) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    state.SkipWithError("chromium is not installed");
    return;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string page = (dir / "vexo-bench-print-canvases.html").string();
  std::ofstream(page) << vexo::rtl::UTF8Encode(Report());
  const std::string command = std::string(VEXO_SOURCE_DIR) + "/tools/chromium_pdf.sh " + page + " " +
                              (dir / "vexo-bench-print-canvases.pdf").string();
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("chromium failed");
}
BENCHMARK(Print_chromium)->Name("Print/chromium/100")->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole document as one PDF.
void Pdf_whole(benchmark::State& state) {
  const std::unique_ptr<vexo::THtDocument> doc = PagedReport(vexo::THtCanvasGPMeta::StaticClass());
  for (auto _ : state) {
    vexo::rtl::TBytesStream pdf;
    doc->Surface->G->SavetoPDFStream(pdf);
    benchmark::DoNotOptimize(pdf.Bytes().data());
  }
}
BENCHMARK(Pdf_whole)->Name("MetaFiles/ours/100")->Unit(benchmark::kMillisecond);

// Every page's metafile; pages keep theirs, so each iteration pages the report again untimed.
void Pdf_metafiles(benchmark::State& state) {
  const std::unique_ptr<vexo::THtDocument> doc = PagedReport(vexo::THtCanvasGPMeta::StaticClass());
  for (auto _ : state) {
    state.PauseTiming();
    doc->GeneratePagesForPrint(0, 0, false, 0);
    state.ResumeTiming();
    vexo::THtCanvas& canvas = *doc->Surface->G;
    for (int32_t i = 0; i < canvas.GetPageCount(); ++i)
      benchmark::DoNotOptimize(canvas.GetPage(i).AsMetaFileBytes().data());
  }
}
BENCHMARK(Pdf_metafiles)->Name("MetaFiles/metafiles/100")->Unit(benchmark::kMillisecond);

}  // namespace
