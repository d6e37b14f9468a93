// Parses arbitrary text into a document whose host answers every URL with the same text, so that
// links, imports and scripts recurse on it; styles it as it parses; then walks the tree, queries it,
// changes its content, restyles it, parses it again and frees it.
#include <cstddef>
#include <cstdint>

#include "fuzz_text.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/view/document/document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  vexo::THtDocument document;
  document.OnGetUrl = [&input](vexo::THtDocument*, const vexo::String&, vexo::TElement*) {
    return input.Text;
  };
  document.Parse(input.Text);
  int32_t elements = 0;
  for (vexo::TElement* e = document.NextElement(); e; e = e->NextElement())
    ++elements;
  document.GetElementbyId(u"a");
  vexo::THtNodeList found(false);
  document.GetElementsbyAttr(u"class", u"", found);
  document.ElementbyAbsoluteTagIndex(elements / 2);
  document.GetStyleSheets();
  document.GetHead();
  if (input.Flags & 2) document.SetInnerHTML(input.Text);
  if (input.Flags & 4) document.AddStyleElement(input.Text);
  document.RecalcStyles();
  // The pass reaches every element: each has its style.
  for (vexo::TElement* e = document.NextElement(); e; e = e->NextElement())
    if (!e->IsText() && !e->GetStyleCalculated()) __builtin_trap();
  document.Parse(input.Text, vexo::heDefault, 0);
  return 0;
}
