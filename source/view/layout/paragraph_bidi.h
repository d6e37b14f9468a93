// The bidirectional levels of one paragraph of inline content, and the visual order of a line's
// pieces by those levels. The paragraph is built piece by piece (text, atomic boxes, the
// embeddings that inline elements open and close) and resolved as one text, so that embeddings
// and control characters reach across element boundaries.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"

namespace vexo {

class TParagraphBidi {
 public:
  explicit TParagraphBidi(bool RightToLeft);

  // Appends text; answers the offset of its first character.
  int32_t AddText(std::u16string_view Text);
  // An atomic inline box: a neutral object character. Answers its offset.
  int32_t AddObject();
  // An inline element with Kind (not ubNormal) and its direction opens an embedding, an override
  // or an isolate; Close ends the innermost one opened.
  void Open(TCSSUnicodeBidi Kind, bool RightToLeft);
  void Close();
  // The level the innermost open embedding gives: that of an inline element's edges.
  uint8_t CurrentLevel() const;

  // Runs the bidi algorithm over what was added; LevelAt answers after it.
  void Resolve();
  // The resolved level of the character at Offset.
  uint8_t LevelAt(int32_t Offset) const;
  uint8_t ParagraphLevel() const { return fRightToLeft ? 1 : 0; }

 private:
  struct TOpened {
    TCSSUnicodeBidi Kind;
    uint8_t Level;
  };

  String fText;
  std::vector<TOpened> fOpened;
  std::vector<uint8_t> fLevels;
  bool fRightToLeft;
  // Left-to-right text with nothing right to left or explicit in it resolves to level 0 throughout.
  bool fNeedsAlgorithm;
};

// The visual order of pieces with these levels (the reversals of the bidi algorithm's rule L2):
// entry i is the index of the piece shown i-th from the left.
std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& Levels);

}  // namespace vexo
