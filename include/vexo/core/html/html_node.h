// THtmlNode, the node of HTML trees, and its class reference THtmlNodeClass, whose factory is the
// virtual constructor that AddChild uses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "vexo/core/base/forward.h"
#include "vexo/core/export.h"
#include "vexo/core/html/forward.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/core/tree/node.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/types.h"

namespace vexo {

// Class reference of THtmlNode and its descendants. A descendant declares
// VEXO_CLASS_META(Self, THtmlNodeClass) and defines VEXO_IMPLEMENT_CLASS_OF(Self, Parent,
// THtmlNodeClass); its default constructor is the virtual constructor.
using THtmlNodeClass = rtl::TClassOf<THtmlNode>;

class VEXO_CORE_API THtmlNode : public THtNode {
  VEXO_CLASS_META(THtmlNode, THtmlNodeClass)

 public:
  // The virtual constructor: an empty node.
  THtmlNode() { fClassMarks |= cmHtmlNode; }
  ~THtmlNode() override { fClassMarks &= ~cmHtmlNode; }

  // The class to create for Tag: Root's answer when Root is given, else the tree root's; a node
  // without parent answers its own class.
  virtual const THtmlNodeClass* GetElementClass(const String& Tag, THtmlNode* Root);
  virtual void SetStyleClass(const String& Value) { SetAttr(u"class", Value); }
  virtual void SetSelfStyle(const String& Value) { SetAttr(u"style", Value); }
  // The text a user would see, with CR LF between blocks and TAB between cells.
  virtual String GetInnerText() const;
  // Keeps a leading text node (or adds one) holding Value; every other child is freed.
  virtual void SetInnerText(const String& Value);
  // The children's raw texts; subclasses that display text give their own.
  virtual String GetRawInnerText() const;
  // Creates a node of NodeClass (not null) through its factory, sets its parent with SetParent and
  // appends it.
  virtual THtmlNode* AddChild(const THtmlNodeClass* NodeClass);
  // Moves every child, in order, into the parent just before this node; ABefore has no effect.
  virtual void MoveChildrentoParent(bool ABefore);
  // Styling hooks, implemented by the styled node.
  virtual void CSS(const String& Value) {}
  virtual void AddClass(const String& CSSClass) {}
  virtual void RemoveClass(const String& CSSClass) {}
  virtual bool HasClass(const String& CSSClass) { return false; }

  // Tree builder. Builds this node from the parser's current item (unless RepeatCurrent) and its
  // content from the following items; null when it ended normally, else the node whose content an
  // enclosing frame must end too. Malformed HTML never raises.
  virtual THtmlNode* InternalParse(THtmlParser& HP);
  // Runs once when this node's content has been parsed; not for nodes without content, nor for one
  // that its own CheckTagOrder ended.
  virtual void AfterParse() {}
  // The open node that an element start Tag closes implicitly (its parent then gets the item), not
  // above Root; none here.
  virtual THtmlNode* CheckTagOrder(const String& Tag, THtmlNode* Root) { return nullptr; }
  // Takes the parser's attribute list when it has one; otherwise the node keeps its own.
  virtual void ParseAttributes(THtmlParser& HP);
  // The attributes written in s, as inside a start tag.
  void ParseAttributes(const String& s);
  // Replaces the children (tag and attributes stay); a root without "body" or "html" child is
  // tagged "body".
  virtual void Parse(const String& html);
  // Parse for a text whose encoding the caller knows (see THtmlParser): text decoded from UTF-8
  // (heUTF8) is taken as it is, with no charset check.
  void ParseDecoded(const String& html, THtmlEncoding Encoding);
  // A stray "</div>" in Value ends the parse there.
  virtual void SetInnerHTML(const String& Value);
  // This node becomes the first element of Value, with its content; the rest is ignored.
  virtual void SetOuterHTML(const String& Value);
  // Appends the parsed nodes; the first of them, or null.
  virtual THtmlNode* AddHTML(const String& HTML);

  // Writer. Appends this node's HTML, its own tag included (a node without parent writes only its
  // content); nothing is added, text and attribute values are escaped where they need it.
  virtual void FastInnerHTML(TFastString& FS) const;
  String GetInnerHTML() const;
  String GetOuterHTML() const;

  // A child or the parent as an HTML node; null when it is none.
  THtmlNode* Node(int32_t Index) const;
  THtmlNode* Parent() const;
  THtmlNode* FindNode(const String& NodeName) const;

  // Moves the child OldNode to the position of the child NewNode.
  void MoveNode(THtNode* OldNode, THtNode* NewNode);
  // Moves the children, in order, into E from Index on (-1: at the end), each with E as parent.
  // E itself and any child that holds E stay, so no node ends up inside its own subtree.
  void MoveChildrento(THtNode* E, int32_t Index);

  // The nodes with a non-empty tag from the root (excluded) in document order up to this one.
  int32_t AbsoluteTagIndex() const;
  // Walking up from this node, stopping before Root: the node visited just before the first one
  // tagged with one of Tags (null when this node matches or none does).
  THtmlNode* FloatUpTo(std::initializer_list<std::u16string_view> Tags, const THtNode* Root) const;
  // Walking up the same way: the first node tagged with one of Tags, this one included. Unless
  // CrossTableParts, the walk gives up at td, th, tr, table, tbody or thead.
  THtmlNode* FloatUpOver(std::initializer_list<std::u16string_view> Tags, const THtNode* Root,
                         bool CrossTableParts) const;

  String GetId() const { return GetAttribute(u"id"); }
  void SetId(const String& Value) { SetAttr(u"id", Value); }
  String GetStyleClassStr() const { return GetAttribute(u"class"); }
  String GetSelfStyle() const { return GetAttribute(u"style"); }
  void ToggleClass(const String& CSSClass);

  // Properties. ClassName is the "class" attribute; the class's own name is
  // ClassType()->ClassName().
  String Id() const { return GetId(); }
  String StyleClass() const { return GetStyleClassStr(); }
  String ClassName() const { return GetStyleClassStr(); }
  String SelfStyle() const { return GetSelfStyle(); }
  String InnerText() const { return GetInnerText(); }
  String RawInnerText() const { return GetRawInnerText(); }

  // From this node to the end of the whole tree, every element (non-empty tag other than "!" and
  // "?") gets "_id" = 0, 1, 2 ...; a "datapacket" element without "id" gets it too.
  void EnumerateElements();
  // Reads fContent and every attribute value of the subtree again from the bytes the system ANSI
  // code page gives them: as UTF-8 (heUTF8) or in CodePage (heANSI, 0 = the system page).
  void ChangeEncoding(THtmlEncoding Encoding, uint32_t CodePage);

 protected:
  // The inner-text rules of one node. GetInnerText applies them to every node of the subtree in
  // one loop, so deep trees cost no native frame per level; subclasses extend them.
  // Whether the node and its subtree show no text.
  virtual bool InnerTextHidden() const;
  // Appends the node's own part to Text; false when the node shows nothing of its children.
  virtual bool InnerTextOwnPart(String& Text) const;
  // Text holds the own part and the children's texts: blocks are trimmed and set off by a line
  // break, cells followed by a TAB.
  virtual void InnerTextFinish(String& Text) const;
};

}  // namespace vexo
