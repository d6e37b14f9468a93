/*
 * Translates between clipboard formats and the targets of an X selection, in both directions.
 * While this process owns the selection, SetData keeps blocks in a map, ServedContent converts
 * them into what the owner publishes, and queries read the map. Otherwise a query is matched
 * against the targets the reader lists, and the fetched bytes are converted into a block. Empty is
 * the call that takes ownership, so it has to come before SetData for the stored blocks to answer
 * queries.
 */
#include "x11_clipboard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../clipboard_blocks.h"
#include "../html_format.h"
#include "../os_error.h"
#include "vexo/gfx/bmp.h"
#include "vexo/gfx/png.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/unicode.h"
#include "x11_selection_owner.h"
#include "x11_selection_reader.h"

namespace vexo::win::detail {
namespace {

constexpr std::string_view kX11HtmlTarget = "text/html";
constexpr std::array<std::string_view, 2> kX11TextTargets = {"UTF8_STRING", "text/plain;charset=utf-8"};
constexpr std::string_view kX11PngTarget = "image/png";
constexpr std::string_view kX11RtfTarget = "text/rtf";
// The DIB of a picture is its 40-byte header and the pixels; together they stay within the cap.
constexpr uint64_t kX11DibPixelCap = kClipboardTransferCap - 40;

std::string X11BytesAsString(const rtl::TBytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<const rtl::TBytes> X11SharedBytes(std::string_view text) {
  return std::make_shared<const rtl::TBytes>(text.begin(), text.end());
}

// Programs send HTML as UTF-8, or as UTF-16 marked by its byte order.
std::string X11HtmlAsUtf8(const rtl::TBytes& bytes) {
  const bool littleEndian = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
  const bool bigEndian = bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
  if (littleEndian || bigEndian) {
    String text;
    // Starts behind the mark and drops an odd last byte. FF FE 41 00 and FE FF 00 41 both give
    // U+0041.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(littleEndian ? static_cast<Char>(bytes[i] | (bytes[i + 1] << 8))
                                  : static_cast<Char>((bytes[i] << 8) | bytes[i + 1]));
    }
    return rtl::UTF8Encode(text);
  }
  // The mark is cut off, or it would become a character at the start of the HTML.
  const bool utf8Mark = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  return std::string(bytes.begin() + (utf8Mark ? 3 : 0), bytes.end());
}

// The clipboard's formats on the CLIPBOARD selection:
//   "HTML Format"            <-> text/html (the fragment without the header)
//   CF_UNICODETEXT, CF_TEXT  <-> UTF8_STRING, text/plain;charset=utf-8
//   "PNG"                    <-> image/png as it is
//   CF_DIB, CF_BITMAP        <-  image/png, decoded
//   "Rich Text Format"       <-  text/rtf, availability only
// While this process owns the selection, its own blocks answer without asking the server.
class TX11Clipboard final : public TClipboardBackend {
 public:
  TX11Clipboard(std::unique_ptr<TX11SelectionOwner> owner, std::unique_ptr<TX11SelectionReader> reader)
      : fOwner(std::move(owner)),
        fReader(std::move(reader)),
        fHtmlFormat(RegisterClipboardFormat(kHtmlClipboardFormatName)),
        fRtfFormat(RegisterClipboardFormat(kRtfClipboardFormatName)),
        fPngFormat(RegisterClipboardFormat(kPngClipboardFormatName)) {}

  void Empty() override {
    // Ownership comes first: when it cannot be had, the error leaves the blocks as they were.
    if (!fOwner->Acquire()) RaiseOSError(EBUSY);
    fBlocks.clear();
  }

  void SetData(TClipboardFormat format, TClipboardData data) override {
    fBlocks[format] = std::move(data);
    // The whole content is built anew each time, as one target can depend on several blocks: text
    // from CF_TEXT gives way once CF_UNICODETEXT is set.
    fOwner->Publish(ServedContent());
  }

  bool IsFormatAvailable(TClipboardFormat format) override {
    // Own blocks are matched by exact format: CF_TEXT alone does not make CF_UNICODETEXT available
    // here, while one text target of another owner makes both available.
    if (fOwner->Owns()) return fBlocks.contains(format);
    return OfferedTarget(format).has_value();
  }

  TClipboardData GetData(TClipboardFormat format) override {
    return fOwner->Owns() ? Block(format) : Receive(format);
  }

 private:
  // In order of preference, as OfferedTarget takes the first one listed: UTF8_STRING wins over
  // text/plain. A format with an empty list is not available from other owners.
  std::vector<std::string_view> TargetsOf(TClipboardFormat format) const {
    if (format == fHtmlFormat) return {kX11HtmlTarget};
    if (format == CF_UNICODETEXT || format == CF_TEXT)
      return {kX11TextTargets.begin(), kX11TextTargets.end()};
    if (format == fPngFormat || format == CF_DIB || format == CF_BITMAP) return {kX11PngTarget};
    if (format == fRtfFormat) return {kX11RtfTarget};
    return {};
  }

  TClipboardData Block(TClipboardFormat format) const {
    const auto found = fBlocks.find(format);
    return found == fBlocks.end() ? nullptr : found->second;
  }

  // Blocks without a branch here, such as CF_DIB or rich text, can be read back in this process
  // but are not offered to other programs.
  TSelectionContent ServedContent() const {
    TSelectionContent content;
    if (const TClipboardData html = Block(fHtmlFormat)) {
      // A block in which no fragment is found leaves text/html out instead of offering it empty.
      if (const std::optional<std::string> fragment = HtmlFormatFragment(ZeroTerminatedBytes(*html))) {
        content.emplace(kX11HtmlTarget, X11SharedBytes(*fragment));
      }
    }
    // Optional, so that an empty text is still served while no text at all leaves the targets out.
    // The Unicode block goes first because a code page may lack some of its characters.
    std::optional<String> text;
    if (const TClipboardData unicode = Block(CF_UNICODETEXT)) {
      text = ZeroTerminatedUnicode(*unicode);
    } else if (const TClipboardData ansi = Block(CF_TEXT)) {
      text = rtl::BytesToString(ZeroTerminatedBytes(*ansi), rtl::DefaultSystemCodePage());
    }
    if (text) {
      // Both text targets share this one buffer.
      const auto utf8 = X11SharedBytes(rtl::UTF8Encode(*text));
      for (std::string_view target : kX11TextTargets)
        content.emplace(target, utf8);
    }
    if (const TClipboardData png = Block(fPngFormat)) content.emplace(kX11PngTarget, png);
    return content;
  }

  // The first target of the format that the owner lists. Only listed targets are asked for:
  // some owners answer any request with whatever they hold.
  std::optional<std::string_view> OfferedTarget(TClipboardFormat format) {
    const std::vector<std::string> offered = fReader->Targets();
    for (std::string_view target : TargetsOf(format)) {
      if (std::find(offered.begin(), offered.end(), target) != offered.end()) return target;
    }
    return std::nullopt;
  }

  TClipboardData Receive(TClipboardFormat format) {
    const std::optional<std::string_view> target = OfferedTarget(format);
    // Rich text stops here, before any transfer: IsFormatAvailable can say yes to it while the
    // data stays null.
    if (!target || format == fRtfFormat) return nullptr;
    std::optional<rtl::TBytes> bytes = fReader->Fetch(std::string(*target));
    if (!bytes) return nullptr;
    if (format == fHtmlFormat) return Shared(ZeroTerminatedBlock(HtmlFormatBlock(X11HtmlAsUtf8(*bytes))));
    if (format == CF_UNICODETEXT || format == CF_TEXT) {
      const String text = rtl::UTF8Decode(X11BytesAsString(*bytes));
      if (format == CF_UNICODETEXT) return Shared(UnicodeTextBlock(text));
      // CF_TEXT is in the system code page, so the UTF-8 received goes through a String first.
      return Shared(ZeroTerminatedBlock(rtl::StringToBytes(text, rtl::DefaultSystemCodePage())));
    }
    if (format == fPngFormat) return Shared(std::move(*bytes));
    // Only CF_DIB and CF_BITMAP get this far, since a format without targets returned above. Both
    // receive the same DIB, and a picture that cannot be decoded within the cap gives null.
    const std::optional<gfx::TBgraImage> image = gfx::DecodePng(*bytes, kX11DibPixelCap);
    return image ? Shared(gfx::DibOfImage(*image)) : nullptr;
  }

  static TClipboardData Shared(rtl::TBytes block) {
    return std::make_shared<const rtl::TBytes>(std::move(block));
  }

  std::unique_ptr<TX11SelectionOwner> fOwner;
  std::unique_ptr<TX11SelectionReader> fReader;
  // Registration hands these ids out at run time, so they are members and not constants.
  const TClipboardFormat fHtmlFormat;
  const TClipboardFormat fRtfFormat;
  const TClipboardFormat fPngFormat;
  // Queries read it only while fOwner owns the selection. After a loss the old blocks stay until
  // the next Empty.
  std::map<TClipboardFormat, TClipboardData> fBlocks;
};

}  // namespace

// Needs both halves: if the owner fails to open, the reader already open is released on return.
std::unique_ptr<TClipboardBackend> OpenX11Clipboard(const std::string& displayName) {
  std::unique_ptr<TX11SelectionReader> reader = TX11SelectionReader::Open(displayName);
  if (!reader) return nullptr;
  std::unique_ptr<TX11SelectionOwner> owner = TX11SelectionOwner::Open(displayName);
  if (!owner) return nullptr;
  return std::make_unique<TX11Clipboard>(std::move(owner), std::move(reader));
}

}  // namespace vexo::win::detail
