// The parsed form of a template: a tree of items, each with its first child and next sibling.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/export.h"
#include "vexo/core/template/forward.h"
#include "vexo/core/template/template_functions.h"
#include "vexo/core/template/template_tokenizer.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/types.h"

namespace vexo {

enum THtTemplateItemKind { tiSection, tiVariable, tiText, tiComment };

struct VEXO_CORE_API THtTemplateItem {
  // Sections nest at most this deep; an opener met at this depth is kept as a variable and what
  // follows it stays at this depth.
  static constexpr int32_t MaxNesting = 512;

  THtTemplateItem() = default;
  THtTemplateItem(const THtTemplateItem&) = delete;
  THtTemplateItem& operator=(const THtTemplateItem&) = delete;
  // Frees the children and the following siblings without one native frame per item.
  ~THtTemplateItem();

  // Reads the items of AT up to its end into a chain; gives the first (null for none).
  static std::unique_ptr<THtTemplateItem> Parse(THtTemplateTokenizer& AT);
  // Appends the item's output to str; RenderChildItems appends the children's.
  void Render(THtTemplate& T, TFastString& str) const;
  void RenderChildItems(THtTemplate& T, TFastString& str) const;
  // Frees the children.
  void Clear();
  // The registered function of a lower-case name; empty when there is none.
  static THtTemplateFunction GetFunction(const String& AName);

  THtTemplateItemKind Kind = tiText;
  // HTML-encode the value.
  bool Escape = false;
  // A "^" section.
  bool Inverted = false;
  // A "@" variable: its value names the variable written.
  bool Nested = false;
  String Name;
  // A variable's name lower-cased once, as variables are stored; empty for other items.
  String LowerName;
  // A variable named by one plain word, which is looked up among the variables, the current
  // node's children and its attributes: no path, format, attribute or position name.
  bool PlainName = false;
  THtTemplateFunction func;
  std::unique_ptr<THtTemplateItem> Items;  // first child
  std::unique_ptr<THtTemplateItem> Next;   // following sibling

 private:
  void RenderFunction(THtTemplate& T, TFastString& str) const;
  void RenderPosition(THtTemplate& T, TFastString& str) const;
  void RenderSection(THtTemplate& T, TFastString& str) const;
  void RenderRepeated(THtTemplate& T, TFastString& str, const IHtNodeList* List) const;
};

}  // namespace vexo
