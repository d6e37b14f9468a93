/*
 * Recognises image formats from the first bytes of the data and creates image objects that
 * remember the result. Both Create overloads make the object and pass non-empty data to OnLoaded,
 * which stores what GetFormat finds. Text input is first narrowed to bytes, so one set of
 * signature tests serves both forms. The tests look only at leading bytes and do not decode the
 * picture.
 */
#include "vexo/style/draw/image.h"

#include <algorithm>
#include <initializer_list>

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtImage, TBaseHtImage, THtImageClass)

namespace {
// Every signature test needs more than this many bytes.
constexpr std::size_t kMinSignatureBytes = 5;
// IsTIFF accepts exactly 10 bytes, while the last test in IsImage needs at least 11.
constexpr std::size_t kMinTIFFBytes = 10;

// The size test must come first, because std::equal reads Prefix.size() bytes from Data without
// checking its end.
bool StartsWith(const rtl::TBytes& Data, std::initializer_list<uint8_t> Prefix) {
  return Data.size() >= Prefix.size() && std::equal(Prefix.begin(), Prefix.end(), Data.begin());
}

// Data of five bytes or fewer fails even when its prefix matches: FF D8 followed by three bytes is
// rejected, by four bytes accepted.
bool HasSignature(const rtl::TBytes& Data, std::initializer_list<uint8_t> Prefix) {
  return Data.size() > kMinSignatureBytes && StartsWith(Data, Prefix);
}

// Lower must be a lower-case ASCII letter. For 's' the second value is 115 - 97 + 65 = 83, which
// is 'S'.
bool IsLetter(uint8_t Byte, char Lower) {
  return Byte == static_cast<uint8_t>(Lower) || Byte == static_cast<uint8_t>(Lower - 'a' + 'A');
}
}  // namespace

// One byte per code unit, keeping the low eight bits: U+0189 becomes 0x89. Only units up to 0xFF
// survive a round trip through HtImageBytesToString.
rtl::TBytes HtStringToImageBytes(std::u16string_view Data) {
  rtl::TBytes bytes(Data.size());
  std::transform(Data.begin(), Data.end(), bytes.begin(),
                 [](Char c) { return static_cast<uint8_t>(c & 0xFF); });
  return bytes;
}

// Each byte becomes the code unit of the same value, with no text decoding, so
// HtStringToImageBytes restores the bytes exactly.
String HtImageBytesToString(const rtl::TBytes& Data) {
  String text(Data.size(), u'\0');
  std::transform(Data.begin(), Data.end(), text.begin(), [](uint8_t b) { return static_cast<Char>(b); });
  return text;
}

rtl::TRefPtr<THtImage> THtImageClass::Create(const rtl::TBytes& s) const {
  rtl::TRefPtr<THtImage> image(THtClassOf::Create());
  if (!s.empty()) image->OnLoaded(s);
  return image;
}

rtl::TRefPtr<THtImage> THtImageClass::Create(const String& s) const {
  rtl::TRefPtr<THtImage> image(THtClassOf::Create());
  if (!s.empty()) image->OnLoaded(s);
  return image;
}

void THtImage::OnLoaded(const String& Data) {
  OnLoaded(HtStringToImageBytes(Data));
}

void THtImage::OnLoaded(const rtl::TBytes& Data) {
  const THtImageFormat format = GetFormat(Data);
  // Unrecognised data leaves Format as it was, so an earlier value is kept.
  if (format != hifUnknown) Format = format;
}

bool THtImage::IsJPEG(const rtl::TBytes& Data) {
  return HasSignature(Data, {0xFF, 0xD8});
}

bool THtImage::IsPNG(const rtl::TBytes& Data) {
  return HasSignature(Data, {0x89, 0x50, 0x4E, 0x47, 0x0D});
}

bool THtImage::IsGIF(const rtl::TBytes& Data) {
  return HasSignature(Data, {'G', 'I', 'F'});
}

bool THtImage::IsBMP(const rtl::TBytes& Data) {
  return HasSignature(Data, {'B', 'M'});
}

bool THtImage::IsSVG(const rtl::TBytes& Data) {
  // The data must open with the tag itself, in either letter case; leading white space or an XML
  // declaration makes the test fail. The size test keeps the four index reads in range.
  return Data.size() > kMinSignatureBytes && Data[0] == '<' && IsLetter(Data[1], 's') &&
         IsLetter(Data[2], 'v') && IsLetter(Data[3], 'g');
}

bool THtImage::IsIcon(const rtl::TBytes& Data) {
  return HasSignature(Data, {0x00, 0x00, 0x01, 0x00});
}

bool THtImage::IsTIFF(const rtl::TBytes& Data) {
  return Data.size() >= kMinTIFFBytes &&
         (StartsWith(Data, {'I', 'I', 0x2A, 0x00}) || StartsWith(Data, {'M', 'M', 0x00, 0x2A}));
}

THtImageFormat THtImage::GetFormat(const rtl::TBytes& Data) {
  // The signatures differ in their first byte, so the order of these tests does not affect the
  // answer.
  if (IsJPEG(Data)) return hifJPEG;
  if (IsPNG(Data)) return hifPNG;
  if (IsGIF(Data)) return hifGIF;
  if (IsBMP(Data)) return hifBitmap;
  if (IsSVG(Data)) return hifSVG;
  if (IsIcon(Data)) return hifIcon;
  return hifUnknown;
}

// Accepts another set than GetFormat: TIFF passes here but is hifUnknown there, while SVG and icon
// data are known there but fail here.
bool THtImage::IsImage(const rtl::TBytes& Data) {
  return IsJPEG(Data) || IsPNG(Data) || IsGIF(Data) || IsBMP(Data) || IsTIFF(Data) ||
         (Data.size() > kMinTIFFBytes && StartsWith(Data, {0x01, 0x00, 0x00, 0x01}));
}

}  // namespace vexo
