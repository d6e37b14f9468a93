#include "x11_selection_reader.h"

#include <X11/Xatom.h>

#include "vexo/win/clipboard.h"

namespace vexo::win::detail {
namespace {

// How long an owner may take to answer a request, and to hand over each chunk of an INCR transfer.
constexpr std::chrono::seconds kReaderReplyTimeout{2};
constexpr std::chrono::seconds kReaderChunkTimeout{2};
// How long a target list is reused, and how long an owner that did not answer is not asked again.
constexpr std::chrono::milliseconds kReaderTargetsLifetime{500};
constexpr std::chrono::seconds kReaderUnresponsiveLifetime{2};

// Xlib hands out 32-bit property items as longs; the bytes here keep them as 32 bits.
void ReaderAppendItems(rtl::TBytes& bytes, const unsigned char* data, int format, unsigned long count) {
  switch (format) {
    case 8:
      bytes.insert(bytes.end(), data, data + count);
      break;
    case 16: {
      const auto* items = reinterpret_cast<const unsigned short*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        bytes.push_back(static_cast<uint8_t>(items[i]));
        bytes.push_back(static_cast<uint8_t>(items[i] >> 8));
      }
      break;
    }
    case 32: {
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      for (unsigned long i = 0; i < count; ++i) {
        for (int shift = 0; shift < 32; shift += 8)
          bytes.push_back(static_cast<uint8_t>(items[i] >> shift));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<TX11SelectionReader> TX11SelectionReader::Open(const std::string& displayName) {
  std::unique_ptr<TX11Display> display = TX11Display::Open(displayName);
  if (!display) return nullptr;
  return std::unique_ptr<TX11SelectionReader>(new TX11SelectionReader(std::move(display)));
}

TX11SelectionReader::TX11SelectionReader(std::unique_ptr<TX11Display> display)
    : fDisplay(std::move(display)),
      fWindow(fDisplay->CreateHiddenWindow()),
      fClipboard(fDisplay->Intern("CLIPBOARD")),
      fTargets(fDisplay->Intern("TARGETS")),
      fIncr(fDisplay->Intern("INCR")),
      fProperty(fDisplay->Intern("_VEXO_SELECTION")) {}

TX11SelectionReader::~TX11SelectionReader() {
  XDestroyWindow(fDisplay->Handle(), fWindow);
  XSync(fDisplay->Handle(), False);
}

std::vector<std::string> TX11SelectionReader::Targets() {
  std::lock_guard lock(fMutex);
  Display* display = fDisplay->Handle();
  const Window owner = XGetSelectionOwner(display, fClipboard);
  if (owner == None || IsUnresponsive(owner)) return {};
  const TClock::time_point now = TClock::now();
  if (owner == fTargetsOwner && now - fTargetsTime < kReaderTargetsLifetime) return fTargetsList;

  std::vector<std::string> names;
  const std::optional<rtl::TBytes> list = Convert(owner, fTargets);
  if (!list) return names;
  std::vector<Atom> atoms;
  for (size_t i = 0; i + 4 <= list->size(); i += 4) {
    atoms.push_back((*list)[i] | ((*list)[i + 1] << 8) | ((*list)[i + 2] << 16) |
                    (Atom{(*list)[i + 3]} << 24));
  }
  std::vector<char*> atomNames(atoms.size(), nullptr);
  // Unknown atoms (the list comes from another program) leave their names null.
  XGetAtomNames(display, atoms.data(), static_cast<int>(atoms.size()), atomNames.data());
  for (char* name : atomNames) {
    if (!name) continue;
    names.emplace_back(name);
    XFree(name);
  }
  fTargetsOwner = owner;
  fTargetsTime = now;
  fTargetsList = names;
  return names;
}

std::optional<rtl::TBytes> TX11SelectionReader::Fetch(const std::string& target) {
  std::lock_guard lock(fMutex);
  const Window owner = XGetSelectionOwner(fDisplay->Handle(), fClipboard);
  if (owner == None || IsUnresponsive(owner)) return std::nullopt;
  return Convert(owner, fDisplay->Intern(target.c_str()));
}

std::optional<rtl::TBytes> TX11SelectionReader::Convert(Window owner, Atom target) {
  DiscardQueuedEvents();
  XConvertSelection(fDisplay->Handle(), fClipboard, target, fProperty, fWindow, CurrentTime);
  XEvent event;
  const bool answered =
      WaitForEvent(event, TClock::now() + kReaderReplyTimeout, [&](const XEvent& candidate) {
        return candidate.type == SelectionNotify && candidate.xselection.requestor == fWindow &&
               candidate.xselection.selection == fClipboard && candidate.xselection.target == target;
      });
  if (!answered) {
    MarkUnresponsive(owner);
    ReplaceWindow();
    return std::nullopt;
  }
  if (event.xselection.property == None) return std::nullopt;
  std::optional<TProperty> value = TakeProperty();
  if (!value || value->Type == None) return std::nullopt;
  if (value->Type != fIncr) return std::move(value->Bytes);
  // Taking the INCR property deleted it, which asks the owner for the first chunk. Its value is
  // a lower bound of the size.
  const bool tooLarge =
      value->Bytes.size() >= 4 && (value->Bytes[0] | (value->Bytes[1] << 8) | (value->Bytes[2] << 16) |
                                   (uint64_t{value->Bytes[3]} << 24)) > kClipboardTransferCap;
  std::optional<rtl::TBytes> whole = tooLarge ? std::nullopt : ReceiveIncrements();
  if (!whole) ReplaceWindow();
  return whole;
}

std::optional<rtl::TBytes> TX11SelectionReader::ReceiveIncrements() {
  rtl::TBytes whole;
  TClock::time_point deadline = TClock::now() + kReaderChunkTimeout;
  for (;;) {
    XEvent event;
    const bool arrived = WaitForEvent(event, deadline, [&](const XEvent& candidate) {
      return candidate.type == PropertyNotify && candidate.xproperty.window == fWindow &&
             candidate.xproperty.atom == fProperty && candidate.xproperty.state == PropertyNewValue;
    });
    if (!arrived) return std::nullopt;
    std::optional<TProperty> chunk = TakeProperty();
    if (!chunk) return std::nullopt;
    if (chunk->Type == None) continue;  // the notice of a value taken already
    if (chunk->Bytes.empty()) return whole;
    if (whole.size() + chunk->Bytes.size() > kClipboardTransferCap) return std::nullopt;
    whole.insert(whole.end(), chunk->Bytes.begin(), chunk->Bytes.end());
    deadline = TClock::now() + kReaderChunkTimeout;
  }
}

// Reads and deletes the transfer property. A property larger than the cap is deleted unread.
std::optional<TX11SelectionReader::TProperty> TX11SelectionReader::TakeProperty() {
  Display* display = fDisplay->Handle();
  TProperty property;
  int format = 0;
  unsigned long count = 0;
  unsigned long size = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, fWindow, fProperty, 0, 0, False, AnyPropertyType, &property.Type, &format,
                         &count, &size, &data) != Success) {
    return std::nullopt;
  }
  if (data) XFree(data);
  if (property.Type == None) return property;
  if (size > kClipboardTransferCap) {
    XDeleteProperty(display, fWindow, fProperty);
    return std::nullopt;
  }
  unsigned long left = 0;
  data = nullptr;
  if (XGetWindowProperty(display, fWindow, fProperty, 0, static_cast<long>((size + 3) / 4), True,
                         AnyPropertyType, &property.Type, &format, &count, &left, &data) != Success) {
    return std::nullopt;
  }
  if (data) {
    ReaderAppendItems(property.Bytes, data, format, count);
    XFree(data);
  }
  // A value that grew between the two reads is neither complete nor deleted.
  if (left != 0) return std::nullopt;
  return property;
}

bool TX11SelectionReader::WaitForEvent(XEvent& event, TClock::time_point deadline,
                                       const std::function<bool(const XEvent&)>& wanted) {
  Display* display = fDisplay->Handle();
  for (;;) {
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      if (wanted(event)) return true;
    }
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
    if (remaining.count() <= 0) return false;
    fDisplay->WaitForInput(remaining);
  }
}

void TX11SelectionReader::DiscardQueuedEvents() {
  Display* display = fDisplay->Handle();
  XEvent event;
  while (XPending(display) > 0)
    XNextEvent(display, &event);
}

// An owner that is still sending would write into the window of an abandoned transfer; a new
// window leaves its late chunks nowhere to land.
void TX11SelectionReader::ReplaceWindow() {
  XDestroyWindow(fDisplay->Handle(), fWindow);
  fWindow = fDisplay->CreateHiddenWindow();
}

void TX11SelectionReader::MarkUnresponsive(Window owner) {
  fUnresponsiveOwner = owner;
  fUnresponsiveTime = TClock::now();
  fTargetsOwner = None;
}

bool TX11SelectionReader::IsUnresponsive(Window owner) const {
  return owner == fUnresponsiveOwner && TClock::now() - fUnresponsiveTime < kReaderUnresponsiveLifetime;
}

}  // namespace vexo::win::detail
