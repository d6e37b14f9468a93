// Trees for the node and node list tests, built directly the way Append and Text build them, and a
// node class with class operations and script hooks driven by C++ functions.
#pragma once

#include <functional>
#include <vector>

#include "vexo/core/html/html_node.h"
#include "vexo/rtl/object.h"

namespace vexo::tests {

// Stands in for a script function: what Each runs and how SortElements compares.
class TNodeTestScript : public rtl::TObject {
 public:
  std::function<void(THtNode*)> Run;
  std::function<int32_t(THtNode*, THtNode*)> Compare;
};

// A node whose class operations work on the "class" attribute (blank-separated words), whose CSS
// calls are logged in the "css" attribute, and whose script hooks call a TNodeTestScript. Counts
// its SetParent calls, and logs its tag on destruction when FreedTags is set.
class TNodeTestElement : public THtmlNode {
  VEXO_CLASS_META(TNodeTestElement, THtmlNodeClass)

 public:
  ~TNodeTestElement() override;

  void AddClass(const String& CSSClass) override;
  void RemoveClass(const String& CSSClass) override;
  bool HasClass(const String& CSSClass) override;
  void CSS(const String& Value) override;
  void CallScriptFunction(rtl::TObject* Func) override;
  int32_t ScriptCompare(rtl::TObject* Func, THtNode* Node) override;

  void SetParent(THtNode* Value) override;

  int32_t ParentSets = 0;
  std::vector<String>* FreedTags = nullptr;
};

// A child of Parent made through the tree's element class, tagged Tag and holding Content.
THtmlNode* NodeTestAdd(THtmlNode* Parent, const String& Tag, const String& Content = String());
// A text node (empty tag) holding Text.
THtmlNode* NodeTestText(THtmlNode* Parent, const String& Text);

}  // namespace vexo::tests
