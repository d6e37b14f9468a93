// Reads CSS text rule by rule into sections, skipping what it cannot use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_token.h"
#include "vexo/style/css/css_tokenizer.h"
#include "vexo/style/css/css_value.h"

namespace vexo {

// Raised for a token of a kind the parser's tables do not list; text never produces one.
class VEXO_CORE_API ECSSParserError : public rtl::Exception {
 public:
  using Exception::Exception;
};

struct TCSSImport {
  TCSSToken URI;     // the first token after "@import"
  TCSSTokens Media;  // identifiers, strings and functions up to the ";"
};
using TCSSImports = std::vector<TCSSImport>;

class VEXO_CORE_API TCSSParser {
 public:
  TCSSParser(const String& Text, bool ConvertNumbers);
  virtual ~TCSSParser();
  TCSSParser(const TCSSParser&) = delete;
  TCSSParser& operator=(const TCSSParser&) = delete;

  // Reads the next rule into Section; false once the text holds no further rule. The caller moves
  // Section out before the next call (a section left in place is freed then).
  bool NextSection();
  // Every remaining token as it comes, white space and comments included.
  TCSSTokens ParseValue();

  std::unique_ptr<TCSSTokenizer> Tokenizer;  // absent for an empty text
  TCSSTokens L;                              // token copies: a selector's text or a declaration's value
  bool fConvertNumbers;

  // The at-rule context of the following rules: CurrentAt indexes AtSelectors (0 = "default").
  int32_t CurrentAt = 0;
  rtl::TStringList AtSelectors;
  TCSSMedias CurrentMedias;
  int32_t CurrentMinWidth = 0;
  int32_t CurrentMaxWidth = 0;
  int32_t CurrentMinDeviceWidth = 0;
  int32_t CurrentMaxDeviceWidth = 0;

  std::unique_ptr<TCSSSection> Section;
  TCSSImports Imports;
  String Charset;
  String KeyFrameName;  // of the enclosing @keyframes block

 private:
  // What a block opened by an at-rule replaces, restored by the block's "}".
  struct TAtContext {
    int32_t At;
    TCSSMedias Medias;
    int32_t MinWidth, MaxWidth, MinDeviceWidth, MaxDeviceWidth;
    String KeyFrameName;
  };

  const TCSSToken& Token() const { return Tokenizer->Token; }
  bool Empty() const { return Tokenizer->Empty; }
  void NextToken() { Tokenizer->NextToken(); }
  void SkipSpace();
  void SkipBlanks();  // white space and comments

  void AddSelector();
  void AddToken();
  void AddValue();
  void PrepareValue(TCSSValue& V);
  void KeepAsWritten(TCSSValue& V, bool Custom);
  void ClearList() { L.clear(); }
  void AddAtKeyword();
  void AddImport();
  void SkipSection();
  void SkipValue();
  void SkipBlock();
  bool AtEnclosingBlockEnd() const;
  void ReadCharset();
  void ReadKeyFrames();
  void ReadAtRule(bool Media);
  void CloseBlock();

  TAtContext SaveContext() const;
  void RestoreContext(const TAtContext& Context);
  void ResetContext();
  int32_t AtSelectorIndex(const String& Text);

  std::vector<TAtContext> fOpenBlocks;
  std::unordered_map<String, int32_t> fAtSelectorIndex;
};

// "Name: Text" read as a rule's block reads a declaration; none unless it gives exactly one
// declaration of that property.
VEXO_CORE_API std::optional<TCSSValue> CSSParseDeclaration(std::u16string_view Name,
                                                           std::u16string_view Text);

}  // namespace vexo
