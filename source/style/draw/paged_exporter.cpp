#include "vexo/style/draw/paged_exporter.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtPagedExporter, rtl::TObject, THtPagedExporterClass)

String THtPagedExporterClass::FileFormat() const {
  HtRaiseAbstractError();
}

bool THtPagedExporter::RenderPage(const THtMetaList& /*AMeta*/, int32_t APageWidthPixels,
                                  int32_t APageHeightPixels) {
  ++fPage;
  FPageWidthPixels = static_cast<float>(APageWidthPixels);
  FPageHeightPixels = static_cast<float>(APageHeightPixels);
  return true;
}

void THtPagedExporter::SavetoFile(const String& AFileName) {
  rtl::TFileStream Stream(AFileName, rtl::fmCreate);
  SavetoStream(Stream);
}

}  // namespace vexo
