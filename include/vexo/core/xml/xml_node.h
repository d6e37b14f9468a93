// THtXMLNode, the XML document node: reads XML from text or files (with byte-order-mark and
// encoding detection) and JSON, writes compact or indented XML as UTF-16 or UTF-8, sets values
// along simple paths, and writes objects and records described by the run-time type registry.
//
// Reading is case-sensitive. Element nesting is capped at MaxDepth levels below the root element:
// an element that would open a deeper level is added empty to the element at the cap, what follows
// it stays there, and its end tag is still checked.
//
// The writers escape "&", "<" and ">" in text, and the double quote as well in attribute values,
// always written as name="value"; every other character is written as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/export.h"
#include "vexo/core/html/forward.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/core/tree/node.h"
#include "vexo/core/xml/forward.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/typinfo.h"

namespace vexo {

class VEXO_CORE_API EHtXML : public rtl::Exception {
 public:
  using Exception::Exception;
};

// Declared for callers; no routine here reads them.
enum THtXMLFlag { xfSkipBlans };
using THtXMLFlags = rtl::TSet<THtXMLFlag, 1>;

class VEXO_CORE_API THtXMLNode : public THtNode {
  VEXO_CLASS(THtXMLNode)

 public:
  static constexpr int32_t MaxDepth = 512;

  THtXMLNode();
  // Parses XML: processing instructions before the root element go to ProcessingInstructins,
  // other text and comments before it are dropped, the first element is read into this node and
  // reading stops there. A text without an element leaves the node empty. The pull parser's
  // EHtmlParserException passes through, as does EHtXML "Tag order error ...".
  explicit THtXMLNode(const String& XML);
  ~THtXMLNode() override;

  // Fewer than 3 bytes raise EHtXML "Incorrect XML file <name>". A UTF-8 mark or heUTF8: UTF-8
  // after the mark; FF FE: UTF-16LE after the mark; FE FF: UTF-16BE after the mark; heUTF16 or a
  // first byte 0: the whole file as UTF-16LE; anything else through the system ANSI code page. An
  // odd trailing byte of UTF-16 is ignored.
  static std::unique_ptr<THtXMLNode> CreateFromFile(const String& FileName,
                                                    THtmlEncoding Encoding = heDefault);
  // Reads JSON (see ParseJSON); EHtJSONParserException for a malformed text. dummy is ignored.
  static std::unique_ptr<THtXMLNode> CreatefromJSON(const String& JSON, int32_t dummy = 0);
  // A node tagged AName holding AValue whose parent is AParent, without being one of its children.
  static std::unique_ptr<THtXMLNode> CreateFromName(const String& AName, const String& AValue,
                                                    THtXMLNode* AParent);

  // A case-sensitive list.
  std::unique_ptr<THtAttributes> CreateAttributes() override;

  // Reading.
  // With HP on an element start, reads that element and its content into this node, up to its
  // end tag or the end of the text.
  void Parse(THtmlParser& HP);
  // Reads the JSON value at the parser's current token into this node: an array becomes an element
  // "array" (unless the node has a tag) with children "value", "object" and "array"; an object an
  // element "object" whose scalar members are attributes (a later equal name overwrites) and whose
  // object and array members are children named by the member (names are not checked as XML
  // names); a scalar the node's value. Values keep their JSON text. Bare words are read as member
  // names and values, not as array elements or top-level values. Nesting deeper than 1025 levels
  // raises "JSON contains too many nested nodes".
  void ParseJSON(THtJSONParser& JP);

  // Properties.
  bool HasChildNodes() const { return GetCount() > 0; }
  bool IsTextElement() const { return TagType != htComment && !fContent.empty(); }
  // fContent followed by the content of every direct child without a tag.
  String GetValue() const;
  // A node without tag takes v as content; an element with empty content and children puts it into
  // its first child without a tag, when it has one; otherwise the content becomes v.
  void SetValue(const String& v);
  String Value() const { return GetValue(); }
  THtXMLNode* Parent() const;
  // The tag after its first ":", or the whole tag.
  String LocalName() const;
  // The tag before its first ":", or "".
  String Prefix() const;
  String XML() const { return Code(); }
  // Read through XPathValue, written through XPathSet.
  String GetNode1(const String& Path);
  void SetNode(const String& Path, const String& Value) { XPathSet(Path, Value); }
  // Set while reading when the element's xml:space is "preserve": its blank text is kept.
  bool PreserveSpace() const { return fPreserveSpace; }
  // The node was read from a JSON array.
  bool FromArray() const { return fFromArray; }
  void SetFromArray(bool Value) { fFromArray = Value; }
  // The texts between "<?" and "?>" met before the root element; null until the first one.
  rtl::TStringList* ProcessingInstructins() const { return fProcessingInstructins.get(); }

  // Not owned.
  rtl::TObject* TagObject = nullptr;

  // Tree editing.
  // A new child element (TagType htIdent) at the end.
  THtXMLNode* Add(const String& AName);
  THtXMLNode* AddNode(std::unique_ptr<THtXMLNode> Node);
  THtXMLNode* InsertNode(int32_t Index, std::unique_ptr<THtXMLNode> Node);
  // Frees the child; an index outside the children raises as GetNode does.
  void Delete(int32_t Index);
  // Hands the child back with no parent; null (and nothing changed) when Node is no child.
  std::unique_ptr<THtXMLNode> Extract(THtXMLNode* Node);
  // An index outside 0..count - 1 raises EHtXML "Node index <Index> out of range".
  THtXMLNode* GetNode(int32_t Index) const;
  THtXMLNode* NodebyName(const String& NodeName) const;
  THtXMLNode* NodebyAttr(const String& AttrName, const String& AttrValue) const;
  // NodebyName, or a new child of that name.
  THtXMLNode* GetCreateNode(const String& NodeName);
  // A deep copy: tag, kind, content, attributes, flags and every child.
  std::unique_ptr<THtXMLNode> Clone() const;
  // Takes Source's tag and attributes, and children rebuilt by parsing each child's Code: content,
  // text children and TagType are not copied. Source may be this node or one below it.
  void Assign(const THtXMLNode& Source);
  // Lower-cases every attribute name (full Unicode) and sorts the list again; of names that fold
  // together the one that sorted last keeps its value.
  void LowerAttributes();
  // Sorts the children by the attribute, case-sensitively.
  void SortbyAttr(const String& AttrName, bool Asc);
  void AddProcessingInstruction(const String& PI);
  // The attribute AttrName of the first processing instruction that starts with PIName and a
  // blank, read as an element; "" when there is none or it does not parse.
  String GetPIAttribute(const String& PIName, const String& AttrName) const;
  // Sets AValue along a path compiled by the XPath processor, creating missing elements: "@x" sets
  // an attribute, ".." goes up, "current" continues at this node, a path that begins with "/"
  // starts at the tree's root. A step goes on with its first matching child; a "//" step with
  // every match at any depth. A step without conditions that is not "*" and matched nothing (for
  // "//", at no depth) adds a child of its name and goes on there. An empty path does nothing.
  void XPathSet(const String& APath, const String& AValue);

  // Writing.
  // Each processing instruction as "<?" + text + "?>" + CR LF, then the compact XML.
  String Code() const;
  // The same with the indented writer; the node itself starts on the first line.
  String FormattedCode() const;
  // "" for a node without tag; otherwise the content as it is (unescaped), then the compact XML of
  // every child.
  String InnerCode() const;
  // UTF-8 forms, after <?xml version="1.0" encoding="utf-8"?> when AddHeader; no processing
  // instructions. The indented form breaks the line before every element, the root included.
  std::string UTF8Code(bool AddHeader) const;
  std::string UTF8FormattedCode(bool AddHeader) const;
  // Code in the system ANSI code page: characters the page lacks are written as "?" (lossy).
  void SaveToFileANSI(const String& FileName) const;
  // EF BB BF, then UTF8Code(true) or UTF8FormattedCode(true).
  void SaveToFileUTF8(const String& FileName) const;
  void SaveToFileUTF8Format(const String& FileName) const;
  // Append to a builder. An element writes its long form when it has content or a child list,
  // even an emptied one, else "/>". The indented writers put CR LF and 2 x depth blanks before an
  // element that has a parent, children at depth + 1, and the end tag on its own line when an
  // element child exists.
  void FastCode(TFastString& str) const;
  void FastFormatCode(TFastString& str, int32_t depth) const;
  void FastUTF8Code(TFastRawString& str) const;
  void FastUTF8FormatCode(TFastRawString& str, int32_t depth) const;

  // Serialisation through the run-time type registry. The members of the object's class and then
  // of each ancestor, fields then properties, public and published only, under their names
  // (upper-cased when UpperCaseName; record members always). Integers as decimals; characters,
  // strings and variants as text; enumerations by member name (upper-cased like the names);
  // TDateTime, TDate and TTime through SetDateTime, SetDate and SetTime; other floats as their
  // shortest text; objects (only with ClassProp, not null) as a child; arrays as a child holding a
  // child per element, named by the element type upper-cased, with the value under "V"; records
  // (and interfaces, with ClassProp) as a child with their members. Sets, methods, class
  // references, pointers and procedures are skipped. An array whose element type is not described
  // raises EHtXML "Unknown array type".
  //
  // With AsChild, fills a new child named TagName ("Object" when empty); otherwise fills this node,
  // whose tag a non-empty TagName replaces ("Object" when it then has none). Gives the node filled.
  THtXMLNode* AddObject(const rtl::TObject* O, const String& TagName, bool AsChild, bool ClassProp,
                        bool UpperCaseName);
  THtXMLNode* AddRecord(const void* R, const rtl::TTypeInfo* RecTypeInfo, const String& TagName, bool AsChild,
                        bool ClassProp);

 private:
  void TakeElement(THtmlParser& HP);
  // Everything of Source but its children and parent.
  static std::unique_ptr<THtXMLNode> CopyNode(const THtNode& Source);
  THtXMLNode* FillTarget(const String& TagName, bool AsChild);

  std::unique_ptr<rtl::TStringList> fProcessingInstructins;
  bool fPreserveSpace = false;
  bool fFromArray = false;
};

// Node filled by AddObject(O, its own tag, false, ClassProp, UpperCaseName) and given back; with a
// null Node, a new node that the caller owns.
VEXO_CORE_API THtXMLNode* ObjecttoXML(const rtl::TObject* O, bool ClassProp, THtXMLNode* Node,
                                      bool UpperCaseName);
// A new node filled by AddRecord(R, RecTypeInfo, "", false, ClassProp).
VEXO_CORE_API std::unique_ptr<THtXMLNode> RecordtoXML(const void* R, const rtl::TTypeInfo* RecTypeInfo,
                                                      bool ClassProp);

}  // namespace vexo
