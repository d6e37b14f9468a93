/*
 * Delivers finished print jobs as PDF bytes to a file, to a callback or to both, depending on
 * which are set. Print handles the jobs in order and writes each file before calling fOnJob.
 * Printer hands out one shared instance, so its settings apply to every caller.
 */
#include "vexo/vcl/printers.h"

#include "vexo/rtl/file_replace.h"
#include "vexo/rtl/sysutils.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TPrintDialog, TComponent)

bool TPrintDialog::Execute() {
  return !OnExecute || OnExecute(*this);
}

String TPrinter::JobFileName(int32_t Index) const {
  if (Index == 0) return fFileName;
  const size_t slash = fFileName.find_last_of(u'/');
  const size_t dot = fFileName.find_last_of(u'.');
  // A dot before the last slash belongs to a folder: job 1 of "a.b/out" becomes "a.b/out-2", while
  // "out.pdf" becomes "out-2.pdf".
  const size_t at = dot == String::npos || (slash != String::npos && dot < slash) ? fFileName.size() : dot;
  return fFileName.substr(0, at) + u"-" + rtl::IntToStr(Index + 1) + fFileName.substr(at);
}

void TPrinter::Print(const String& Title, const std::vector<rtl::TBytes>& Jobs) {
  for (size_t i = 0; i < Jobs.size(); ++i) {
    const rtl::TBytes& pdf = Jobs[i];
    if (!fFileName.empty())
      rtl::HtWriteFileReplacing(JobFileName(static_cast<int32_t>(i)), [&pdf](rtl::TStream& Stream) {
        Stream.WriteBuffer(pdf.data(), static_cast<int64_t>(pdf.size()));
      });
    if (fOnJob) fOnJob(Title, pdf);
  }
}

TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

}  // namespace vexo::vcl
