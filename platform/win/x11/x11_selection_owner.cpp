/*
 * Holds the clipboard selection and hands its data to other programs from a service thread.
 * Callers never touch the X connection after construction: they change state under the mutex, and
 * Acquire and the destructor also wake the thread through an eventfd. Taking the selection is a
 * round trip, in which the thread asks the server for a time stamp, claims ownership with it and
 * then fulfils the waiting promises. Requests are answered from a shared snapshot of the content,
 * and large data continues chunk by chunk as the requestor deletes the property. Content has to be
 * published after a successful Acquire, because taking ownership replaces it with an empty one.
 */
#include "x11_selection_owner.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace vexo::win::detail {
namespace {

// How long Acquire waits for the server's time stamp.
constexpr std::chrono::seconds kOwnerAcquireTimeout{2};
// An incremental send whose requestor stops taking chunks is dropped after this.
constexpr std::chrono::seconds kOwnerSendStallTimeout{5};
constexpr size_t kOwnerMaxChunk = 256 * 1024;

}  // namespace

std::unique_ptr<TX11SelectionOwner> TX11SelectionOwner::Open(const std::string& displayName) {
  std::unique_ptr<TX11Display> display = TX11Display::Open(displayName);
  if (!display) return nullptr;
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) return nullptr;
  return std::unique_ptr<TX11SelectionOwner>(new TX11SelectionOwner(std::move(display), wakeFd));
}

TX11SelectionOwner::TX11SelectionOwner(std::unique_ptr<TX11Display> display, int wakeFd)
    : fDisplay(std::move(display)),
      fWakeFd(wakeFd),
      fWindow(fDisplay->CreateHiddenWindow()),
      fClipboard(fDisplay->Intern("CLIPBOARD")),
      fTargets(fDisplay->Intern("TARGETS")),
      fTimestamp(fDisplay->Intern("TIMESTAMP")),
      fIncr(fDisplay->Intern("INCR")),
      fStamp(fDisplay->Intern("_VEXO_OWNER_STAMP")) {
  // One property change must fit a request, with room for its header.
  const size_t maxRequestBytes = static_cast<size_t>(XMaxRequestSize(fDisplay->Handle())) * 4;
  // XMaxRequestSize counts units of 4 bytes. With 65535 units the limit is 262140 bytes, less 1024
  // gives 261116, which is below the 262144 of kOwnerMaxChunk and so becomes the chunk size.
  fChunkSize = std::min(kOwnerMaxChunk, maxRequestBytes - 1024);
  XFlush(fDisplay->Handle());
  // Started last, because Run uses the window, the atoms and the chunk size at once, and from here
  // on the connection belongs to the thread.
  fThread = std::thread([this] { Run(); });
}

TX11SelectionOwner::~TX11SelectionOwner() {
  {
    std::lock_guard lock(fMutex);
    fStop = true;
  }
  Wake();
  // The thread must be gone before the window is destroyed and the eventfd closed, since it uses
  // both until it sees fStop.
  fThread.join();
  XDestroyWindow(fDisplay->Handle(), fWindow);
  XSync(fDisplay->Handle(), False);
  close(fWakeFd);
}

bool TX11SelectionOwner::Acquire() {
  std::promise<bool> request;
  std::future<bool> granted = request.get_future();
  {
    std::lock_guard lock(fMutex);
    // Queued before the wake-up, so that the thread finds the request when its poll returns.
    fAcquirers.push_back(std::move(request));
  }
  Wake();
  return granted.wait_for(kOwnerAcquireTimeout) == std::future_status::ready && granted.get();
}

void TX11SelectionOwner::Publish(TSelectionContent content) {
  // Built outside the lock. An answer in progress keeps the older snapshot alive through its own
  // shared pointer.
  auto published = std::make_shared<const TSelectionContent>(std::move(content));
  std::lock_guard lock(fMutex);
  fContent = std::move(published);
}

bool TX11SelectionOwner::Owns() const {
  std::lock_guard lock(fMutex);
  return fOwned;
}

void TX11SelectionOwner::Wake() const {
  // The eventfd adds up what is written, so several wake-ups before the thread reads merge into
  // one.
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(fWakeFd, &one, sizeof one);
}

void TX11SelectionOwner::Run() {
  Display* display = fDisplay->Handle();
  pollfd inputs[2] = {{ConnectionNumber(display), POLLIN, 0}, {fWakeFd, POLLIN, 0}};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      Dispatch(event);
    }
    // Runs after the queue is drained and before the poll, so a wake-up for a stop or a new
    // acquirer is acted on in the same round that follows it.
    if (!StartPendingStamp()) return;
    DropStalledSends();
    // XPending flushes what was just asked; poll only with nothing left in Xlib's queue.
    if (XPending(display) > 0) continue;
    poll(inputs, 2, MillisecondsToNextDeadline());
    if (inputs[1].revents & POLLIN) {
      // Reading resets the counter to zero; otherwise the descriptor would stay readable and the
      // poll would return at once each time.
      uint64_t count;
      [[maybe_unused]] const ssize_t drained = read(fWakeFd, &count, sizeof count);
    }
  }
}

// A zero-length append to a property of our own window makes the server report its time, which
// the selection protocol wants as the ownership time. False when the thread is to stop.
bool TX11SelectionOwner::StartPendingStamp() {
  bool wanted = false;
  {
    std::lock_guard lock(fMutex);
    if (fStop) return false;
    wanted = !fAcquirers.empty();
  }
  // One stamp serves all waiting acquirers, so no second one is requested while the first is under
  // way.
  if (wanted && !fStampPending) {
    static const unsigned char kNoData = 0;
    XChangeProperty(fDisplay->Handle(), fWindow, fStamp, XA_INTEGER, 8, PropModeAppend, &kNoData, 0);
    fStampPending = true;
  }
  return true;
}

void TX11SelectionOwner::Dispatch(XEvent& event) {
  switch (event.type) {
    case PropertyNotify: {
      const XPropertyEvent& change = event.xproperty;
      // Only a new value of the stamp property counts as the server's time. Deletions come from
      // requestors' windows, which Serve subscribed to, and drive the incremental sends.
      if (change.window == fWindow && change.atom == fStamp && change.state == PropertyNewValue) {
        if (fStampPending) TakeOwnership(change.time);
      } else if (change.state == PropertyDelete) {
        ContinueSend(change.window, change.atom);
      }
      break;
    }
    case SelectionRequest:
      Answer(event.xselectionrequest);
      break;
    case SelectionClear:
      if (event.xselectionclear.window == fWindow && event.xselectionclear.selection == fClipboard) {
        LoseOwnership();
      }
      break;
    default:
      break;
  }
}

void TX11SelectionOwner::TakeOwnership(Time stamp) {
  fStampPending = false;
  Display* display = fDisplay->Handle();
  XSetSelectionOwner(display, fClipboard, fWindow, stamp);
  // The server ignores a claim whose time is older than the last change of owner and reports no
  // error, so the result has to be asked back.
  const bool owned = XGetSelectionOwner(display, fClipboard) == fWindow;
  std::vector<std::promise<bool>> granted;
  {
    std::lock_guard lock(fMutex);
    if (owned) {
      fOwned = true;
      fOwnedSince = stamp;
      // Empty but not null: Answer refuses everything on a null content, while an empty one still
      // lets TARGETS and TIMESTAMP be served.
      fContent = std::make_shared<const TSelectionContent>();
    }
    // Taken out under the lock and fulfilled after it, so a woken caller does not run into the
    // mutex. Acquirers that joined after the stamp was requested get the same result.
    granted.swap(fAcquirers);
  }
  for (std::promise<bool>& request : granted)
    request.set_value(owned);
}

void TX11SelectionOwner::LoseOwnership() {
  std::lock_guard lock(fMutex);
  fOwned = false;
  // Incremental sends already running hold their own reference to the data and can still finish.
  fContent.reset();
}

void TX11SelectionOwner::Answer(const XSelectionRequestEvent& request) {
  std::shared_ptr<const TSelectionContent> content;
  Time ownedSince = CurrentTime;
  {
    std::lock_guard lock(fMutex);
    if (fOwned) content = fContent;
    ownedSince = fOwnedSince;
  }
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // None tells the requestor it was refused. The reply goes out in either case, and Serve writes
  // the property before it, so the data is there when the notice arrives.
  reply.property = None;
  // Requests older than our ownership concern an earlier owner; obsolete clients name no property.
  const bool current = request.time == CurrentTime || request.time >= ownedSince;
  const Atom property = request.property != None ? request.property : request.target;
  if (content && current && request.owner == fWindow && request.selection == fClipboard &&
      Serve(request.requestor, property, request.target, ownedSince, *content)) {
    reply.property = property;
  }
  XSendEvent(fDisplay->Handle(), request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

bool TX11SelectionOwner::Serve(Window requestor, Atom property, Atom target, Time ownedSince,
                               const TSelectionContent& content) {
  Display* display = fDisplay->Handle();
  if (target == fTargets) {
    // Xlib takes 32-bit items as an array of longs, which is what Atom is, so the vector can be
    // passed as it stands.
    std::vector<Atom> targets{fTargets, fTimestamp};
    for (const auto& [name, data] : content)
      targets.push_back(fDisplay->Intern(name.c_str()));
    XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
    return true;
  }
  if (target == fTimestamp) {
    const long stamp = static_cast<long>(ownedSince);
    XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&stamp), 1);
    return true;
  }
  const auto served = std::find_if(content.begin(), content.end(), [&](const auto& entry) {
    return fDisplay->Intern(entry.first.c_str()) == target;
  });
  if (served == content.end()) return false;
  const std::shared_ptr<const rtl::TBytes>& data = served->second;
  if (data->size() <= fChunkSize) {
    XChangeProperty(display, requestor, property, target, 8, PropModeReplace, data->data(),
                    static_cast<int>(data->size()));
    return true;
  }
  // Announce the size; each deletion of the property by the requestor asks for the next chunk.
  XSelectInput(display, requestor, PropertyChangeMask);
  const long size = static_cast<long>(data->size());
  XChangeProperty(display, requestor, property, fIncr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  // Offset 0 means that only the size was announced; the first deletion of the property triggers
  // the first chunk.
  fSends.push_back({requestor, property, target, data, 0, TClock::now() + kOwnerSendStallTimeout});
  return true;
}

void TX11SelectionOwner::ContinueSend(Window requestor, Atom property) {
  const auto send = std::find_if(fSends.begin(), fSends.end(), [&](const TIncrementalSend& candidate) {
    return candidate.Requestor == requestor && candidate.Property == property;
  });
  // Deletions of properties that belong to no transfer arrive here too and are ignored.
  if (send == fSends.end()) return;
  // The chunk after the last one is empty and ends the transfer.
  const size_t length = std::min(fChunkSize, send->Data->size() - send->Offset);
  XChangeProperty(fDisplay->Handle(), requestor, property, send->Type, 8, PropModeReplace,
                  send->Data->data() + send->Offset, static_cast<int>(length));
  // With chunks of 261116 bytes, 600000 bytes go as 261116, 261116 and 77768, and then the empty
  // chunk leads here.
  if (length == 0) {
    FinishSend(send);
    return;
  }
  send->Offset += length;
  send->Deadline = TClock::now() + kOwnerSendStallTimeout;
}

void TX11SelectionOwner::FinishSend(std::vector<TIncrementalSend>::iterator send) {
  // Copied first, because the erase invalidates the iterator.
  const Window requestor = send->Requestor;
  fSends.erase(send);
  const bool stillSending = std::any_of(fSends.begin(), fSends.end(), [&](const TIncrementalSend& other) {
    return other.Requestor == requestor;
  });
  // The event mask is per window, so it is cleared only when no other transfer to the same
  // requestor needs its deletions.
  if (!stillSending) XSelectInput(fDisplay->Handle(), requestor, NoEventMask);
}

void TX11SelectionOwner::DropStalledSends() {
  const TClock::time_point now = TClock::now();
  for (auto send = fSends.begin(); send != fSends.end();) {
    if (send->Deadline > now) {
      ++send;
      continue;
    }
    // FinishSend erases the element, so the position is kept as an index; the next send has moved
    // into that place.
    const auto index = send - fSends.begin();
    FinishSend(send);
    send = fSends.begin() + index;
  }
}

int TX11SelectionOwner::MillisecondsToNextDeadline() const {
  // A negative timeout makes poll wait until input comes.
  if (fSends.empty()) return -1;
  TClock::time_point next = fSends.front().Deadline;
  for (const TIncrementalSend& send : fSends)
    next = std::min(next, send.Deadline);
  // Rounded up: with 0.4 ms left, rounding down would give 0 and the loop would spin until the
  // deadline. A deadline already past is clamped to 0, as a negative value would wait without end.
  const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(next - TClock::now());
  return static_cast<int>(std::max<int64_t>(remaining.count(), 0));
}

}  // namespace vexo::win::detail
