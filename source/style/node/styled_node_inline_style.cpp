// The element's inline style: the "style" attribute and the virtual declarations of presentational
// attributes and CSS calls, parsed into the inline sheet.
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "vexo/core/base/string_utils.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_section.h"
#include "vexo/style/css/css_style_sheet.h"
#include "vexo/style/node/styled_html_node.h"

namespace vexo {

namespace {

// The "style" attribute and AddCSS declarations; the virtual declarations just beneath them, so
// the attribute wins over a presentational attribute however the sheet came about.
constexpr int32_t kInlineStyleWeight = static_cast<int32_t>(kCSSImportantWeight);
constexpr int32_t kVirtualStyleWeight = static_cast<int32_t>(kCSSImportantWeight - 1);

String InlineRuleText(const String& Declarations) {
  return u"*{" + Declarations + u"}";
}

// The declarations of Text, parsed as one inline rule.
std::unique_ptr<TCSSStyleSheet> ParseDeclarations(const String& Text) {
  auto sheet = std::make_unique<TCSSStyleSheet>();
  sheet->Parse(InlineRuleText(Text));
  return sheet;
}

// Ends Text with ";" (blank text becomes empty), so that a declaration may follow.
void EndDeclarations(String& Text) {
  if (BlankString(Text))
    Text.clear();
  else if (Text.back() != u';')
    Text += u';';
}

// Old without the properties Css declares, then Css ended by ";".
String MergeDeclarations(const String& Old, const String& Css) {
  String text;
  if (!BlankString(Old)) {
    const std::unique_ptr<TCSSStyleSheet> old = ParseDeclarations(Old);
    const std::unique_ptr<TCSSStyleSheet> added = ParseDeclarations(Css);
    for (const auto& section : added->Sections())
      for (const TCSSValue& value : section->Values)
        old->ClearProp(value.Name);
    text = old->AsInlineString();
  }
  EndDeclarations(text);
  text += Css;
  if (text.empty() || text.back() != u';') text += u';';
  return text;
}

// Whether Text may declare the property Name: it holds the name, ignoring ASCII case. Text that
// does not cannot declare it, and needs no parse to drop the declaration.
bool MayDeclare(std::u16string_view Text, std::u16string_view Name) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return std::search(Text.begin(), Text.end(), Name.begin(), Name.end(),
                     [&](char16_t a, char16_t b) { return lower(a) == lower(b); }) != Text.end();
}

// Text without the declarations of PropName.
String RemoveDeclaration(const String& Text, std::u16string_view PropName) {
  const std::unique_ptr<TCSSStyleSheet> sheet = ParseDeclarations(Text);
  sheet->ClearProp(PropName);
  return sheet->AsInlineString();
}

}  // namespace

std::unique_ptr<TCSSStyleSheet> TStyledHTMLNode::BuildInlineSheet() const {
  auto sheet = std::make_unique<TCSSStyleSheet>();
  sheet->Parse(InlineRuleText(VirtualSelfStyle()), kVirtualStyleWeight);
  sheet->Parse(InlineRuleText(GetAttribute(u"style")), kInlineStyleWeight);
  return sheet;
}

void TStyledHTMLNode::AddCSS(const String& css, bool UpdateStyleAttr, int32_t AWeight) {
  if (SelfStyleSheet) {
    UniqueSelfStyle();
  } else {
    SelfStyleSheet.Own(BuildInlineSheet());
    Flags.Include(efSelfStyleProcessed);
  }
  SelfStyleSheet->Parse(InlineRuleText(css), AWeight != 0 ? AWeight : kInlineStyleWeight);
  if (UpdateStyleAttr) SetAttr(u"style", MergeDeclarations(GetAttribute(u"style"), css));
  StyleChanged();
}

void TStyledHTMLNode::UniqueSelfStyle() {
  if (SelfStyleSheet.Shared()) SelfStyleSheet.Own(BuildInlineSheet());
}

void TStyledHTMLNode::AddVirtualCSS(const String& css) {
  if (BlankString(css)) return;
  fVirtualSelfStyle.Set(MergeDeclarations(VirtualSelfStyle(), css));
  VirtualDeclarationsAdded(css);
}

// Presentational attributes add one declaration each, mostly of a property not declared yet:
// those are appended without parsing the virtual style.
void TStyledHTMLNode::AddVirtualCSS2(std::u16string_view CSSName, std::u16string_view CSSValue) {
  if (BlankString(CSSValue)) return;
  const String pair = String(CSSName) + u':' + String(CSSValue) + u';';
  String declarations = VirtualSelfStyle();
  if (MayDeclare(declarations, CSSName)) {
    declarations = MergeDeclarations(declarations, pair);
  } else {
    EndDeclarations(declarations);
    declarations += pair;
  }
  fVirtualSelfStyle.Set(std::move(declarations));
  VirtualDeclarationsAdded(pair);
}

// An existing sheet takes the new declarations alone, after those of the same properties it
// holds, so declarations added by AddCSS stay; without one the sheet is built when next needed.
void TStyledHTMLNode::VirtualDeclarationsAdded(const String& css) {
  if (SelfStyleSheet) {
    AddCSS(css, false, kVirtualStyleWeight);
  } else {
    Flags.Exclude(efSelfStyleProcessed);
    StyleChanged();
  }
}

void TStyledHTMLNode::ClearCSS(const String& PropName, bool UpdateStyleAttr) {
  if (!HasInlineProperty(PropName)) return;
  UniqueSelfStyle();
  SelfStyleSheet->ClearProp(PropName);
  if (UpdateStyleAttr) SetAttr(u"style", RemoveDeclaration(GetAttribute(u"style"), PropName));
  StyleChanged();
}

bool TStyledHTMLNode::HasInlineProperty(std::u16string_view PropName) const {
  if (!SelfStyleSheet) return false;
  for (const auto& section : SelfStyleSheet->Sections())
    if (section->ValuebyName(PropName)) return true;
  return false;
}

void TStyledHTMLNode::ClearSelfStyleSheet() {
  SelfStyleSheet.Drop();
  Flags.Exclude(efSelfStyleProcessed);
}

void TStyledHTMLNode::SetOuterHTML(const String& Value) {
  ClearSelfStyleSheet();
  THtmlNode::SetOuterHTML(Value);
}

}  // namespace vexo
