// What the clipboard service asks of a back-end. The service serialises every call.
#pragma once

#include "vexo/win/clipboard.h"

namespace vexo::win::detail {

class TClipboardBackend {
 public:
  virtual ~TClipboardBackend() = default;

  // Drops the current content and makes this process the owner of a new, empty one;
  // rtl::EOSError when the ownership cannot be had.
  virtual void Empty() = 0;
  virtual void SetData(TClipboardFormat format, TClipboardData data) = 0;
  virtual bool IsFormatAvailable(TClipboardFormat format) = 0;
  // Null when the format is absent or its data cannot be had.
  virtual TClipboardData GetData(TClipboardFormat format) = 0;
};

}  // namespace vexo::win::detail
