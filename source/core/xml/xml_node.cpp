/*
 * Gives the XML node its basics: creation by name, case-sensitive attributes, its text value, the
 * two parts of a prefixed tag and a list of processing instructions made on first use.
 */
#include "vexo/core/xml/xml_node.h"

#include <memory>

#include "vexo/core/html/html_attributes.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(THtXMLNode, THtNode)

THtXMLNode::THtXMLNode() = default;

THtXMLNode::~THtXMLNode() = default;

std::unique_ptr<THtXMLNode> THtXMLNode::CreateFromName(const String& AName, const String& AValue,
                                                       THtXMLNode* AParent) {
  auto Node = std::make_unique<THtXMLNode>();
  Node->fTag = AName;
  Node->fContent = AValue;
  // Only the link upwards is set: the node is not entered in AParent's children, and the caller
  // owns it.
  Node->fParent = AParent;
  return Node;
}

std::unique_ptr<THtAttributes> THtXMLNode::CreateAttributes() {
  std::unique_ptr<THtAttributes> List = THtNode::CreateAttributes();
  List->CaseSensitive = true;
  return List;
}

String THtXMLNode::GetValue() const {
  return TextContent();
}

// Text may stand in the node itself or in a child without a tag. If an element holds a child
// element followed by the text x, x is replaced and the child element stays.
void THtXMLNode::SetValue(const String& v) {
  if (!fTag.empty() && fContent.empty()) {
    for (int32_t i = 0; i < GetCount(); ++i) {
      THtNode* Child = THtNode::GetNode(i);
      if (Child->fTag.empty()) {
        Child->fContent = v;
        return;
      }
    }
  }
  fContent = v;
}

THtXMLNode* THtXMLNode::Parent() const {
  return dynamic_cast<THtXMLNode*>(fParent);
}

String THtXMLNode::LocalName() const {
  // The first colon splits: a:b:c has the prefix a and the local name b:c.
  const size_t Colon = fTag.find(u':');
  return Colon == String::npos ? fTag : fTag.substr(Colon + 1);
}

String THtXMLNode::Prefix() const {
  const size_t Colon = fTag.find(u':');
  return Colon == String::npos ? String() : fTag.substr(0, Colon);
}

void THtXMLNode::AddProcessingInstruction(const String& PI) {
  if (!fProcessingInstructins) fProcessingInstructins = std::make_unique<rtl::TStringList>();
  fProcessingInstructins->Add(PI);
}

}  // namespace vexo
