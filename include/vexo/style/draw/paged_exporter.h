// The contract of a paged exporter: host code derives one to write the pages a recording canvas
// hands it (one display list per page) into a file format of its own. The library has none.
#pragma once

#include <cstdint>

#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/types.h"
#include "vexo/style/draw/draw_class.h"
#include "vexo/style/draw/forward.h"

namespace vexo {

// The virtual constructor Create and the class function FileFormat, which every exporter class
// answers through a metaclass of its own.
class VEXO_CORE_API THtPagedExporterClass : public THtClassOf<THtPagedExporter> {
 public:
  using THtClassOf::THtClassOf;

  // The name of the format the exporter writes; abstract here.
  virtual String FileFormat() const;
};

class VEXO_CORE_API THtPagedExporter : public rtl::TObject {
  VEXO_CLASS_META(THtPagedExporter, THtPagedExporterClass)

 public:
  THtPagedExporter() = default;
  THtPagedExporter(const THtPagedExporter&) = delete;
  THtPagedExporter& operator=(const THtPagedExporter&) = delete;

  virtual void AfterConstruction() {}

  virtual void BeginDocument() = 0;
  virtual void EndDocument() = 0;
  // Counts the page and keeps its size; false stops the export after this page.
  virtual bool RenderPage(const THtMetaList& AMeta, int32_t APageWidthPixels, int32_t APageHeightPixels);
  virtual void SavetoStream(rtl::TStream& AStream) = 0;
  // Writes the file with SavetoStream through a temporary beside it, which replaces the file only
  // when SavetoStream succeeds: a failed export leaves an earlier file as it was.
  virtual void SavetoFile(const String& AFileName);

  // Pages rendered minus one: -1 before the first.
  int32_t Page() const { return fPage; }
  float PageWidthPixels() const { return FPageWidthPixels; }
  float PageHeightPixels() const { return FPageHeightPixels; }

 protected:
  int32_t fPage = -1;
  float FPageWidthPixels = 0;
  float FPageHeightPixels = 0;
};

}  // namespace vexo
