// The "_shellsmallicons" image source on the installed Adwaita theme: 1,000 look-ups over 50 file
// types, with the caches cleared first (cold) and filled (warm), against GTK 3 guessing the type and
// loading the themed icon at 16 pixels.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "vexo/rtl/unicode.h"
#include "vexo/view.h"
#include "vexo/win/shell_icons.h"

namespace {

// Both sides walk the same extension list round and round, ours asking the IHtGlobal image source
// by URL, GTK going from file name to content type to icon to pixbuf. Each side has a cold run
// that resets its state inside the timed loop and a warm run that makes one untimed pass first. A
// look-up without an icon marks the run as failed.
constexpr int kLookups = 1000;
// 50 entries, so 1000 look-ups ask for each type 20 times. Even in a cold run only the first 50
// look-ups are for types not yet asked for.
constexpr const char* kExtensions[] = {
    "pdf", "html", "txt", "png",  "jpg", "gif",  "svg", "zip", "gz",  "tar",  "odt",       "ods",  "odp",
    "doc", "docx", "xls", "xlsx", "ppt", "pptx", "mp3", "ogg", "wav", "flac", "mp4",       "mkv",  "avi",
    "c",   "cpp",  "h",   "py",   "js",  "json", "xml", "css", "sh",  "rb",   "pl",        "java", "go",
    "rs",  "md",   "csv", "iso",  "deb", "rpm",  "ttf", "otf", "exe", "bin",  "unknownext"};

std::vector<vexo::String> OurUrls() {
  std::vector<vexo::String> urls;
  for (const char* extension : kExtensions)
    urls.push_back(u"_shellsmallicons/file." + vexo::rtl::UTF8Decode(extension));
  return urls;
}

// Urls must not be empty, since its size is the divisor of the index.
void LookUpOurs(const std::vector<vexo::String>& Urls, benchmark::State& State) {
  const vexo::rtl::TRefPtr<vexo::IHtGlobal> global = vexo::HtGlobal();
  for (int i = 0; i < kLookups; ++i) {
    vexo::rtl::TBytes icon;
    if (!global->GetImage(Urls[i % Urls.size()], icon)) State.SkipWithError("no icon");
    benchmark::DoNotOptimize(icon.data());
  }
}

void BM_ShellIconsCold(benchmark::State& State) {
  vexo::InitializeView();
  const std::vector<vexo::String> urls = OurUrls();
  for (auto _ : State) {
    // Inside the timed loop, so the cost of clearing is part of the cold figure.
    vexo::win::SetIconTheme(u"Adwaita");  // clears the caches
    LookUpOurs(urls, State);
  }
}
BENCHMARK(BM_ShellIconsCold)->Unit(benchmark::kMillisecond);

void BM_ShellIconsWarm(benchmark::State& State) {
  vexo::InitializeView();
  const std::vector<vexo::String> urls = OurUrls();
  vexo::win::SetIconTheme(u"Adwaita");
  // Fills the caches that SetIconTheme has just cleared, before timing starts.
  LookUpOurs(urls, State);
  for (auto _ : State)
    LookUpOurs(urls, State);
}
BENCHMARK(BM_ShellIconsWarm)->Unit(benchmark::kMillisecond);

void LookUpGtk(GtkIconTheme* Theme, benchmark::State& State) {
  for (int i = 0; i < kLookups; ++i) {
    const std::string name = std::string("file.") + kExtensions[i % std::size(kExtensions)];
    // No file data is passed, so the type is guessed from the name alone. The returned string is
    // ours to free.
    gchar* type = g_content_type_guess(name.c_str(), nullptr, 0, nullptr);
    GIcon* icon = g_content_type_get_icon(type);
    GtkIconInfo* info = gtk_icon_theme_lookup_by_gicon(Theme, icon, 16, GTK_ICON_LOOKUP_FORCE_SIZE);
    GdkPixbuf* pixbuf = info ? gtk_icon_info_load_icon(info, nullptr) : nullptr;
    if (!pixbuf) State.SkipWithError("no icon");
    benchmark::DoNotOptimize(pixbuf);
    // Either pointer may be null after a failed look-up, and g_object_unref does not accept null.
    if (pixbuf) g_object_unref(pixbuf);
    if (info) g_object_unref(info);
    g_object_unref(icon);
    g_free(type);
  }
}

// A theme object of its own, with the name fixed so that the desktop's setting does not matter.
// The caller must unref it.
GtkIconTheme* NewAdwaita() {
  GtkIconTheme* theme = gtk_icon_theme_new();
  gtk_icon_theme_set_custom_theme(theme, "Adwaita");
  return theme;
}

void BM_GtkShellIconsCold(benchmark::State& State) {
  for (auto _ : State) {
    // A new theme object per iteration carries over no icons loaded through the previous one;
    // creating and releasing it are timed.
    GtkIconTheme* theme = NewAdwaita();
    LookUpGtk(theme, State);
    g_object_unref(theme);
  }
}
BENCHMARK(BM_GtkShellIconsCold)->Unit(benchmark::kMillisecond);

void BM_GtkShellIconsWarm(benchmark::State& State) {
  GtkIconTheme* theme = NewAdwaita();
  LookUpGtk(theme, State);
  for (auto _ : State)
    LookUpGtk(theme, State);
  g_object_unref(theme);
}
BENCHMARK(BM_GtkShellIconsWarm)->Unit(benchmark::kMillisecond);

}  // namespace
