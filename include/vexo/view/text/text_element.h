// TTextElement, the element of every text node and of "br". It has no style of its own: it shows
// its parent's. Its text is split into runs by the canvas class, measured, and made into line
// blocks of its container's flow; it answers caret geometry and selected text, and paints its
// blocks when its container draws them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "vexo/core/base/forward.h"
#include "vexo/core/base/rare_string.h"
#include "vexo/rtl/types.h"
#include "vexo/style/css/css_enums.h"
#include "vexo/style/draw/font.h"
#include "vexo/style/draw/forward.h"
#include "vexo/view/element/element.h"
#include "vexo/view/export.h"
#include "vexo/view/layout/forward.h"
#include "vexo/view/surface/forward.h"

namespace vexo {

class THtTextRuns;
struct TTextSpacing;

class VEXO_VIEW_API TTextElement : public TElement {
  VEXO_CLASS_META(TTextElement, TElementClass)

 public:
  TTextElement();
  ~TTextElement() override;

  // From the canvas class's font cache; not owned. Null until layout looks it up.
  THtFont* Font = nullptr;
  THtTextFlags TextFlags;
  // Nothing to lay out or draw.
  bool Empty = true;

 private:
  // Without its own display text, the text shows its node text (once prepared) or nothing. Kept
  // here, beside the flags, in room the object has anyway.
  bool fShowsNodeText = false;

 public:
  // The selected characters, 1-based and inclusive, while tfInSelection is set.
  int32_t SelStart = 0;
  int32_t SelEnd = 0;

  // The display text: the node text after the host's template answer and text-transform. It has
  // the node text's length, so every position means the same character in both. Empty until the
  // text is first prepared.
  const String& Text() const;
  // pre-line for a line break, else the style's white-space.
  TWhiteSpace WhiteSpace() const;
  const String& Template() const { return fTemplate.Get(); }
  void SetTemplate(const String& Value) { fTemplate.Set(Value); }
  // The sides whose floats a "br" clears: the line after it starts below them.
  TElementClear BreakClear() const { return fBreakClear; }

  // ---- Slots filled anew.
  // Borrows the new parent's style (none without a parent).
  void SetParent(THtNode* Value) override;
  // The node text; the display text must be prepared again.
  void SetContent(const String& Value) override;
  String GetInnerText() const override;
  String GetRawInnerText() const override;
  void FastInnerHTML(TFastString& FS) const override;
  void CreateStyle() override {}
  float GetSurfaceLeft() const override;
  float GetSurfaceTop() const override;
  void SetContainer(TStyledHTMLNode* Value) override {}
  rtl::TRectF Rects(int32_t Line) override;
  bool Visible() override;
  bool IsText() override { return true; }
  void BeforeDocumentPaint() override;
  void DrawLineBlock(TFlow* Flow, THtLineBlock* LB, int32_t ZIndex) override;
  // Forgets the font.
  void CanvasClassChanged() override;
  bool InternalHitTest(float X, float Y, float OffsetX, float OffsetY, bool SelfOnly, bool Outside) override;
  // Its line blocks: a text neither acts on moves nor is resized.
  rtl::TRectF OwnHitReach() override;
  int32_t AbsolutePositionDelta() override { return VisibleLength(); }
  // The ::first-letter element lays out just before the text.
  void CalcBoxes(TFlow* Flow) override;
  void BeforeCalcLayout() override;
  bool CalcLayout() override { return FirstRun() != nullptr; }
  // A parsed "br" is a line break at once.
  THtmlNode* InternalParse(THtmlParser& HP) override;
  // Finds its container and marks its font stale; a "br" becomes a line break holding one line
  // feed and takes its clear. The parent's style is the text's: nothing of it is computed here,
  // and the parent's step reports its changes.
  TOwnStyleResult CalcOwnStyle(const TStyleStep& Step) override;
  void Draw(TFlow* Flow, int32_t ZIndex) override {}
  int32_t LastChar() override;
  bool MouseMove(int32_t X, int32_t Y, rtl::TShiftState State, int32_t ZIndex, bool Outside) override {
    return false;
  }
  void MouseDown(int32_t X, int32_t Y, bool Down, int32_t ZIndex, rtl::TShiftState Shift,
                 bool Outside) override {}
  rtl::TPointF CharPoint(int32_t CharIndex, bool AfterPrevious) override;
  THtLineBlock* FirstRun() override;
  THtLineBlock* LastRun() override;

  // ---- Layout (text_layout.cpp).
  // The display text from the node text, then its runs, measured when there is a font.
  void PrepareText();
  // The run list emptied (made on first use) and filled by the canvas class from the display text.
  void PrepareRuns();
  // The width of every run that is no space run and the kerning of every space run; 0 with a
  // font of size 0.
  void CalcRunWidths();
  // The kerning of the space run at Index with the last letter before its white space and the
  // first after it, as a line shaped at once sets them; 0 unless words of this text stand on both
  // sides.
  float SpaceKerning(int32_t Index) const;
  // That kerning for the space run Block shows, in the font the text has now.
  float SpaceKerningOf(const THtLineBlock& Block) const;
  // The runs that take part in layout and the widths of the space runs, under the white-space.
  void CalcRuns();
  // The line blocks of the runs into Flow, reusing the element's blocks in order.
  void CalcNormal(TFlow* Flow);
  // How far the faces that stand in for characters of Block's text that the font lacks reach
  // above and below the baseline; zero where none does.
  THtFont::TStandInExtents StandInExtents(const THtLineBlock& Block) const;
  // Block's ascent and height grown to hold those faces.
  void MakeRoomForStandInFaces(THtLineBlock& Block) const;
  // Looks the font up again when the style or the scale changed; true when it did. The font's
  // colour is set in every case.
  bool ApplyFont();
  // The style's letter- and word-spacing in layout pixels, kept for measuring and drawing.
  void ApplySpacing();
  // Cuts LB after the longest prefix that fits in Offset; the new block holds the rest and
  // follows LB in LineBlocks and in the flow's chain. LB itself when no prefix fits.
  THtLineBlock* SplitBlock(THtLineBlock* LB, float Offset);
  // The width of ALength characters of s from the 1-based AFirstChar, with the room letter- and
  // word-spacing add to them; -1 is the rest of s.
  float TextWidth(const String& s, int32_t AFirstChar, int32_t ALength) const;
  // The height of the element's lines: the style's line-height, never less than the font's.
  float LineHeight() const;

  // ---- Characters and lines (text_geometry.cpp). Character indexes are 1-based into the
  // display text.
  int32_t FirstChar() const;
  int32_t LastVisibleChar() const;
  // The last block starting at or before CharIndex; the first block when none.
  THtLineBlock* CharBlock(int32_t CharIndex) const;
  // The index of CharBlock(n), moved back over hidden blocks.
  int32_t CharBlockIndex(int32_t n) const;
  // The caret index nearest to X inside LB.
  int32_t NearestSpace(float X, THtLineBlock* LB);
  // The character under (X, Y), in the container's content box as the blocks are; 0 when none of
  // the element's lines holds the point.
  int32_t CharAtPoint(float X, float Y);
  // The index (from StartLine) of the first line of the element holding (X, Y); -1 when none.
  int32_t LineAt(float X, float Y);
  bool IsLineStart();
  bool IsLineEnd();
  // The caret positions and the shown characters of the blocks that are not hidden.
  int32_t VisibleLength() const;
  String VisibleText() const;
  int32_t VisibleCharIndex(int32_t ACharIndex) const;
  int32_t VisualPostoCharPos(int32_t Pos) const;
  int32_t AbsoluteCharPosition(int32_t CharIndex) const;
  TTextElement* NextTextElement() const;
  TTextElement* PreviousTextElement() const;
  // Nothing visible that is not inline, and no visible text with blocks, lies between TE and this.
  bool IsNext(TTextElement* TE) const;
  // The last character of the text this one continues in its block's inline content; 0 where
  // it opens that content.
  char16_t CharBefore() const;

  // ---- Words and selection (text_element.cpp).
  // The text of the word around the block holding CharPos; empty when that block is no word.
  String GetWordAt(int32_t CharPos);
  // The word at CharPos, held between FirstChar and LastChar, selected in both directions from
  // the block holding CharPos as passed.
  void SelectWordAt(int32_t CharPos);
  // The word at CharPos selected, replaced by NewWord, and the selection cleared.
  void ReplaceWordAt(int32_t CharPos, const String& NewWord);
  void IgnoreWordAt(int32_t CharPos) {}
  // Selects the paragraph holding the element: the nearest td, th, p, li, h1-h5, pre, dd, dt or
  // blockquote.
  void SelectPara();
  // tfInSelection, SelStart and SelEnd from the document's selection.
  void GetSelectionRange();
  String SelectedText();
  String SelectedHTMLText();
  // Text typed in the editors: white space kept visible by no-break spaces, then the change told.
  void SetAndPrepareContent(const String& s);

  // ---- Painting (text_paint.cpp).
  // Whether the style lets the text show: the visibility it takes from its parent is visible and
  // the opacity is not 0. The parent's own Draw never paints text: its container's flow does.
  bool Paints() const;
  // Sets the font's colour from the style and the document, for LB when given.
  void ColorFont(const THtLineBlock* LB = nullptr);
  // The colour of the text in LB: on its block's first line, text of the block's colour takes the
  // block's first-line colour.
  uint32_t TextColorOn(const THtLineBlock& LB) const;
  void DT(THtLineBlock* LB, TFlow* Flow, rtl::TRectF R);
  // The rectangle to draw the text of LB in, whose box is R: the canvas puts the glyphs' baseline
  // the font's drawn ascent below its top, the line puts it LB's ascent below the box's.
  rtl::TRectF GlyphRect(const THtLineBlock& LB, const rtl::TRectF& R) const;
  void DrawHighlight(THtLineBlock* LB, const rtl::TRectF& R, TFlow* Flow);
  void DrawSelection(THtLineBlock* LB, TFlow* Flow, bool DrawText, const rtl::TRectF& R);
  // The handle is drawn and its point kept in the selection's LeftPoint or RightPoint.
  void DrawSelectionPoint(const rtl::TRectF& R, bool IsStart, bool Tracking);
  void DrawMagnifier(const rtl::TRectF& R);
  void DrawSpellChecking(THtLineBlock* LB, const rtl::TRectF& R, float Y);

  // ---- The first letter (text_first_letter.cpp).
  // The ::first-letter element that shows the first letter of the text; the text leaves those
  // characters out of its own runs. Null when the text shows no first letter apart.
  TElement* FirstLetter() const { return fFirstLetter.get(); }
  // The ::first-letter element, made on first use, showing the text's first letter; null when the
  // text holds no letter. Its style is left to the caller.
  TElement* ShowFirstLetter();
  // The text shows its first letter itself again.
  void DropFirstLetter();

  // ---- The block's first line (text_first_line.cpp).
  // What the text is measured and drawn in: its font, its spacing in layout pixels, and, when it
  // is not the display text, the text shown.
  struct TLook {
    THtFont* Font = nullptr;
    float LetterSpacing = 0;
    float WordSpacing = 0;
    std::optional<String> DisplayText;
  };
  // The look of the text on Block's first line: the first-line style's font, spacing and case
  // wherever the text inherits the block's. None when Block has no first-line style or the look
  // is the text's own.
  std::optional<TLook> FirstLineLook(const TElement& Block);
  // The text takes Look, which takes the text's: trading again gives it back.
  void TradeLook(TLook& Look);
  // Block's width, height and ascent in the look the text has now.
  void MeasureBlock(THtLineBlock& Block) const;
  // Block's height and ascent from the font the text has now.
  void SetBlockExtents(THtLineBlock& Block) const;
  // The width of the first Length characters of Block, a stretch of preserved white space, when
  // it starts X from the start of its line in Container: a tab advances to the next tab stop.
  float TabbedWidth(const THtLineBlock& Block, int32_t Length, float X, const TElement& Container) const;

  // The run list; null until first prepared.
  THtTextRuns* Runs() const { return fRuns.get(); }

 private:
  // The runs that the first letter's characters fill, passed over by layout; a run that holds both
  // letter and text after it keeps only the latter.
  void PassOverFirstLetter();

  // A "br": a line break holding one line feed.
  void MarkLineBreak();
  // A "br"'s clear from its "clear" attribute, then from the declarations that match it, which
  // override the attribute.
  void CascadeBreakClear(const TStyleStep& Step);
  // The node text is the node's Content.
  const String& NodeText() const { return Content(); }
  // The host's answer for the template; false without a template or a handler.
  bool AskTemplate(String& Answer) const;
  // lower- or upper-case per the style's text-transform, keeping the length.
  void TransformDisplayText();
  // The near-block flags from the displayed siblings.
  void UpdateNearBlockFlags();
  // The document's canvas class, which splits and measures; null outside a document.
  const THtCanvasClass* CanvasClass() const;
  // The surface's scale factor; 1 without a style.
  float SurfaceScale() const;
  // No font, or one of size 0: every width is 0.
  bool ZeroSizeFont() const;
  // The index of CharBlock(CharIndex); 0 without blocks.
  int32_t BlockIndexAt(int32_t CharIndex) const;
  // The letter- and word-spacing that layout last applied.
  TTextSpacing Spacing() const;
  // The width of the first Length characters of Block.
  float PrefixWidth(const THtLineBlock& Block, int32_t Length) const;
  // The element's block on Line under X, else the nearest on that line; null when none.
  THtLineBlock* BlockUnder(int32_t Line, float X) const;
  // The canvas painting draws on; null while the surface has no target.
  THtCanvas* PaintCanvas() const;
  // The surface's cached pens and brushes; only while PaintCanvas is there.
  TSurface& PaintSurface() const;
  // The selected part of LB as [X1, X2) from R's left.
  void SelectedSpan(const THtLineBlock& LB, const rtl::TRectF& R, float& X1, float& X2) const;
  // Hands LB's characters to Draw in the pieces that spacing sets apart, each with its first
  // character, its length and its rectangle in R; all at once without spacing.
  using TPieceDraw = std::function<void(int32_t First, int32_t Count, const rtl::TRectF& R)>;
  void ForEachSpacedPiece(const THtLineBlock& LB, const rtl::TRectF& R, const TPieceDraw& Draw) const;
  // LB's text again in the highlight-text colour, clipped to [X1, X2) when partly selected.
  void RedrawSelected(const THtLineBlock& LB, const rtl::TRectF& R, float X1, float X2);
  // The touch handles at the selection's ends that lie in LB.
  void DrawSelectionHandles(const THtLineBlock& LB, const rtl::TRectF& R, float X1, float X2,
                            float LineHeight);
  // The parent is an "xtemplate" element.
  bool InTemplate() const;
  // SelStart..SelEnd covers the whole display text.
  bool WhollySelected() const;
  // Keeps Value as the display text, without a copy where it is the node text.
  void SetDisplayText(String Value);

  // The display text where it differs from the node text (transformed, traded for the first
  // line's, or kept from before a content change until the text is prepared again). Most texts
  // show their node text, and a second copy of every text would double the page's characters.
  std::unique_ptr<String> fOwnDisplayText;
  TRareString fTemplate;
  TElementClear fBreakClear;
  std::unique_ptr<THtTextRuns> fRuns;
  int32_t FirstRunIndex = 0;
  int32_t LastRunIndex = -1;
  // Layout pixels; 0 is none ("normal").
  float fLetterSpacing = 0;
  float fWordSpacing = 0;
  // Its parent is the text, which it is no child of.
  std::unique_ptr<TElement> fFirstLetter;
  // The characters of the node text up to the first letter's end, which the text leaves out.
  int32_t fFirstLetterEnd = 0;
  // The leading runs that hold only first-letter characters.
  int32_t fFirstLetterRuns = 0;
};

// Node as a text element, or null.
inline const TTextElement* AsTextElement(const THtNode* Node) {
  return Node && Node->HasClassMark(cmTextElement) ? static_cast<const TTextElement*>(Node) : nullptr;
}
inline TTextElement* AsTextElement(THtNode* Node) {
  return const_cast<TTextElement*>(AsTextElement(static_cast<const THtNode*>(Node)));
}

}  // namespace vexo
