// Serving the CLIPBOARD selection to other X clients.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vexo/rtl/types.h"
#include "x11_display.h"

namespace vexo::win::detail {

// Target name -> the bytes served for it.
using TSelectionContent = std::map<std::string, std::shared_ptr<const rtl::TBytes>>;

// Owns the selection through a hidden window on a connection of its own. A service thread answers
// the requests, so other programs are served while the host's loop is busy or absent. TARGETS and
// TIMESTAMP are answered as the selection protocol asks; data larger than one request goes in
// increments (INCR).
class TX11SelectionOwner {
 public:
  // Null when the display cannot be opened.
  static std::unique_ptr<TX11SelectionOwner> Open(const std::string& displayName);
  ~TX11SelectionOwner();
  TX11SelectionOwner(const TX11SelectionOwner&) = delete;
  TX11SelectionOwner& operator=(const TX11SelectionOwner&) = delete;

  // Takes the selection with an empty content, stamped with a time from the server. False when
  // another client holds it afterwards or the server does not answer in time.
  bool Acquire();
  // Replaces what is served.
  void Publish(TSelectionContent content);
  // False once another client has taken the selection.
  bool Owns() const;

 private:
  using TClock = std::chrono::steady_clock;

  struct TIncrementalSend {
    Window Requestor;
    Atom Property;
    Atom Type;
    std::shared_ptr<const rtl::TBytes> Data;
    size_t Offset;
    TClock::time_point Deadline;
  };

  TX11SelectionOwner(std::unique_ptr<TX11Display> display, int wakeFd);

  void Run();
  void Wake() const;
  bool StartPendingStamp();
  void Dispatch(XEvent& event);
  void TakeOwnership(Time stamp);
  void LoseOwnership();
  void Answer(const XSelectionRequestEvent& request);
  bool Serve(Window requestor, Atom property, Atom target, Time ownedSince, const TSelectionContent& content);
  void ContinueSend(Window requestor, Atom property);
  void FinishSend(std::vector<TIncrementalSend>::iterator send);
  void DropStalledSends();
  int MillisecondsToNextDeadline() const;

  std::unique_ptr<TX11Display> fDisplay;
  int fWakeFd;
  Window fWindow;
  Atom fClipboard, fTargets, fTimestamp, fIncr, fStamp;
  size_t fChunkSize;

  mutable std::mutex fMutex;  // guards the members below up to fThread
  bool fStop = false;
  bool fOwned = false;
  Time fOwnedSince = CurrentTime;
  std::shared_ptr<const TSelectionContent> fContent;
  std::vector<std::promise<bool>> fAcquirers;

  // Service thread only.
  bool fStampPending = false;
  std::vector<TIncrementalSend> fSends;
  std::thread fThread;
};

}  // namespace vexo::win::detail
