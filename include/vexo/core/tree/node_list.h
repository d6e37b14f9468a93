// THtNodeList, the list of nodes of every tree: a node's children, the result of a query, and the
// reference-counted IHtNodeList that queries hand out. Chained operations act on every listed node.
#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "vexo/core/base/object_list.h"
#include "vexo/core/export.h"
#include "vexo/core/tree/forward.h"
#include "vexo/rtl/arena.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Starts before the first node; MoveNext reads the count afresh on every step.
struct VEXO_CORE_API THtNodeListEnumerator {
  int32_t FIndex = -1;
  const IHtNodeList* FList = nullptr;  // not owned

  bool MoveNext();
  THtNode* GetCurrent() const;
  THtNode* Current() const { return GetCurrent(); }
};

// Lets a range-for walk a list through its enumerator.
class VEXO_CORE_API THtNodeListIterator {
 public:
  explicit THtNodeListIterator(THtNodeListEnumerator Enumerator) : fEnumerator(Enumerator) { ++*this; }

  THtNode* operator*() const { return fEnumerator.GetCurrent(); }
  THtNodeListIterator& operator++() {
    fValid = fEnumerator.MoveNext();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return !fValid; }

 private:
  THtNodeListEnumerator fEnumerator;
  bool fValid = false;
};

class VEXO_CORE_API IHtNodeList : public virtual rtl::IInterface {
 public:
  // An index outside 0..GetCount() - 1 raises rtl::EListError.
  virtual THtNode* GetNode(int32_t Index) const = 0;
  virtual int32_t GetCount() const = 0;
  virtual THtNodeListEnumerator GetEnumerator() const = 0;
  virtual THtNode* AddNode(THtNode* Node) = 0;
  virtual String GetAttr(const String& Name) const = 0;
  virtual void SetAttr(const String& Name, const String& Value) = 0;
  virtual String GetCSS(const String& Name) const = 0;
  virtual void SetCSS(const String& Name, const String& Value) = 0;
  // The GetInnerHTML of the first node, "" for an empty list; SetInnerHTML on every HTML node.
  virtual String GetHTML() const = 0;
  virtual void SetHTML(const String& Value) = 0;
  String html() const { return GetHTML(); }
  // Each gives this list back.
  virtual IHtNodeList* AddClass(const String& ClassName) = 0;
  virtual IHtNodeList* RemoveClass(const String& ClassName) = 0;
  virtual IHtNodeList* ToggleClass(const String& ClassName) = 0;

  THtNodeListIterator begin() const { return THtNodeListIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 protected:
  ~IHtNodeList() override = default;
};

enum THtSortCompareType { scCaseSensitive, scCaseInsensitive, scFloat, scDate };

// Items are THtNode pointers. An owning list (a node's children) frees its nodes when cleared or
// destroyed; removing single items never frees them. A list created counted lives in an
// rtl::TRefPtr<IHtNodeList> and goes with its last reference; any other list ignores references.
class VEXO_CORE_API THtNodeList : public THtObjectList, public IHtNodeList, public rtl::TArenaObject {
  VEXO_CLASS_META(THtNodeList, THtObjectListClass)

 public:
  THtNodeList(bool AOwnsObjects, bool AIsRefCounted);
  // The object list's virtual constructor: a list that is not counted.
  explicit THtNodeList(bool AOwnsObjects) : THtNodeList(AOwnsObjects, false) {}
  // A node's children: owning, not counted, and keeping each child's NodeIndex and ChildIndex
  // current through every change of order.
  static std::unique_ptr<THtNodeList> CreateChildren();
  ~THtNodeList() override;

  int32_t _AddRef() override;
  int32_t _Release() override;
  int32_t RefCount() const { return FRefCount; }
  bool IsRefCounted() const { return fIsRefCounted; }

  THtNode* GetNode(int32_t Index) const override;
  int32_t GetCount() const override { return Count(); }
  THtNodeListEnumerator GetEnumerator() const override { return {-1, this}; }
  THtNode* AddNode(THtNode* Node) override;
  // Collects a walk's matches.
  void AddProc(THtNode* Node) { AddNode(Node); }
  // Typed forms of Insert, Put and IndexOf (-1 when absent).
  void InsertNode(int32_t Index, THtNode* Node);
  void PutNode(int32_t Index, THtNode* Node);
  int32_t IndexOfNode(const THtNode* Node) const;

  // The GetAttribute values joined with ","; empty values before the first non-empty one leave
  // no comma.
  String GetAttr(const String& Name) const override;
  // SetAttribute on every node.
  void SetAttr(const String& Name, const String& Value) override;
  // Reading a style property across nodes is not defined: always "".
  String GetCSS(const String& Name) const override { return String(); }
  // CSS(Name + ": " + Value) on every node.
  void SetCSS(const String& Name, const String& Value) override;
  // "" also when the first node is no THtmlNode; items that are none are skipped.
  String GetHTML() const override;
  void SetHTML(const String& Value) override;

  // Chained operations: each gives this list back. The class, CSS and child-creating operations
  // act on the THtmlNode items only.
  THtNodeList* AddClass(const String& ClassName) override;
  THtNodeList* RemoveClass(const String& ClassName) override;
  THtNodeList* ToggleClass(const String& ClassName) override;
  // The attribute "on" + EventName set to the script text Func.
  THtNodeList* on(const String& EventName, const String& Func);
  THtNodeList* Attribute(const String& Name, const String& Value);
  THtNodeList* Style(const String& StyleName, const String& StyleValue);
  // The nodes' CallScriptFunction(Func), in list order.
  THtNodeList* Each(rtl::TObject* Func);
  // Keep only the first or the last node; nothing is freed.
  THtNodeList* First();
  THtNodeList* Last();
  // Each node replaced in place by its parent (duplicates stay); nodes without a parent drop out.
  // The following four refuse a list that owns its nodes (rtl::Exception, nothing changed): that
  // list would come to own nodes it does not, or free nodes it still reads.
  THtNodeList* Parent();
  // The children of every listed node, list order first, then child order.
  THtNodeList* Children();
  // A new child tagged Tag (its class from GetElementClass) after the children of every node; the
  // list then holds the new children.
  THtNodeList* Append(const String& Tag);
  // A new text node holding s after the children of every node; the list then holds them.
  THtNodeList* Text(const String& s);

  // In place, not stable. AttrName holds names separated by ","; a leading "^" sorts that name
  // against Asc. A bad date under scDate raises before any node moved.
  void SortbyAttr(const String& AttrName, THtSortCompareType Compare, bool Asc);
  // By the nodes' ScriptCompare(Compare, Other). Exchanging two siblings exchanges them in their
  // parent's children too, so the document follows the sort.
  void SortElements(rtl::TObject* Compare, bool Asc);

  THtNodeListIterator begin() const { return THtNodeListIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 protected:
  // Makes this list a node's children list (see CreateChildren); a descendant class of children
  // lists calls it in its constructor.
  void KeepChildIndexes() { fIsChildren = true; }

 private:
  // Children lists renumber the nodes at First..Last, and the element indexes after them as far
  // as they changed.
  void Reordered(int32_t First, int32_t Last) override;
  void RefuseOwningList(const char16_t* Operation) const;
  void ReplaceContents(const std::vector<THtNode*>& Nodes);

  std::atomic<int32_t> FRefCount{0};
  const bool fIsRefCounted;
  bool fIsChildren = false;

  friend class THtNode;  // a child whose tag changes renumbers the elements after it
};

}  // namespace vexo
