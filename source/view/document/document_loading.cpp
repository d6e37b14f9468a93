// Loading a document from a file or a stream: the bytes decoded, then parsed with the encoding
// that was used, so that a charset named by the document and the saved encoding agree with it.
#include <string>
#include <string_view>

#include "vexo/core/base/text_files.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"

namespace vexo {
namespace {

struct TDecodedText {
  String Text;
  THtmlEncoding Encoding;
  uint32_t CodePage = 0;
};

// The text after a byte-order mark, in the encoding it names; none without a mark.
bool DecodeMarked(std::string_view Bytes, TDecodedText& Result) {
  if (Bytes.starts_with("\xEF\xBB\xBF")) {
    Result = {rtl::UTF8Decode(Bytes.substr(3)), heUTF8};
  } else if (Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF")) {
    Result = {TextFromUTF16(Bytes.substr(2), Bytes[0] == '\xFE'), heUTF16};
  } else {
    return false;
  }
  return true;
}

// Without a mark, bytes that are UTF-8 throughout are read so, or in the single-byte page the page
// declares; others in the system code page, where a charset the page names may still read them again.
TDecodedText DecodeFile(std::string_view Bytes) {
  TDecodedText result;
  if (DecodeMarked(Bytes, result)) return result;
  if (IsUTF8Bytes(Bytes)) {
    const uint32_t declared = DeclaredMetaCodePage(Bytes);
    if (declared != 0 && rtl::IsCodePageSupported(declared))
      return {rtl::BytesToString(Bytes, declared), heANSI, declared};
    return {rtl::UTF8Decode(Bytes), heUTF8};
  }
  return {rtl::BytesToString(Bytes, rtl::DefaultSystemCodePage()), heDefault};
}

TDecodedText DecodeStream(std::string_view Bytes, THtmlEncoding AEncoding, int32_t ACodePage) {
  TDecodedText result;
  if (DecodeMarked(Bytes, result)) return result;
  switch (AEncoding) {
    case heUTF16:
      return {TextFromUTF16(Bytes, false), heUTF16};
    case heANSI:
      return {rtl::BytesToString(Bytes,
                                 ACodePage ? static_cast<uint32_t>(ACodePage) : rtl::DefaultSystemCodePage()),
              heANSI};
    default:
      return {rtl::UTF8Decode(Bytes), heUTF8};
  }
}

std::string ReadRest(rtl::TStream& AStream) {
  std::string bytes;
  char buffer[65536];
  for (int64_t got; (got = AStream.Read(buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(got));
  return bytes;
}

}  // namespace

void THtDocument::LoadfromFile(const String& FileName) {
  const TDecodedText decoded = DecodeFile(FileToStrA(FileName));
  SetCurrentFile(FileName);
  Parse(decoded.Text, decoded.Encoding, static_cast<int32_t>(decoded.CodePage));
}

void THtDocument::LoadfromStream(rtl::TStream& AStream, THtmlEncoding AEncoding, int32_t ACodePage) {
  const TDecodedText decoded = DecodeStream(ReadRest(AStream), AEncoding, ACodePage);
  Parse(decoded.Text, decoded.Encoding, ACodePage);
}

}  // namespace vexo
