// The HTML classes by name only, and the token kinds that nodes and parsers record, for headers
// that need no more of the tokenizer.
#pragma once

namespace vexo {

// htString is also the kind of a text run.
enum THTMLTokenType {
  htUnknown,
  htIdent,
  htSpace,
  htString,
  htTagStart,
  htTagEnd,
  htTagClose,
  htEq,
  htScript,
  htStyle,
  htComment,
  htDirective,
  htCData,
  htCustom,
};

struct THtAttribute;
class THtAttributes;
struct THTMLToken;
class THTMLTokenizer;
class THtEntityDictionary;
class THtEntityReverseDictionary;
class THtmlNode;
class THtmlParser;
class THtNameIndex;
class THtNameList;
class EHtmlParserException;

}  // namespace vexo
