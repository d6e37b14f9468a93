// Reads CSS text token by token.
//
// Reading never raises: whatever the text holds becomes some token. Positions are 1-based in the
// whole text; the end of the text is found by position, so a U+0000 inside it is a delimiter.
#pragma once

#include <memory>

#include "vexo/core/base/string_parser.h"
#include "vexo/core/export.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_token.h"

namespace vexo {

class VEXO_CORE_API TCSSTokenizer {
 public:
  // Skips the blanks (code units up to U+0020) the text starts with.
  TCSSTokenizer(const String& Text, bool ConvertNumbers);
  virtual ~TCSSTokenizer();
  TCSSTokenizer(const TCSSTokenizer&) = delete;
  TCSSTokenizer& operator=(const TCSSTokenizer&) = delete;

  // Reads the next token into Token. False at the end of the text (Empty is then true), and also
  // for a white-space token that ends the text.
  bool NextToken();
  // The text from the 1-based position First through Last, as written.
  String Text(int32_t First, int32_t Last) const;

  std::unique_ptr<TStringParser> SP;
  bool fConvertNumbers;
  TCSSToken Token;
  bool Empty = false;

 private:
  void Next(TCSSTokenType Kind);
  void ReadSpace();
  void ReadIdent();
  void ReadName();
  template <class TPlain>
  void ReadRun(TPlain Plain);
  void ReadURI();
  void ReadString();
  void ReadNumber();
  void ReadUnit();
  void ReadComment();
  void ReadAt();
  void ReadHash();
  bool Escape(String& Text);
  bool Available(int32_t Offset) const { return SP->p + Offset < SP->pend; }
  Char Ahead(int32_t Offset) const { return Available(Offset) ? SP->p[Offset] : Char{0}; }
};

}  // namespace vexo
