#include "vexo/style/css/css_parser.h"

#include <algorithm>
#include <iterator>

#include "style/css/css_block_nesting.h"
#include "vexo/core/html/color_text.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_selector_builder.h"

namespace vexo {
namespace {

constexpr uint32_t kParserNoColor = 1;  // what the colour readers answer for unreadable text

[[noreturn]] void ParserUnknownToken() {
  throw ECSSParserError("Unknown token type");
}

bool ParserIsDelimiter(const TCSSToken& T, Char c) {
  return T.CType == ctDelimiter && T.Name.size() == 1 && T.Name[0] == c;
}

// Colours of a value are read once, here: parsed sheets are shared and never written afterwards.
void ParserDecodeColor(TCSSToken& T) {
  if (T.CType == ctHash) {
    // HTML attributes take the first six of seven digits; CSS knows no colour of seven.
    if (T.Name.size() == 7) return;
    const uint32_t color = htmlHextoColor(u"#" + T.Name);
    if (color == kParserNoColor) return;
    T.SetColor(color);
    T.Flags |= kCSSTokenColorDecoded;
  } else if (T.CType == ctIdent) {
    int32_t sysColor = 0;
    const uint32_t color = htmlHextoColorSys(T.Name, sysColor);
    if (color == kParserNoColor) return;
    if (sysColor != 0) {
      T.Flags |= kCSSTokenSysColor;  // read again at each use: it follows the system's setting
    } else {
      T.SetColor(color);
      T.Flags |= kCSSTokenColorDecoded;
    }
  }
}

bool ParserRefersToVariables(const TCSSTokens& Tokens) {
  return std::ranges::any_of(
      Tokens, [](const TCSSToken& t) { return t.CType == ctFunction && rtl::SameText(t.Name, u"var"); });
}

}  // namespace

TCSSParser::TCSSParser(const String& Text, bool ConvertNumbers) : fConvertNumbers(ConvertNumbers) {
  if (!Text.empty()) Tokenizer = std::make_unique<TCSSTokenizer>(Text, ConvertNumbers);
  AtSelectors.Add(u"default");
}

TCSSParser::~TCSSParser() = default;

void TCSSParser::SkipSpace() {
  while (!Empty() && Token().CType == ctSpace)
    NextToken();
}

void TCSSParser::SkipBlanks() {
  while (!Empty() && (Token().CType == ctSpace || Token().CType == ctComment))
    NextToken();
}

bool TCSSParser::NextSection() {
  if (!Tokenizer || !Tokenizer->NextToken()) return false;
  ClearList();
  Section = std::make_unique<TCSSSection>(true);
  Section->BlockStartPos = Token().StartPos;
  while (!Empty()) {
    const TCSSToken& t = Token();
    if (t.CType == ctBlockStart) break;
    switch (t.CType) {
      case ctAtKeyword:
        AddAtKeyword();
        break;
      case ctString:
      case ctURI:
      case ctCDO:
      case ctCDC:
      case ctSemicolon:
      case ctOpenPar:
      case ctClosePar:
      case ctCloseBr:
        SkipSection();
        break;
      case ctBlockEnd:
        CloseBlock();
        NextToken();
        break;
      case ctComment:
      case ctComma:
      case ctSpace:
        NextToken();
        break;
      case ctDelimiter:
        if (ParserIsDelimiter(t, u'*') || ParserIsDelimiter(t, u'.')) {
          AddSelector();
        } else {
          NextToken();
        }
        break;
      case ctIdent:
      case ctHash:
      case ctNumber:
      case ctPercentage:
      case ctDimension:
      case ctFunction:
      case ctColon:
      case ctOpenBr:
        AddSelector();
        break;
      default:
        ParserUnknownToken();
    }
  }
  if (Section->Selectors->Count() > 0) {
    Section->Selectors->EndPos = Section->Selectors->GetSelector(Section->Selectors->Count() - 1)->EndPos;
  }
  if (!Empty() && Token().CType == ctBlockStart) {
    NextToken();
    while (!Empty()) {
      const TCSSTokenType kind = Token().CType;
      if (kind == ctBlockEnd || kind == ctCDC) break;
      switch (kind) {
        case ctIdent:
          AddValue();
          break;
        case ctAtKeyword:
        case ctString:
        case ctBlockStart:
        case ctHash:
        case ctNumber:
        case ctPercentage:
        case ctDimension:
        case ctURI:
        case ctFunction:
        case ctColon:
        case ctComma:
        case ctOpenPar:
        case ctClosePar:
        case ctOpenBr:
        case ctCloseBr:
          SkipValue();
          break;
        case ctCDO:
        case ctComment:
        case ctSemicolon:
        case ctDelimiter:
        case ctSpace:
          NextToken();
          break;
        default:
          ParserUnknownToken();
      }
    }
  }
  Section->BlockEndPos = Token().EndPos;
  Section->AtIndex = CurrentAt;
  Section->Medias = CurrentMedias.Empty() ? TCSSMedias{cmAll} : CurrentMedias;
  Section->MinWidth = CurrentMinWidth;
  Section->MaxWidth = CurrentMaxWidth;
  Section->MinDeviceWidth = CurrentMinDeviceWidth;
  Section->MaxDeviceWidth = CurrentMaxDeviceWidth;
  return !(Empty() && Section->Selectors->Count() == 0 && Section->Values.empty());
}

void TCSSParser::AddToken() {
  L.push_back(Token());
}

void TCSSParser::AddSelector() {
  if (Section->Selectors->Count() == 0) {
    Section->BlockStartPos = Token().StartPos;
    Section->Selectors->StartPos = Token().StartPos;
  }
  ClearList();
  // Brackets hold whatever they hold: only a "{" or "," outside them ends the selector, and a
  // brace or ";" inside them is in no selector.
  TCSSBlockNesting nesting;
  bool malformed = false;
  while (!Empty()) {
    const TCSSTokenType kind = Token().CType;
    if (!nesting.Inside()) {
      if (kind == ctBlockStart || kind == ctComma) break;
      if (kind == ctBlockEnd || kind == ctURI || kind == ctSemicolon || kind == ctCDO || kind == ctCDC) {
        SkipSection();
        return;
      }
    } else if (kind == ctBlockStart || kind == ctBlockEnd || kind == ctSemicolon) {
      malformed = true;
    }
    nesting.Step(kind);
    if (kind != ctComment) AddToken();
    NextToken();
  }
  if (malformed) {
    SkipSection();
    return;
  }
  while (!L.empty() && L.back().CType == ctSpace)
    L.pop_back();
  if (L.empty()) return;
  std::unique_ptr<TCSSSelector> selector = CSSBuildSelector(L);
  ClearList();
  // One selector that cannot be read drops the whole rule, as CSS does: "a, a::x" styles nothing.
  if (!selector) {
    SkipSection();
    return;
  }
  Section->AddSelector(selector.release());
}

void TCSSParser::AddValue() {
  TCSSValue value;
  value.Prop = Token();
  NextToken();
  SkipBlanks();
  if (Empty() || Token().CType != ctColon) return;
  NextToken();
  ClearList();
  // A closer without its opener, or a ";", brace or at-keyword inside brackets, makes the value one
  // that no property takes: the declaration is read to its end and dropped. Brackets still open
  // at the "}" that ends the text close there.
  TCSSBlockNesting nesting;
  bool malformed = false;
  TCSSTokenType previous = ctUnknown;
  while (!Empty()) {
    const TCSSToken& t = Token();
    const TCSSTokenType kind = t.CType;
    // A quoted URL leaves its ")" for a token of its own, which closes nothing.
    const bool closesURL = kind == ctClosePar && previous == ctURI;
    if (kind != ctSpace && kind != ctComment) previous = kind;
    if (nesting.Inside()) {
      if (!closesURL) nesting.Step(kind);
      if (kind != ctSpace && kind != ctComment && kind != ctBlockEnd) AddToken();
      NextToken();
      if (kind == ctBlockEnd && Empty()) break;
      if (kind == ctSemicolon || kind == ctBlockStart || kind == ctBlockEnd || kind == ctAtKeyword)
        malformed = true;
      continue;
    }
    switch (t.CType) {
      case ctSemicolon:
      case ctBlockEnd:
      case ctCDO:
        goto collected;
      case ctAtKeyword:
      case ctBlockStart:
      case ctCDC:
        ClearList();
        SkipValue();
        return;
      case ctSpace:
      case ctComment:
        break;
      case ctOpenPar:
      case ctOpenBr:
        nesting.Step(t.CType);
        AddToken();
        break;
      case ctClosePar:
      case ctCloseBr:
        malformed = malformed || !closesURL;
        AddToken();
        break;
      case ctDelimiter:
        if (ParserIsDelimiter(t, u'!')) {
          // "!important", blanks and comments allowed between; any other token after "!" stays in
          // the value.
          NextToken();
          SkipBlanks();
          if (!Empty() && Token().CType == ctIdent && rtl::SameText(Token().Name, u"important")) {
            value.Important = true;
            break;
          }
          continue;
        }
        AddToken();
        break;
      default:
        AddToken();
    }
    NextToken();
  }
collected:
  if (malformed) {
    ClearList();
    return;
  }
  const bool custom = CSSIsCustomPropertyName(value.Prop.Name);
  if (custom || ParserRefersToVariables(L)) {
    KeepAsWritten(value, custom);
    return;
  }
  if (L.empty()) return;
  // Moved into a vector of its own size; L keeps its buffer for the next declaration.
  value.Value.assign(std::make_move_iterator(L.begin()), std::make_move_iterator(L.end()));
  ClearList();
  for (TCSSToken& t : value.Value)
    ParserDecodeColor(t);
  PrepareValue(value);
  Section->Values.push_back(std::move(value));
}

// A custom property, or a value whose var() references only the element's style can replace: the
// text as written, trimmed, stands as the value's one token.
void TCSSParser::KeepAsWritten(TCSSValue& V, bool Custom) {
  TCSSToken text;
  text.CType = ctIdent;
  if (!L.empty()) {
    text.StartPos = L.front().StartPos;
    text.EndPos = L.back().EndPos;
    text.Name = Tokenizer->Text(text.StartPos, text.EndPos);
  }
  ClearList();
  V.Name = Custom ? V.Prop.Name : rtl::LowerCase(V.Prop.Name);
  V.Value = {std::move(text)};
  V.Proc = Custom ? TCSSApplyProc::CustomProperty : TCSSApplyProc::VariableReferences;
  Section->Values.push_back(std::move(V));
}

// Drops the rule being read, with the selectors already read for it: the rest of its prelude and
// its block, brackets matched. The "}" of an enclosing at-rule's block ends it unread.
void TCSSParser::SkipSection() {
  ClearList();
  Section->Selectors->Clear();
  TCSSBlockNesting nesting;
  for (; !Empty(); NextToken()) {
    if (!nesting.Inside() && AtEnclosingBlockEnd()) return;
    const bool inside = nesting.Inside();
    nesting.Step(Token().CType);
    if (inside && !nesting.Inside() && Token().CType == ctBlockEnd) break;
  }
  NextToken();
}

// Up to the next ";" or "}" outside brackets, which stays the current token: a "{...}" or "(...)"
// inside a declaration is passed over whole, so the declarations after it are still read.
void TCSSParser::SkipValue() {
  TCSSBlockNesting nesting;
  for (; !Empty(); NextToken()) {
    const TCSSTokenType kind = Token().CType;
    if (!nesting.Inside() && (kind == ctSemicolon || kind == ctBlockEnd)) return;
    nesting.Step(kind);
  }
}

// The block that the current "(", "[" or "{" opens, up to and past its closer.
void TCSSParser::SkipBlock() {
  TCSSBlockNesting nesting;
  do {
    nesting.Step(Token().CType);
    NextToken();
  } while (!Empty() && nesting.Inside());
}

// A "}" that closes the block of an at-rule around the rule being read.
bool TCSSParser::AtEnclosingBlockEnd() const {
  return !fOpenBlocks.empty() && Token().CType == ctBlockEnd;
}

TCSSTokens TCSSParser::ParseValue() {
  TCSSTokens tokens;
  if (!Tokenizer) return tokens;
  while (Tokenizer->NextToken())
    tokens.push_back(Token());
  return tokens;
}

TCSSParser::TAtContext TCSSParser::SaveContext() const {
  return {CurrentAt,       CurrentMedias,         CurrentMinWidth,
          CurrentMaxWidth, CurrentMinDeviceWidth, CurrentMaxDeviceWidth,
          KeyFrameName};
}

void TCSSParser::RestoreContext(const TAtContext& Context) {
  CurrentAt = Context.At;
  CurrentMedias = Context.Medias;
  CurrentMinWidth = Context.MinWidth;
  CurrentMaxWidth = Context.MaxWidth;
  CurrentMinDeviceWidth = Context.MinDeviceWidth;
  CurrentMaxDeviceWidth = Context.MaxDeviceWidth;
  KeyFrameName = Context.KeyFrameName;
}

void TCSSParser::ResetContext() {
  RestoreContext({});
}

// The "}" of a block an at-rule opened restores the context around it; a stray one resets it.
void TCSSParser::CloseBlock() {
  if (fOpenBlocks.empty()) {
    ResetContext();
    return;
  }
  RestoreContext(fOpenBlocks.back());
  fOpenBlocks.pop_back();
}

// The index is made on the first at-rule: most parsers read a declaration list or one value.
int32_t TCSSParser::AtSelectorIndex(const String& Text) {
  if (fAtSelectorIndex.empty()) fAtSelectorIndex.emplace(AtSelectors[0], 0);
  const auto [it, added] = fAtSelectorIndex.emplace(Text, AtSelectors.Count());
  if (added) AtSelectors.Add(Text);
  return it->second;
}

std::optional<TCSSValue> CSSParseDeclaration(std::u16string_view Name, std::u16string_view Text) {
  String rule = u"*{";
  rule.append(Name).append(u":").append(Text).append(u"}");
  TCSSParser parser(rule, true);
  if (!parser.NextSection() || parser.Section->Values.size() != 1) return std::nullopt;
  std::unique_ptr<TCSSSection> section = std::move(parser.Section);
  TCSSValue& value = section->Values.front();
  if (value.Name != Name || parser.NextSection()) return std::nullopt;
  return std::move(value);
}

}  // namespace vexo
