// Applies fuzzed declarations as a document does: the input becomes the body of a "*" rule, and
// every element of a small tree resets its style, inherits from its parent's and applies its
// cascade list; each style is then copied, and the copy must compare the same for layout and for
// paint. Nothing may raise, crash or hang, and every enumeration field must hold one of its members.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz_styled_tree.h"
#include "fuzz_text.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/css/css_weight_list.h"
#include "vexo/style/computed/element_style.h"

namespace {

using namespace vexo;

template <class E>
void CheckMember(E Value) {
  if (static_cast<int32_t>(Value) >= rtl::EnumInfo<E>().Count()) std::abort();
}

void CheckMembers(const TBaseElementStyle& S) {
  CheckMember(S.BorderCollapse);
  CheckMember(S.HAlign);
  CheckMember(S.VAlign);
  CheckMember(S.fDisplay);
  CheckMember(S.Float);
  CheckMember(S.fPosition);
  CheckMember(S.OverflowX);
  CheckMember(S.OverflowY);
  CheckMember(S.ListStyleType);
  CheckMember(S.WhiteSpace);
  CheckMember(S.WordWrap);
  CheckMember(S.TextTransform);
  CheckMember(S.FlexDirection);
  CheckMember(S.BoxSizing);
  CheckMember(S.ElementCursor);
  CheckMember(S.Resize);
  CheckMember(S.PageBreakBefore);
  CheckMember(S.PageBreakAfter);
  CheckMember(S.PageBreakInside);
  CheckMember(S.Draggable);
  CheckMember(S.TextOverflow);
  CheckMember(S.TableLayout);
  CheckMember(S.Visibility);
  CheckMember(S.Appearance);
  CheckMember(S.Direction);
  CheckMember(S.PointerEvents);
  if (S.Animation) CheckMember(S.Animation->Timing);
  if (S.fBackground) {
    CheckMember(S.fBackground->BgRepeat);
    CheckMember(S.fBackground->Attachment);
    CheckMember(S.fBackground->BackgroundSize);
  }
}

struct TFuzzTree {
  TFuzzStyledNode Root;
  std::vector<TFuzzStyledNode*> Nodes =
      FuzzStyledTree(Root,
                     u"<div id=a title=t><p>1<span>2</span></p><hr><ul><li>3</li></ul><table><tr>"
                     u"<td>4</td></tr></table></div>");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static TFuzzTree tree;
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    TCSSStyleSheet sheet;
    sheet.Parse(u"*{" + input.Text + u"}");
    TCSSWeightList list(16, nullptr);
    for (TFuzzStyledNode* node : tree.Nodes) {
      TBaseElementStyle& style = *node->BaseStyle();
      style.Reset();
      if (node != &tree.Root) style.Inherit(*static_cast<TFuzzStyledNode*>(node->Parent())->BaseStyle());
      list.Clear();
      sheet.GetElementSelectors(*node, list);
      style.ApplyValue(list);
      CheckMembers(style);
      TBaseElementStyle copy;
      copy.Assign(style);
      if (!copy.Same(style, true) || !copy.Same(style, false)) std::abort();
    }
  } catch (...) {
    std::abort();
  }
  return 0;
}
