// Saving a document: the HTML text written back and the file formats it is saved in.
#include <string>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/characters.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "view/print/file_bytes.h"

namespace vexo {
namespace {

constexpr int32_t kOuterHTMLChunk = 65535;
constexpr Char kByteOrderMark = 0xFEFF;

// The name comes from the document's current Encoding and Codepage. For heANSI a code page of 0
// means the system's, so on a system using 1252 it gives windows-1252. Encodings without a case
// give an empty name.
String CharsetOf(THtmlEncoding Encoding, int32_t Codepage) {
  switch (Encoding) {
    case heUTF8:
      return u"utf-8";
    case heUTF16:
      return u"utf-16";
    case heANSI:
      return u"windows-" + rtl::IntToStr(Codepage == 0 ? rtl::DefaultSystemCodePage() : Codepage);
    default:
      return String();
  }
}

std::string UTF16LE(const String& Text) {
  std::string bytes;
  bytes.reserve(Text.size() * 2);
  // The low byte goes first whatever the machine's own byte order: U+20AC becomes AC 20.
  for (const Char c : Text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// ASCII as it is, every other character as a decimal reference: a surrogate pair as one reference
// to its code point, so readers see one character.
std::string ASCIIWithReferences(const String& Text) {
  std::string bytes;
  bytes.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char32_t c = Text[i];
    if (c < 128) {
      bytes += static_cast<char>(c);
      continue;
    }
    // The increment inside the call steps over the second half, so it is not written again. D83D
    // DE00 combines to 1F600 and comes out as &#128512; while a half without its partner is
    // written under its own number.
    if (rtl::StartsSurrogatePair(Text, i)) c = rtl::CombineSurrogates(c, Text[++i]);
    bytes += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
  }
  return bytes;
}

// Runs Save with Encoding and Codepage set for it, as they were afterwards however it ends.
template <class Save>
void SaveDeclaring(THtDocument& Doc, THtmlEncoding AEncoding, int32_t ACodePage, Save&& Run) {
  // The old values are copied when the closure is made, so it has to stand before the two
  // assignments. Being a scope exit, it also restores them when Run raises.
  const rtl::TScopeExit restored([&Doc, encoding = Doc.Encoding, codepage = Doc.Codepage] {
    Doc.Encoding = encoding;
    Doc.Codepage = codepage;
  });
  Doc.Encoding = AEncoding;
  Doc.Codepage = ACodePage;
  Run();
}

}  // namespace

String THtDocument::GetOuterHTML() {
  if (Changed()) RecalcStyles();
  // A lone child wrapped by the document writes no wrapper otherwise, and the document's own
  // attributes ("lang" on "html") would be lost.
  const bool wrapper = !fTag.empty() && (fTag == u"html" || (Count() >= 2 && !FindNode(u"html")));
  TFastString text(kOuterHTMLChunk);
  // Encoding and Codepage are read here, while the text is built. That is why the savers call
  // WrappedHTML inside SaveDeclaring: text built earlier would carry the charset of the document
  // as loaded.
  text.Charset = CharsetOf(Encoding, Codepage);
  if (fProcessingInstructins)
    for (int32_t i = 0; i < fProcessingInstructins->Count(); ++i)
      text.Add((*fProcessingInstructins)[i]).Add(u"\r\n");
  if (wrapper) {
    text.AddChar(u'<').Add(fTag);
    if (fAttributes && fAttributes->Count() > 0) text.AddChar(u' ').Add(fAttributes->AsString());
    text.AddChar(u'>');
  }
  // Children that are not THtmlNode are passed over without a trace in the text.
  for (int32_t i = 0; i < Count(); ++i)
    if (const auto* child = dynamic_cast<const THtmlNode*>(GetNode(i))) child->FastInnerHTML(text);
  if (wrapper) text.Add(u"</").Add(fTag).AddChar(u'>');
  return text.AsString();
}

// Adds the html element only when neither the document itself nor a node in it provides one, so a
// saved file does not get two.
String THtDocument::WrappedHTML() {
  const String text = GetOuterHTML();
  if (fTag == u"html" || FindNode(u"html")) return text;
  return u"<html>" + text + u"</html>";
}

// Everything but heANSI and heUTF16, heDefault included, is saved as UTF-8.
void THtDocument::SavetoFile(const String& FileName, THtmlEncoding AEncoding) {
  switch (AEncoding) {
    case heANSI:
      SaveToFileANSI(FileName, 0);
      break;
    case heUTF16:
      SavetoFileUnicode(FileName);
      break;
    default:
      SaveToFileUTF8(FileName);
  }
}

// The document's own Codepage is passed through unchanged, since the utf-8 charset name does not
// depend on it.
void THtDocument::SaveToFileUTF8(const String& FileName) {
  SaveDeclaring(*this, heUTF8, Codepage, [&] {
    print::WriteFileBytes(FileName, {print::kUTF8Mark, rtl::UTF8Encode(WrappedHTML())});
  });
}

void THtDocument::SaveToFileANSI(const String& FileName, uint32_t ACodePage) {
  SaveDeclaring(*this, heANSI, static_cast<int32_t>(ACodePage),
                [&] { print::WriteFileBytes(FileName, rtl::StringToBytes(WrappedHTML(), ACodePage)); });
}

// The file holds ASCII bytes only: é, for instance, is written as &#233; so no character is lost
// to a code page that lacks it.
void THtDocument::SaveToFileANSIEncoded(const String& FileName) {
  SaveDeclaring(*this, heANSI, 0,
                [&] { print::WriteFileBytes(FileName, ASCIIWithReferences(WrappedHTML())); });
}

// The byte order mark is put before the text as a character and converted with it, which makes the
// file start with FF FE.
void THtDocument::SavetoFileUnicode(const String& FileName) {
  SaveDeclaring(*this, heUTF16, Codepage,
                [&] { print::WriteFileBytes(FileName, UTF16LE(String(1, kByteOrderMark) + WrappedHTML())); });
}

void THtDocument::SavetoStream(rtl::TStream& AStream, THtmlEncoding AEncoding) {
  SaveDeclaring(*this, AEncoding, Codepage, [&] {
    const std::string bytes = UTF16LE(String(1, kByteOrderMark) + WrappedHTML());
    AStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  });
}

}  // namespace vexo
