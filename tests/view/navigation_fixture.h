// Pages laid out and painted with a monospaced font for the walks over line blocks, and labels that
// name each block by what it stands for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input_page.h"
#include "vexo/rtl/unicode.h"
#include "vexo/view/document/document.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/layout/flow.h"
#include "vexo/view/layout/line_block.h"
#include "vexo/view/text/word.h"

namespace vexo::tests {

// A replaced inline element ("nav-box"): a box a caret stands on, as an image is.
class TReplacedBox : public TElement {
  VEXO_CLASS_META(TReplacedBox, TElementClass)

 public:
  bool IsReplacedElement() override { return true; }
};

class NavigationTest : public ::testing::Test {
 protected:
  // Body inside a margin-less body in 20 px Liberation Mono (12 px per character), laid out and
  // painted.
  void Load(const String& Body, int32_t Width = 800) {
    HtRegisterElementClass(u"nav-box", &TReplacedBox::StaticClass());
    Page =
        std::make_unique<TInputPage>(u"<body style=\"margin:0;font:20px 'Liberation Mono'\">" + Body, Width);
    Doc = &Page->Doc();
  }

  // A text block by its text, else a box or marker by label ("<b", "b>", "[div]"); the Nth match
  // in reading order.
  THtLineBlock* Find(const std::string& Label, int Nth = 0) {
    for (THtLineBlock* B : ReadingOrder())
      if (Name(B) == Label && Nth-- == 0) return B;
    ADD_FAILURE() << "no block " << Label;
    return nullptr;
  }

  // Every block from the root flow's first by Next.
  std::vector<THtLineBlock*> ReadingOrder() {
    std::vector<THtLineBlock*> blocks;
    for (THtLineBlock* B = Doc->SelfFlow->FirstBlock; B; B = B->Next())
      blocks.push_back(B);
    return blocks;
  }

  // Text blocks by their text (a line break "/"), inline markers "<tag" and "tag>", other boxes
  // "[tag]"; null "-".
  static std::string Name(const THtLineBlock* B) {
    if (!B) return "-";
    if (B->IsLineBreak()) return "/";
    if (B->IsText()) return rtl::UTF8Encode(B->Text());
    const std::string tag = rtl::UTF8Encode(B->E->Tag());
    if (B->Flags.Contains(trfInlineStart)) return "<" + tag;
    if (B->Flags.Contains(trfInlineEnd)) return tag + ">";
    return "[" + tag + "]";
  }

  // A word as its text, with its first and last blocks named when they are markers.
  static std::string Describe(const THtWord& W) {
    std::string out = rtl::UTF8Encode(W.Text());
    if (IsInlineMarker(*W.StartBlock)) out = Name(W.StartBlock) + " " + out;
    if (IsInlineMarker(*W.EndBlock)) out += " " + Name(W.EndBlock);
    return out;
  }

  // The names of the blocks a walk visits from Start by Step, space-separated.
  template <class TStep>
  static std::string Walk(THtLineBlock* Start, TStep Step) {
    std::string out;
    for (THtLineBlock* B = Start; B; B = (B->*Step)())
      out += (out.empty() ? "" : " ") + Name(B);
    return out;
  }

  std::unique_ptr<TInputPage> Page;
  THtDocument* Doc = nullptr;
};

}  // namespace vexo::tests
