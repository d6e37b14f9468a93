/*
 * Holds process-wide network defaults behind one mutex; the getters return copies, so a later
 * change does not reach a value already taken, and a new one applies from the next read.
 */
#include "vexo/net/host_settings.h"

#include <mutex>
#include <utility>

namespace vexo::net {
namespace {

std::mutex gHostSettingsLock;
std::string gCABundleFile;
TTimeouts gDefaultTimeouts{60000, 30000, 0};

}  // namespace

void SetCABundleFile(std::string path) {
  std::lock_guard lock(gHostSettingsLock);
  gCABundleFile = std::move(path);
}

std::string CABundleFile() {
  std::lock_guard lock(gHostSettingsLock);
  return gCABundleFile;
}

void SetDefaultTimeouts(TTimeouts timeouts) {
  std::lock_guard lock(gHostSettingsLock);
  gDefaultTimeouts = timeouts;
}

TTimeouts DefaultTimeouts() {
  std::lock_guard lock(gHostSettingsLock);
  return gDefaultTimeouts;
}

}  // namespace vexo::net
