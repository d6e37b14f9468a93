// Reading THtXMLNode from files, with byte-order-mark and encoding detection, and writing it.
#include <string>
#include <string_view>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"

namespace vexo {
namespace {

constexpr std::string_view kXmlFileUTF8Mark = "\xEF\xBB\xBF";

std::string XmlFileReadAll(const String& FileName) {
  rtl::TFileStream Stream(FileName, rtl::fmOpenRead | rtl::fmShareDenyWrite);
  // The size is asked once and the buffer filled in one read; denying writers keeps the length
  // from changing in between.
  std::string Bytes(static_cast<size_t>(Stream.Size()), '\0');
  if (!Bytes.empty()) Stream.ReadBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  return Bytes;
}

// Whole code units only: an odd last byte is ignored.
String XmlFileUTF16(std::string_view Bytes, bool BigEndian) {
  String Text(Bytes.size() / 2, u'\0');
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto First = static_cast<uint8_t>(Bytes[2 * i]);
    const auto Second = static_cast<uint8_t>(Bytes[2 * i + 1]);
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    Text[i] = static_cast<Char>(BigEndian ? (First << 8) | Second : (Second << 8) | First);
  }
  return Text;
}

// The order of the tests decides. A UTF-8 mark wins over Encoding, and heUTF8 wins over the UTF-16
// marks, which in turn win over the remaining encodings. What no test claims is read in the
// system's ANSI code page. Bytes must not be empty, because its first byte is read.
String XmlFileDecode(std::string_view Bytes, THtmlEncoding Encoding) {
  if (Bytes.starts_with(kXmlFileUTF8Mark)) return rtl::UTF8Decode(Bytes.substr(kXmlFileUTF8Mark.size()));
  if (Encoding == heUTF8) return rtl::UTF8Decode(Bytes);
  if (Bytes.starts_with("\xFF\xFE")) return XmlFileUTF16(Bytes.substr(2), false);
  if (Bytes.starts_with("\xFE\xFF")) return XmlFileUTF16(Bytes.substr(2), true);
  if (Encoding == heUTF16 || Bytes[0] == '\0') return XmlFileUTF16(Bytes, false);
  return rtl::BytesToString(Bytes, rtl::CP_ACP);
}

void XmlFileWrite(const String& FileName, std::string_view Mark, const std::string& Bytes) {
  rtl::TFileStream Stream(FileName, rtl::fmCreate);
  // An empty Mark writes no bytes, as in the ANSI form.
  Stream.WriteBuffer(Mark.data(), static_cast<int64_t>(Mark.size()));
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

}  // namespace

std::unique_ptr<THtXMLNode> THtXMLNode::CreateFromFile(const String& FileName, THtmlEncoding Encoding) {
  const std::string Bytes = XmlFileReadAll(FileName);
  // This also guarantees XmlFileDecode the first byte it looks at.
  if (Bytes.size() < 3) throw EHtXML(rtl::Format(u"Incorrect XML file %s", {FileName}));
  return std::make_unique<THtXMLNode>(XmlFileDecode(Bytes, Encoding));
}

void THtXMLNode::SaveToFileANSI(const String& FileName) const {
  // The text is built before the file is created, so a failure in Code() leaves an existing file
  // alone. Characters that the ANSI code page lacks cannot be kept.
  XmlFileWrite(FileName, {}, rtl::StringToBytes(Code(), rtl::CP_ACP));
}

void THtXMLNode::SaveToFileUTF8(const String& FileName) const {
  XmlFileWrite(FileName, kXmlFileUTF8Mark, UTF8Code(true));
}

void THtXMLNode::SaveToFileUTF8Format(const String& FileName) const {
  XmlFileWrite(FileName, kXmlFileUTF8Mark, UTF8FormattedCode(true));
}

}  // namespace vexo
