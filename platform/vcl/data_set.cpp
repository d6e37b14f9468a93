/*
 * Moves a cursor over stored records and tells attached links about it. A data set knows its
 * sources and each source knows its links, so a notice travels from the set through both lists.
 * Setters change the cursor or the registration first and notify last, so a callback sees the new
 * state. Callbacks may destroy sources or links, so loops run over copies and look each entry up
 * in the live list before using it.
 */
#include "vexo/vcl/data_set.h"

#include <algorithm>

#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/vcl/data_link.h"

namespace vexo::vcl {
namespace {

template <class T>
bool Contains(const std::vector<T*>& List, const T* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

// Joins byte pairs, low byte first, so 41 00 (hex) becomes 'A'. An odd last byte is dropped: five
// bytes give two characters.
String WideText(const rtl::TBytes& Bytes) {
  String text(Bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<Char>(Bytes[2 * i] | (Bytes[2 * i + 1] << 8));
  return text;
}

}  // namespace

// ---- TField

TField::TField(TDataSet& DataSet, String FieldName, TFieldType DataType, int32_t Index)
    : fDataSet(DataSet), fFieldName(std::move(FieldName)), fDataType(DataType), fIndex(Index) {}

// Relies on the order of the enumeration: each type from ftMemo onwards counts as a blob.
bool TField::IsBlob() const {
  return fDataType >= ftMemo;
}

void TField::CheckValue(const TFieldData& Value) const {
  if (std::holds_alternative<rtl::TBytes>(Value) && !IsBlob())
    throw rtl::Exception(u"Field '" + fFieldName + u"' holds no bytes");
}

TFieldData TField::Value() const {
  if (!fDataSet.HasRecord()) return rtl::Variant();
  return fDataSet.GetFieldData(fDataSet.fRecord, *this);
}

// A blob with no bytes counts as null, just like an empty or null scalar.
bool TField::IsNull() const {
  const TFieldData value = Value();
  if (const auto* bytes = std::get_if<rtl::TBytes>(&value)) return bytes->empty();
  const auto& scalar = std::get<rtl::Variant>(value);
  return scalar.IsEmpty() || scalar.IsNull();
}

String TField::AsString() const {
  const TFieldData value = Value();
  if (const auto* scalar = std::get_if<rtl::Variant>(&value)) return rtl::VarToStr(*scalar);
  const auto& bytes = std::get<rtl::TBytes>(value);
  switch (fDataType) {
    case ftMemo:
      return rtl::UTF8Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    case ftWideMemo:
      return WideText(bytes);
    default:
      return String(bytes.begin(), bytes.end());
  }
}

rtl::TBytes TField::AsBytes() const {
  const TFieldData value = Value();
  if (const auto* bytes = std::get_if<rtl::TBytes>(&value)) return *bytes;
  const std::string text = rtl::UTF8Encode(rtl::VarToStr(std::get<rtl::Variant>(value)));
  return rtl::TBytes(text.begin(), text.end());
}

// The value is checked before the record, and the links are told only after the store has taken
// it.
void TField::SetValue(TFieldData Value) {
  CheckValue(Value);
  if (!fDataSet.HasRecord()) throw rtl::Exception(u"No current record");
  fDataSet.SetFieldData(fDataSet.fRecord, *this, std::move(Value));
  fDataSet.FieldChanged(*this);
}

// ---- TDataSet

VEXO_IMPLEMENT_CLASS(TDataSet, TComponent)

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

// The store's part of the object is gone by now: its links must not reach it.
TDataSet::~TDataSet() {
  fActive = false;
  // SetDataSet(nullptr) erases the source from fSources, which is what makes this loop end.
  while (!fSources.empty())
    fSources.back()->SetDataSet(nullptr);
}

template <class Notify>
void TDataSet::ForEachLink(Notify&& Call) {
  const std::vector<TDataSource*> sources = fSources;
  for (TDataSource* source : sources) {
    if (!Contains(fSources, source)) continue;
    const std::vector<TDataLink*> links = source->fLinks;
    for (TDataLink* link : links) {
      // A call may free the source or the next link: each is looked up before it is used.
      if (!Contains(fSources, source)) break;
      if (Contains(source->fLinks, link)) Call(*link);
    }
  }
}

// The cursor returns to the first record before the links hear of the change, so they never read a
// position left from the previous opening.
void TDataSet::SetActive(bool Value) {
  if (Value == fActive) return;
  fActive = Value;
  fRecord = 0;
  fBof = true;
  fEof = !HasRecord();
  ForEachLink([](TDataLink& Link) { Link.UpdateState(); });
}

TField* TDataSet::FindField(const String& FieldName) const {
  for (const auto& field : fFields)
    if (rtl::SameText(field->FieldName(), FieldName)) return field.get();
  return nullptr;
}

TField& TDataSet::FieldByName(const String& FieldName) const {
  TField* field = FindField(FieldName);
  if (!field) throw rtl::Exception(u"Field '" + FieldName + u"' not found");
  return *field;
}

TField& TDataSet::AddFieldDef(const String& FieldName, TFieldType DataType) {
  fFields.push_back(
      std::make_unique<TField>(*this, FieldName, DataType, static_cast<int32_t>(fFields.size())));
  return *fFields.back();
}

void TDataSet::First() {
  fBof = true;
  fEof = !HasRecord();
  // MoveTo stays silent when the cursor is already on record 0, so the two flags are set here and
  // not there.
  MoveTo(0);
}

void TDataSet::Next() {
  fBof = false;
  // Stepping past the last record only raises fEof and leaves the cursor there: with 3 records and
  // fRecord 2, 2 + 1 >= 3 holds.
  if (!HasRecord() || fRecord + 1 >= StoredRecordCount()) {
    fEof = true;
    return;
  }
  MoveTo(fRecord + 1);
}

void TDataSet::Prior() {
  fEof = false;
  if (!HasRecord() || fRecord == 0) {
    fBof = true;
    return;
  }
  MoveTo(fRecord - 1);
}

// Counts from 1 while fRecord counts from 0; 0 means there is no record.
int32_t TDataSet::RecNo() const {
  return HasRecord() ? fRecord + 1 : 0;
}

int32_t TDataSet::RecordCount() const {
  return fActive ? StoredRecordCount() : 0;
}

void TDataSet::MoveTo(int32_t Record) {
  if (!HasRecord() || Record == fRecord) return;
  // The distance is signed: going from record 4 to record 0 reports -4.
  const int32_t distance = Record - fRecord;
  fRecord = Record;
  ForEachLink([distance](TDataLink& Link) {
    if (Link.Active()) Link.DataSetScrolled(distance);
  });
}

void TDataSet::RecordsChanged() {
  if (!fActive) return;
  // Keeps the cursor inside a store that shrank: at record 4 with 3 records left it moves to 2.
  // With none left the inner max turns -1 into 0, so the clamp range stays valid.
  fRecord = std::clamp(fRecord, 0, std::max(StoredRecordCount() - 1, 0));
  fEof = !HasRecord();
  ForEachLink([](TDataLink& Link) {
    if (Link.Active()) Link.DataSetChanged();
  });
}

void TDataSet::FieldChanged(TField& Field) {
  ForEachLink([&Field](TDataLink& Link) {
    if (Link.Active()) Link.RecordChanged(&Field);
  });
}

// ---- TDataSource

VEXO_IMPLEMENT_CLASS(TDataSource, TComponent)

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // Letting go of the data set first updates the links while they are still attached; each
  // Attach(nullptr) then erases one from fLinks until none is left.
  SetDataSet(nullptr);
  while (!fLinks.empty())
    fLinks.back()->Attach(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == fDataSet) return;
  if (fDataSet) {
    // Leaves the old set's list and its free notification together, so neither side keeps a
    // pointer to the other.
    std::erase(fDataSet->fSources, this);
    fDataSet->RemoveFreeNotification(this);
  }
  fDataSet = Value;
  if (fDataSet) {
    fDataSet->fSources.push_back(this);
    fDataSet->FreeNotification(this);
  }
  UpdateLinks();
}

void TDataSource::SetEnabled(bool Value) {
  if (Value == fEnabled) return;
  fEnabled = Value;
  UpdateLinks();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The data set is being removed, so the pointer to it is dropped now.
  if (Operation == opRemove && AComponent == fDataSet) SetDataSet(nullptr);
}

void TDataSource::UpdateLinks() {
  const std::vector<TDataLink*> links = fLinks;
  for (TDataLink* link : links)
    if (Contains(fLinks, link)) link->UpdateState();
}

}  // namespace vexo::vcl
