// TMemDataSet: a data set whose records live in memory, for hosts and tests that make records in
// code.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/vcl/data_set.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TMemDataSet : public TDataSet {
  VEXO_CLASS(TMemDataSet)

 public:
  explicit TMemDataSet(TComponent* AOwner);
  ~TMemDataSet() override;

  // Before Open; rtl::Exception while open or for a name already taken.
  TField& AddField(const String& FieldName, TFieldType DataType);
  // One value per field in their order, missing ones null; rtl::Exception for more values than
  // fields or bytes for a field that is no blob. While open the links hear DataSetChanged.
  void AppendRecord(std::vector<TFieldData> Values);

 protected:
  int32_t StoredRecordCount() const override { return static_cast<int32_t>(fRecords.size()); }
  TFieldData GetFieldData(int32_t Record, const TField& Field) const override;
  void SetFieldData(int32_t Record, const TField& Field, TFieldData Value) override;

 private:
  std::vector<std::vector<TFieldData>> fRecords;
};

}  // namespace vexo::vcl
