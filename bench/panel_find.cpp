// Find and replace through the panel's dialogs on the generated news page in a 1000 x 800 panel:
// (a) 1,000 Find Next steps for a word every post holds; (b) Replace All of that word by another of
// the same length, which ends with one layout of the page. The peer is GTK 3's text buffer holding
// the page's text: forward searches from the last match, and for Replace All the same search with a
// delete and an insert per hit.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <string>

#include "bench_panel_hosts.h"
#include "generated_page.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/dialogs.h"
#include "vexo/view/text/selection.h"

namespace {

constexpr int kFindSteps = 1000;
constexpr char16_t kWord[] = u"paragraph";
constexpr char16_t kReplacement[] = u"sentences";

// The panel with the page laid out and painted, its selection cleared.
void ShowPage(TPanelHost& Host) {
  const int before = Host.Paints;
  Host.Panel->HTML().SetText(GeneratedNewsPageText());
  Host.PumpUntilPainted(before);
}

// The page's text, as the panel's document reads it, in UTF-8.
const std::string& PageText() {
  static const std::string text = [] {
    TPanelHost host;
    ShowPage(host);
    return vexo::rtl::UTF8Encode(host.Panel->Doc()->GetInnerText());
  }();
  return text;
}

void FindNextOurs(benchmark::State& State) {
  TPanelHost host;
  ShowPage(host);
  vexo::vcl::TFindDialog dialog;
  dialog.SetFindText(kWord);
  dialog.SetOptions({vexo::vcl::frDown});
  int64_t hits = 0;
  for (auto _ : State) {
    for (int i = 0; i < kFindSteps; ++i) {
      host.Panel->FindDialogFind(&dialog);
      hits += host.Panel->Doc()->Selection->Empty() ? 0 : 1;
    }
  }
  benchmark::DoNotOptimize(hits);
}

void ReplaceAllOurs(benchmark::State& State) {
  TPanelHost host;
  vexo::vcl::TReplaceDialog dialog;
  dialog.SetFindText(kWord);
  dialog.SetReplaceText(kReplacement);
  dialog.SetOptions({vexo::vcl::frDown, vexo::vcl::frReplaceAll});
  for (auto _ : State) {
    State.PauseTiming();
    ShowPage(host);
    State.ResumeTiming();
    host.Panel->FindDialogReplace(&dialog);
  }
}

// A buffer of the page's text; freed with the host.
struct TGtkBuffer {
  TGtkBuffer() : Buffer(gtk_text_buffer_new(nullptr)) { Reset(); }
  ~TGtkBuffer() { g_object_unref(Buffer); }
  void Reset() const {
    gtk_text_buffer_set_text(Buffer, PageText().data(), static_cast<int>(PageText().size()));
  }
  GtkTextBuffer* Buffer;
};

constexpr auto kGtkSearch = static_cast<GtkTextSearchFlags>(GTK_TEXT_SEARCH_CASE_INSENSITIVE);

void FindNextGtk(benchmark::State& State) {
  const TGtkBuffer host;
  const std::string word = vexo::rtl::UTF8Encode(kWord);
  GtkTextIter from;
  gtk_text_buffer_get_start_iter(host.Buffer, &from);
  int64_t hits = 0;
  for (auto _ : State) {
    for (int i = 0; i < kFindSteps; ++i) {
      GtkTextIter start;
      GtkTextIter end;
      if (gtk_text_iter_forward_search(&from, word.c_str(), kGtkSearch, &start, &end, nullptr)) {
        gtk_text_buffer_select_range(host.Buffer, &start, &end);
        from = end;
        ++hits;
      } else {
        gtk_text_buffer_get_start_iter(host.Buffer, &from);
      }
    }
  }
  benchmark::DoNotOptimize(hits);
}

void ReplaceAllGtk(benchmark::State& State) {
  const TGtkBuffer host;
  const std::string word = vexo::rtl::UTF8Encode(kWord);
  const std::string replacement = vexo::rtl::UTF8Encode(kReplacement);
  for (auto _ : State) {
    State.PauseTiming();
    host.Reset();
    State.ResumeTiming();
    GtkTextIter from;
    gtk_text_buffer_get_start_iter(host.Buffer, &from);
    GtkTextIter start;
    GtkTextIter end;
    while (gtk_text_iter_forward_search(&from, word.c_str(), kGtkSearch, &start, &end, nullptr)) {
      gtk_text_buffer_delete(host.Buffer, &start, &end);
      // The insert leaves the iterator past the inserted text: the next search starts there.
      gtk_text_buffer_insert(host.Buffer, &start, replacement.data(), static_cast<int>(replacement.size()));
      from = start;
    }
  }
}

BENCHMARK(FindNextOurs)->Name("PanelFind/ours/find_next")->Unit(benchmark::kMillisecond);
BENCHMARK(FindNextGtk)->Name("PanelFind/gtk/find_next")->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceAllOurs)->Name("PanelFind/ours/replace_all")->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceAllGtk)->Name("PanelFind/gtk/replace_all")->Unit(benchmark::kMillisecond);

}  // namespace
