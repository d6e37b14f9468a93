// Reading XML text into THtXMLNode through the pull parser in XML mode.
#include <utility>
#include <vector>

#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

bool XmlReadIsBlank(const String& s) {
  for (Char c : s) {
    if (c > u' ') return false;
  }
  return true;
}

// The XML declaration names the encoding of the bytes that follow.
bool XmlReadDeclaresUTF8(const String& Directive) {
  return Directive.starts_with(u"xml ") && rtl::AnsiLowerCase(Directive).find(u"utf-8") != String::npos;
}

}  // namespace

THtXMLNode::THtXMLNode(const String& XML) {
  THtmlParser HP(TTextInPlace{XML}, true);
  HP.CaseSensitive = true;
  while (HP.NextItem()) {
    if (HP.TagType == htDirective) {
      AddProcessingInstruction(HP.Value);
    } else if (HP.TagType == htIdent && !HP.IsCloseTag) {
      Parse(HP);
      return;
    }
  }
}

void THtXMLNode::TakeElement(THtmlParser& HP) {
  SetTag(HP.Tag);
  TagType = HP.TagType;
  fAttributes = std::move(HP.Attributes);
  fPreserveSpace = fAttributes && fAttributes->GetAttribute(u"xml:space") == u"preserve";
}

// The open elements are kept on a stack of their own, so nesting costs no native frames. Below
// MaxDepth levels an element start adds an empty element to the element at the cap; the end tags
// of these flattened elements are expected in order before that element's own.
void THtXMLNode::Parse(THtmlParser& HP) {
  TakeElement(HP);
  if (HP.TagClosed) return;
  std::vector<THtXMLNode*> Open{this};
  std::vector<String> Flattened;
  while (HP.NextItem()) {
    THtXMLNode* Node = Open.back();
    if (HP.TagType == htIdent && HP.IsCloseTag) {
      const String& Expected = Flattened.empty() ? Node->fTag : Flattened.back();
      if (HP.Tag != Expected) {
        throw EHtXML(rtl::Format(u"Tag order error: /%s expected, /%s found at position %d",
                                 {Expected, HP.Tag, HP.StartPos}));
      }
      if (!Flattened.empty()) {
        Flattened.pop_back();
        continue;
      }
      Open.pop_back();
      if (Open.empty()) return;
      continue;
    }
    if (HP.TagType == htString) {
      if (!Node->fPreserveSpace && XmlReadIsBlank(HP.Value)) continue;
      if (Node->GetCount() == 0 && Node->fContent.empty()) {
        Node->fContent = HP.Value;
        continue;
      }
    }
    THtXMLNode* Child = Node->AddNode(std::make_unique<THtXMLNode>());
    Child->TagType = HP.TagType;
    switch (HP.TagType) {
      case htIdent:
        Child->TakeElement(HP);
        if (HP.TagClosed) break;
        if (Open.size() <= static_cast<size_t>(MaxDepth)) {
          Open.push_back(Child);
        } else {
          Flattened.push_back(Child->fTag);
        }
        break;
      case htDirective:
        Child->fContent = HP.Value;
        if (XmlReadDeclaresUTF8(HP.Value)) HP.ChangeEncoding(heUTF8, 0);
        break;
      case htString:
      case htComment:
      case htCData:
        Child->fContent = HP.Value;
        break;
      default:
        break;
    }
  }
}

String THtXMLNode::GetPIAttribute(const String& PIName, const String& AttrName) const {
  if (!fProcessingInstructins) return String();
  const String Prefix = PIName + u" ";
  for (int32_t i = 0; i < fProcessingInstructins->Count(); ++i) {
    const String& Instruction = fProcessingInstructins->Get(i);
    if (!Instruction.starts_with(Prefix)) continue;
    try {
      return THtXMLNode(u"<" + Instruction + u"/>").GetAttribute(AttrName);
    } catch (const rtl::Exception&) {
      return String();
    }
  }
  return String();
}

}  // namespace vexo
