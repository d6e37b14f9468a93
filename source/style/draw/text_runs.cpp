#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/core/base/char_classes.h"
#include "vexo/core/base/string_parser.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/core/html/char_bidi.h"
#include "vexo/rtl/characters.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/text_runs.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS_OF(THtTextRun, rtl::TObject, THtTextRunClass)
VEXO_IMPLEMENT_CLASS_OF(THtTextRuns, THtObjectList, THtObjectListClass)

namespace {

// The marks that keep a line break away from the ideograph before them.
constexpr std::u16string_view kRunClosingMarks = u"!),.:;?]}，、。—ˇЁ〃々～…’”〕〉》」』〗】";
// The break characters of ASCII punctuation: "/" breaks before itself, the others after.
constexpr std::u16string_view kRunBreakCharacters = u"/!%,-?";
// Punctuation above "?" that a punctuation cluster continues over.
constexpr std::u16string_view kRunClusterPunctuation = u"[\\]^_{|}~`";

bool RunIsDigit(Char c) {
  return rtl::DigitValue(c, 10) >= 0;
}

bool RunIsPunctuation(Char c) {
  return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

bool RunListHas(std::u16string_view List, Char c) {
  return FindChar(c, List) > 0;
}

// What a punctuation cluster continues over: not a digit, and either a character below "@" other
// than U+0000, tab, line feed, carriage return and space, or one of [ \ ] ^ _ { | } ~ `.
bool RunContinuesCluster(Char c) {
  if (RunIsDigit(c)) return false;
  if (c < 64) return c != 0 && c != 9 && c != 10 && c != 13 && c != 32;
  return c <= 126 && RunListHas(kRunClusterPunctuation, c);
}

// What ends a word run whatever its bidirectional class.
bool RunEndsWord(Char c) {
  return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 63) || c == 160 || (c >= 0x4E00 && IsChinese(c));
}

// CharBidi, with ASCII letters answered here: they make up most words.
THtTextRunBidi RunBidi(Char c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return bdLTR;
  return CharBidi(c);
}

const THtTextRunFlags kRunSpaceFlags{trfSpace, trfBlank, trfBreakBefore, trfBreakAfter};
const THtTextRunFlags kRunLineBreakFlags{trfSpace, trfBlank, trfBreakBefore, trfBreakAfter, trfLineBreak};

}  // namespace

void HtSplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass) {
  if (!RunClass) RunClass = &THtTextRun::StaticClass();
  TStringParser Cursor(TTextInPlace{s});
  const Char* const Begin = Cursor.p;
  const Char* const End = Cursor.pend;
  const Char*& p = Cursor.p;
  // Room for a run per two characters, so that a long text does not regrow the list many times.
  Runs.SetCapacity(std::max<int32_t>(
      Runs.Capacity(), Runs.Count() + static_cast<int32_t>(std::min<size_t>(s.size() / 2, INT32_MAX / 2))));
  while (p < End) {
    std::unique_ptr<THtTextRun> Owned(RunClass->Create());
    THtTextRun* const Run = Owned.get();
    Runs.Add(Run);
    Owned.release();
    const Char* const RunStart = p;
    Run->Start = static_cast<int32_t>(RunStart - Begin) + 1;
    const Char c = *p++;
    if (c == 9 || c == 32) {
      while (p < End && (*p == 9 || *p == 32))
        ++p;
      Run->Flags = kRunSpaceFlags;
      Run->Bidi = bdNeutral;
    } else if (c == 10 || c == 13) {
      if (p < End && *p == (c == 13 ? 10 : 13)) ++p;
      Run->Flags = kRunLineBreakFlags;
      Run->Bidi = bdNeutral;
    } else if (RunIsPunctuation(c)) {
      Run->Bidi = bdNeutral;
      if (RunListHas(kRunBreakCharacters, c)) {
        if ((c == u',' || c == u'-') && RunStart > Begin && RunIsDigit(RunStart[-1]) && p < End &&
            RunIsDigit(*p))
          Run->Bidi = bdWeakLRT;  // a separator inside a number
        else
          Run->Flags.Include(c == u'/' ? trfBreakBefore : trfBreakAfter);
      } else {
        while (p < End && RunContinuesCluster(*p))
          ++p;
      }
    } else if (RunIsDigit(c)) {
      Run->Bidi = bdWeakLRT;
      while (p < End && *p != 0) {
        const Char d = *p;
        if (RunIsDigit(d)) {
          ++p;
        } else if (d == u'+' || d == u',' || d == u'-' || d == u'.') {
          if (!(RunIsDigit(p[-1]) && p + 1 < End && RunIsDigit(p[1]))) break;
          ++p;
        } else if (RunBidi(d) == bdLTR) {
          ++p;
        } else {
          break;
        }
      }
    } else if (c == 160) {
      while (p < End && *p == 160)
        ++p;
      Run->Flags.Include(trfSpace);
      Run->Bidi = bdNeutral;
    } else if (IsChinese(c)) {
      Run->Flags.Include(trfBreakBefore);
      if (!(p < End && RunListHas(kRunClosingMarks, *p))) Run->Flags.Include(trfBreakAfter);
    } else {
      const THtTextRunBidi Bidi = CharBidi(c);
      Run->Bidi = Bidi;
      while (p < End) {
        const Char d = *p;
        // The low half of a pair stays with its high half, whatever their classes.
        if (rtl::IsLowSurrogate(d) && rtl::IsHighSurrogate(p[-1])) {
          ++p;
          continue;
        }
        if (RunEndsWord(d) || (RunBidi(d) != Bidi && !rtl::IsHighSurrogate(d))) break;
        ++p;
      }
    }
    Run->Count = static_cast<int32_t>(p - RunStart);
  }
}

void THtCanvasClass::SplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass) const {
  HtSplitString(s, Runs, RunClass);
}

}  // namespace vexo
