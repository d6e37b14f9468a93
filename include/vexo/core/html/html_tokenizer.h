// The table-driven reader that cuts HTML or XML text into tokens.
//
// Tokens are text runs (references decoded), tag starts, names, quoted strings, "=", "/", ">",
// comments, CDATA sections, directives, declarations and the raw bodies of script and style
// elements. The tokenizer keeps one bit of state besides the previous token: whether the cursor
// is inside a tag.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/forward.h"
#include "vexo/core/base/string_parser.h"
#include "vexo/core/export.h"
#include "vexo/core/html/forward.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

// StartPos and EndPos are 0-based indexes into the whole text given to the tokenizer (leading
// blanks included): the token's text is that text from StartPos for EndPos - StartPos characters.
// Kinds that carry no text (htTagStart, htTagEnd, htTagClose, htEq, a one-character htSpace) leave
// Name as the previous token left it.
struct VEXO_CORE_API THTMLToken {
  THTMLTokenType CType = htUnknown;
  String Name;
  int32_t StartPos = 0;
  int32_t EndPos = 0;
};

class VEXO_CORE_API THTMLTokenizer : public rtl::TObject {
 public:
  // Skips leading blanks (code units up to U+0020); positions still count them. XMLMode and
  // TagList are set by the owner afterwards. The text is copied, taken over, or read in place.
  explicit THTMLTokenizer(const String& s);
  explicit THTMLTokenizer(String&& s);
  explicit THTMLTokenizer(TTextInPlace s);
  ~THTMLTokenizer() override;

  // Reads the next token into Token. False at the end of the text (then Empty is set) and when a
  // run of blanks inside a tag reaches the end. AllowString false steps over quote characters
  // inside a tag instead of reading a quoted string. Every call that gives true consumes at least
  // one character. In XML mode a "<" that starts no tag raises EHtmlParserException.
  bool NextToken(bool AllowString);

  // Decodes one character reference with the cursor on the character after "&": gives its code
  // point and moves behind it, or gives "&" and leaves the cursor where it was.
  uint32_t Escape();

  TStringParser SP;
  String FCurrentTag;
  bool FInTag = false;
  const THtEntityDictionary* EntityDictionary;
  THTMLToken Token;
  bool Empty = false;
  bool XMLMode = false;
  // The tag names, not owned. Left unset, the tokenizer keeps a list of its own (reading and
  // joining the process-wide names in HTML mode).
  THtNameList* TagList = nullptr;

 private:
  int32_t CursorIndex() const { return SP.Pos() - 1; }
  void Next2(THTMLTokenType Kind);
  bool ReadToken(bool AllowString);
  bool ReadBlanks();
  void ReadTagStart();
  void ReadTagEnd();
  void ReadComment();
  void ReadCData();
  void ReadCustom();
  void ReadDirective();
  void ReadIdent();
  void ReadTag();
  void ReadScript();
  void ReadStyle();
  void ReadText();
  void AppendText();
  void ReadString();
  String InternTagName(const Char* Start, int32_t Length);
  THtNameList& OwnTagList();

  std::unique_ptr<THtNameList> FOwnTagList;
};

}  // namespace vexo
