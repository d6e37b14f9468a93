/*
 * Implements the tree node: building, freeing, walking and searching, with attributes read and
 * written as text or typed values. The child list and the attributes are created on first need, so
 * readers must expect both to be null. Links run both ways: parents list their children, and
 * fParent leads back up. Deep searches share the walk of NextNodeBelow, while the other child
 * searches look at direct children only.
 */
#include "vexo/core/tree/node.h"

#include <algorithm>
#include <vector>

#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtNode, rtl::TObject)

namespace {

bool HtNodeHasTag(const THtNode* Node, std::u16string_view Tag) {
  return Node->fTag == Tag;
}

rtl::TDateTime HtNodeReadDate(const String& Value, std::u16string_view Pattern) {
  if (Value.empty()) return 0;
  return StrtoDateFmt(Value, String(Pattern));
}

}  // namespace

THtNode::THtNode() = default;

THtNode::~THtNode() {
  FreeDescendants();
}

// Children go before their parent, in index order, while the parent's memory is still valid; each
// child's entry is emptied first, as an owning list does when it clears. A node whose children are
// done has its list emptied before it goes, so its own destructor has nothing left to walk and the
// whole subtree is freed with one stack; a child without children of its own goes at once, and one
// with children hears that they are about to go (BeforeFreeingChildren).
void THtNode::FreeDescendants() {
  // A list that does not own its nodes leaves them alone; they belong to another owner.
  if (!fNodes || !fNodes->OwnsObjects() || fNodes->Count() == 0) return;
  struct Frame {
    THtNode* Node;
    int32_t Next;
  };
  const auto ownsChildren = [](const THtNode* Node) {
    return Node->fNodes && Node->fNodes->OwnsObjects() && Node->fNodes->Count() > 0;
  };
  std::vector<Frame> pending{{this, 0}};
  while (!pending.empty()) {
    // This reference is invalid once push_back grows the vector, so Next is advanced before the
    // push and frame is not used after it.
    Frame& frame = pending.back();
    THtNodeList* children = frame.Node->fNodes.get();
    if (children && children->OwnsObjects() && frame.Next < children->Count()) {
      void*& entry = children->List()[frame.Next++];
      if (auto* child = static_cast<THtNode*>(static_cast<rtl::TObject*>(entry))) {
        entry = nullptr;
        if (ownsChildren(child)) {
          child->BeforeFreeingChildren();
          pending.push_back({child, 0});
        } else {
          delete child;
        }
      }
      continue;
    }
    // Copied out because pop_back destroys the frame.
    THtNode* done = frame.Node;
    pending.pop_back();
    if (children && children->OwnsObjects()) children->Clear();
    // The node the call began with is already being destroyed by its own destructor; deleting it
    // here would free it twice.
    if (done != this) delete done;
  }
}

// Creates the list on demand. Read-only code tests fNodes instead, so leaves stay without one.
THtNodeList* THtNode::GetNodes() {
  if (!fNodes) fNodes = THtNodeList::CreateChildren();
  return fNodes.get();
}

std::unique_ptr<THtAttributes> THtNode::CreateAttributes() {
  return std::make_unique<THtAttributes>();
}

void THtNode::DeleteChild(THtNode* E) {
  const int32_t index = fNodes ? fNodes->IndexOfNode(E) : -1;
  // Thrown before anything is freed, so a node that is not a direct child is left untouched.
  if (index < 0) throw rtl::Exception(u"Child node not found");
  fNodes->Delete(index);
  delete E;
}

// Adds the content of untagged direct children to the node's own. With content "x", a child b
// holding "y" and an untagged child "z", the result is "xz".
String THtNode::TextContent() const {
  String result = fContent;
  for (int32_t i = 0; i < GetCount(); ++i) {
    const THtNode* child = GetNode(i);
    if (child->fTag.empty()) result += child->fContent;
  }
  return result;
}

String THtNode::GetAttribute(const String& Name) const {
  return fAttributes ? fAttributes->GetAttribute(Name) : String();
}

// Node must not be null. The parent link set here is what Root, UpTo and the walk climb by.
THtNode* THtNode::AddNode(THtNode* Node) {
  GetNodes()->AddNode(Node);
  Node->fParent = this;
  return Node;
}

// Both nodes must be children of this one, as the indexes found are passed on unchecked.
void THtNode::Exchange(THtNode* Node1, THtNode* Node2) {
  THtNodeList* children = GetNodes();
  children->Exchange(children->IndexOfNode(Node1), children->IndexOfNode(Node2));
}

void THtNode::CopyAttributesFrom(const THtNode* Source) {
  if (!Source->fAttributes) return;
  // Works on a copy of the list, so SetAttr can't disturb the loop even when Source is this node.
  // Attributes that Source lacks stay as they are.
  const THtAttributeList attributes = Source->fAttributes->List();
  for (const THtAttribute& attribute : attributes)
    SetAttr(attribute.Name, attribute.Value);
}

THtNode* THtNode::Root() const {
  const THtNode* node = this;
  while (node->fParent)
    node = node->fParent;
  return const_cast<THtNode*>(node);
}

THtNode* THtNode::NextNode() const {
  return NextNodeBelow(nullptr);
}

// A walk waits on memory more than on work: the sibling after the node returned starts loading
// while the caller looks at that one.
THtNode* THtNode::NextNodeBelow(const THtNode* Top) const {
  if (const int32_t count = GetCount(); count > 0) {
    if (count > 1) __builtin_prefetch(GetNode(1));
    return GetNode(0);
  }
  // Without children the walk climbs to the nearest ancestor that has a next sibling. In a(b(c),
  // d) with Top a, c has none, b leads to d, and after d the climb meets a and ends. Top must be
  // this node or an ancestor; null walks on to the end of the tree.
  for (const THtNode* node = this; node != Top && node->fParent; node = node->fParent) {
    const int32_t index = node->NodeIndex();
    // A node its parent does not list gets a count of 0; otherwise -1 + 1 would restart at the
    // first child.
    const int32_t count = index >= 0 ? node->fParent->GetCount() : 0;
    if (index + 1 < count) {
      if (index + 2 < count) __builtin_prefetch(node->fParent->GetNode(index + 2));
      return node->fParent->GetNode(index + 1);
    }
  }
  return nullptr;
}

// Follows the last children down to the final node in document order, or gives the node itself
// when it has no children.
THtNode* THtNode::Last() const {
  const THtNode* node = this;
  while (node->GetCount() > 0)
    node = node->GetNode(node->GetCount() - 1);
  return const_cast<THtNode*>(node);
}

THtNode* THtNode::LastChild() const {
  return GetCount() > 0 ? GetNode(GetCount() - 1) : nullptr;
}

// Passes over untagged nodes and those tagged "!".
THtNode* THtNode::FirstChildTag() const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    THtNode* child = GetNode(i);
    if (!child->fTag.empty() && child->fTag != u"!") return child;
  }
  return nullptr;
}

THtNode* THtNode::LastChildTag() const {
  for (int32_t i = GetCount() - 1; i >= 0; --i) {
    THtNode* child = GetNode(i);
    if (!child->fTag.empty()) return child;
  }
  return nullptr;
}

void THtNode::SetTag(const String& Value) {
  const bool wasElement = !fTag.empty();
  fTag = Value;
  // True only when the node gained or lost its tag: "b" to "" compares true with true, "b" to "i"
  // true with false. A mere change of name leaves the parent's list alone.
  if (wasElement == fTag.empty())
    if (const int32_t index = NodeIndex(); index >= 0) fParent->fNodes->Reordered(index, index);
}

// The stored index counts only while the parent lists this node; otherwise the answer is 0.
int32_t THtNode::ChildIndex() const {
  return NodeIndex() >= 0 ? fElementIndex : 0;
}

// Counts the earlier siblings with the same tag, so it starts at 0: among p, b, p the last one
// gets 1.
int32_t THtNode::TagIndex() const {
  if (!fParent) return 0;
  int32_t result = 0;
  for (int32_t i = NodeIndex() - 1; i >= 0; --i)
    if (fParent->GetNode(i)->fTag == fTag) ++result;
  return result;
}

int32_t THtNode::Countof(const String& ATag) const {
  int32_t result = 0;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (GetNode(i)->fTag == ATag) ++result;
  return result;
}

bool THtNode::HasAsParent(const THtNode* E) const {
  for (const THtNode* node = fParent; node; node = node->fParent)
    if (node == E) return true;
  return false;
}

bool THtNode::HasParentTag(const String& ATag) const {
  return UpTo(ATag) != nullptr;
}

// The search starts at the parent, so a node never finds itself, and the nearest match wins.
THtNode* THtNode::UpTo(const String& ATag) const {
  for (THtNode* node = fParent; node; node = node->fParent)
    if (HtNodeHasTag(node, ATag)) return node;
  return nullptr;
}

// The nearest ancestor with one of the tags wins, whatever their order in the list.
THtNode* THtNode::UpTo(std::initializer_list<std::u16string_view> ATags) const {
  for (THtNode* node = fParent; node; node = node->fParent)
    if (std::ranges::find(ATags, std::u16string_view(node->fTag)) != ATags.end()) return node;
  return nullptr;
}

// Collects the tags upwards and joins them from the root down, as in "html/body/p". An untagged
// node leaves an empty step.
String THtNode::Path() const {
  std::vector<const THtNode*> chain;
  for (const THtNode* node = this; node; node = node->fParent)
    chain.push_back(node);
  String result;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) result += u'/';
    result += (*it)->fTag;
  }
  return result;
}

// Searches all depths in document order, without this node itself.
THtNode* THtNode::FindNode(const String& NodeName) const {
  for (THtNode* node = NextNodeBelow(this); node; node = node->NextNodeBelow(this))
    if (node->fTag == NodeName) return node;
  return nullptr;
}

// Follows a path such as "a/b" through direct children. Each step takes the first child with the
// tag and does not go back to try a later one.
THtNode* THtNode::NodebyName(const String& NodeName) const {
  const THtNode* node = this;
  std::u16string_view rest = NodeName;
  while (node) {
    const size_t slash = rest.find(u'/');
    const std::u16string_view step = rest.substr(0, slash);
    const THtNode* found = nullptr;
    for (int32_t i = 0; i < node->GetCount() && !found; ++i)
      if (HtNodeHasTag(node->GetNode(i), step)) found = node->GetNode(i);
    // The last step returns what it found, which may be null; a missing earlier step ends the loop
    // instead.
    if (slash == std::u16string_view::npos) return const_cast<THtNode*>(found);
    node = found;
    rest.remove_prefix(slash + 1);
  }
  return nullptr;
}

THtNode* THtNode::NodebyNameIndex(const String& AName, int32_t Index) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < GetCount(); ++i) {
    THtNode* child = GetNode(i);
    // The counter moves only on a matching tag. Among p, b, p an Index of 1 skips the first p and
    // returns the last; a negative or too large Index gives null.
    if (child->fTag == AName && seen++ == Index) return child;
  }
  return nullptr;
}

THtNode* THtNode::NodebyAttr(const String& AttrName, const String& AttrValue) const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    THtNode* child = GetNode(i);
    if (child->HasAttributeValue(AttrName, AttrValue)) return child;
  }
  return nullptr;
}

THtNode* THtNode::NodebyNameAttr(const String& NodeName, const String& AttrName,
                                 const String& AttrValue) const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    THtNode* child = GetNode(i);
    if (child->fTag == NodeName && child->HasAttributeValue(AttrName, AttrValue)) return child;
  }
  return nullptr;
}

// An empty NodeName accepts each tag. Unlike NodebyNameAttr this looks at all depths.
THtNode* THtNode::FindNodebyAttr(const String& NodeName, const String& AttrName,
                                 const String& AttrValue) const {
  for (THtNode* node = NextNodeBelow(this); node; node = node->NextNodeBelow(this))
    if ((NodeName.empty() || node->fTag == NodeName) && node->HasAttributeValue(AttrName, AttrValue))
      return node;
  return nullptr;
}

void THtNode::SetAttr(const String& Name, const String& Value) {
  if (!fAttributes) {
    // An empty value needs no list, because a missing attribute reads as empty too. On a node that
    // has a list, the empty value is passed on.
    if (Value.empty()) return;
    fAttributes = CreateAttributes();
  }
  fAttributes->SetAttribute(Name, Value);
}

bool THtNode::HasAttribute(const String& AttrName) const {
  return fAttributes && fAttributes->Indexof(AttrName) >= 0;
}

// Compares the stored value in place: the searches below call this on every node they pass.
bool THtNode::HasAttributeValue(const String& AttrName, const String& AttrValue) const {
  const String* value = fAttributes ? fAttributes->FindValue(AttrName) : nullptr;
  // A missing attribute equals the empty string, so a search for an empty value also finds nodes
  // without the attribute.
  return value ? *value == AttrValue : AttrValue.empty();
}

int32_t THtNode::GetAttrI(const String& Name) const {
  return rtl::StrToInt(GetAttribute(Name));
}

void THtNode::SetAttrI(const String& Name, int32_t Value) {
  SetAttribute(Name, rtl::IntToStr(Value));
}

double THtNode::GetFloat(const String& Name) const {
  return static_cast<double>(iStrtoFloat(GetAttribute(Name)));
}

void THtNode::SetFloat(const String& Name, double Value) {
  SetAttribute(Name, rtl::FloatToStr(Value));
}

// A missing or empty attribute gives 0, as in the two readers below.
rtl::TDateTime THtNode::GetDate(const String& Name) const {
  return HtNodeReadDate(GetAttribute(Name), u"yyyy-mm-dd");
}

rtl::TDateTime THtNode::GetDateTime(const String& Name) const {
  // In these patterns nn is the minutes, since mm is the month.
  return HtNodeReadDate(GetAttribute(Name), u"yyyy-mm-dd hh:nn:ss");
}

rtl::TDateTime THtNode::GetTime(const String& Name) const {
  return HtNodeReadDate(GetAttribute(Name), u"hh:nn:ss");
}

// Writes the same pattern that GetDate reads; the time of day is dropped.
void THtNode::SetDate(const String& Name, rtl::TDateTime Value) {
  SetAttribute(Name, rtl::FormatDateTime(u"yyyy-mm-dd", Value));
}

void THtNode::SetDateTime(const String& Name, rtl::TDateTime Value) {
  SetAttribute(Name, rtl::FormatDateTime(u"yyy-mm-dd\"T\"hh:nn:ss", Value));
}

// Stores the time of day only, in the pattern of GetTime; the date part is lost.
void THtNode::SetTime(const String& Name, rtl::TDateTime Value) {
  SetAttribute(Name, rtl::FormatDateTime(u"hh:nn:ss", Value));
}

}  // namespace vexo
