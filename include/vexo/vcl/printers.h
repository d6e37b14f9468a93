// The print dialog and the process-wide printer. These machines run no print spooler: a print job
// is a PDF document, written to a file or handed to the host, and a host that wants paper passes
// the job's PDF to its spooler from OnJob.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

enum TPrintRange : uint8_t { prAllPages, prSelection, prPageNums };

// The dialog the host shows before printing; Execute answers the host's OnExecute handler.
class VEXO_VCL_API TPrintDialog : public TComponent {
  VEXO_CLASS(TPrintDialog)

 public:
  explicit TPrintDialog(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  // The host's answer with the dialog's settings as it left them; true without a handler.
  bool Execute();

  int32_t MinPage() const { return fMinPage; }
  void SetMinPage(int32_t Value) { fMinPage = Value; }
  int32_t MaxPage() const { return fMaxPage; }
  void SetMaxPage(int32_t Value) { fMaxPage = Value; }
  int32_t FromPage() const { return fFromPage; }
  void SetFromPage(int32_t Value) { fFromPage = Value; }
  int32_t ToPage() const { return fToPage; }
  void SetToPage(int32_t Value) { fToPage = Value; }
  TPrintRange PrintRange() const { return fPrintRange; }
  void SetPrintRange(TPrintRange Value) { fPrintRange = Value; }

  // Shows the dialog: the host sets the range and answers whether to print.
  std::function<bool(TPrintDialog& Dialog)> OnExecute;

 private:
  int32_t fMinPage = 0;
  int32_t fMaxPage = 0;
  int32_t fFromPage = 0;
  int32_t fToPage = 0;
  TPrintRange fPrintRange = prAllPages;
};

// A job handed to the host: its title and its PDF bytes.
using TPrintJobEvent = std::function<void(const String& Title, const rtl::TBytes& Pdf)>;

class VEXO_VCL_API TPrinter {
 public:
  // Each job of a print is written here, replacing the file only once written whole; the second
  // job of one print goes to the name with "-2" before the extension, the third "-3", and so on.
  const String& FileName() const { return fFileName; }
  void SetFileName(const String& Value) { fFileName = Value; }
  // Each job is handed to the host (after the file, when both are set).
  const TPrintJobEvent& OnJob() const { return fOnJob; }
  void SetOnJob(TPrintJobEvent Value) { fOnJob = std::move(Value); }
  // Whether jobs go anywhere: a file name or a job handler is set.
  bool CanPrint() const { return !fFileName.empty() || static_cast<bool>(fOnJob); }

  // The jobs of one print, in order. File errors raise rtl::EFCreateError naming the file.
  void Print(const String& Title, const std::vector<rtl::TBytes>& Jobs);

  // The file the job with the 0-based Index of a print goes to.
  String JobFileName(int32_t Index) const;

 private:
  String fFileName;
  TPrintJobEvent fOnJob;
};

// The process-wide printer.
VEXO_VCL_API TPrinter& Printer();

}  // namespace vexo::vcl
