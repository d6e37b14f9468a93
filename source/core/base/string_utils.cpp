/*
 * Small helpers for searching, replacing and testing text, comparing numbers and freeing the
 * objects of lists. Positions are 1-based, with 0 for not found. The view parameters are only
 * read; results that need storage are built as new strings or written into the caller's.
 */
#include "vexo/core/base/string_utils.h"

#include <algorithm>
#include <cmath>

namespace vexo {
namespace {

// For 'b' in "abcb" with start 3, the search begins at index 2, finds index 3 and returns 4. A
// start below 1 searches from the beginning.
template <class View>
int32_t StrUtilsFindChar(typename View::value_type c, View s, int32_t start) {
  // find() answers npos for a start past the end.
  const size_t found = s.find(c, start < 1 ? 0 : static_cast<size_t>(start) - 1);
  return found == View::npos ? 0 : static_cast<int32_t>(found) + 1;
}

}  // namespace

// An empty prefix never matches, whereas AnsiEndsWith accepts an empty suffix.
bool AnsiStartsWith(std::u16string_view s, std::u16string_view prefix) {
  return !prefix.empty() && s.starts_with(prefix);
}

bool AnsiStartsWith(std::string_view s, std::string_view prefix) {
  return !prefix.empty() && s.starts_with(prefix);
}

bool AnsiEndsWith(std::u16string_view s, std::u16string_view suffix) {
  return s.ends_with(suffix);
}

bool StrIn(std::u16string_view s, std::initializer_list<std::u16string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

int32_t FindChar(Char c, std::u16string_view s, int32_t start) {
  return StrUtilsFindChar(c, s, start);
}

int32_t FindChar(char c, std::string_view s, int32_t start) {
  return StrUtilsFindChar(c, s, start);
}

void ReplaceChar(String& s, Char oldChar, Char newChar) {
  std::replace(s.begin(), s.end(), oldChar, newChar);
}

String ReplaceStr(const String& s, std::u16string_view oldPattern, std::u16string_view newPattern) {
  // An empty pattern would be found at the same place forever, as the loop below moves on by the
  // pattern's length.
  if (oldPattern.empty() || oldPattern.size() > s.size()) return s;
  if (oldPattern.size() == 1 && newPattern.size() == 1) {
    String result = s;
    ReplaceChar(result, oldPattern[0], newPattern[0]);
    return result;
  }
  const std::u16string_view source = s;
  String result;
  result.reserve(s.size());
  size_t from = 0;
  // The search resumes after the match in the source, so inserted text is not searched again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t found; (found = source.find(oldPattern, from)) != source.npos;
       from = found + oldPattern.size()) {
    result.append(source.substr(from, found - from)).append(newPattern);
  }
  result.append(source.substr(from));
  return result;
}

void AddStr(String& s, std::u16string_view value, std::u16string_view separator) {
  if (s.empty()) {
    s = value;
  } else {
    // The separator goes in even when value is empty.
    s.append(separator).append(value);
  }
}

bool BlankString(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](Char c) { return c <= u' '; });
}

bool BlankString(std::string_view s) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // blank.
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool BlankOrNBSP(std::u16string_view s) {
  for (Char c : s) {
    // Text after a U+0000 is not looked at.
    if (c == 0) break;
    if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ' && c != 0x00A0) return false;
  }
  return true;
}

int32_t CompCardinal(uint32_t a, uint32_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

bool Between(int32_t x, int32_t low, int32_t high) {
  return low <= x && x <= high;
}

bool Between(double x, double low, double high) {
  return low <= x && x <= high;
}

void Q_FillLong(uint32_t value, uint32_t* dest, int32_t count) {
  if (count > 0) std::fill_n(dest, count, value);
}

// The list still holds the freed pointers afterwards, so the caller must clear it before its items
// are used again.
void FreeListObjects(rtl::TList& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    delete static_cast<rtl::TObject*>(list.Get(i));
}

void FreeStringListObjects(rtl::TStrings& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    delete list.GetObject(i);
}

}  // namespace vexo
