// The W3C CSS test sample drawn as vexo-render draws it, each page judged against headless
// Chromium's screenshot of it (reference/), with litehtml's results on the same pages beside ours.
// Fails when a page of matching.txt no longer matches, and names the pages that newly match: the
// list only grows (VEXO_CSS_SUITE_RECORD=1 adds them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "forked_runs.h"
#include "page_render.h"
#include "page_score.h"
#include "pixel_compare.h"
#include "vexo/rtl/unicode.h"

namespace vexo::tests {
namespace {

// Reads the page list, draws and scores the pages in forked children, and judges the scores in the
// parent. A child hands back just a line of text, which ResultOf turns into a TPageResult; pages,
// runs and results share one index. The parent then tallies by family, checks each result against
// matching.txt and writes report.tsv. The report folder has to be emptied and rebuilt before the
// children start, because they save images into it.
const std::filesystem::path kSuite(VEXO_CSS_SUITE_DIR);
const std::filesystem::path kReport(VEXO_CSS_SUITE_REPORT);
constexpr std::chrono::seconds kPageTimeout(60);

struct TSuitePage {
  std::string Path;
  std::string Family;
};

// A page's outcome: drawn and scored, or what went wrong.
struct TPageResult {
  std::string Status = "ok";
  // A fraction from 0 to 1; a run that gave no score keeps 1, the whole page differing.
  double Differing = 1;
  // Hard means that a blank image would not match the reference, so a match has to come from real
  // drawing.
  bool Hard = true;
  bool Matches() const { return Status == "ok" && PageMatches(Differing); }
};

// A file that cannot be opened yields an empty list, not an error. Lines starting with # are
// skipped, which lets matching.txt carry its heading.
std::vector<std::string> ReadLines(const std::filesystem::path& File) {
  std::vector<std::string> lines;
  std::ifstream in(File);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && !line.starts_with("#")) lines.push_back(line);
  return lines;
}

std::vector<TSuitePage> ReadPages() {
  std::vector<TSuitePage> pages;
  for (const std::string& line : ReadLines(kSuite / "pages.tsv")) {
    const size_t tab = line.find('\t');
    // Without a tab, substr(0, npos) takes the whole line as the path.
    pages.push_back({line.substr(0, tab), tab == std::string::npos ? "other" : line.substr(tab + 1)});
  }
  return pages;
}

// litehtml's differing fraction per page, from the committed run.
std::map<std::string, double> ReadPeer() {
  std::map<std::string, double> peer;
  for (const std::string& line : ReadLines(kSuite / "litehtml.tsv")) {
    std::istringstream fields(line);
    std::string page;
    // Stays 1 when the line ends after the page name.
    double differing = 1;
    fields >> page >> differing;
    peer[page] = differing;
  }
  return peer;
}

// Drops the folders and a final .htm: "a/b.htm" gives "b.png", while "a/b.xht" gives "b.xht.png".
// Pages in different folders therefore need different file names, or they would share one image.
std::string ImageName(const std::string& Page) {
  std::string name = std::filesystem::path(Page).filename().string();
  if (name.ends_with(".htm")) name.resize(name.size() - 4);
  return name + ".png";
}

std::unique_ptr<gfx::TBitmap32> Reference(const TSuitePage& Page) {
  return ReadPng((kSuite / "reference" / ImageName(Page.Path)).string());
}

// Run in a child: the page drawn and scored, as "DIFFERING BLANK_DIFFERING"; pages that do not
// match leave our image in the report folder.
std::string DrawAndScore(const TSuitePage& Page) {
  const std::unique_ptr<gfx::TBitmap32> reference = Reference(Page);
  if (!reference) throw std::runtime_error("no reference image");
  const std::unique_ptr<gfx::TBitmap32> ours = render::RenderPage(
      rtl::UTF8Decode((kSuite / "pages" / Page.Path).string()), kSuiteFrameWidth, kSuiteFrameHeight);
  const double differing = DifferingFraction(ours.get(), *reference);
  if (!PageMatches(differing)) WritePng(*ours, (kReport / "ours" / ImageName(Page.Path)).string());
  char line[64];
  // Passing no image scores a blank page, which the parent needs to set Hard. Both numbers travel
  // with six decimals, and the parent judges the rounded value.
  std::snprintf(line, sizeof line, "%.6f %.6f", differing, DifferingFraction(nullptr, *reference));
  return line;
}

TPageResult ResultOf(const TSuitePage& Page, const TForkedRun& Run) {
  TPageResult result;
  if (Run.End == TForkedRun::TEnd::Done) {
    double blank = 1;
    std::istringstream(Run.Output) >> result.Differing >> blank;
    result.Hard = !PageMatches(blank);
    return result;
  }
  // Indexed by the numeric value of TEnd, so the order must follow that enum. The resulting text,
  // such as "timed out: ...", never equals "ok", so Matches is false whatever Differing holds.
  static const char* const kEnds[] = {"ok", "failed", "crashed", "timed out"};
  result.Status = std::string(kEnds[static_cast<int>(Run.End)]) + ": " + Run.Output;
  // The child sent no scores, so hardness is worked out here; with no reference image Hard stays
  // true.
  if (const std::unique_ptr<gfx::TBitmap32> reference = Reference(Page))
    result.Hard = !PageMatches(DifferingFraction(nullptr, *reference));
  return result;
}

// Pages, hard pages, and matches among each, ours and litehtml's.
struct TTally {
  int Pages = 0, Hard = 0, Ours = 0, OursHard = 0, Peer = 0, PeerHard = 0;
  // Failed runs count as pages too. A hard page that we match and litehtml does not adds one to
  // Pages, Hard, Ours and OursHard.
  void Add(const TPageResult& Result, bool PeerMatches) {
    ++Pages;
    Hard += Result.Hard;
    Ours += Result.Matches();
    OursHard += Result.Hard && Result.Matches();
    Peer += PeerMatches;
    PeerHard += Result.Hard && PeerMatches;
  }
};

void PrintTallies(const std::vector<std::pair<std::string, TTally>>& Tallies) {
  std::printf("%-12s %5s %5s | %5s %5s | %8s %5s\n", "family", "pages", "hard", "ours", "hard", "litehtml",
              "hard");
  for (const auto& [family, t] : Tallies)
    std::printf("%-12s %5d %5d | %5d %5d | %8d %5d\n", family.c_str(), t.Pages, t.Hard, t.Ours, t.OursHard,
                t.Peer, t.PeerHard);
}

void WriteReport(const std::vector<TSuitePage>& Pages, const std::vector<TPageResult>& Results,
                 const std::map<std::string, double>& Peer) {
  std::ofstream report(kReport / "report.tsv");
  report << "page\tfamily\tstatus\tdiffering\tmatch\thard\tlitehtml_differing\n";
  // Results must hold one entry per page in the order of Pages. A page that litehtml's run lacks
  // is written as 1.
  for (size_t i = 0; i < Pages.size(); ++i) {
    const auto peer = Peer.find(Pages[i].Path);
    report << Pages[i].Path << '\t' << Pages[i].Family << '\t' << Results[i].Status << '\t'
           << Results[i].Differing << '\t' << Results[i].Matches() << '\t' << Results[i].Hard << '\t'
           << (peer == Peer.end() ? 1.0 : peer->second) << '\n';
  }
}

// Replaces the whole file, so the caller must pass the old entries along with the new ones. The
// set writes them sorted and without duplicates.
void RecordMatching(std::set<std::string> Matching) {
  std::ofstream out(kSuite / "matching.txt");
  out << "# The sampled pages that match Chromium's screenshot; a page listed here must go on matching.\n";
  for (const std::string& page : Matching)
    out << page << '\n';
}

TEST(CssSuite, PagesThatMatchedStillMatch) {
  const std::vector<TSuitePage> pages = ReadPages();
  // Also catches a missing pages.tsv, which would otherwise pass with nothing tested.
  ASSERT_FALSE(pages.empty());
  const std::map<std::string, double> peer = ReadPeer();
  const std::vector<std::string> listed = ReadLines(kSuite / "matching.txt");
  std::set<std::string> matching(listed.begin(), listed.end());
  // Removes images left by an earlier run, so those in "ours" belong to this one.
  std::filesystem::remove_all(kReport);
  std::filesystem::create_directories(kReport / "ours");

  // hardware_concurrency may return 0 when the count is unknown; at least one job must run.
  const int jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const std::vector<TForkedRun> runs =
      RunForked(pages.size(), jobs, kPageTimeout, [&](size_t i) { return DrawAndScore(pages[i]); });

  std::vector<TPageResult> results;
  std::map<std::string, TTally> byFamily;
  TTally all;
  std::vector<std::string> newlyMatching;
  for (size_t i = 0; i < pages.size(); ++i) {
    const TPageResult result = ResultOf(pages[i], runs[i]);
    const auto found = peer.find(pages[i].Path);
    const bool peerMatches = found != peer.end() && PageMatches(found->second);
    byFamily[pages[i].Family].Add(result, peerMatches);
    all.Add(result, peerMatches);
    if (result.Status != "ok") std::printf("%s: %s\n", pages[i].Path.c_str(), result.Status.c_str());
    if (result.Matches() && !matching.contains(pages[i].Path)) newlyMatching.push_back(pages[i].Path);
    // Fails just for a listed page that does not match; an unlisted mismatch is only reported.
    // EXPECT rather than ASSERT lets the loop go on, so the report covers every page.
    EXPECT_TRUE(result.Matches() || !matching.contains(pages[i].Path))
        << pages[i].Path << " no longer matches: " << 100 * result.Differing << " % of its pixels differ ("
        << result.Status << "); ours is in " << (kReport / "ours").string();
    results.push_back(result);
  }
  // The map yields families in name order, and ALL is added afterwards so that it prints last.
  std::vector<std::pair<std::string, TTally>> tallies(byFamily.begin(), byFamily.end());
  tallies.emplace_back("ALL", all);
  PrintTallies(tallies);
  WriteReport(pages, results, peer);
  std::printf("Per-page report: %s\n", (kReport / "report.tsv").string().c_str());

  if (!newlyMatching.empty()) {
    std::printf(
        "Newly matching (add to tests/css-suite/matching.txt, or run with VEXO_CSS_SUITE_RECORD=1):\n");
    for (const std::string& page : newlyMatching)
      std::printf("  %s\n", page.c_str());
  }
  // Any value of the variable turns recording on, even an empty one. Pages are only added: a
  // listed page that failed above stays in the file and fails again next time.
  if (std::getenv("VEXO_CSS_SUITE_RECORD")) {
    matching.insert(newlyMatching.begin(), newlyMatching.end());
    RecordMatching(matching);
  }
}

}  // namespace
}  // namespace vexo::tests
