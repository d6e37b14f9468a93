// The pages the parsing benchmarks read, so that they measure the same input: real pages from
// Debian's documentation packages where installed (bash-doc, git-doc, debian-reference-en), the
// generated news page, and every *.html in the folder named by VEXO_BENCH_PAGES.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "generated_page.h"
#include "vexo/rtl/base64.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

struct TBenchPage {
  std::string Name;
  std::string Bytes;
  // Where the page lies, for pages read with the sheets and images beside them; empty otherwise.
  std::filesystem::path File;
};

inline std::string BenchPageBytes(const std::filesystem::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every *.html in Folder, by name.
inline std::vector<TBenchPage> BenchPagesIn(const std::filesystem::path& Folder) {
  std::vector<TBenchPage> pages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
    if (entry.path().extension() != ".html") continue;
    pages.push_back({entry.path().filename().string(), BenchPageBytes(entry.path())});
  }
  std::ranges::sort(pages, {}, &TBenchPage::Name);
  return pages;
}

// Real documentation pages kept in bench/pages/ with their own style sheets (width media queries)
// and images, read with the files beside them.
inline std::vector<TBenchPage> StyledBenchPages() {
  static const char* const kStyledPages[] = {"gsf/gsf-Utilities.html", "nodejs/fs.html"};
  std::vector<TBenchPage> pages;
  for (const char* name : kStyledPages) {
    const std::filesystem::path file = std::filesystem::path(VEXO_BENCH_PAGE_FILES) / name;
    pages.push_back({file.filename().string(), BenchPageBytes(file), file});
  }
  return pages;
}

inline std::vector<TBenchPage> BenchPages() {
  static const char* const kDocumentationPages[] = {
      "/usr/share/doc/bash/bashref.html",
      "/usr/share/doc/git-doc/git-config.html",
      "/usr/share/debian-reference/ch02.en.html",
  };
  std::vector<TBenchPage> pages;
  for (const char* path : kDocumentationPages)
    if (std::filesystem::exists(path))
      pages.push_back({std::filesystem::path(path).filename().string(), BenchPageBytes(path)});
  pages.push_back({"news (generated)", vexo::rtl::UTF8Encode(GeneratedNewsPageText())});
  if (const char* extra = std::getenv("VEXO_BENCH_PAGES")) {
    for (TBenchPage& page : BenchPagesIn(extra))
      pages.push_back(std::move(page));
  }
  return pages;
}

// A report of Sections pages for the paging and printing benchmarks: each section starts a page
// with a heading, an inlined 1x1 PNG and six paragraphs.
inline vexo::String GeneratedReportPages(int Sections) {
  constexpr const char* kDot =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
  vexo::String html =
      u"<html><head><style>body{font-family:Arial;font-size:14px} h2{page-break-before:always}"
      u" img{width:120px;height:80px}</style></head><body>";
  for (int i = 0; i < Sections; ++i) {
    const vexo::String n = vexo::rtl::IntToStr(i + 1);
    html += u"<h2>Section " + n + u"</h2><img src=\"data:image/png;base64," + vexo::rtl::UTF8Decode(kDot) +
            u"\">";
    for (int p = 0; p < 6; ++p)
      html += u"<p>Paragraph " + n + u"." + vexo::rtl::IntToStr(p) +
              u": the quarterly figures were read, checked and filed by the team before the review "
              u"of the regional results, which showed steady growth in every market we serve.</p>";
  }
  return html + u"</body></html>";
}
