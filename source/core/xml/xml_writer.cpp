// The compact and indented writers of THtXMLNode, as UTF-16 and as UTF-8. They walk the tree with
// a stack of their own, so deep trees need no native frame per level.
#include "core/xml/xml_writer.h"

#include <string_view>
#include <vector>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"

namespace vexo {
namespace {

// Writes a node tree as XML text, compact or indented, into a UTF-16 or a UTF-8 string. Both forms
// share TXmlTreeWriter, which does the walk and the layout and knows its output only through a
// sink with Text, Markup and Blanks. The methods of THtXMLNode choose the string type, the
// indentation and what precedes the tree, such as processing instructions or the UTF-8 header, and
// then go through detail::XmlWriteTree.
constexpr int32_t kXmlCodeDelta = 65531;
constexpr int32_t kXmlFormattedDelta = 65535;
constexpr int32_t kXmlUTF8CodeDelta = 65530;
constexpr std::string_view kXmlUTF8Header = R"(<?xml version="1.0" encoding="utf-8"?>)";

class TXmlUTF16Sink {
 public:
  explicit TXmlUTF16Sink(TFastString& FS) : fFS(FS) {}
  void Text(std::u16string_view s) { fFS.Add(s); }
  // Widens char by char, which is correct only for ASCII; names and values must go through Text.
  void Markup(std::string_view Ascii) {
    for (char c : Ascii)
      fFS.AddChar(static_cast<Char>(c));
  }
  void Blanks(int32_t n) { fFS.AddSpaces(n); }

 private:
  TFastString& fFS;
};

class TXmlUTF8Sink {
 public:
  explicit TXmlUTF8Sink(TFastRawString& FS) : fFS(FS) {}
  // Only ASCII characters split a run, so a surrogate pair always arrives here in one piece.
  void Text(std::u16string_view s) { fFS.AddUTF8(s); }
  void Markup(std::string_view Ascii) { fFS.Add(Ascii); }
  void Blanks(int32_t n) { fFS.AddSpaces(n); }

 private:
  TFastRawString& fFS;
};

const char* XmlEscapeOf(Char c, bool InAttribute) {
  switch (c) {
    case u'&':
      return "&amp;";
    case u'<':
      return "&lt;";
    case u'>':
      return "&gt;";
    case u'"':
      // Attribute values are written between double quotes, so a quote has to be escaped there; in
      // element text it can stand as it is.
      return InAttribute ? "&quot;" : nullptr;
    default:
      return nullptr;
  }
}

// Runs without a character to escape go out whole.
template <class Sink>
void XmlWriteEscaped(Sink& Out, std::u16string_view s, bool InAttribute) {
  // RunStart is the first character not yet written. For a<b the loop writes "a" and the escape
  // and sets RunStart to 2, and the last line writes "b".
  size_t RunStart = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (const char* Escape = XmlEscapeOf(s[i], InAttribute)) {
      Out.Text(s.substr(RunStart, i - RunStart));
      Out.Markup(Escape);
      RunStart = i + 1;
    }
  }
  // RunStart is at most the size, so after an escaped last character this is an empty view, not an
  // error.
  Out.Text(s.substr(RunStart));
}

bool XmlHasElementChild(const THtNode& Node) {
  for (int32_t i = 0; i < Node.GetCount(); ++i) {
    if (Node.GetNode(i)->TagType == htIdent) return true;
  }
  return false;
}

template <class Sink>
class TXmlTreeWriter {
 public:
  TXmlTreeWriter(Sink& Out, bool Indented) : fOut(Out), fIndented(Indented) {}

  void Write(const THtNode& Top, int32_t Depth, bool BreakBeforeTop) {
    struct TFrame {
      const THtNode* Node;
      int32_t Next;
      int32_t Depth;
    };
    // Holds the elements whose end tag is still to come, innermost last. A top node that Enter
    // finishes by itself leaves it empty, and the loop does not run.
    std::vector<TFrame> Open;
    if (Enter(Top, Depth, BreakBeforeTop)) Open.push_back({&Top, 0, Depth});
    while (!Open.empty()) {
      TFrame& Frame = Open.back();
      if (Frame.Next < Frame.Node->GetCount()) {
        // Next moves on before the push, because push_back may move the frames and leave the Frame
        // reference dangling. Nothing reads Frame after it.
        const THtNode& Child = *Frame.Node->GetNode(Frame.Next++);
        const int32_t ChildDepth = Frame.Depth + 1;
        if (Enter(Child, ChildDepth, true)) Open.push_back({&Child, 0, ChildDepth});
      } else {
        Leave(*Frame.Node, Frame.Depth);
        Open.pop_back();
      }
    }
  }

 private:
  // Writes the node, or the start of an element whose content and children follow (true).
  bool Enter(const THtNode& Node, int32_t Depth, bool Break) {
    switch (Node.TagType) {
      case htComment:
        // Raw nodes go out without escapes, since XML does not resolve entities inside comments,
        // processing instructions or CDATA sections.
        return WriteRaw("<!--", Node.fContent, "-->");
      case htDirective:
        return WriteRaw("<?", Node.fContent, "?>");
      case htCData:
        return WriteRaw("<![CDATA[", Node.fContent, "]]>");
      default:
        break;
    }
    // A node without a tag is plain text. It gets no line break, as added blanks would become part
    // of the text.
    if (Node.fTag.empty()) {
      XmlWriteEscaped(fOut, Node.fContent, false);
      return false;
    }
    if (Break) LineBreak(Depth);
    fOut.Markup("<");
    fOut.Text(Node.fTag);
    if (Node.fAttributes) {
      for (const THtAttribute& Attribute : Node.fAttributes->List()) {
        fOut.Markup(" ");
        fOut.Text(Attribute.Name);
        fOut.Markup("=\"");
        XmlWriteEscaped(fOut, Attribute.Value, true);
        fOut.Markup("\"");
      }
    }
    // Only an element without content and without a node list takes the short form. Returning
    // false keeps it off the stack, so Leave writes no second end for it.
    if (Node.fContent.empty() && !Node.fNodes) {
      fOut.Markup("/>");
      return false;
    }
    fOut.Markup(">");
    XmlWriteEscaped(fOut, Node.fContent, false);
    return true;
  }

  void Leave(const THtNode& Node, int32_t Depth) {
    // The end tag gets its own line only if an element child has broken the line before. An
    // element with text alone stays on one line, so its value gains no blanks.
    if (XmlHasElementChild(Node)) LineBreak(Depth);
    fOut.Markup("</");
    fOut.Text(Node.fTag);
    fOut.Markup(">");
  }

  bool WriteRaw(std::string_view Open, const String& Content, std::string_view Close) {
    fOut.Markup(Open);
    fOut.Text(Content);
    fOut.Markup(Close);
    return false;
  }

  void LineBreak(int32_t Depth) {
    if (!fIndented) return;
    // Two blanks per level: depth 3 gives a line end and six blanks.
    fOut.Markup("\r\n");
    if (Depth > 0) fOut.Blanks(2 * Depth);
  }

  Sink& fOut;
  bool fIndented;
};

void XmlWriteInstructions(TFastString& FS, const rtl::TStringList* Instructions) {
  // Each instruction ends its line even in compact output; a null list writes nothing.
  if (!Instructions) return;
  for (int32_t i = 0; i < Instructions->Count(); ++i)
    FS.Add(u"<?").Add(Instructions->Get(i)).Add(u"?>\r\n");
}

}  // namespace

namespace detail {

void XmlWriteTree(TFastString& FS, const THtNode& Node, bool Indented, int32_t Depth, bool BreakBeforeTop) {
  TXmlUTF16Sink Out(FS);
  TXmlTreeWriter<TXmlUTF16Sink>(Out, Indented).Write(Node, Depth, BreakBeforeTop);
}

void XmlWriteTree(TFastRawString& FS, const THtNode& Node, bool Indented, int32_t Depth,
                  bool BreakBeforeTop) {
  TXmlUTF8Sink Out(FS);
  TXmlTreeWriter<TXmlUTF8Sink>(Out, Indented).Write(Node, Depth, BreakBeforeTop);
}

String XmlNodeCode(const THtNode& Node) {
  // An XML node has processing instructions that Code puts first; other nodes have only their tree
  // to write.
  if (const auto* Xml = dynamic_cast<const THtXMLNode*>(&Node)) return Xml->Code();
  TFastString FS(kXmlCodeDelta);
  XmlWriteTree(FS, Node, false, 0, false);
  return FS.AsString();
}

}  // namespace detail

void THtXMLNode::FastCode(TFastString& str) const {
  detail::XmlWriteTree(str, *this, false, 0, false);
}

void THtXMLNode::FastFormatCode(TFastString& str, int32_t depth) const {
  // A root gets no break before it, so the text does not begin with an empty line.
  detail::XmlWriteTree(str, *this, true, depth, fParent != nullptr);
}

void THtXMLNode::FastUTF8Code(TFastRawString& str) const {
  detail::XmlWriteTree(str, *this, false, 0, false);
}

void THtXMLNode::FastUTF8FormatCode(TFastRawString& str, int32_t depth) const {
  detail::XmlWriteTree(str, *this, true, depth, true);
}

String THtXMLNode::Code() const {
  TFastString FS(kXmlCodeDelta);
  XmlWriteInstructions(FS, fProcessingInstructins.get());
  FastCode(FS);
  return FS.AsString();
}

// The root starts the first line even when the node has a parent.
String THtXMLNode::FormattedCode() const {
  TFastString FS(kXmlFormattedDelta);
  XmlWriteInstructions(FS, fProcessingInstructins.get());
  detail::XmlWriteTree(FS, *this, true, 0, false);
  return FS.AsString();
}

String THtXMLNode::InnerCode() const {
  // A node without a tag is text itself and has no inside, so the result is empty.
  if (fTag.empty()) return String();
  TFastString FS(kXmlFormattedDelta);
  FS.Add(fContent);
  for (int32_t i = 0; i < GetCount(); ++i)
    detail::XmlWriteTree(FS, *THtNode::GetNode(i), false, 0, false);
  return FS.AsString();
}

std::string THtXMLNode::UTF8Code(bool AddHeader) const {
  TFastRawString FS(kXmlUTF8CodeDelta);
  if (AddHeader) FS.Add(kXmlUTF8Header);
  FastUTF8Code(FS);
  return FS.AsString();
}

std::string THtXMLNode::UTF8FormattedCode(bool AddHeader) const {
  TFastRawString FS(kXmlFormattedDelta);
  if (AddHeader) FS.Add(kXmlUTF8Header);
  // This path breaks the line before a root element too, which puts it on the line below the
  // header.
  FastUTF8FormatCode(FS, 0);
  return FS.AsString();
}

}  // namespace vexo
