/*
 * Gives the process one clipboard that a single thread at a time can hold open. The free functions
 * forward to a singleton service, which takes its mutex, checks the opener and passes the call to
 * the X11 or the in-process back-end. Reading, writing, emptying and closing must come from the
 * thread that opened the clipboard; asking whether a format is available needs no opening.
 * Registered format names live in a separate table with its own lock. Failures are reported
 * through RaiseOSError with an errno value.
 */
#include "vexo/win/clipboard.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>

#include "headless_clipboard.h"
#include "os_error.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/win/backend.h"
#include "x11/x11_clipboard.h"

namespace vexo::win {
namespace {

// Who has the clipboard open, and the back-end its data lives in.
class TClipboardService {
 public:
  static TClipboardService& Instance() {
    static TClipboardService service;
    return service;
  }

  TClipboardService()
      : fListener(AddBackendListener([this](const TBackendChoice& choice) { OnBackendSelected(choice); })),
        fChoice(SelectedBackend()) {}
  // The listener captured this, so it is removed before the members it uses are destroyed.
  ~TClipboardService() { RemoveBackendListener(fListener); }

  void Open() {
    std::lock_guard lock(fMutex);
    // The thread that already has the clipboard open may open it again; opens are not counted, so
    // one Close ends them all.
    if (fOpener && *fOpener != std::this_thread::get_id()) detail::RaiseOSError(EBUSY);
    fOpener = std::this_thread::get_id();
  }

  void Close() {
    std::lock_guard lock(fMutex);
    RequireOpenHere();
    fOpener.reset();
  }

  void Empty() {
    std::lock_guard lock(fMutex);
    RequireOpenHere();
    Backend().Empty();
  }

  bool IsFormatAvailable(TClipboardFormat format) {
    std::lock_guard lock(fMutex);
    return Backend().IsFormatAvailable(format);
  }

  TClipboardData GetData(TClipboardFormat format) {
    std::lock_guard lock(fMutex);
    RequireOpenHere();
    return Backend().GetData(format);
  }

  void SetData(TClipboardFormat format, rtl::TBytes block) {
    std::lock_guard lock(fMutex);
    RequireOpenHere();
    // The block becomes immutable and shared, so a reader can go on using it after the in-process
    // store has dropped it.
    Backend().SetData(format, std::make_shared<const rtl::TBytes>(std::move(block)));
  }

 private:
  void RequireOpenHere() const {
    // An empty fOpener equals no thread id, so a closed clipboard fails here too.
    if (fOpener != std::this_thread::get_id()) detail::RaiseOSError(EPERM);
  }

  // Drops the X11 connection and allows a new attempt, even if the same back-end is chosen again.
  // The opener and the in-process blocks are kept.
  void OnBackendSelected(const TBackendChoice& choice) {
    std::lock_guard lock(fMutex);
    fChoice = choice;
    fX11.reset();
    fX11Tried = false;
  }

  // The X11 clipboard is opened on first use after it was chosen; without a display the
  // clipboard stays headless until the next choice.
  detail::TClipboardBackend& Backend() {
    if (fChoice.Kind == TBackendKind::X11 && !fX11 && !fX11Tried) {
      // Set before the attempt, so that one that throws is not repeated either.
      fX11Tried = true;
      fX11 = detail::OpenX11Clipboard(fChoice.Display);
    }
    if (fX11) return *fX11;
    return fHeadless;
  }

  std::mutex fMutex;
  uint64_t fListener;
  TBackendChoice fChoice;
  std::optional<std::thread::id> fOpener;
  detail::THeadlessClipboard fHeadless;
  std::unique_ptr<detail::TClipboardBackend> fX11;
  bool fX11Tried = false;
};

class TClipboardFormatNames {
 public:
  static TClipboardFormatNames& Instance() {
    static TClipboardFormatNames names;
    return names;
  }

  TClipboardFormat Register(std::u16string_view name) {
    if (name.empty()) detail::RaiseOSError(EINVAL);
    std::lock_guard lock(fMutex);
    const auto found = fIds.find(name);
    if (found != fIds.end()) return found->second;
    // Names are never removed, so the table's size is the next free offset: with three names
    // stored, the fourth gets kFirstRegisteredFormat + 3.
    const TClipboardFormat id = kFirstRegisteredFormat + static_cast<TClipboardFormat>(fIds.size());
    // Checked before the insertion, so a full table stays unchanged and names already in it still
    // resolve.
    if (id > kLastRegisteredFormat) detail::RaiseOSError(ENOSPC);
    fIds.emplace(String(name), id);
    return id;
  }

 private:
  static constexpr TClipboardFormat kLastRegisteredFormat = 0xFFFF;

  std::mutex fMutex;
  std::map<String, TClipboardFormat, std::less<>> fIds;
};

}  // namespace

void OpenClipboard() {
  TClipboardService::Instance().Open();
}

void CloseClipboard() {
  TClipboardService::Instance().Close();
}

void EmptyClipboard() {
  TClipboardService::Instance().Empty();
}

TClipboardFormat RegisterClipboardFormat(std::u16string_view name) {
  return TClipboardFormatNames::Instance().Register(name);
}

bool IsClipboardFormatAvailable(TClipboardFormat format) {
  return TClipboardService::Instance().IsFormatAvailable(format);
}

TClipboardData GetClipboardData(TClipboardFormat format) {
  return TClipboardService::Instance().GetData(format);
}

void SetClipboardData(TClipboardFormat format, rtl::TBytes block) {
  TClipboardService::Instance().SetData(format, std::move(block));
}

rtl::TBytes AllocClipboardBlock(size_t size) {
  // A size beyond the container's limit throws length_error instead of bad_alloc; both become
  // ENOMEM, so callers handle one kind of error.
  try {
    return rtl::TBytes(size);
  } catch (const std::bad_alloc&) {
    detail::RaiseOSError(ENOMEM);
  } catch (const std::length_error&) {
    detail::RaiseOSError(ENOMEM);
  }
}

TClipboardSession::~TClipboardSession() {
  if (!fOpen) return;
  try {
    CloseClipboard();
  } catch (const rtl::EOSError&) {
    // A session left without Close() is on an error path; a second report would hide the first.
  }
}

void TClipboardSession::Close() {
  // Cleared first, so that the destructor does not close a second time when CloseClipboard throws.
  fOpen = false;
  CloseClipboard();
}

}  // namespace vexo::win
