// The tokenizer of {{ }} templates: text runs, variable markup and "<template-..." / "<script"
// blocks whose content is never interpreted.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/string_parser.h"
#include "vexo/core/export.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtTemplateTokenKind { ttkVariable, ttkVarHTML, ttkText, ttkTemplate };

struct VEXO_CORE_API THtTemplateToken {
  THtTemplateTokenKind Kind = ttkText;
  // The markup's name as written (not trimmed), or the text or block itself.
  String Name;
  // 1-based positions of the first and the last code unit.
  int32_t StartPos = 0;
  int32_t EndPos = 0;
};

class VEXO_CORE_API THtTemplateTokenizer : public rtl::TObject {
 public:
  // The text ends at its first code unit 0.
  explicit THtTemplateTokenizer(const String& ATemplate);
  ~THtTemplateTokenizer() override;

  // Reads the next token into Token; false (Token unchanged) at the end of the text.
  bool NextToken();
  bool Empty() const { return SP->Empty(); }

  THtTemplateToken Token;

 private:
  void ReadBlock();
  void ReadMarkup();
  void ReadText();
  void TakeToken(THtTemplateTokenKind Kind, std::u16string_view Name, int32_t Consumed);

  std::unique_ptr<TStringParser> SP;
};

}  // namespace vexo
