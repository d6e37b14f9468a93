// The data layer's records: TField, one column of a data set's current record; TDataSet, an
// abstract table with a cursor that tells its data sources' links what changed; TDataSource, what
// controls bind to. No database engine: a host plugs its own store in by deriving TDataSet.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/rtl/variant.h"
#include "vexo/vcl/component.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class TDataLink;
class TDataSet;
class TDataSource;

// ftMemo and ftWideMemo hold text, ftBlob and ftGraphic bytes; all four are blobs.
enum TFieldType : uint8_t {
  ftString,
  ftInteger,
  ftFloat,
  ftBoolean,
  ftDateTime,
  ftMemo,
  ftWideMemo,
  ftBlob,
  ftGraphic
};

// A stored value: a scalar (or text), or the bytes of a blob. An empty Variant is null.
using TFieldData = std::variant<rtl::Variant, rtl::TBytes>;

class VEXO_VCL_API TField {
 public:
  TField(TDataSet& DataSet, String FieldName, TFieldType DataType, int32_t Index);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const String& FieldName() const { return fFieldName; }
  TFieldType DataType() const { return fDataType; }
  // The field's position among its data set's fields, from 0.
  int32_t Index() const { return fIndex; }
  TDataSet& DataSet() const { return fDataSet; }
  bool IsBlob() const;

  // The current record's value; null without a current record.
  TFieldData Value() const;
  bool IsNull() const;
  // Scalars as text; bytes of a ftMemo as UTF-8, of a ftWideMemo as UTF-16LE, of any other blob one
  // character per byte.
  String AsString() const;
  // Bytes as stored; text as UTF-8.
  rtl::TBytes AsBytes() const;

  // Into the current record; the links hear RecordChanged with this field. rtl::Exception without a
  // current record.
  void SetValue(TFieldData Value);
  void SetAsString(const String& Value) { SetValue(rtl::Variant(Value)); }
  void SetAsBytes(rtl::TBytes Value) { SetValue(std::move(Value)); }
  // rtl::Exception for bytes given to a field that is no blob.
  void CheckValue(const TFieldData& Value) const;

 private:
  TDataSet& fDataSet;
  String fFieldName;
  TFieldType fDataType;
  int32_t fIndex;
};

class VEXO_VCL_API TDataSet : public TComponent {
  VEXO_CLASS(TDataSet)

 public:
  explicit TDataSet(TComponent* AOwner);
  // Its sources let go of it first; their links hear it as a close.
  ~TDataSet() override;

  bool Active() const { return fActive; }
  void SetActive(bool Value);
  // The cursor goes to the first record; the links hear ActiveChanged, then DataSetChanged.
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  const std::vector<std::unique_ptr<TField>>& Fields() const { return fFields; }
  // Ignoring case; null when absent.
  TField* FindField(const String& FieldName) const;
  // rtl::Exception "Field 'X' not found" when absent.
  TField& FieldByName(const String& FieldName) const;

  // Moves of the cursor; a move to another record makes the links hear DataSetScrolled.
  void First();
  void Next();
  void Prior();
  // Next found no further record, or there is none.
  bool Eof() const { return fEof; }
  // The cursor is on the first record: after Open, First, or a Prior that found none before.
  bool Bof() const { return fBof; }
  // The current record from 1; 0 without one.
  int32_t RecNo() const;
  // 0 while closed.
  int32_t RecordCount() const;

 protected:
  // For the store's Open: a field of the layout the records follow.
  TField& AddFieldDef(const String& FieldName, TFieldType DataType);
  // The cursor stays within the records; links hear DataSetChanged.
  void RecordsChanged();

  virtual int32_t StoredRecordCount() const = 0;
  // Record counts from 0; always below StoredRecordCount().
  virtual TFieldData GetFieldData(int32_t Record, const TField& Field) const = 0;
  virtual void SetFieldData(int32_t Record, const TField& Field, TFieldData Value) = 0;

 private:
  friend class TField;
  friend class TDataSource;

  bool HasRecord() const { return fActive && StoredRecordCount() > 0; }
  void MoveTo(int32_t Record);
  void FieldChanged(TField& Field);
  // Calls Notify on each link of each enabled source, skipping those removed meanwhile.
  template <class Notify>
  void ForEachLink(Notify&& Call);

  bool fActive = false;
  bool fBof = true;
  bool fEof = true;
  int32_t fRecord = 0;
  std::vector<std::unique_ptr<TField>> fFields;
  std::vector<TDataSource*> fSources;
};

class VEXO_VCL_API TDataSource : public TComponent {
  VEXO_CLASS(TDataSource)

 public:
  explicit TDataSource(TComponent* AOwner);
  // Leaves its data set, then lets its links go; they hear it as a close.
  ~TDataSource() override;

  TDataSet* DataSet() const { return fDataSet; }
  // Freed with a free notification, the data set leaves the source.
  void SetDataSet(TDataSet* Value);
  // A disabled source tells its links nothing and leaves them inactive.
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TDataLink;
  friend class TDataSet;

  void UpdateLinks();

  TDataSet* fDataSet = nullptr;
  bool fEnabled = true;
  std::vector<TDataLink*> fLinks;
};

}  // namespace vexo::vcl
