/*
 * Builds the item tree of a template from its tokens and frees it again. Siblings are chained
 * through Next and the content of a section hangs on Items, both owned by unique_ptr. Parse keeps
 * a stack of open lists: a section token pushes one and its closing token pops it. Freeing also
 * uses an explicit stack, so neither long chains nor deep nesting cost call depth.
 */
#include "vexo/core/template/template_items.h"

#include <utility>
#include <vector>

#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

using TTemplateItemPtr = std::unique_ptr<THtTemplateItem>;

// A list being filled while parsing: the section it belongs to (null at the top) and the slot
// that receives its next item.
struct TTemplateOpenList {
  THtTemplateItem* Section;
  TTemplateItemPtr* Tail;
};

// Expects no null entries. Both links are moved out before Item dies at the end of the pass, so
// its destructor finds nothing to follow.
void TemplateFreeItems(std::vector<TTemplateItemPtr> Pending) {
  while (!Pending.empty()) {
    TTemplateItemPtr Item = std::move(Pending.back());
    Pending.pop_back();
    if (Item->Items) Pending.push_back(std::move(Item->Items));
    if (Item->Next) Pending.push_back(std::move(Item->Next));
  }
}

// Reads the mark in front of the name. The caller has already set the kind to tiVariable, which
// stays when no case changes it.
void TemplateClassifyVariable(THtTemplateItem& Item, bool SectionAllowed) {
  Item.Escape = true;
  const Char First = Item.Name.empty() ? Char(0) : Item.Name[0];
  switch (First) {
    case u'!':
      Item.Kind = tiComment;
      return;
    case u'#':
    case u'^':
      // Beyond the nesting limit the item stays a variable with its mark in the name, and no list
      // is opened for it.
      if (!SectionAllowed) return;
      Item.Kind = tiSection;
      Item.Inverted = First == u'^';
      Item.Name = rtl::Trim(std::u16string_view(Item.Name).substr(1));
      // An unregistered name leaves func empty, and the item renders as an ordinary section.
      if (!Item.Inverted) Item.func = THtTemplateItem::GetFunction(rtl::AnsiLowerCase(Item.Name));
      return;
    case u'&':
      // A name starting with the entity for "<" begins with "&" too, but there it is not the mark
      // for unescaped output.
      if (Item.Name.starts_with(u"&lt;")) return;
      Item.Escape = false;
      Item.Name = rtl::Trim(std::u16string_view(Item.Name).substr(1));
      return;
    default:
      return;
  }
}

TTemplateItemPtr TemplateItemFromToken(const THtTemplateToken& Token, bool SectionAllowed) {
  auto Item = std::make_unique<THtTemplateItem>();
  Item->Name = Token.Name;
  switch (Token.Kind) {
    case ttkText:
    case ttkTemplate:
      Item->Kind = tiText;
      return Item;
    case ttkVarHTML:
      Item->Kind = tiVariable;
      break;
    case ttkVariable:
      Item->Kind = tiVariable;
      TemplateClassifyVariable(*Item, SectionAllowed);
      break;
  }
  // Runs after the "&" was removed, so "&@x" is both nested and unescaped.
  if (Item->Kind == tiVariable && Item->Name.starts_with(u'@')) {
    Item->Nested = true;
    Item->Name.erase(0, 1);
  }
  if (Item->Kind == tiVariable) {
    Item->LowerName = rtl::AnsiLowerCase(Item->Name);
    // Marks names that ItemValue can answer without GetVar: "price" qualifies, "a.b" needs the
    // path walk.
    Item->PlainName =
        !Item->Name.empty() && Item->Name != u"-index" && Item->Name.find_first_of(u".(@%") == String::npos;
  }
  return Item;
}

}  // namespace

THtTemplateItem::~THtTemplateItem() {
  std::vector<TTemplateItemPtr> Pending;
  if (Items) Pending.push_back(std::move(Items));
  if (Next) Pending.push_back(std::move(Next));
  TemplateFreeItems(std::move(Pending));
}

// Frees the content only; Next stays, so the siblings remain linked.
void THtTemplateItem::Clear() {
  if (Items) {
    std::vector<TTemplateItemPtr> Pending;
    Pending.push_back(std::move(Items));
    TemplateFreeItems(std::move(Pending));
  }
}

TTemplateItemPtr THtTemplateItem::Parse(THtTemplateTokenizer& AT) {
  TTemplateItemPtr First;
  std::vector<TTemplateOpenList> Open{{nullptr, &First}};
  while (AT.NextToken()) {
    const THtTemplateToken& Token = AT.Token;
    const THtTemplateItem* Section = Open.back().Section;
    // Only the innermost open section can be closed. With b open inside a, "/a" becomes an
    // ordinary variable. A section left open takes everything up to the end.
    if (Section && Token.Kind == ttkVariable && Token.Name.starts_with(u'/') &&
        std::u16string_view(Token.Name).substr(1) == Section->Name) {
      Open.pop_back();
      continue;
    }
    // The top list is one of the entries, so a size of 1 means depth 0.
    const bool SectionAllowed = static_cast<int32_t>(Open.size()) - 1 < MaxNesting;
    TTemplateItemPtr& Slot = *Open.back().Tail;
    Slot = TemplateItemFromToken(Token, SectionAllowed);
    THtTemplateItem* Added = Slot.get();
    // Tail points into an item on the heap, so it stays valid when the vector of open lists grows.
    Open.back().Tail = &Added->Next;
    if (Added->Kind == tiSection) Open.push_back({Added, &Added->Items});
  }
  return First;
}

THtTemplateFunction THtTemplateItem::GetFunction(const String& AName) {
  if (!HtTemplateFunctions) return {};
  // The cast is unchecked: the registry must hold function containers only.
  const auto* Container = static_cast<const THtTemplateFunctionContainer*>(HtTemplateFunctions->Get(AName));
  return Container ? Container->F : THtTemplateFunction();
}

}  // namespace vexo
