// The characters of a text's first letter, by Unicode character category.
#include "view/text/first_letter_extent.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "vexo/core/base/char_classes.h"

namespace vexo {
namespace {

bool IsWhiteSpace(UChar32 c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The punctuation that goes with a first letter: open, close, initial, final and other.
bool IsLetterPunctuation(UChar32 c) {
  switch (u_charType(c)) {
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
      return true;
    default:
      return false;
  }
}

// Reads code points of a UTF-16 text forwards.
class TCodePoints {
 public:
  explicit TCodePoints(std::u16string_view Text) : fText(Text) {}

  bool AtEnd() const { return fAt >= fText.size(); }
  size_t At() const { return fAt; }
  UChar32 Peek() const {
    size_t i = fAt;
    UChar32 c = 0;
    U16_NEXT(fText.data(), i, fText.size(), c);
    return c;
  }
  void Skip() {
    UChar32 c = 0;
    U16_NEXT(fText.data(), fAt, fText.size(), c);
  }
  template <class TTest>
  void SkipWhile(TTest&& Test) {
    while (!AtEnd() && Test(Peek()))
      Skip();
  }

 private:
  std::u16string_view fText;
  size_t fAt = 0;
};

}  // namespace

TFirstLetterExtent FirstLetterExtent(std::u16string_view Text) {
  TCodePoints points(Text);
  points.SkipWhile(IsWhiteSpace);
  const size_t start = points.At();
  points.SkipWhile(IsLetterPunctuation);
  if (points.AtEnd() || IsWhiteSpace(points.Peek())) return {start, start};
  points.Skip();
  points.SkipWhile(IsCombiningMark);
  points.SkipWhile(IsLetterPunctuation);
  return {start, points.At()};
}

}  // namespace vexo
