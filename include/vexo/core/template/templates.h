// {{ }} templates rendered over XML data.
//
// Markup: {{name}} writes a value HTML-encoded (attribute encoding), {{{name}}} and {{&name}}
// unencoded, {{@name}} the value of the variable its value names, {{%name}} the text "{{name}}",
// {{!...}} nothing. {{#name}}...{{/name}} is a section: a registered function applied to the
// rendered content, a condition ("true"/"false" values, "?tag", "-first", "-last") or a
// repetition over data nodes; {{^name}} inverts it. Names are paths through the data: "a.b" steps
// to children, a leading ".." per enclosing section reaches its data node, a last part is a
// child's value or an attribute, and a final "(format)" formats numbers and dates with the
// invariant settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vexo/core/base/string_tables.h"
#include "vexo/core/export.h"
#include "vexo/core/template/forward.h"
#include "vexo/core/template/template_context.h"
#include "vexo/core/template/template_functions.h"
#include "vexo/core/template/template_include.h"
#include "vexo/core/template/template_items.h"
#include "vexo/core/template/template_tokenizer.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/core/xml/forward.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo {

using THtUpdateSectionEvent = std::function<void(THtTemplate& Sender, const String& Name)>;
using THtGetVarEvent = std::function<String(THtTemplate& Sender, const String& Name)>;

class VEXO_CORE_API THtTemplate : public rtl::TObject {
 public:
  explicit THtTemplate(const String& ATemplate);
  ~THtTemplate() override;
  THtTemplate(const THtTemplate&) = delete;
  THtTemplate& operator=(const THtTemplate&) = delete;

  void Parse(const String& s);
  // Stores V (not owned; null for none) under the lower-case name, replacing an earlier entry.
  // The variable "." is the root data node.
  void SetVariable(const String& name, rtl::TObject* V);
  String Render();
  String GetVar(const String& name);
  // GetVar of an item's name, using what the parse worked out about it.
  String ItemValue(const THtTemplateItem& Item);
  // The same value, as the data node's stored attribute value itself where it is one, else in
  // Scratch.
  const String& ItemValue(const THtTemplateItem& Item, String& Scratch);
  // The data nodes a section runs over (never owned by the list), or null.
  rtl::TRefPtr<IHtNodeList> GetSection(const String& name);

  const THtUpdateSectionEvent& OnUpdateSection() const { return fOnUpdateSection; }
  void SetOnUpdateSection(THtUpdateSectionEvent Value) { fOnUpdateSection = std::move(Value); }
  const THtGetVarEvent& OnGetVariable() const { return fOnGetVar; }
  void SetOnGetVariable(THtGetVarEvent Value) { fOnGetVar = std::move(Value); }

  // The node stored under name; null when absent; rtl::EInvalidCast when it is no THtXMLNode.
  THtXMLNode* Variable(const String& name) const;
  THtXMLNode* CurrentNode() const { return Context->Context; }

  THtUpdateSectionEvent fOnUpdateSection;
  THtGetVarEvent fOnGetVar;
  std::unique_ptr<THtStringList> Vars;
  std::unique_ptr<THtContextStack> Stack;
  std::unique_ptr<THtContext> Context;
  String FTemplate;
  bool NoTemplate = false;
  std::unique_ptr<THtTemplateItem> Items;
  int32_t TemplateSize = 0;

 private:
  String PathValue(String name);
  String FormatValue(const String& Value, const String& Format) const;
  THtXMLNode* SectionStart(const String& First) const;
};

// Renders children inside a saved context: Push on creation, Pop when it ends (also when
// rendering raised).
class VEXO_CORE_API THtTemplateContextScope {
 public:
  explicit THtTemplateContextScope(THtTemplate& T) : fTemplate(T) { T.Stack->Push(T.Context); }
  ~THtTemplateContextScope() { fTemplate.Stack->Pop(fTemplate.Context); }
  THtTemplateContextScope(const THtTemplateContextScope&) = delete;
  THtTemplateContextScope& operator=(const THtTemplateContextScope&) = delete;

 private:
  THtTemplate& fTemplate;
};

}  // namespace vexo
