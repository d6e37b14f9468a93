// The room letter-spacing and word-spacing add to text: Letter after every character (a base with
// the marks that combine with it), Word after every space and no-break space besides.
#pragma once

#include <cstddef>
#include <string_view>

#include "vexo/style/values/forward.h"

namespace vexo {

// A letter- or word-spacing in layout pixels: "normal" is none.
float SpacingPixels(const TMeasure& Spacing, float Zoom);

struct TTextSpacing {
  float Letter = 0;
  float Word = 0;

  bool None() const { return Letter == 0 && Word == 0; }
  // The room added to Text.
  float Of(std::u16string_view Text) const;
  // The length of Text's first piece, which ends with the first character that has room after it:
  // drawn apart, the pieces leave that room between them. All of Text when none has.
  size_t PieceLength(std::u16string_view Text) const;
};

}  // namespace vexo
