/*
 * Keeps one process-wide TSupport value and a table of faults to inject, both behind a single
 * mutex. InjectFault sets or replaces the entry for a point, and TakeFault uses it up, one count
 * per call.
 */
#include "vexo/d2d/support.h"

#include <map>
#include <mutex>

#include "fault_points.h"

namespace vexo::d2d {
namespace {

struct TInjectedFault {
  HRESULT Result = S_OK;
  int32_t Times = 0;
};

struct TMachine {
  std::mutex Lock;
  TSupport Support;
  std::map<TFaultPoint, TInjectedFault> Faults;
};

TMachine& Machine() {
  static TMachine machine;
  return machine;
}

}  // namespace

void SetSupport(const TSupport& support) {
  std::lock_guard lock(Machine().Lock);
  Machine().Support = support;
}

TSupport Support() {
  std::lock_guard lock(Machine().Lock);
  return Machine().Support;
}

void InjectFault(TFaultPoint point, HRESULT result, int32_t times) {
  std::lock_guard lock(Machine().Lock);
  Machine().Faults[point] = {result, times};
}

void ClearFaults() {
  std::lock_guard lock(Machine().Lock);
  Machine().Faults.clear();
}

// With Times 2, two calls return the fault and the third returns S_OK. Times of 0 or less still
// yields it once, as the count is tested after the decrement.
HRESULT TakeFault(TFaultPoint point) {
  std::lock_guard lock(Machine().Lock);
  auto found = Machine().Faults.find(point);
  if (found == Machine().Faults.end()) return S_OK;
  // Copied before the erase, which destroys the entry.
  const HRESULT result = found->second.Result;
  if (--found->second.Times <= 0) Machine().Faults.erase(found);
  return result;
}

}  // namespace vexo::d2d
