// Reads arbitrary text as JSON, writes the tree in all four forms, copies it and frees it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "vexo/core/json_parser_exception.h"
#include "vexo/core/xml_node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const uint8_t Flags = Data[0];
  ++Data;
  --Size;
  // Odd flags read the bytes as UTF-16 code units, even ones as Latin-1.
  vexo::String Text;
  if (Flags & 1) {
    Text.resize(Size / 2);
    for (size_t i = 0; i < Text.size(); ++i)
      Text[i] = static_cast<char16_t>(Data[2 * i] | (Data[2 * i + 1] << 8));
  } else {
    Text.assign(Data, Data + Size);
  }
  std::unique_ptr<vexo::THtXMLNode> Node;
  try {
    Node = vexo::THtXMLNode::CreatefromJSON(Text);
  } catch (const vexo::EHtJSONParserException&) {
    return 0;
  }
  if (Node->Clone()->Code() != Node->Code()) std::abort();
  (void)Node->FormattedCode();
  (void)Node->UTF8Code(true);
  (void)Node->UTF8FormattedCode(true);
  return 0;
}
