/*
 * Keeps an element's attributes in a list sorted by name and writes them out as markup. Unless the
 * list is case-sensitive, names are lowered before they are stored or looked up. Lookups and
 * insertions go through FindStored, whose binary search depends on that order, so code that
 * changes fList must preserve it. The three writers walk the list in order and therefore emit
 * attributes by name, not in the order they were added.
 */
#include "vexo/core/html/html_attributes.h"

#include <algorithm>
#include <string_view>

#include "core/base/lower_case.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/rtl/exceptions.h"

namespace vexo {
namespace {

// Ordinal order of UTF-16 units; the first units decide most comparisons without a call.
bool AttrNameLess(std::u16string_view a, std::u16string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0]) return a[0] < b[0];
  return a < b;
}

// Lets FastAsUTF8String skip building an encoded copy when no character has an entry in the table.
bool AttrValueNeedsEncoding(std::u16string_view Value) {
  return std::any_of(Value.begin(), Value.end(),
                     [](Char c) { return c <= 0xFF && HtmlEncodeAttrTable[c] != 0; });
}

// Whether Value, lowered, is Name: the bare form of an attribute in a case-insensitive list.
bool AttrValueRepeatsName(const String& Name, const String& Value) {
  if (Name.size() != Value.size()) return false;
  String lowered = Value;
  vLower(lowered);
  return lowered == Name;
}

}  // namespace

String THtAttributes::StoredName(std::u16string_view Name) const {
  String stored(Name);
  if (!CaseSensitive) vLower(stored);
  return stored;
}

// Tells whether Name can be searched as it is, which saves the lowered copy for names without "A"
// to "Z".
bool THtAttributes::IsStoredForm(std::u16string_view Name) const {
  return CaseSensitive ||
         std::none_of(Name.begin(), Name.end(), [](Char c) { return c >= u'A' && c <= u'Z'; });
}

// Name must already be in stored form. Index receives the first entry not less than Name, which is
// the match or the place to insert. An empty name gives 0, the front of the order.
bool THtAttributes::FindStored(std::u16string_view Name, int32_t& Index) const {
  if (Name.empty() || fList.empty()) {
    Index = 0;
    return false;
  }
  const auto at =
      std::lower_bound(fList.begin(), fList.end(), Name,
                       [](const THtAttribute& a, std::u16string_view n) { return AttrNameLess(a.Name, n); });
  Index = static_cast<int32_t>(at - fList.begin());
  return at != fList.end() && at->Name == Name;
}

bool THtAttributes::Find(const String& AttrName, int32_t& Index) const {
  if (IsStoredForm(AttrName)) return FindStored(AttrName, Index);
  // The temporary lowered string lives until the call returns, so the view made from it stays
  // valid during the search.
  return FindStored(StoredName(AttrName), Index);
}

// The pointer refers into fList, so it holds only until the list is next changed; null means the
// attribute is absent.
const String* THtAttributes::FindValue(std::u16string_view Name) const {
  int32_t index;
  const bool found = IsStoredForm(Name) ? FindStored(Name, index) : FindStored(StoredName(Name), index);
  return found ? &fList[index].Value : nullptr;
}

// Inserts without checking for an existing name. A duplicate goes in front of the older entry, so
// later lookups find the newer value.
void THtAttributes::Add(const String& AttrName, const String& AttrValue) {
  String name = StoredName(AttrName);
  int32_t index;
  FindStored(name, index);
  fList.insert(fList.begin() + index, THtAttribute{std::move(name), AttrValue});
}

void THtAttributes::SetAttribute(const String& Name, const String& Value) {
  String name = StoredName(Name);
  int32_t index;
  if (FindStored(name, index)) {
    fList[index].Value = Value;
  } else {
    // On a miss, index is already the insertion point, so no second search is needed.
    fList.insert(fList.begin() + index, THtAttribute{std::move(name), Value});
  }
}

// A missing attribute and one with an empty value both give an empty string; Indexof or FindValue
// tells them apart.
String THtAttributes::GetAttribute(const String& Name) const {
  const String* value = FindValue(Name);
  return value ? *value : String();
}

void THtAttributes::ClearAttr(const String& Name) {
  int32_t index;
  // Removes one entry only. If Add stored the name twice, the older value becomes visible again.
  if (Find(Name, index)) fList.erase(fList.begin() + index);
}

int32_t THtAttributes::Indexof(const String& AttrName) const {
  int32_t index;
  return Find(AttrName, index) ? index : -1;
}

// Guards the access by index: GetItem and SetValue call it before touching fList, and GetName and
// GetValue are covered through GetItem.
void THtAttributes::CheckIndex(int32_t i) const {
  if (i < 0 || i >= Count()) throw rtl::ERangeError(u"Range check error");
}

const String& THtAttributes::GetName(int32_t i) const {
  return GetItem(i).Name;
}

const String& THtAttributes::GetValue(int32_t i) const {
  return GetItem(i).Value;
}

void THtAttributes::SetValue(int32_t i, const String& v) {
  CheckIndex(i);
  fList[i].Value = v;
}

const THtAttribute& THtAttributes::GetItem(int32_t i) const {
  CheckIndex(i);
  return fList[i];
}

String THtAttributes::AsString() const {
  String result;
  for (const THtAttribute& attribute : fList) {
    // The space goes between attributes only, whereas the two Fast writers put one before each,
    // ready to follow a tag name.
    if (!result.empty()) result += u' ';
    result += attribute.Name;
    result += u"=\"";
    result += HtmlEncodeAttr(attribute.Value);
    result += u'"';
  }
  return result;
}

void THtAttributes::FastAsString(TFastString& FS) const {
  for (const THtAttribute& attribute : fList) {
    FS.AddChar(u' ');
    // An attribute whose value repeats its name is written bare: checked="checked" becomes "
    // checked". The value is what gets written, so "CHECKED" keeps its capitals.
    if (!CaseSensitive && AttrValueRepeatsName(attribute.Name, attribute.Value)) {
      FS.Add(attribute.Value);
      continue;
    }
    FS.Add(attribute.Name).Add(u"=\"");
    HtmlEncodeAttrTo(FS, attribute.Value);
    FS.AddChar(u'"');
  }
}

// Writes each attribute in full as name="value", without the bare form that FastAsString uses.
void THtAttributes::FastAsUTF8String(TFastRawString& FS) const {
  for (const THtAttribute& attribute : fList) {
    FS.AddChar(' ');
    FS.AddUTF8(attribute.Name).Add("=\"");
    if (AttrValueNeedsEncoding(attribute.Value)) {
      FS.AddUTF8(HtmlEncodeAttr(attribute.Value));
    } else {
      FS.AddUTF8(attribute.Value);
    }
    FS.AddChar('"');
  }
}

}  // namespace vexo
