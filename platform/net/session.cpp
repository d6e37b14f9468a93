/*
 * Starts and stops libcurl's global state for the process. A flag under a mutex makes repeat calls
 * do nothing; opens are not counted, so one close ends them all.
 */
#include "vexo/net/session.h"

#include <curl/curl.h>

#include <mutex>

#include "curl_errors.h"

namespace vexo::net {
namespace {

std::mutex gSessionLock;
bool gSessionOpen = false;

}  // namespace

void OpenSession() {
  std::lock_guard lock(gSessionLock);
  if (gSessionOpen) return;
  CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) detail::RaiseCurlError(code);
  gSessionOpen = true;
}

void CloseSession() {
  std::lock_guard lock(gSessionLock);
  if (!gSessionOpen) return;
  curl_global_cleanup();
  gSessionOpen = false;
}

}  // namespace vexo::net
