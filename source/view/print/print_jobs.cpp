/*
 * Splits the chosen pages into runs of one orientation, has the caller write each run as a PDF
 * into memory, and hands the batch to the printer on leaving. The range and the printer's check
 * come before any writing, so a cancelled dialog costs nothing. Ranges count from 1, while page
 * look-ups and WriteJob count from 0.
 */
#include "view/print/print_jobs.h"

#include <algorithm>
#include <vector>

#include "vexo/rtl/scope_exit.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/page.h"
#include "vexo/vcl/printers.h"

namespace vexo {
namespace {

bool Landscape(const THtPage& Page) {
  return Page.WidthMM > Page.HeightMM;
}

struct TPageRange {
  int32_t First;
  int32_t Last;
};

// 1-based, as the dialog shows pages; nothing when cancelled.
bool AskRange(rtl::TObject* PrintDialog, int32_t Count, TPageRange& Range) {
  Range = {1, Count};
  auto* dialog = dynamic_cast<vcl::TPrintDialog*>(PrintDialog);
  if (!dialog) return true;
  dialog->SetMinPage(1);
  dialog->SetMaxPage(Count);
  dialog->SetFromPage(1);
  dialog->SetToPage(Count);
  if (!dialog->Execute()) return false;
  if (dialog->PrintRange() == vcl::prPageNums)
    Range = {std::max(dialog->FromPage(), 1), std::min(dialog->ToPage(), Count)};
  return true;
}

}  // namespace

bool HtPrintPageJobs(THtCanvas& Canvas, rtl::TObject* PrintDialog, const String& Title,
                     const THtWritePrintJob& WriteJob) {
  TPageRange range{};
  if (!AskRange(PrintDialog, Canvas.GetPageCount(), range)) return false;
  vcl::TPrinter& printer = vcl::Printer();
  if (!printer.CanPrint()) return false;

  std::vector<rtl::TBytes> jobs;
  const String title = Title.empty() ? String(u"Unnamed") : Title;
  // Runs also when a job raised: the jobs written before it are not lost.
  const rtl::TScopeExit deliver([&] {
    if (!jobs.empty()) printer.Print(title, jobs);
  });
  for (int32_t start = range.First; start <= range.Last;) {
    const bool landscape = Landscape(Canvas.GetPage(start - 1));
    int32_t end = start;
    // end is the 1-based number of the run's last page, so as a 0-based index it names the page
    // after it. With pages 1 and 2 upright and 3 wide, the first job gets 0 to 1 and the next
    // starts at 3.
    while (end < range.Last && Landscape(Canvas.GetPage(end)) == landscape)
      ++end;
    rtl::TBytesStream job;
    WriteJob(job, start - 1, end - 1);
    jobs.push_back(job.Bytes());
    start = end + 1;
  }
  return true;
}

}  // namespace vexo
