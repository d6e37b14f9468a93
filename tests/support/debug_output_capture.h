// Collects what OutputDebugString writes while it lives.
#pragma once

#include <mutex>
#include <vector>

#include "vexo/rtl/debugoutput.h"

namespace vexo::tests {

// The hook captures this, so the object must stay at one address while installed.
class DebugOutputCapture {
 public:
  DebugOutputCapture()
      : fPrevious(rtl::SetDebugOutputHook([this](const rtl::String& message) {
          const std::lock_guard lock(fMutex);
          fLines.push_back(message);
        })) {}
  // Puts the earlier hook back, so nested captures must end in reverse order.
  ~DebugOutputCapture() { rtl::SetDebugOutputHook(std::move(fPrevious)); }
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<rtl::String> Lines() {
    const std::lock_guard lock(fMutex);
    return fLines;
  }

 private:
  // Declared before fPrevious, whose initialiser installs the hook, so the lock and list exist
  // before a message arrives.
  std::mutex fMutex;
  std::vector<rtl::String> fLines;
  rtl::TDebugOutputHook fPrevious;
};

}  // namespace vexo::tests
