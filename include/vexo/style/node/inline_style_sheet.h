// The holder of an element's inline style sheet. A sheet is either the element's alone
// (RefCounter 0) or shared with every element of the same style text through the element class's
// cache (RefCounter raised). Shared sheets are immutable: the holder never frees one, and the
// element copies it before any change.
#pragma once

#include <atomic>
#include <memory>

#include "vexo/style/css/css_style_sheet.h"

namespace vexo {

class TInlineStyleSheet {
 public:
  TInlineStyleSheet() = default;
  ~TInlineStyleSheet() { Drop(); }
  TInlineStyleSheet(const TInlineStyleSheet&) = delete;
  TInlineStyleSheet& operator=(const TInlineStyleSheet&) = delete;

  TCSSStyleSheet* get() const { return fSheet; }
  TCSSStyleSheet* operator->() const { return fSheet; }
  explicit operator bool() const { return fSheet != nullptr; }

  // Whether other elements use the sheet too.
  bool Shared() const { return fSheet && fSheet->RefCounter.load(std::memory_order_acquire) != 0; }
  // Takes a sheet of this element's own.
  void Own(std::unique_ptr<TCSSStyleSheet> Sheet) {
    Drop();
    fSheet = Sheet.release();
  }
  // Uses a sheet of the cache, whose RefCounter already counts this use.
  void Share(TCSSStyleSheet* Sheet) {
    Drop();
    fSheet = Sheet;
  }
  // Frees the sheet when it is this element's own; a shared one is only let go.
  void Drop() {
    if (!Shared()) delete fSheet;
    fSheet = nullptr;
  }

 private:
  TCSSStyleSheet* fSheet = nullptr;
};

}  // namespace vexo
