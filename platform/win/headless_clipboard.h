// The in-process clipboard: a store of blocks by format, shared by every thread of the process.
#pragma once

#include <map>

#include "clipboard_backend.h"

namespace vexo::win::detail {

class THeadlessClipboard final : public TClipboardBackend {
 public:
  void Empty() override { fBlocks.clear(); }
  void SetData(TClipboardFormat format, TClipboardData data) override { fBlocks[format] = std::move(data); }
  bool IsFormatAvailable(TClipboardFormat format) override { return fBlocks.contains(format); }
  TClipboardData GetData(TClipboardFormat format) override {
    const auto found = fBlocks.find(format);
    return found == fBlocks.end() ? nullptr : found->second;
  }

 private:
  std::map<TClipboardFormat, TClipboardData> fBlocks;
};

}  // namespace vexo::win::detail
