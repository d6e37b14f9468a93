/*
 * Writes a paragraph into one string, with element embeddings turned into bidi control characters,
 * and lets ICU resolve a level for each UTF-16 unit. Text, objects, Open and Close come before
 * Resolve, since the offsets handed out index the levels it stores. When ICU is not needed or
 * fails, no levels are stored and LevelAt falls back to the paragraph level.
 */
#include "view/layout/paragraph_bidi.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>

#include "view/text/bidi_controls.h"

namespace vexo {

namespace {

constexpr Char kObject = 0xFFFC;

// The next odd or even level above Level; Level itself once the deepest explicit level is reached.
uint8_t PushedLevel(uint8_t Level, bool RightToLeft) {
  // From level 0 this gives 1 right to left and 2 left to right; from level 1 it gives 3 and 2.
  const int next = RightToLeft ? (Level + 1) | 1 : (Level + 2) & ~1;
  return next > UBIDI_MAX_EXPLICIT_LEVEL ? Level : static_cast<uint8_t>(next);
}

bool IsIsolate(TCSSUnicodeBidi Kind) {
  return Kind == ubIsolate || Kind == ubIsolateOverride || Kind == ubPlaintext;
}

bool IsOverride(TCSSUnicodeBidi Kind) {
  return Kind == ubBidiOverride || Kind == ubIsolateOverride;
}

}  // namespace

// A right-to-left paragraph needs ICU even for plain Latin text, whose letters resolve to level 2,
// not 1.
TParagraphBidi::TParagraphBidi(bool RightToLeft) : fRightToLeft(RightToLeft), fNeedsAlgorithm(RightToLeft) {}

int32_t TParagraphBidi::AddText(std::u16string_view Text) {
  const auto at = static_cast<int32_t>(fText.size());
  if (!fNeedsAlgorithm) fNeedsAlgorithm = bidi::HoldsRightToLeft(Text);
  fText += Text;
  return at;
}

int32_t TParagraphBidi::AddObject() {
  const auto at = static_cast<int32_t>(fText.size());
  fText += kObject;
  return at;
}

// An isolating override writes two controls and climbs twice: right to left from level 0, the
// isolate gives 1 and the override 3. ubNormal pushes nothing, so a Close for it would end an
// outer element's embedding.
void TParagraphBidi::Open(TCSSUnicodeBidi Kind, bool RightToLeft) {
  if (Kind == ubNormal) return;
  fNeedsAlgorithm = true;
  uint8_t level = CurrentLevel();
  if (IsIsolate(Kind)) {
    fText += Kind == ubPlaintext ? bidi::kFSI : RightToLeft ? bidi::kRLI : bidi::kLRI;
    level = PushedLevel(level, RightToLeft);
  }
  if (Kind == ubEmbed) fText += RightToLeft ? bidi::kRLE : bidi::kLRE;
  if (IsOverride(Kind)) fText += RightToLeft ? bidi::kRLO : bidi::kLRO;
  if (!IsIsolate(Kind) || IsOverride(Kind)) level = PushedLevel(level, RightToLeft);
  fOpened.push_back({Kind, level});
}

void TParagraphBidi::Close() {
  if (fOpened.empty()) return;
  const TCSSUnicodeBidi kind = fOpened.back().Kind;
  fOpened.pop_back();
  // The override was opened inside the isolate, so its PDF must precede the PDI.
  if (kind == ubEmbed || IsOverride(kind)) fText += bidi::kPDF;
  if (IsIsolate(kind)) fText += bidi::kPDI;
}

uint8_t TParagraphBidi::CurrentLevel() const {
  return fOpened.empty() ? ParagraphLevel() : fOpened.back().Level;
}

void TParagraphBidi::Resolve() {
  fLevels.clear();
  if (!fNeedsAlgorithm || fText.empty()) return;
  const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(fText.data()), static_cast<int32_t>(fText.size()),
                ParagraphLevel(), nullptr, &status);
  const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
  // The array belongs to the UBiDi object, which is closed on return, hence the copy.
  if (U_SUCCESS(status) && levels) fLevels.assign(levels, levels + fText.size());
}

uint8_t TParagraphBidi::LevelAt(int32_t Offset) const {
  if (Offset < 0 || static_cast<size_t>(Offset) >= fLevels.size()) return ParagraphLevel();
  return fLevels[static_cast<size_t>(Offset)];
}

// Levels 0, 1, 1, 0 give the order 0, 2, 1, 3.
std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& Levels) {
  const auto count = static_cast<int32_t>(Levels.size());
  std::vector<int32_t> order(Levels.size());
  if (count == 0) return order;
  ubidi_reorderVisual(Levels.data(), count, order.data());
  return order;
}

}  // namespace vexo
