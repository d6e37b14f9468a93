// Paging a generated 200-page document and writing it as PDF, against headless Chromium printing the
// same page (spawned per iteration, start-up included: a loose bound, only when installed) and
// against Cairo alone writing the same lines of text to a PDF stream (the writer's floor).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view.h"

namespace {

using vexo::String;

constexpr int kSections = 200;

const String& GeneratedReport() {
  static const String page = GeneratedReportPages(kSections);
  return page;
}

std::string PageFile() {
  static const std::string file = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "vexo-bench-paging.html").string();
    std::ofstream(path) << vexo::rtl::UTF8Encode(GeneratedReport());
    return path;
  }();
  return file;
}

void Paging_ours(benchmark::State& state) {
  for (auto _ : state) {
    const vexo::rtl::TBytes pdf = vexo::THtDocument::HTMLtoPDF(GeneratedReport(), u"");
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(Paging_ours)->Name("Paging/ours/200")->Unit(benchmark::kMillisecond);

void Paging_chromium(benchmark::State& state) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    state.SkipWithError("chromium is not installed");
    return;
  }
  const std::string script = std::string(VEXO_SOURCE_DIR) + "/tools/chromium_pdf.sh";
  const std::string out = (std::filesystem::temp_directory_path() / "vexo-bench-chromium.pdf").string();
  const std::string command = script + " " + PageFile() + " " + out;
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("chromium failed");
}
BENCHMARK(Paging_chromium)->Name("Paging/chromium/200")->Unit(benchmark::kMillisecond)->UseRealTime();

// The writing part alone: the paged document's pages written as PDF.
void PdfWriting_ours(benchmark::State& state) {
  vexo::THtDocument doc(vexo::HtDefaultCanvasClass.load()->PrintCanvasClass());
  doc.Parse(GeneratedReport(), vexo::heDefault, 0);
  doc.GeneratePagesForPrint(0, 0, false, 0);
  state.counters["pages"] = doc.Surface->G->GetPageCount();
  for (auto _ : state) {
    vexo::rtl::TBytesStream pdf;
    doc.Surface->G->SavetoPDFStream(pdf);
    benchmark::DoNotOptimize(pdf.Bytes().data());
  }
}
BENCHMARK(PdfWriting_ours)->Name("PdfWriting/ours/200")->Unit(benchmark::kMillisecond);

cairo_status_t Discard(void*, const unsigned char*, unsigned int) {
  return CAIRO_STATUS_SUCCESS;
}

// Cairo alone: the same lines of text on as many A4 pages.
void PdfWriting_cairo(benchmark::State& state) {
  const std::string line =
      "Paragraph 1.1: the quarterly figures were read, checked and filed by the team before the review";
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&Discard, nullptr, 595.28, 841.89);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10.5);
    for (int page = 0; page < kSections; ++page) {
      cairo_move_to(cr, 40, 40);
      cairo_show_text(cr, ("Section " + std::to_string(page + 1)).c_str());
      for (int i = 0; i < 18; ++i) {
        cairo_move_to(cr, 40, 80 + 14.0 * i);
        cairo_show_text(cr, line.c_str());
      }
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(PdfWriting_cairo)->Name("PdfWriting/cairo/200")->Unit(benchmark::kMillisecond);

}  // namespace
