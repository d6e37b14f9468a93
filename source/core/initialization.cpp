#include "vexo/core/initialization.h"

#include <mutex>

#include "core/unit_init.h"

namespace vexo {
namespace {

std::once_flag gInitialized;
bool gFinalized = false;

__attribute__((constructor)) void InitializeOnLoad() {
  InitializeCore();
}
__attribute__((destructor)) void FinalizeOnUnload() {
  FinalizeCore();
}

}  // namespace

void InitializeCore() {
  std::call_once(gInitialized, [] {
    // Unit order matters: later units read the tables of earlier ones.
    detail::InitializeUtils();
    detail::InitializeHtmlParser();
    detail::InitializeTemplates();
    // The style sheets need no start-up work (their lock is made by its first use); the tooltip
    // rules follow the default sheet's own.
    detail::InitializeHints();
    detail::RegisterStyledNodeProperties();
  });
}

void FinalizeCore() {
  if (gFinalized) return;
  gFinalized = true;
  detail::FinalizeStyleSheets();
  detail::FinalizeResources();
  detail::FinalizeInet();
  detail::FinalizeTemplates();
  detail::FinalizeHtmlParser();
}

}  // namespace vexo
