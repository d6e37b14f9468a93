// Item output of templates.
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/core/template/templates.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Writes parsed template items to the output string, each according to its kind. Sections recurse
// through RenderChildItems, while values and node lists are asked of the THtTemplate. Its Context
// is shared state: RenderRepeated stores the current node, index and count there, and the items
// below read them.
constexpr int32_t kTemplateFunctionChunk = 4096;

}  // namespace

void THtTemplateItem::Render(THtTemplate& T, TFastString& str) const {
  switch (Kind) {
    case tiText:
      str.Add(Name);
      return;
    case tiComment:
      return;
    case tiVariable: {
      if (!Nested) {
        // Filled only when the value has to be built; otherwise Value refers to text stored in the
        // node.
        String Scratch;
        const String& Value = T.ItemValue(*this, Scratch);
        if (Escape) {
          HtmlEncodeAttrTo(str, Value);
        } else {
          str.Add(Value);
        }
        return;
      }
      String v = T.ItemValue(*this);
      // The first look-up gives the name for the second: with x holding "title", "{{@x}}" prints
      // the variable title.
      if (Nested) v = T.GetVar(v);
      str.Add(Escape ? HtmlEncodeAttr(std::move(v)) : v);
      return;
    }
    case tiSection:
      if (func)
        RenderFunction(T, str);
      else if (Name == u"-first" || Name == u"-last")
        RenderPosition(T, str);
      else
        RenderSection(T, str);
      return;
  }
}

void THtTemplateItem::RenderChildItems(THtTemplate& T, TFastString& str) const {
  for (const THtTemplateItem* Item = Items.get(); Item; Item = Item->Next.get())
    Item->Render(T, str);
}

void THtTemplateItem::RenderFunction(THtTemplate& T, TFastString& str) const {
  // The function takes its content as one string, so the children render into a buffer of their
  // own first.
  TFastString Content(kTemplateFunctionChunk);
  RenderChildItems(T, Content);
  str.Add(func(Content.AsString()));
}

void THtTemplateItem::RenderPosition(THtTemplate& T, TFastString& str) const {
  const THtContext& CT = *T.Context;
  const bool At = Name == u"-first" ? CT.IndexVar == 0 : CT.IndexVar + 1 == CT.IndexCount;
  // With a count of 3, "-last" holds at index 2. Equality covers both skipped cases: a plain
  // section off its position and an inverted one on it.
  if (At == Inverted) return;
  THtTemplateContextScope Scope(T);
  RenderChildItems(T, str);
}

void THtTemplateItem::RenderSection(THtTemplate& T, TFastString& str) const {
  const String v = T.GetVar(Name);
  const bool IsFalse = rtl::SameText(v, u"false");
  if (IsFalse && !Inverted) return;
  if (Name.starts_with(u'?')) {
    const THtXMLNode* Node = T.CurrentNode();
    if (!Node || Node->fTag != std::u16string_view(Name).substr(1)) return;
    THtTemplateContextScope Scope(T);
    RenderChildItems(T, str);
    return;
  }
  const rtl::TRefPtr<IHtNodeList> List = T.GetSection(Name);
  const bool IsTrue = v == u"true";
  // A plain section needs a list or the value "true"; an inverted one needs neither.
  if (!List && !IsTrue && !Inverted) return;
  if ((List || IsTrue) && Inverted) return;
  // A truth value renders the children once on the current node, even when a list was found as
  // well.
  if (IsTrue || IsFalse) {
    RenderChildItems(T, str);
    return;
  }
  THtTemplateContextScope Scope(T);
  RenderRepeated(T, str, List.Get());
}

void THtTemplateItem::RenderRepeated(THtTemplate& T, TFastString& str, const IHtNodeList* List) const {
  // The list is null for an inverted section that found nothing. Its children then render once,
  // with index and count left alone.
  const int32_t Count = List ? List->GetCount() : 0;
  if (Count == 0) {
    RenderChildItems(T, str);
    return;
  }
  T.Context->IndexCount = Count;
  for (int32_t i = 0; i < Count; ++i) {
    T.Context->IndexVar = i;
    // A node of another class gives null here, so the children see no current node.
    T.Context->Context = dynamic_cast<THtXMLNode*>(List->GetNode(i));
    RenderChildItems(T, str);
  }
}

}  // namespace vexo
