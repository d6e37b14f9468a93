// Debugger output through a replaceable hook.
#include "vexo/rtl/debugoutput.h"

#include <cstdio>
#include <mutex>

#include "vexo/rtl/unicode.h"

namespace vexo::rtl {

namespace {

struct DebugOutput {
  // Guards hook, and is held only to copy or swap it.
  std::mutex mutex;
  TDebugOutputHook hook;
};

DebugOutput& TheDebugOutput() {
  static DebugOutput output;
  return output;
}

void WriteDebugLineToStderr(const String& message) {
  const std::string line = UTF8Encode(message) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void OutputDebugString(const String& message) {
  // The hook is copied under the lock and called outside it, so it may itself call these functions
  // without deadlock. A replaced hook can still be running in another thread.
  TDebugOutputHook hook;
  {
    DebugOutput& output = TheDebugOutput();
    const std::lock_guard lock(output.mutex);
    hook = output.hook;
  }
  if (hook) {
    hook(message);
  } else {
    WriteDebugLineToStderr(message);
  }
}

// Returns the previous hook for restoring later; an empty one brings back stderr.
TDebugOutputHook SetDebugOutputHook(TDebugOutputHook hook) {
  DebugOutput& output = TheDebugOutput();
  const std::lock_guard lock(output.mutex);
  std::swap(output.hook, hook);
  return hook;
}

}  // namespace vexo::rtl
