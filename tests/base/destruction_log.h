// A test object that records its destruction, for checking who frees what and in which order.
#pragma once

#include <vector>

#include "vexo/rtl/object.h"

namespace vexo::tests {

class TLoggedObject : public rtl::TObject {
 public:
  TLoggedObject(std::vector<int>& log, int id) : fLog(log), fId(id) {}
  ~TLoggedObject() override { fLog.push_back(fId); }

 private:
  std::vector<int>& fLog;
  int fId;
};

}  // namespace vexo::tests
