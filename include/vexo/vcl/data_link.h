// TDataLink: what a control holds to hear of its data source's data set. It is active while the
// source is enabled and its data set open.
#pragma once

#include <cstdint>

#include "vexo/vcl/data_set.h"
#include "vexo/vcl/export.h"

namespace vexo::vcl {

class VEXO_VCL_API TDataLink {
 public:
  TDataLink() = default;
  // Leaves its source quietly.
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return fDataSource; }
  // A change of the active state heard as ActiveChanged, then DataSetChanged. rtl::Exception while
  // DataSourceFixed.
  void SetDataSource(TDataSource* Value);
  bool DataSourceFixed() const { return fDataSourceFixed; }
  void SetDataSourceFixed(bool Value) { fDataSourceFixed = Value; }
  // The source's data set; null without one.
  TDataSet* DataSet() const;
  bool Active() const { return fActive; }

 protected:
  friend class TDataSet;
  friend class TDataSource;

  virtual void ActiveChanged() {}
  // The data set changed as a whole: opened, closed, records added.
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  // The cursor moved by Distance records.
  virtual void DataSetScrolled(int32_t Distance) { DataSetChanged(); }
  // Field's value changed in the current record; null: the whole record.
  virtual void RecordChanged(TField* Field) {}

 private:
  // SetDataSource without the fixed check: a source that goes lets every link go.
  void Attach(TDataSource* Value);
  // Takes the active state the source gives now and tells of a change.
  void UpdateState();

  TDataSource* fDataSource = nullptr;
  bool fDataSourceFixed = false;
  bool fActive = false;
};

}  // namespace vexo::vcl
