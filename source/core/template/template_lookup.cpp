// Value and node-list look-ups of templates: GetVar and GetSection.
#include <exception>
#include <typeinfo>
#include <utility>

#include "core/template/template_number.h"
#include "vexo/core/base/conversions.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/template/template_items.h"
#include "vexo/core/template/templates.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/sysutils.h"

namespace vexo {
namespace {

// Answers the names used in templates: GetVar and ItemValue give text, GetSection a list of nodes.
// Values come from Vars, from the current node's children and from its attributes; dotted or
// formatted names go through PathValue and FormatValue. Stack supplies the contexts of outer
// sections for names led by "..". A handler in fOnGetVar replaces the value look-up entirely.
constexpr std::u16string_view kTemplateDataPacket = u"DATAPACKET";
constexpr std::u16string_view kTemplateRowData = u"ROWDATA";

// Gives null for a null node, an empty name or a node without children, so path walks can chain
// calls without testing each step.
THtXMLNode* TemplateChild(const THtXMLNode* Node, const String& Name) {
  return Node && !Name.empty() && Node->GetCount() > 0 ? Node->NodebyName(Name) : nullptr;
}

bool TemplateIsNumberFormat(Char c) {
  return c == u'#' || c == u',' || c == u'.' || (c >= u'0' && c <= u'9');
}

// A data packet stands for its rows, so the children of its ROWDATA are listed. A node without
// children is listed itself, which makes its section render once.
rtl::TRefPtr<IHtNodeList> TemplateNodeList(THtXMLNode* Node) {
  if (Node && Node->fTag == kTemplateDataPacket) Node = TemplateChild(Node, String(kTemplateRowData));
  if (!Node) return nullptr;
  rtl::TRefPtr<IHtNodeList> List(new THtNodeList(false, true));
  if (Node->GetCount() == 0) {
    List->AddNode(Node);
    return List;
  }
  for (int32_t i = 0; i < Node->GetCount(); ++i)
    List->AddNode(Node->GetNode(i));
  return List;
}

}  // namespace

String THtTemplate::GetVar(const String& name) {
  if (fOnGetVar) return fOnGetVar(*this, name);
  if (name.empty()) return {};
  // Puts the markup back into the output: "%x" prints "{{x}}".
  if (name[0] == u'%') return u"{{" + name.substr(1) + u"}}";
  // The index counts from 0 and is shown from 1; the wider type keeps the addition from
  // overflowing.
  if (name == u"-index") return rtl::IntToStr(int64_t(Context->IndexVar) + 1);
  if (name == u".") {
    const THtXMLNode* Node = CurrentNode();
    if (!Node) return {};
    return Node->HasChildNodes() ? Node->Code() : Node->GetValue();
  }
  // HasKey tells a variable set to null, which prints as empty, from an unset one, which goes on
  // to the path look-up.
  if (name.find(u'.') == String::npos && Vars->HasKey(rtl::AnsiLowerCase(name))) {
    const THtXMLNode* Node = Variable(name);
    return Node ? Node->Code() : String();
  }
  return PathValue(name);
}

// A plain name is a variable, else the current node's child of that tag, else its attribute: the
// same answer GetVar gives, without lowering the name again or taking the path apart.
String THtTemplate::ItemValue(const THtTemplateItem& Item) {
  String Scratch;
  const String& Value = ItemValue(Item, Scratch);
  // The address tells whether the text was built in Scratch and can be moved out, or belongs to
  // the node and must be copied.
  return &Value == &Scratch ? std::move(Scratch) : Value;
}

// The result refers either to Scratch or to text stored in the current node, so use it before the
// node's attributes change.
const String& THtTemplate::ItemValue(const THtTemplateItem& Item, String& Scratch) {
  if (!Item.PlainName || fOnGetVar) return Scratch = GetVar(Item.Name);
  if (Vars->HasKey(Item.LowerName)) {
    const THtXMLNode* Node = Variable(Item.Name);
    return Scratch = Node ? Node->Code() : String();
  }
  const THtXMLNode* Node = CurrentNode();
  if (!Node) return Scratch = String();
  if (const THtXMLNode* Child = TemplateChild(Node, Item.Name)) return Scratch = Child->GetValue();
  // A plain data node answers GetAttribute from its list: its stored value serves without a copy.
  if (typeid(*Node) != typeid(THtXMLNode)) return Scratch = Node->GetAttribute(Item.Name);
  const String* Stored = Node->fAttributes ? Node->fAttributes->FindValue(Item.Name) : nullptr;
  return Stored ? *Stored : Scratch = String();
}

// Walks a dotted path and formats the value found. "..item.price(0.00)" has the format "0.00",
// goes one context out, steps to the child item and reads price there, as a child or else as an
// attribute.
String THtTemplate::PathValue(String name) {
  String Format;
  bool HasFormat = false;
  if (const size_t Open = name.find(u'('); Open != String::npos && name.ends_with(u')')) {
    HasFormat = true;
    // The 2 stands for both parentheses: in "price(0.00)", 11 characters with the opening one at
    // 5, it leaves 4.
    Format = name.substr(Open + 1, name.size() - Open - 2);
    name.resize(Open);
  }
  int32_t Levels = 0;
  size_t Start = 0;
  while (name.compare(Start, 2, u"..") == 0) {
    ++Levels;
    Start += 2;
  }
  if (Start < name.size() && name[Start] == u'.') ++Start;
  // A leading dot ties the path to the node: ".a.b" does not try a variable named a.
  const bool Leading = Start > 0;
  THtXMLNode* Node = Levels > 0 ? Stack->Saved(Levels)->Context : CurrentNode();

  std::u16string_view Rest = std::u16string_view(name).substr(Start);
  bool FirstPart = true;
  for (size_t Dot = Rest.find(u'.'); Dot != std::u16string_view::npos; Dot = Rest.find(u'.')) {
    const String Part(Rest.substr(0, Dot));
    THtXMLNode* Child = TemplateChild(Node, Part);
    if (!Child && FirstPart && !Leading) Child = Variable(Part);
    if (!Child) return {};
    Node = Child;
    FirstPart = false;
    Rest.remove_prefix(Dot + 1);
  }

  String Last(Rest);
  // The last name is itself looked up, in the current node and not in the one the path reached. If
  // the current node has lang="fr", "names.@lang" reads fr from names.
  if (Last.starts_with(u'@')) {
    if (!CurrentNode()) return {};
    Last = CurrentNode()->GetAttribute(Last.substr(1));
  }
  String Value;
  if (const THtXMLNode* Child = TemplateChild(Node, Last))
    Value = Child->GetValue();
  else if (Node && !Last.empty())
    Value = Node->GetAttribute(Last);
  return HasFormat ? FormatValue(Value, Format) : Value;
}

// The first character of the format chooses between number and date. A value that can't be read or
// formatted comes back unchanged, so bad data does not stop the rendering.
String THtTemplate::FormatValue(const String& Value, const String& Format) const {
  try {
    if (!Format.empty() && TemplateIsNumberFormat(Format[0])) {
      // Without this test, text that is no number would be printed as a formatted 0.
      if (!detail::TemplateReadsAsNumber(Value)) return Value;
      return rtl::FormatFloat(Format, iStrtoFloat(Value));
    }
    const rtl::TDateTime Date = StrtoDateFmt(Value, String());
    // Zero counts as a date that could not be read.
    return Date == 0 ? Value : rtl::FormatDateTime(Format, Date);
  } catch (const std::exception&) {
    return Value;
  }
}

// An empty name, "." and the current node's own tag all mean the current node. Other names are
// tried as a child, then as a variable.
THtXMLNode* THtTemplate::SectionStart(const String& First) const {
  THtXMLNode* Node = CurrentNode();
  if (Node && !First.empty() && First != u"." && First != Node->fTag) Node = TemplateChild(Node, First);
  return Node ? Node : Variable(First);
}

// Handles three spellings: with a slash, the rest after the first one is an XPath from the start
// node; with a parenthesis, a handler prepares the variable; otherwise dots lead from child to
// child. Null means that nothing was found.
rtl::TRefPtr<IHtNodeList> THtTemplate::GetSection(const String& name) {
  if (const size_t Slash = name.find(u'/'); Slash != String::npos) {
    THtXMLNode* Start = SectionStart(name.substr(0, Slash));
    if (!Start) return nullptr;
    return Start->XPath(name.substr(Slash + 1), false, Start);
  }
  if (const size_t Open = name.find(u'('); Open != String::npos && fOnUpdateSection) {
    // The handler must run before the look-up, since it may set or replace the variable read next.
    fOnUpdateSection(*this, name);
    return TemplateNodeList(Variable(name.substr(0, Open)));
  }
  std::u16string_view Rest = name;
  const size_t Dot = Rest.find(u'.');
  const String First(Rest.substr(0, Dot));
  THtXMLNode* Node = CurrentNode();
  // The name may start with the current node's own tag: inside order, "order.line" stays on order
  // and then steps to line.
  if (!(Node && !First.empty() && First == Node->fTag)) {
    THtXMLNode* Child = TemplateChild(Node, First);
    Node = Child ? Child : Variable(First);
  }
  Rest = Dot == std::u16string_view::npos ? std::u16string_view() : Rest.substr(Dot + 1);
  // A missing step makes Node null and ends the walk; without a dot the loop does not run.
  while (Node && Dot != std::u16string_view::npos) {
    const size_t Next = Rest.find(u'.');
    Node = TemplateChild(Node, String(Rest.substr(0, Next)));
    if (Next == std::u16string_view::npos) break;
    Rest.remove_prefix(Next + 1);
  }
  return TemplateNodeList(Node);
}

}  // namespace vexo
