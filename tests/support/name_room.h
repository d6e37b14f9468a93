// Room in the process-wide name sets for the names a test adds, whatever other tests added before;
// the cap goes back to what it was when the test ends.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/html/html_parser_tables.h"
#include "core/html/html_shared_names.h"

namespace vexo {

class TNameRoom {
 public:
  explicit TNameRoom(int32_t Names) : fLimit(HtGlobalNameLimit()) {
    const int32_t held = std::max(HtGlobalTagList->Count(), HtGlobalAttrList->Count());
    SetHtGlobalNameLimit(std::max(fLimit, held + Names));
  }
  ~TNameRoom() { SetHtGlobalNameLimit(fLimit); }
  TNameRoom(const TNameRoom&) = delete;
  TNameRoom& operator=(const TNameRoom&) = delete;

 private:
  int32_t fLimit;
};

}  // namespace vexo
