/*
 * Ties a link to a data source by registering it in the source's list, and derives one active
 * state from the source and its data set. Listeners hear of that state only when it changes.
 */
#include "vexo/vcl/data_link.h"

#include <vector>

#include "vexo/rtl/exceptions.h"

namespace vexo::vcl {

TDataLink::~TDataLink() {
  if (fDataSource) std::erase(fDataSource->fLinks, this);
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == fDataSource) return;
  if (fDataSourceFixed) throw rtl::Exception(u"The data source of this link is fixed");
  Attach(Value);
}

// Skips the check for a fixed source, so a source being destroyed can still detach such a link.
void TDataLink::Attach(TDataSource* Value) {
  if (fDataSource) std::erase(fDataSource->fLinks, this);
  fDataSource = Value;
  if (fDataSource) fDataSource->fLinks.push_back(this);
  UpdateState();
}

TDataSet* TDataLink::DataSet() const {
  return fDataSource ? fDataSource->DataSet() : nullptr;
}

void TDataLink::UpdateState() {
  const TDataSet* dataSet = DataSet();
  const bool active = dataSet && dataSet->Active() && fDataSource->Enabled();
  if (active == fActive) return;
  fActive = active;
  ActiveChanged();
  DataSetChanged();
}

}  // namespace vexo::vcl
