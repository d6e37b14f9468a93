#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "vexo/core/base/char_classes.h"
#include "vexo/core/base/string_parser.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/core/html/char_bidi.h"
#include "vexo/rtl/arena.h"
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

// The text of one split: the run being filled starts at Start, whose character is already read;
// each scanner returns where its run ends.
struct TRunText {
  const Char* Begin;
  const Char* End;
};

const Char* RunSkip(const Char* p, const Char* End, Char a, Char b) {
  while (p < End && (*p == a || *p == b))
    ++p;
  return p;
}

// A break character alone; "," or "-" between two digits is a separator inside a number.
void RunBreakCharacter(THtTextRun& Run, const TRunText& Text, const Char* Start) {
  const Char c = *Start;
  const Char* const Next = Start + 1;
  if ((c == u',' || c == u'-') && Start > Text.Begin && RunIsDigit(Start[-1]) && Next < Text.End &&
      RunIsDigit(*Next))
    Run.Bidi = bdWeakLRT;
  else
    Run.Flags.Include(c == u'/' ? trfBreakBefore : trfBreakAfter);
}

// Digits, with + , - . between digits and the letters that follow digits ("10px").
const Char* RunNumberEnd(const TRunText& Text, const Char* p) {
  for (; p < Text.End && *p != 0; ++p) {
    const Char d = *p;
    if (d == u'+' || d == u',' || d == u'-' || d == u'.') {
      if (!(RunIsDigit(p[-1]) && p + 1 < Text.End && RunIsDigit(p[1]))) break;
    } else if (!RunIsDigit(d) && RunBidi(d) != bdLTR) {
      break;
    }
  }
  return p;
}

// Characters of the word's bidirectional class; a surrogate pair always stays together.
const Char* RunWordEnd(const TRunText& Text, const Char* p, THtTextRunBidi Bidi) {
  for (; p < Text.End; ++p) {
    const Char d = *p;
    if (rtl::IsLowSurrogate(d) && rtl::IsHighSurrogate(p[-1])) continue;
    if (RunEndsWord(d) || (RunBidi(d) != Bidi && !rtl::IsHighSurrogate(d))) break;
  }
  return p;
}

// Fills the run that starts at Start and returns where it ends.
const Char* RunFill(THtTextRun& Run, const TRunText& Text, const Char* Start) {
  const Char c = *Start;
  const Char* p = Start + 1;
  if (c == 9 || c == 32) {
    Run.Flags = kRunSpaceFlags;
    Run.Bidi = bdNeutral;
    return RunSkip(p, Text.End, 9, 32);
  }
  if (c == 10 || c == 13) {
    Run.Flags = kRunLineBreakFlags;
    Run.Bidi = bdNeutral;
    return p < Text.End && *p == (c == 13 ? 10 : 13) ? p + 1 : p;
  }
  if (RunIsPunctuation(c)) {
    Run.Bidi = bdNeutral;
    if (RunListHas(kRunBreakCharacters, c)) {
      RunBreakCharacter(Run, Text, Start);
      return p;
    }
    while (p < Text.End && RunContinuesCluster(*p))
      ++p;
    return p;
  }
  if (RunIsDigit(c)) {
    Run.Bidi = bdWeakLRT;
    return RunNumberEnd(Text, p);
  }
  if (c == 160) {
    Run.Flags.Include(trfSpace);
    Run.Bidi = bdNeutral;
    return RunSkip(p, Text.End, 160, 160);
  }
  if (IsChinese(c)) {
    Run.Flags.Include(trfBreakBefore);
    if (!(p < Text.End && RunListHas(kRunClosingMarks, *p))) Run.Flags.Include(trfBreakAfter);
    return p;
  }
  Run.Bidi = CharBidi(c);
  return RunWordEnd(Text, p, Run.Bidi);
}

}  // namespace

void HtSplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass) {
  if (!RunClass) RunClass = &THtTextRun::StaticClass();
  TStringParser Cursor(TTextInPlace{s});
  const TRunText Text{Cursor.p, Cursor.pend};
  // Room for a run per two characters, so that a long text does not regrow the list many times.
  Runs.SetCapacity(std::max<int32_t>(
      Runs.Capacity(), Runs.Count() + static_cast<int32_t>(std::min<size_t>(s.size() / 2, INT32_MAX / 2))));
  const rtl::TArenaScope Arena;
  while (!Cursor.Empty()) {
    std::unique_ptr<THtTextRun> Owned(RunClass->Create());
    THtTextRun& Run = *Owned;
    Runs.Add(&Run);
    Owned.release();
    const Char* const Start = Cursor.p;
    Run.Start = Cursor.Pos();
    Cursor.p = RunFill(Run, Text, Start);
    Run.Count = static_cast<int32_t>(Cursor.p - Start);
  }
}

void THtCanvasClass::SplitString(const String& s, THtTextRuns& Runs, const THtTextRunClass* RunClass) const {
  HtSplitString(s, Runs, RunClass);
}

}  // namespace vexo
