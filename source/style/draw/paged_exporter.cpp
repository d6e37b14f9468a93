/*
 * Counts the pages given to an exporter, keeps the pixel size of the latest one, and saves to a
 * file by running SavetoStream on the stream that the file helper supplies.
 */
#include "vexo/style/draw/paged_exporter.h"

#include "vexo/rtl/file_replace.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPagedExporter, rtl::TObject, THtPagedExporterClass)

String THtPagedExporterClass::FileFormat() const {
  HtRaiseAbstractError();
}

bool THtPagedExporter::RenderPage(const THtMetaList& /*AMeta*/, int32_t APageWidthPixels,
                                  int32_t APageHeightPixels) {
  // The list is not drawn at this level.
  ++fPage;
  FPageWidthPixels = static_cast<float>(APageWidthPixels);
  FPageHeightPixels = static_cast<float>(APageHeightPixels);
  return true;
}

void THtPagedExporter::SavetoFile(const String& AFileName) {
  rtl::HtWriteFileReplacing(AFileName, [this](rtl::TStream& Stream) { SavetoStream(Stream); });
}

}  // namespace vexo
