// THtNode, the node of every tree: a tag, owned children, owned attributes, text content and a
// parent. Subclasses (HTML, XML and styled nodes, the element tree) override the virtual operations.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "vexo/core/export.h"
#include "vexo/core/html/forward.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

// One bit per class that walks test most, set by that class's constructor and cleared by its
// destructor, so a node holds the marks of every class it still is, as a run-time type test would.
enum THtNodeClassMark : uint8_t {
  cmStyledNode = 1,   // TStyledHTMLNode
  cmElement = 2,      // TElement, the element tree's node
  cmTextElement = 4,  // TTextElement, which the line layout asks of every block
  cmHtmlNode = 8,     // THtmlNode, whose Parent the layout asks at every step out
};

// A procedure called by the callback walk of XPath for every match; setting ContinueFlag false ends
// the walk. (Distinct from the node list's THtNodeProc, which only collects.) The procedure may
// change attributes and content, but must not free or move nodes of the tree being walked.
using THtNodeProcRef = std::function<void(THtNode* Node, bool& ContinueFlag)>;

// A node is in at most one children list, whose owner is its fParent; the tree owns downward only.
// Tags and attribute values compare exactly (case-sensitively) in navigation and search. Nodes,
// their children lists and attributes come from the arena: a parser's nodes from its thread's
// chunks, others from the heap; either way a node lives until it is deleted, in or out of a tree.
class VEXO_CORE_API THtNode : public rtl::TObject, public rtl::TArenaObject {
  VEXO_CLASS(THtNode)

 public:
  THtNode();
  // Frees the whole subtree without one native frame per level, children before their parent.
  ~THtNode() override;
  THtNode(const THtNode&) = delete;
  THtNode& operator=(const THtNode&) = delete;

  // The fields a walk reads come first, so that one step touches as few cache lines as it can.
  // Owning, not counted; null until the first child is added.
  std::unique_ptr<THtNodeList> fNodes;
  THtNode* fParent = nullptr;  // not owned

 protected:
  // Kept by the children list that holds the node (THtNodeList::Reordered); NodeIndex checks that
  // the parent's list still holds the node there.
  int32_t fNodeIndex = -1;
  // The THtNodeClassMark bits of the node's classes; beside the fields a walk reads.
  uint8_t fClassMarks = 0;
  int32_t fElementIndex = 0;  // what ChildIndex answers

 public:
  // The token kind the parser gave the node.
  THTMLTokenType TagType = htUnknown;
  // Lower case when parsed from HTML; empty for text and CDATA nodes, "!" for a comment, "?" for a
  // directive. Written through SetTag once the node is listed: an element index depends on it.
  String fTag;
  // Null until the first attribute is set.
  std::unique_ptr<THtAttributes> fAttributes;
  // The text of a text, comment, directive or CDATA node, or a script or style body.
  String fContent;

  // Whether the node is of the class that owns Mark: one load, where a run-time type look-up
  // compares type names across the libraries. Walks ask it of every node they step through.
  bool HasClassMark(THtNodeClassMark Mark) const { return (fClassMarks & Mark) != 0; }

  // The children list, created on first use.
  virtual THtNodeList* GetNodes();
  virtual void SetParent(THtNode* Value) { fParent = Value; }
  virtual void SetContent(const String& Value) { fContent = Value; }
  // Runs the script function Func with this node; nothing here.
  virtual void CallScriptFunction(rtl::TObject* Func) {}
  // Compares this node with Node through the script function Func (negative: this one first);
  // 0 here.
  virtual int32_t ScriptCompare(rtl::TObject* Func, THtNode* Node) { return 0; }
  // An empty, case-insensitive list.
  virtual std::unique_ptr<THtAttributes> CreateAttributes();
  // Removes E from the children and frees it; rtl::Exception "Child node not found" when E is no
  // child.
  virtual void DeleteChild(THtNode* E);
  // The nodes below this one that match a CSS selector; none here.
  virtual std::unique_ptr<THtNodeList> GetJQueryList(const String& Query, bool FirstOnly) { return nullptr; }
  // fContent followed by the contents of the direct children that have an empty tag.
  virtual String TextContent() const;
  // "" when absent.
  virtual String GetAttribute(const String& Name) const;
  virtual void SetAttribute(const String& Name, const String& Value) { SetAttr(Name, Value); }

  THtAttributes* Attributes() const { return fAttributes.get(); }
  THtNodeList* ChildNodeList() const { return fNodes.get(); }
  THtNodeList* Nodes() { return GetNodes(); }
  THtNode* Parent() const { return fParent; }
  const String& Content() const { return fContent; }
  const String& Tag() const { return fTag; }
  // A change between empty and not renumbers the element indexes of the later siblings.
  void SetTag(const String& Value);

  // Structure.
  // Appends Node and sets its fParent directly (no SetParent call); gives Node.
  THtNode* AddNode(THtNode* Node);
  // Null without a children list; an index outside the list raises rtl::EListError. Inline, as
  // every walk steps through these.
  THtNode* GetNode(int32_t Index) const {
    return fNodes ? static_cast<THtNode*>(static_cast<rtl::TObject*>(fNodes->Get(Index))) : nullptr;
  }
  THtNode* ChildNodes(int32_t Index) const { return GetNode(Index); }
  int32_t GetCount() const { return fNodes ? fNodes->Count() : 0; }
  int32_t Count() const { return GetCount(); }
  // Swaps the positions of two children.
  void Exchange(THtNode* Node1, THtNode* Node2);
  void CopyAttributesFrom(const THtNode* Source);

  // Navigation.
  THtNode* Root() const;
  THtNode* NextSibling() const {
    const int32_t index = NodeIndex();
    return index >= 0 && index + 1 < fParent->GetCount() ? fParent->GetNode(index + 1) : nullptr;
  }
  THtNode* PreviousSibling() const {
    const int32_t index = NodeIndex();
    return index > 0 ? fParent->GetNode(index - 1) : nullptr;
  }
  // The next node in document order; null at the end of the whole tree.
  THtNode* NextNode() const;
  // The last node of the subtree in document order (the node itself without children).
  THtNode* Last() const;
  THtNode* LastChild() const;
  // The first child whose tag is neither empty nor "!".
  THtNode* FirstChildTag() const;
  // The last child whose tag is not empty (a comment counts).
  THtNode* LastChildTag() const;
  // Earlier siblings with a non-empty tag; O(1).
  int32_t ChildIndex() const;
  // The index in the parent's children; -1 without a parent, or while not yet listed there (a
  // parent is set before the node is listed, and stays after it left the list). O(1).
  int32_t NodeIndex() const {
    const bool listed = fParent && fNodeIndex >= 0 && fNodeIndex < fParent->GetCount() &&
                        fParent->GetNode(fNodeIndex) == this;
    return listed ? fNodeIndex : -1;
  }
  // Earlier siblings with the same tag.
  int32_t TagIndex() const;
  int32_t Countof(const String& ATag) const;
  // Proper ancestors only.
  bool HasAsParent(const THtNode* E) const;
  bool HasParentTag(const String& ATag) const;
  THtNode* UpTo(const String& ATag) const;
  THtNode* UpTo(std::initializer_list<std::u16string_view> ATags) const;
  // The tags from the root down to this node joined by "/".
  String Path() const;

  // Search over the descendants.
  // Depth-first pre-order.
  THtNode* FindNode(const String& NodeName) const;
  // The first direct child with that tag; "a/b" continues below the child "a".
  THtNode* NodebyName(const String& NodeName) const;
  // The Index-th (0-based) direct child with that tag.
  THtNode* NodebyNameIndex(const String& AName, int32_t Index) const;
  THtNode* NodebyAttr(const String& AttrName, const String& AttrValue) const;
  THtNode* NodebyNameAttr(const String& NodeName, const String& AttrName, const String& AttrValue) const;
  // Depth-first pre-order; an empty NodeName matches any tag.
  THtNode* FindNodebyAttr(const String& NodeName, const String& AttrName, const String& AttrValue) const;

  // Attributes.
  // Replaces or inserts, storing empty values too; without a list an empty value creates nothing.
  void SetAttr(const String& Name, const String& Value);
  bool HasAttribute(const String& AttrName) const;
  // An absent attribute matches exactly the empty value.
  bool HasAttributeValue(const String& AttrName, const String& AttrValue) const;

  // Typed access. Readers go through GetAttribute, writers through SetAttribute. The integer reader
  // raises rtl::EConvertError for anything but an integer; the date readers give 0 for an absent or
  // empty attribute and raise StrtoDateFmt's errors for a malformed one.
  int32_t GetAttrI(const String& Name) const;
  void SetAttrI(const String& Name, int32_t Value);
  double GetFloat(const String& Name) const;
  void SetFloat(const String& Name, double Value);
  rtl::TDateTime GetDate(const String& Name) const;      // "yyyy-mm-dd"
  rtl::TDateTime GetDateTime(const String& Name) const;  // "yyyy-mm-dd hh:nn:ss", any character between
  rtl::TDateTime GetTime(const String& Name) const;      // "hh:nn:ss"
  void SetDate(const String& Name, rtl::TDateTime Value);
  void SetDateTime(const String& Name, rtl::TDateTime Value);  // "yyyy-mm-ddThh:nn:ss"
  void SetTime(const String& Name, rtl::TDateTime Value);

  // The indexed attribute properties; each writes through SetAttribute or the typed setter.
  String Attr(const String& Name) const { return GetAttribute(Name); }
  String A(const String& Name) const { return GetAttribute(Name); }
  int32_t AttrI(const String& Name) const { return GetAttrI(Name); }
  double AsFloat(const String& Name) const { return GetFloat(Name); }
  rtl::TDateTime DateTime(const String& Name) const { return GetDateTime(Name); }
  rtl::TDateTime AsDateTime(const String& Name) const { return GetDateTime(Name); }
  rtl::TDateTime Date(const String& Name) const { return GetDate(Name); }
  rtl::TDateTime AsDate(const String& Name) const { return GetDate(Name); }
  rtl::TDateTime Time(const String& Name) const { return GetTime(Name); }
  rtl::TDateTime AsTime(const String& Name) const { return GetTime(Name); }

  // The node after this one in document order without leaving Top's subtree; null at its end.
  THtNode* NextNodeBelow(const THtNode* Top) const;

  // XPath queries (see xpath.h). Each compiles the path afresh and starts at the tree's root when
  // it begins with "/", else at this node; the first step is matched against the start's children.
  // The matches, in walk order, in a new counted list that does not own them; with FirstOnly at
  // most the first. Current is what the step "current" stands for.
  rtl::TRefPtr<IHtNodeList> XPath(const String& path, bool FirstOnly = false, THtNode* Current = nullptr);
  // Calls Proc for every match; with "//" a node's descendants are reported before the node. An
  // attribute step reports the element that has the attribute; "current" stands for no node here.
  void XPath(const String& path, const THtNodeProcRef& Proc);
  // The text of the last match the value walk reaches (an attribute step gives the attribute);
  // empty when nothing matched. Current defaults to this node.
  String XPathValue(const String& path, THtNode* Current = nullptr);
  // Whether this node passes PN's conditions.
  bool EvaluateCondition(PXPathNode PN);
  // The walks from this node with step PN: collecting into List, or setting PN's processor's Value
  // when List is null; the callback walk answers false when Proc stopped it.
  void InternalXPath(PXPathNode PN, THtNodeList* List, bool FirstOnly);
  bool InternalXPathRef(PXPathNode PN, const THtNodeProcRef& Proc);

 protected:
  // Frees the children and their subtrees, leaves first, in one loop; the node stays.
  void FreeDescendants();
  // Called by FreeDescendants on a descendant whose children it is about to free: the descendant's
  // own destructor runs only after they are gone, so a node that keeps lists of its descendants
  // drops them here, in one pass, rather than have each take itself out as it goes.
  virtual void BeforeFreeingChildren() {}

  friend class THtNodeList;
};

}  // namespace vexo
