// A text shown on its block's first line: while a TFirstLineLook lives, the text measures and
// draws in the look that line gives it, and gets its own back after.
#pragma once

#include <optional>

#include "vexo/view/element/forward.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/text/text_element.h"

namespace vexo {

class TFirstLineLook {
 public:
  // Text takes the look of Block's first line; nothing changes when that is its own.
  TFirstLineLook(TTextElement& Text, const TElement& Block);
  ~TFirstLineLook();
  TFirstLineLook(const TFirstLineLook&) = delete;
  TFirstLineLook& operator=(const TFirstLineLook&) = delete;

  const TTextElement& Text() const { return fText; }
  // The text shows a look other than its own.
  bool Traded() const { return fOwn.has_value(); }

 private:
  TTextElement& fText;
  // The text's own look while it shows the first line's.
  std::optional<TTextElement::TLook> fOwn;
};

// The block whose first line, styled apart, B stands on; null on other lines and where the first
// line has no style of its own.
const TElement* FirstLineBlockOf(const THtLineBlock& B);

// Text takes the look of the line B stands on while a TLineLook lives: its block's first line's,
// or its own on other lines.
class TLineLook {
 public:
  TLineLook(TTextElement& Text, const THtLineBlock& B);

 private:
  std::optional<TFirstLineLook> fLook;
};

// Whether the text block B stands on its block's first line in a look other than its text's own.
bool InFirstLineLook(const THtLineBlock& B);

}  // namespace vexo
