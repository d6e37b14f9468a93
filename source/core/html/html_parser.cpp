#include "vexo/core/html/html_parser.h"

#include <string_view>
#include <utility>

#include "core/base/lower_case.h"
#include "core/html/html_parser_tables.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Attribute names of this length and longer are used as read.
constexpr size_t kParserMaxInternedAttrName = 15;

bool ParserIsFiller(THTMLTokenType Kind) {
  return Kind == htSpace || Kind == htComment || Kind == htDirective;
}

bool ParserIsRawBodyTag(std::u16string_view Name) {
  return rtl::SameText(Name, sScript) || rtl::SameText(Name, sStyle);
}

}  // namespace

THtmlParser::THtmlParser(const String& s, bool AXMLMode, THtmlEncoding AEncoding)
    : THtmlParser(String(s), AXMLMode, AEncoding) {}

THtmlParser::THtmlParser(String&& s, bool AXMLMode, THtmlEncoding AEncoding)
    : Encoding(AEncoding), XMLMode(AXMLMode) {
  if (s.empty()) return;
  const int32_t bom = Utf8ByteOrderMarkLength(s);
  s.erase(0, bom);
  Start(std::make_unique<THTMLTokenizer>(std::move(s)), bom > 0);
}

THtmlParser::THtmlParser(TTextInPlace s, bool AXMLMode, THtmlEncoding AEncoding)
    : Encoding(AEncoding), XMLMode(AXMLMode) {
  if (s.From >= s.Text.size()) return;
  const int32_t bom = Utf8ByteOrderMarkLength(std::u16string_view(s.Text).substr(s.From));
  Start(std::make_unique<THTMLTokenizer>(TTextInPlace{s.Text, s.From + bom}), bom > 0);
}

void THtmlParser::Start(std::unique_ptr<THTMLTokenizer> ATokenizer, bool HadByteOrderMark) {
  Tokenizer = std::move(ATokenizer);
  Tokenizer->XMLMode = XMLMode;
  if (XMLMode) {
    TagList = std::make_unique<THtNameList>(nullptr);
    AttrList = std::make_unique<THtNameList>(nullptr, std::initializer_list<std::u16string_view>{HtClassStr});
  } else {
    TagList = std::make_unique<THtNameList>(HtGlobalTagList);
    AttrList = std::make_unique<THtNameList>(HtGlobalAttrList);
  }
  Tokenizer->TagList = TagList.get();
  if (HadByteOrderMark) ChangeEncoding(heUTF8, 0);
}

THtmlParser::~THtmlParser() = default;

void THtmlParser::vLower(String& s) const {
  if (!CaseSensitive) ::vexo::vLower(s);
}

bool THtmlParser::Next(bool AllowString) {
  return Tokenizer->NextToken(AllowString);
}

bool THtmlParser::NextItem() {
  if (RepeatCurrent) {
    RepeatCurrent = false;
    return true;
  }
  if (!Tokenizer || !Next(true)) return false;
  Attributes.reset();
  Tag.clear();
  // Not left over from the previous item: a script body read below is added to it.
  Value.clear();
  TagClosed = false;
  IsCloseTag = false;
  if (!ReadItem()) return false;
  if (!XMLMode && TagType == htIdent && !IsCloseTag) {
    if (!TagClosed && ParserIsRawBodyTag(Tag)) {
      ReadRawBody();
    } else if (!IgnoreMetaEncoding && rtl::SameText(Tag, u"meta")) {
      ApplyMetaCharset();
    }
  }
  StartPos = Current().StartPos;
  return true;
}

bool THtmlParser::ReadItem() {
  while (!Tokenizer->Empty) {
    const THTMLToken& token = Current();
    switch (token.CType) {
      case htString:
      case htScript:
      case htStyle:
      case htComment:
      case htDirective:
      case htCData:
      case htCustom:
        TagType = token.CType;
        Value = token.Name;
        TagClosed = true;
        return true;
      case htTagStart:
        switch (ReadTagStart()) {
          case TItemStep::Complete:
            return true;
          case TItemStep::Ended:
            return false;
          case TItemStep::Continue:
            break;
        }
        break;
      default:
        Next(true);
        break;
    }
  }
  return false;
}

// After "<": an optional "/" and the element name, then the attributes. A token that is no name
// is left for ReadItem to examine.
THtmlParser::TItemStep THtmlParser::ReadTagStart() {
  if (!Next(false)) return TItemStep::Ended;
  if (Current().CType == htTagClose) {
    IsCloseTag = true;
    if (!Next(false)) return TItemStep::Ended;
  }
  if (Current().CType != htIdent) {
    IsCloseTag = false;
    return TItemStep::Continue;
  }
  Tag = Current().Name;
  vLower(Tag);
  TagType = htIdent;
  return ReadAttributes() ? TItemStep::Complete : TItemStep::Ended;
}

bool THtmlParser::ReadAttributes() {
  if (!Next(false)) return false;
  while (!Tokenizer->Empty) {
    const THTMLToken& token = Current();
    switch (token.CType) {
      case htIdent:
        if (IsCloseTag) {
          if (!Next(false)) return false;
        } else if (!ReadAttribute()) {
          return false;
        }
        break;
      case htTagStart:
        // A "<" that starts a new tag ends this one; the next item begins on it.
        --Tokenizer->SP.p;
        return true;
      case htTagEnd:
        return true;
      case htTagClose:
        TagClosed = true;
        if (!Next(false)) return false;
        break;
      case htScript:
      case htStyle:
        if (!TagClosed) {
          TagType = token.CType;
          Value = token.Name;
          TagClosed = true;
          return true;
        }
        if (!Next(false)) return false;
        break;
      default:
        if (!Next(false)) return false;
        break;
    }
  }
  return false;
}

// The current token is an attribute name. Leaves on the token that follows the attribute, which
// the caller examines; false when the text ends first.
bool THtmlParser::ReadAttribute() {
  attrname = Current().Name;
  vLower(attrname);
  attrname = InternAttrName(attrname);
  // A bare attribute's value is its name as written.
  attrvalue = Current().Name;
  if (!Next(false) || !SkipFillers(false)) return false;
  if (Current().CType != htEq) {
    OwnAttributes().SetAttribute(attrname, attrvalue);
    return true;
  }
  if (!Next(true)) return false;
  attrvalue.clear();
  if (XMLMode) {
    if (!SkipFillers(true)) return false;
    if (Current().CType != htString) {
      throw EHtmlParserException(rtl::Format(
          u"Attribute %s value expected but %s found. Line %d position %d",
          {attrname, Current().Name, int64_t{Tokenizer->SP.Line()}, int64_t{Tokenizer->SP.Pos()}}));
    }
  } else if (Current().CType == htTagClose) {
    attrvalue = u"/";
    if (!Next(false)) return false;
  } else if (!SkipFillers(true)) {
    return false;
  }
  return ReadAttributeValue();
}

// The current token is the first of the value. A token that is neither a name nor a quoted
// string drops the attribute and stays current.
bool THtmlParser::ReadAttributeValue() {
  const THTMLTokenType kind = Current().CType;
  if (kind != htIdent && kind != htString) return true;
  attrvalue += Current().Name;
  bool more = Next(false);
  // An unquoted value runs to the next blank or ">", the text-less tokens giving their character.
  for (; more && kind == htIdent; more = Next(false)) {
    const THTMLToken& token = Current();
    if (token.CType == htSpace || token.CType == htTagEnd || token.CType == htScript ||
        token.CType == htStyle)
      break;
    switch (token.CType) {
      case htEq:
        attrvalue += u'=';
        break;
      case htTagClose:
        attrvalue += u'/';
        break;
      case htTagStart:
        attrvalue += u'<';
        break;
      default:
        attrvalue += token.Name;
        break;
    }
  }
  if (!more) return false;
  // The first value of a repeated name wins.
  int32_t index;
  if (!Attributes || !Attributes->Find(attrname, index)) OwnAttributes().Add(attrname, attrvalue);
  return true;
}

// Steps over blanks, comments and directives, reading with AllowString.
bool THtmlParser::SkipFillers(bool AllowString) {
  while (ParserIsFiller(Current().CType)) {
    if (!Next(AllowString)) return false;
  }
  return true;
}

String THtmlParser::InternAttrName(const String& Name) {
  if (Name.size() > kParserMaxInternedAttrName) return Name;
  return AttrList->Intern(Name);
}

THtAttributes& THtmlParser::OwnAttributes() {
  if (!Attributes) {
    Attributes = std::make_unique<THtAttributes>();
    Attributes->CaseSensitive = CaseSensitive;
  }
  return *Attributes;
}

// A script or style start whose body the tokenizer did not take (an unquoted value beginning with
// "/" hides the element from it): the body is read as tokens up to the element's end.
void THtmlParser::ReadRawBody() {
  TagClosed = true;
  while (Next(false)) {
    const THTMLToken& token = Current();
    if (token.CType == htIdent && ParserIsRawBodyTag(token.Name)) break;
    if (token.CType == htString || token.CType == htStyle || token.CType == htCData) Value += token.Name;
  }
  // Up to the ">" of the element end; a body token also stands where a ">" was.
  while (Next(false)) {
    const THTMLTokenType kind = Current().CType;
    if (kind == htTagEnd || kind == htScript || kind == htStyle) break;
  }
}

void THtmlParser::ApplyMetaCharset() {
  if (FEncodingProcessed || !Attributes) return;
  String charset;
  if (rtl::SameText(Attributes->GetAttribute(u"http-equiv"), u"content-type"))
    charset = rtl::LowerCase(Attributes->GetAttribute(u"content"));
  if (charset.empty()) charset = rtl::LowerCase(Attributes->GetAttribute(u"charset"));
  if (charset.empty()) return;
  FEncodingProcessed = true;
  if (charset.find(u"utf-8") != String::npos) {
    ChangeEncoding(heUTF8, 0);
    return;
  }
  const uint32_t codePage = MetaCharsetCodePage(charset);
  if (codePage == 0 || Encoding != heDefault || !rtl::IsCodePageSupported(codePage)) return;
  ReDecodeRest(heANSI, codePage);
  Encoding = heANSI;
  Codepage = codePage;
}

void THtmlParser::ChangeEncoding(THtmlEncoding NewEncoding, uint32_t /*NewCodePage*/) {
  if (NewEncoding != heUTF8 || Encoding == heUTF8) return;
  if (Tokenizer && IsUTF8(Tokenizer->SP.PTail())) ReDecodeRest(heUTF8, 0);
  Encoding = heUTF8;
}

void THtmlParser::ReDecodeRest(THtmlEncoding NewEncoding, uint32_t NewCodePage) {
  if (!Tokenizer) return;
  String rest = Tokenizer->SP.Tail();
  if (!rest.empty() && ReDecodeAnsiText(rest, NewEncoding, NewCodePage)) Tokenizer->SP.Init(std::move(rest));
  if (Root) Root->ChangeEncoding(NewEncoding, NewCodePage);
}

}  // namespace vexo
