/*
 * Keeps what a styled node derives from its attributes and style: hashed class names, the style
 * with a saved earlier copy, and counters. The search methods walk up the parents. Resetting
 * counters and destroying the node both notify the counter caches, which hold plain node pointers.
 */
#include "vexo/style/node/styled_html_node.h"

#include <algorithm>

#include "core/base/string_hashes.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/node/counter_scope_cache.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TStyledHTMLNode, THtmlNode)

TStyledHTMLNode::~TStyledHTMLNode() {
  fClassMarks &= ~cmStyledNode;
  TCounterScopeCache::NodeFreed();
}

void TStyledHTMLNode::SetStyleClass(const String& Value) {
  SetAttr(u"class", Value);
  if (Value.find(u' ') != String::npos)
    Flags.Include(efMultiClass);
  else
    Flags.Exclude(efMultiClass);
  // Reads efMultiClass, so the flag must be set first: without it "a b" would be hashed as one
  // name.
  GetClassesHashes();
  StyleChanged();
}

void TStyledHTMLNode::GetClassesHashes() {
  fClassHashes.clear();
  if (!Attributes()) return;
  const String text = rtl::LowerCase(rtl::Trim(GetAttribute(u"class")));
  if (text.empty()) return;
  auto add = [this](std::u16string_view name) {
    fClassHashes.push_back({String(name), RSHash(String(name))});
  };
  if (!Flags.Contains(efMultiClass)) {
    add(text);
    return;
  }
  const std::u16string_view rest(text);
  // Empty pieces between repeated spaces are skipped: "a  b" with two spaces gives "a" and "b".
  for (size_t start = 0; start < rest.size();) {
    const size_t end = std::min(rest.find(u' ', start), rest.size());
    if (end > start) add(rest.substr(start, end - start));
    start = end + 1;
  }
}

void TStyledHTMLNode::CreateStyle() {
  fStyle.reset(GetStyleClass()->Create());
  fStyle->SetElement(this);
}

// The nearest ancestor that is positioned or floated, passing over those without a style; failing
// that the root, or null if the root is not styled.
TStyledHTMLNode* TStyledHTMLNode::AbsoluteParent() const {
  for (THtNode* node = Parent(); node; node = node->Parent()) {
    const auto* styled = dynamic_cast<TStyledHTMLNode*>(node);
    const TBaseElementStyle* style = styled ? styled->BaseStyle() : nullptr;
    if (!style) continue;
    const TElementPosition position = style->Position();
    if (position == epRelative || position == epAbsolute || position == epFixed || position == epRunning ||
        style->Float == fLeft || style->Float == fRight)
      return const_cast<TStyledHTMLNode*>(styled);
  }
  return dynamic_cast<TStyledHTMLNode*>(Root());
}

void TStyledHTMLNode::ResetStyle() {
  if (fStyle) fStyle->Reset();
  // The caches are told while Counters still holds the names, so this precedes the clear.
  for (const TCSSCounter& counter : Counters)
    TCounterScopeCache::CounterChanged(counter.Name);
  Counters.clear();
  Flags.Exclude(efHasCounters);
}

THtNode* TStyledHTMLNode::RootNodeElement() {
  THtNode* node = this;
  for (; node->Parent(); node = node->Parent())
    if (node->Tag() == u"html") return node;
  // No "html" element with a parent was found, so the topmost node is returned whatever its tag.
  return node;
}

int32_t TStyledHTMLNode::StyleHeight() {
  return fStyle ? fStyle->Height.GetPixels() : 0;
}

void TStyledHTMLNode::SaveOldStyle() {
  if (!fStyle) return;
  // Created on the first save, then overwritten by later ones.
  if (!fStyle->Old) fStyle->Old.reset(GetStyleClass()->Create());
  fStyle->Old->Assign(*fStyle);
  fStyle->Old->SetElement(this);
}

}  // namespace vexo
