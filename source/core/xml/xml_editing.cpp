// Tree editing of THtXMLNode: adding, removing, finding, copying and sorting children, and the
// node's attributes.
#include <utility>
#include <vector>

#include "core/xml/xml_writer.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Gives null for a null node and for a node of another class.
THtXMLNode* XmlEditAsXml(THtNode* Node) {
  return dynamic_cast<THtXMLNode*>(Node);
}

}  // namespace

THtXMLNode* THtXMLNode::Add(const String& AName) {
  auto Child = std::make_unique<THtXMLNode>();
  Child->fTag = AName;
  Child->TagType = htIdent;
  return AddNode(std::move(Child));
}

// Ownership is let go after the base class has linked the node, so the node is still freed if
// linking throws.
THtXMLNode* THtXMLNode::AddNode(std::unique_ptr<THtXMLNode> Node) {
  THtNode::AddNode(Node.get());
  return Node.release();
}

THtXMLNode* THtXMLNode::InsertNode(int32_t Index, std::unique_ptr<THtXMLNode> Node) {
  GetNodes()->InsertNode(Index, Node.get());
  // The list gets the node directly here, not through AddNode, so the parent link is set by hand.
  Node->fParent = this;
  return Node.release();
}

// GetNode rejects a bad index before the list is touched. The list's Delete drops the entry but
// not the node, as Extract relies on, so the node is freed here.
void THtXMLNode::Delete(int32_t Index) {
  THtXMLNode* Child = GetNode(Index);
  fNodes->Delete(Index);
  delete Child;
}

// Returns null and changes nothing when Node is not in this node's child list; otherwise the
// caller becomes the owner.
std::unique_ptr<THtXMLNode> THtXMLNode::Extract(THtXMLNode* Node) {
  const int32_t Index = fNodes ? fNodes->IndexOfNode(Node) : -1;
  if (Index < 0) return nullptr;
  fNodes->Delete(Index);
  // The detached node may outlive this one and must not point back to it.
  Node->fParent = nullptr;
  return std::unique_ptr<THtXMLNode>(Node);
}

THtXMLNode* THtXMLNode::GetNode(int32_t Index) const {
  if (Index < 0 || Index >= GetCount()) throw EHtXML(rtl::Format(u"Node index %d out of range", {Index}));
  return XmlEditAsXml(THtNode::GetNode(Index));
}

// A match that is not a THtXMLNode comes back as null, just like no match.
THtXMLNode* THtXMLNode::NodebyName(const String& NodeName) const {
  return XmlEditAsXml(THtNode::NodebyName(NodeName));
}

THtXMLNode* THtXMLNode::NodebyAttr(const String& AttrName, const String& AttrValue) const {
  return XmlEditAsXml(THtNode::NodebyAttr(AttrName, AttrValue));
}

THtXMLNode* THtXMLNode::GetCreateNode(const String& NodeName) {
  if (THtXMLNode* Found = NodebyName(NodeName)) return Found;
  return Add(NodeName);
}

// An empty child list stays a list, so the copy writes the same XML.
std::unique_ptr<THtXMLNode> THtXMLNode::CopyNode(const THtNode& Source) {
  auto Copy = std::make_unique<THtXMLNode>();
  Copy->fTag = Source.fTag;
  Copy->fContent = Source.fContent;
  Copy->TagType = Source.TagType;
  if (Source.fAttributes) Copy->fAttributes = std::make_unique<THtAttributes>(*Source.fAttributes);
  if (Source.fNodes) Copy->GetNodes();
  // These two flags exist only in XML nodes; a copy of a plain THtNode keeps the defaults.
  if (const auto* XmlSource = dynamic_cast<const THtXMLNode*>(&Source)) {
    Copy->fPreserveSpace = XmlSource->fPreserveSpace;
    Copy->fFromArray = XmlSource->fFromArray;
  }
  return Copy;
}

// Through a work list, so deep trees need no native frame per level.
std::unique_ptr<THtXMLNode> THtXMLNode::Clone() const {
  std::unique_ptr<THtXMLNode> Result = CopyNode(*this);
  // Each pair is a source node and its copy, whose children are still to be made.
  std::vector<std::pair<const THtNode*, THtXMLNode*>> Pending{{this, Result.get()}};
  while (!Pending.empty()) {
    // Taken by value, because the entry is popped and the vector grows below.
    const auto [Source, Copy] = Pending.back();
    Pending.pop_back();
    // All children of one node are appended in one pass, so their order holds although the list is
    // worked from its end.
    for (int32_t i = 0; i < Source->GetCount(); ++i) {
      // The base version is named because THtXMLNode::GetNode gives null for a child of another
      // class.
      const THtNode* Child = Source->THtNode::GetNode(i);
      Pending.emplace_back(Child, Copy->AddNode(CopyNode(*Child)));
    }
  }
  return Result;
}

// Everything is read from Source before anything of this node is freed: Source may be this node
// or lie below it.
void THtXMLNode::Assign(const THtXMLNode& Source) {
  const String Tag = Source.fTag;
  const THtAttributeList Attributes = Source.fAttributes ? Source.fAttributes->List() : THtAttributeList();
  // Children are held as XML text and parsed again below, so the two trees share no nodes.
  std::vector<String> ChildCodes;
  for (int32_t i = 0; i < Source.GetCount(); ++i)
    ChildCodes.push_back(detail::XmlNodeCode(*Source.THtNode::GetNode(i)));

  if (fNodes) fNodes->Clear();
  if (fAttributes) fAttributes->Clear();
  for (const THtAttribute& Attribute : Attributes)
    SetAttr(Attribute.Name, Attribute.Value);
  for (const String& ChildCode : ChildCodes)
    AddNode(std::make_unique<THtXMLNode>(ChildCode));
  SetTag(Tag);
}

void THtXMLNode::LowerAttributes() {
  if (!fAttributes) return;
  // A copy is needed, since the list is emptied before the lowered names are written back.
  const THtAttributeList Attributes = fAttributes->List();
  fAttributes->Clear();
  for (const THtAttribute& Attribute : Attributes)
    fAttributes->SetAttribute(rtl::AnsiLowerCase(Attribute.Name), Attribute.Value);
}

void THtXMLNode::SortbyAttr(const String& AttrName, bool Asc) {
  // Without a child list there is nothing to sort.
  if (fNodes) fNodes->SortbyAttr(AttrName, scCaseSensitive, Asc);
}

}  // namespace vexo
