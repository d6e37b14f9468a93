/*
 * Keeps a data set's records in memory, one vector of values per record in field order. AddField
 * and AppendRecord keep every record as long as the field list, which is what lets the two
 * accessors index straight by Field.Index(); Record must be a valid row.
 */
#include "vexo/vcl/mem_data_set.h"

#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {

VEXO_IMPLEMENT_CLASS(TMemDataSet, TDataSet)

TMemDataSet::TMemDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TMemDataSet::~TMemDataSet() = default;

TField& TMemDataSet::AddField(const String& FieldName, TFieldType DataType) {
  if (Active()) throw rtl::Exception(u"Cannot add field '" + FieldName + u"' to an open data set");
  if (FindField(FieldName)) throw rtl::Exception(u"Field '" + FieldName + u"' already exists");
  // Records already present get an empty value for the new field.
  for (auto& record : fRecords)
    record.emplace_back(rtl::Variant());
  return AddFieldDef(FieldName, DataType);
}

void TMemDataSet::AppendRecord(std::vector<TFieldData> Values) {
  if (Values.size() > Fields().size()) throw rtl::Exception(u"More values than fields");
  // All values are checked before any is stored, so a rejected record leaves the set unchanged.
  for (size_t i = 0; i < Values.size(); ++i)
    Fields()[i]->CheckValue(Values[i]);
  Values.resize(Fields().size(), rtl::Variant());
  fRecords.push_back(std::move(Values));
  RecordsChanged();
}

TFieldData TMemDataSet::GetFieldData(int32_t Record, const TField& Field) const {
  return fRecords[static_cast<size_t>(Record)][static_cast<size_t>(Field.Index())];
}

void TMemDataSet::SetFieldData(int32_t Record, const TField& Field, TFieldData Value) {
  fRecords[static_cast<size_t>(Record)][static_cast<size_t>(Field.Index())] = std::move(Value);
}

}  // namespace vexo::vcl
