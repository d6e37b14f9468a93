/*
 * Gives node tests an element with simple, observable behaviour. Class and style changes are plain
 * edits of the "class" and "css" attributes, script calls go to a TNodeTestScript, and parent
 * changes and destruction leave a trace for the test to check.
 */
#include "node_test_tree.h"

#include <algorithm>
#include <vector>

namespace vexo::tests {

VEXO_IMPLEMENT_CLASS_OF(TNodeTestElement, THtmlNode, THtmlNodeClass)

namespace {

std::vector<String> NodeTestSplitWords(const String& Text) {
  std::vector<String> words;
  size_t start = 0;
  // Runs of blanks give no empty words: "a  b" yields "a" and "b".
  while (start <= Text.size()) {
    const size_t blank = Text.find(u' ', start);
    const size_t end = blank == String::npos ? Text.size() : blank;
    if (end > start) words.push_back(Text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

String NodeTestJoinWords(const std::vector<String>& Words) {
  String result;
  // An empty first word adds no blank, so AddClass on an element without classes stores "x", not "
  // x".
  for (const String& word : Words)
    result += (result.empty() ? u"" : u" ") + word;
  return result;
}

}  // namespace

TNodeTestElement::~TNodeTestElement() {
  // The list is optional, but if set it must outlive the element.
  if (FreedTags) FreedTags->push_back(fTag);
}

void TNodeTestElement::SetParent(THtNode* Value) {
  ++ParentSets;
  THtmlNode::SetParent(Value);
}

void TNodeTestElement::AddClass(const String& CSSClass) {
  if (!HasClass(CSSClass)) SetAttr(u"class", NodeTestJoinWords({GetAttribute(u"class"), CSSClass}));
}

void TNodeTestElement::RemoveClass(const String& CSSClass) {
  std::vector<String> words = NodeTestSplitWords(GetAttribute(u"class"));
  // Removes repeated entries too; taking the last class leaves an empty attribute.
  std::erase(words, CSSClass);
  SetAttr(u"class", NodeTestJoinWords(words));
}

bool TNodeTestElement::HasClass(const String& CSSClass) {
  return std::ranges::count(NodeTestSplitWords(GetAttribute(u"class")), CSSClass) > 0;
}

void TNodeTestElement::CSS(const String& Value) {
  // Values pile up: "a" and then "b" give "a;b;".
  SetAttr(u"css", GetAttribute(u"css") + Value + u";");
}

void TNodeTestElement::CallScriptFunction(rtl::TObject* Func) {
  static_cast<TNodeTestScript*>(Func)->Run(this);
}

int32_t TNodeTestElement::ScriptCompare(rtl::TObject* Func, THtNode* Node) {
  return static_cast<TNodeTestScript*>(Func)->Compare(this, Node);
}

THtmlNode* NodeTestAdd(THtmlNode* Parent, const String& Tag, const String& Content) {
  // The parent chooses the child's class from the tag, which is then set on the child separately.
  THtmlNode* child = Parent->AddChild(Parent->GetElementClass(Tag, nullptr));
  child->SetTag(Tag);
  child->SetContent(Content);
  return child;
}

THtmlNode* NodeTestText(THtmlNode* Parent, const String& Text) {
  return NodeTestAdd(Parent, String(), Text);
}

}  // namespace vexo::tests
