// Writing objects and records into THtXMLNode through the run-time type registry.
#include <cstdint>
#include <memory>

#include "vexo/core/xml/xml_node.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/rtl/value.h"
#include "vexo/rtl/variant.h"

namespace vexo {
namespace {

// Turns objects and records into XML elements by walking their run-time type information.
// AddObject and AddRecord choose the element to fill through FillTarget and hand it to a
// TXmlMemberWriter, which writes simple values as attributes and records, arrays and objects as
// child elements. Records inside a value go back through WriteMembers, while class members go
// through AddObject with a new writer. ObjecttoXML and RecordtoXML are the entry points for
// callers that have no node yet.
constexpr const char16_t* kXmlDefaultObjectTag = u"Object";
// Array elements hold their value under this name.
constexpr const char16_t* kXmlElementValueName = u"V";

String XmlEnumerationName(const rtl::TTypeInfo& Type, int64_t Ordinal) {
  const rtl::TEnumInfo* Names = Type.EnumInfo();
  // The range is tested on the 64-bit ordinal, before the cast narrows it. With three names,
  // ordinal 5 comes out as the text "5".
  if (Names == nullptr || Ordinal < 0 || Ordinal >= Names->Count()) return rtl::IntToStr(Ordinal);
  return Names->Name(static_cast<int32_t>(Ordinal));
}

class TXmlMemberWriter {
 public:
  explicit TXmlMemberWriter(bool ClassProp) : fClassProp(ClassProp) {}

  // The public and published members Type declares, read from Instance: the object as its
  // rtl::TObject for classes, the record's address for records.
  void WriteMembers(THtXMLNode& Node, const rtl::TTypeInfo& Type, const void* Instance,
                    bool UpperCaseName) const {
    for (const rtl::TMemberInfo& Member : Type.Members()) {
      if (Member.Visibility() != rtl::mvPublic && Member.Visibility() != rtl::mvPublished) continue;
      // WriteValue chooses the form by type, so a member without type information is left out.
      if (Member.TypeInfo() == nullptr) continue;
      const String Name = UpperCaseName ? rtl::UpperCase(Member.Name()) : Member.Name();
      WriteValue(Node, Name, Member.GetValue(Instance), UpperCaseName);
    }
  }

 private:
  void WriteValue(THtXMLNode& Node, const String& Name, const rtl::TValue& Value, bool UpperCaseName) const {
    const rtl::TTypeInfo* Type = Value.TypeInfo();
    if (Type == nullptr) return;
    switch (Type->Kind()) {
      case rtl::tkInteger:
      case rtl::tkInt64:
        Node.SetAttribute(Name, rtl::IntToStr(Value.AsOrdinal()));
        break;
      case rtl::tkChar:
      case rtl::tkWChar:
        Node.SetAttribute(Name, String(1, static_cast<Char>(Value.AsOrdinal())));
        break;
      case rtl::tkString:
      case rtl::tkLString:
      case rtl::tkWString:
      case rtl::tkUString:
        Node.SetAttribute(Name, Value.AsString());
        break;
      case rtl::tkVariant:
        Node.SetAttribute(Name, rtl::VarToStr(Value.AsVariant()));
        break;
      case rtl::tkEnumeration: {
        const String Text = XmlEnumerationName(*Type, Value.AsOrdinal());
        // UpperCaseName changes the names of enumeration values too, but leaves string values as
        // they are.
        Node.SetAttribute(Name, UpperCaseName ? rtl::UpperCase(Text) : Text);
        break;
      }
      case rtl::tkFloat:
        WriteFloat(Node, Name, *Type, static_cast<double>(Value.AsExtended()));
        break;
      case rtl::tkClass:
        // The nested call passes ClassProp as false, so objects are followed one level deep only.
        // This also ends the walk when two objects refer to each other.
        if (fClassProp && Value.AsObject() != nullptr)
          Node.AddObject(Value.AsObject(), Name, true, false, true);
        break;
      case rtl::tkArray:
      case rtl::tkDynArray:
        WriteArray(Node, Name, Value, UpperCaseName);
        break;
      case rtl::tkInterface:
        // Interfaces obey the same switch as class members and then share the record branch.
        if (!fClassProp) break;
        [[fallthrough]];
      case rtl::tkRecord:
        // Members of a nested record get upper-case names whatever UpperCaseName says.
        WriteMembers(*Node.Add(Name), *Type, Value.AsReference(), true);
        break;
      default:  // sets, methods, class references, pointers, procedures
        break;
    }
  }

  static void WriteFloat(THtXMLNode& Node, const String& Name, const rtl::TTypeInfo& Type, double Value) {
    // The date and time types are of the tkFloat kind as well, so only the identity of the type
    // record tells them from plain numbers.
    if (&Type == rtl::TypeInfoTDateTime()) {
      Node.SetDateTime(Name, Value);
    } else if (&Type == rtl::TypeInfoTDate()) {
      Node.SetDate(Name, Value);
    } else if (&Type == rtl::TypeInfoTTime()) {
      Node.SetTime(Name, Value);
    } else {
      Node.SetAttribute(Name, rtl::FloatToStr(Value));
    }
  }

  void WriteArray(THtXMLNode& Node, const String& Name, const rtl::TValue& Value, bool UpperCaseName) const {
    const rtl::TTypeInfo* ElementType = Value.TypeInfo()->ElementType();
    // Thrown before Add, so a failure leaves no empty array element behind.
    if (ElementType == nullptr) throw EHtXML(u"Unknown array type");
    THtXMLNode* Array = Node.Add(Name);
    // An array Ids holding 3 and 4, with an element type named Integer, becomes an Ids element
    // with two INTEGER children, V="3" and V="4". An empty array still leaves its own element.
    const String ElementTag = rtl::UpperCase(ElementType->Name());
    for (int64_t i = 0; i < Value.GetArrayLength(); ++i)
      WriteValue(*Array->Add(ElementTag), kXmlElementValueName, Value.GetArrayElement(i), UpperCaseName);
  }

  bool fClassProp;
};

}  // namespace

THtXMLNode* THtXMLNode::FillTarget(const String& TagName, bool AsChild) {
  if (AsChild) return Add(TagName.empty() ? String(kXmlDefaultObjectTag) : TagName);
  // Filling in place keeps the present tag when TagName is empty; the default serves only a node
  // that has no tag at all.
  if (!TagName.empty()) SetTag(TagName);
  if (fTag.empty()) SetTag(kXmlDefaultObjectTag);
  return this;
}

THtXMLNode* THtXMLNode::AddObject(const rtl::TObject* O, const String& TagName, bool AsChild, bool ClassProp,
                                  bool UpperCaseName) {
  THtXMLNode* Target = FillTarget(TagName, AsChild);
  const TXmlMemberWriter Writer(ClassProp);
  // WriteMembers covers what one class declares, so the loop climbs through the parents to reach
  // inherited members.
  for (const rtl::TTypeInfo* Type = rtl::ClassInfoOf(O); Type != nullptr; Type = Type->Parent())
    Writer.WriteMembers(*Target, *Type, static_cast<const void*>(O), UpperCaseName);
  return Target;
}

THtXMLNode* THtXMLNode::AddRecord(const void* R, const rtl::TTypeInfo* RecTypeInfo, const String& TagName,
                                  bool AsChild, bool ClassProp) {
  THtXMLNode* Target = FillTarget(TagName, AsChild);
  // Without a record or its type the target element is still made and returned, just with nothing
  // added.
  if (R != nullptr && RecTypeInfo != nullptr)
    TXmlMemberWriter(ClassProp).WriteMembers(*Target, *RecTypeInfo, R, true);
  return Target;
}

THtXMLNode* ObjecttoXML(const rtl::TObject* O, bool ClassProp, THtXMLNode* Node, bool UpperCaseName) {
  if (Node != nullptr) return Node->AddObject(O, Node->fTag, false, ClassProp, UpperCaseName);
  // The unique_ptr frees the new node if AddObject throws; after release the caller owns it.
  auto Made = std::make_unique<THtXMLNode>();
  Made->AddObject(O, String(), false, ClassProp, UpperCaseName);
  return Made.release();
}

std::unique_ptr<THtXMLNode> RecordtoXML(const void* R, const rtl::TTypeInfo* RecTypeInfo, bool ClassProp) {
  auto Node = std::make_unique<THtXMLNode>();
  Node->AddRecord(R, RecTypeInfo, String(), false, ClassProp);
  return Node;
}

}  // namespace vexo
