// THtmlParser: the item stream over the HTML tokenizer, one call of NextItem per item.
//
// Items are text runs, comments, directives, CDATA sections, declarations, element starts with
// their attributes, element ends, and script or style elements with their bodies. The parser also
// recognises a document's character set (a UTF-8 byte-order mark, or a meta element's charset) and
// reads the rest of the text again in it.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/forward.h"
#include "vexo/core/base/object_list.h"
#include "vexo/core/export.h"
#include "vexo/core/html/forward.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/core/html/html_name_list.h"
#include "vexo/core/html/html_tokenizer.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

class VEXO_CORE_API THtmlParser : public rtl::TObject {
 public:
  // In HTML mode the parser's name lists read the process-wide names; in XML mode the tag list
  // starts empty and the attribute list holds "class". A text that begins with the UTF-8
  // byte-order mark loses it and is read as UTF-8. AEncoding is how the text was made, as the
  // loader knows it: text decoded from UTF-8 (heUTF8) is never read again by a mark or a meta
  // charset.
  // The text is copied, taken over, or read in place (the caller keeps it alive and unchanged
  // until the parser goes).
  explicit THtmlParser(const String& s, bool AXMLMode = false, THtmlEncoding AEncoding = heDefault);
  explicit THtmlParser(String&& s, bool AXMLMode = false, THtmlEncoding AEncoding = heDefault);
  explicit THtmlParser(TTextInPlace s, bool AXMLMode = false, THtmlEncoding AEncoding = heDefault);
  ~THtmlParser() override;

  // Reads the next item into the fields below; false at the end of the text. In XML mode an
  // attribute without a quoted value raises EHtmlParserException; HTML mode never raises.
  bool NextItem();
  // Only a change to heUTF8 acts: the rest of the text is read again as UTF-8 when it is UTF-8.
  void ChangeEncoding(THtmlEncoding NewEncoding, uint32_t NewCodePage);
  // Lowers A-Z of s unless CaseSensitive.
  void vLower(String& s) const;

  // htIdent for an element start or end, htString for text, htScript .. htCustom for the rest.
  THTMLTokenType TagType = htUnknown;
  // The element name, lower case unless CaseSensitive; empty for other items.
  String Tag;
  // The text of a non-element item, or the body of a script or style item.
  String Value;
  // No content follows: every non-element item, "<br/>", a script or style item.
  bool TagClosed = false;
  bool IsCloseTag = false;
  // The next NextItem call gives the current item again.
  bool RepeatCurrent = false;
  // The attributes of the current element item, null when it has none; a node that keeps them
  // moves them out, otherwise the next NextItem frees them.
  std::unique_ptr<THtAttributes> Attributes;
  bool CaseSensitive = false;
  // Not owned: the node above which the tree builder closes no element implicitly, and the root
  // of the tree being built.
  THtmlNode* Root = nullptr;
  THtmlNode* GlobalRoot = nullptr;
  // As the loader gave them; changed by the charset rules.
  THtmlEncoding Encoding = heDefault;
  uint32_t Codepage = 0;
  // The start index of the current item's last token, in the text the cursor reads.
  int32_t StartPos = 0;
  // This parser's name lists; null when the text is empty.
  std::unique_ptr<THtNameList> TagList;
  std::unique_ptr<THtNameList> AttrList;
  // Inline elements a misplaced end tag closed, which the tree builder opens again; not owned.
  THtObjectList IncorrectStack{false};
  // meta elements are not examined for a charset.
  bool IgnoreMetaEncoding = false;
  // The level of the element the tree builder is filling from this parser: -1 outside a build,
  // 0 for the node the parse starts on.
  int32_t ParseDepth = -1;

 private:
  enum class TItemStep { Complete, Continue, Ended };

  void Start(std::unique_ptr<THTMLTokenizer> ATokenizer, bool HadByteOrderMark);
  bool Next(bool AllowString);
  const THTMLToken& Current() const { return Tokenizer->Token; }
  bool ReadItem();
  TItemStep ReadTagStart();
  bool ReadAttributes();
  bool ReadAttribute();
  bool ReadAttributeValue();
  bool SkipFillers(bool AllowString);
  String InternAttrName(const String& Name);
  THtAttributes& OwnAttributes();
  void ReadRawBody();
  void ApplyMetaCharset();
  void ReDecodeRest(THtmlEncoding NewEncoding, uint32_t NewCodePage);

  String attrname;
  String attrvalue;
  std::unique_ptr<THTMLTokenizer> Tokenizer;
  bool XMLMode;
  bool FEncodingProcessed = false;
  // What is built while a parser lives (nodes, their lists, attributes) comes from the arena.
  rtl::TArenaScope fArenaScope;
};

}  // namespace vexo
