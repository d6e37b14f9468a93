// THtJSONParser: the name/value pull parser over THtJSONTokenizer that THtXMLNode::ParseJSON uses
// to turn JSON into XML nodes.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/export.h"
#include "vexo/core/xml/json_tokenizer.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

class VEXO_CORE_API THtJSONParser : public rtl::TObject {
 public:
  // No tokenizer for an empty text.
  // The text is copied, or read in place (the caller keeps it alive until the parser goes).
  explicit THtJSONParser(const String& s);
  explicit THtJSONParser(TTextInPlace s);
  ~THtJSONParser() override;

  // With the current token a member name: reads the colon and the value's first token and gives
  // the value's kind: jtIdent for every scalar that is not a number (identifier, true, false,
  // null, string), jtNumber, jtObjectStart or jtArrayStart. The name goes to Name; the value's
  // text stays in the tokenizer's Token. Raises "Name expected" or "Value expected".
  THtJSONTokenType NextNameValue();

  String Name;
  std::unique_ptr<THtJSONTokenizer> Tokenizer;
  // Open arrays and objects while a tree is built.
  int32_t Level = 0;

 private:
  // The nodes built while a parser lives come from the arena.
  rtl::TArenaScope fArenaScope;
};

}  // namespace vexo
