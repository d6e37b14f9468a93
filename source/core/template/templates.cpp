/*
 * Keeps a parsed template with its variables and renders it. Parse replaces the item list,
 * SetVariable supplies nodes under lower-case names, and Render makes the variable "." the current
 * node before it runs through the items.
 */
#include "vexo/core/template/templates.h"

#include <algorithm>

#include "vexo/core/base/fast_string.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

constexpr int32_t kTemplateMinChunk = 4096;

}  // namespace

THtTemplate::THtTemplate(const String& ATemplate)
    : Vars(std::make_unique<THtStringList>()),
      Stack(std::make_unique<THtContextStack>()),
      Context(std::make_unique<THtContext>()) {
  if (!ATemplate.empty()) Parse(ATemplate);
}

THtTemplate::~THtTemplate() = default;

void THtTemplate::Parse(const String& s) {
  Items.reset();
  FTemplate = s;
  // Text without markup is not tokenized at all; Render returns it as it is.
  NoTemplate = s.find(u"{{") == String::npos;
  TemplateSize = 0;
  if (NoTemplate) return;
  TemplateSize = static_cast<int32_t>(std::min<size_t>(s.size(), INT32_MAX));
  THtTemplateTokenizer Tokenizer(s);
  Items = THtTemplateItem::Parse(Tokenizer);
}

void THtTemplate::SetVariable(const String& name, rtl::TObject* V) {
  Vars->Add(rtl::AnsiLowerCase(name), V);
}

// Null means unset or set to null. An object of another class throws, so it isn't mistaken for a
// missing variable.
THtXMLNode* THtTemplate::Variable(const String& name) const {
  rtl::TObject* Value = Vars->GetObject(name);
  if (!Value) return nullptr;
  auto* Node = dynamic_cast<THtXMLNode*>(Value);
  if (!Node) throw rtl::EInvalidCast("Invalid class typecast");
  return Node;
}

String THtTemplate::Render() {
  if (NoTemplate) return FTemplate;
  THtXMLNode* Root = Variable(u".");
  Context->Context = Root;
  SetVariable(u"context", Root);
  // Sized at twice the template, but at least 4096: 10000 characters ask for 20000. The comparison
  // comes first because doubling could overflow.
  TFastString str(std::max(kTemplateMinChunk, TemplateSize > INT32_MAX / 2 ? INT32_MAX : 2 * TemplateSize));
  for (const THtTemplateItem* Item = Items.get(); Item; Item = Item->Next.get())
    Item->Render(*this, str);
  return str.AsString();
}

}  // namespace vexo
