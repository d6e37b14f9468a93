// Reading the CLIPBOARD selection of another X client.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vexo/rtl/types.h"
#include "x11_display.h"

namespace vexo::win::detail {

// Every wait is bounded: an owner that does not answer in time makes the data "not available",
// and so does a transfer beyond kClipboardTransferCap. Callers may come from any thread.
class TX11SelectionReader {
 public:
  // Null when the display cannot be opened.
  static std::unique_ptr<TX11SelectionReader> Open(const std::string& displayName);
  ~TX11SelectionReader();
  TX11SelectionReader(const TX11SelectionReader&) = delete;
  TX11SelectionReader& operator=(const TX11SelectionReader&) = delete;

  // The owner's target names; empty without an owner or an answer. The list is kept for a
  // moment, so that a series of availability checks costs one request (and one wait at most).
  std::vector<std::string> Targets();
  // The data of a target; empty when refused, not answered in time or too large.
  std::optional<rtl::TBytes> Fetch(const std::string& target);

 private:
  using TClock = std::chrono::steady_clock;

  struct TProperty {
    Atom Type = None;
    rtl::TBytes Bytes;  // 32-bit items as 4 little-endian bytes each
  };

  explicit TX11SelectionReader(std::unique_ptr<TX11Display> display);

  std::optional<rtl::TBytes> Convert(Window owner, Atom target);
  std::optional<rtl::TBytes> ReceiveIncrements();
  std::optional<TProperty> TakeProperty();
  bool WaitForEvent(XEvent& event, TClock::time_point deadline,
                    const std::function<bool(const XEvent&)>& wanted);
  void DiscardQueuedEvents();
  void ReplaceWindow();
  void MarkUnresponsive(Window owner);
  bool IsUnresponsive(Window owner) const;

  std::mutex fMutex;
  std::unique_ptr<TX11Display> fDisplay;
  Window fWindow;
  Atom fClipboard, fTargets, fIncr, fProperty;

  Window fTargetsOwner = None;
  TClock::time_point fTargetsTime;
  std::vector<std::string> fTargetsList;
  Window fUnresponsiveOwner = None;
  TClock::time_point fUnresponsiveTime;
};

}  // namespace vexo::win::detail
