// The print procedure every print canvas shares: the dialog's range, the printer's check, and one
// PDF job per run of pages of one orientation.
#pragma once

#include <cstdint>
#include <functional>

#include "vexo/rtl/object.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// Writes pages First..Last (0-based) of the canvas as one PDF document onto Job.
using THtWritePrintJob = std::function<void(rtl::TStream& Job, int32_t First, int32_t Last)>;

// PrintDialog, when a vcl::TPrintDialog, is shown with the range 1 to the page count: false when
// cancelled; a page range limits the pages. False when the printer has nowhere to send jobs.
// Pages of one orientation in a row make one job, titled Title or "Unnamed"; a range that holds no
// page sends nothing and answers true. When writing a job raises, the jobs already written go to
// the printer before the exception goes on.
bool HtPrintPageJobs(THtCanvas& Canvas, rtl::TObject* PrintDialog, const String& Title,
                     const THtWritePrintJob& WriteJob);

}  // namespace vexo
