// The canvas's text: one-line drawing and extents through the context's text, and TextRect's lines
// broken and placed here.
#include <string_view>
#include <vector>

#include "vexo/gdi/clip.h"
#include "vexo/gdi/objects.h"
#include "vexo/gdi/shapes.h"
#include "vexo/gdi/text.h"
#include "vexo/rtl/scope_exit.h"
#include "vexo/vcl/canvas.h"

namespace vexo::vcl {
namespace {

constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;

gdi::TLogFont LogFontOf(const TFont& Font) {
  gdi::TLogFont logFont;
  // A negative height in a GDI log font means character height without internal leading, so 13
  // goes in as -13.
  logFont.Height = -Font.Height();
  logFont.Weight = Font.Style().Contains(fsBold) ? kBoldWeight : kNormalWeight;
  logFont.Italic = Font.Style().Contains(fsItalic);
  logFont.Underline = Font.Style().Contains(fsUnderline);
  logFont.StrikeOut = Font.Style().Contains(fsStrikeOut);
  logFont.FaceName = Font.Name();
  return logFont;
}

// Compares the fields LogFontOf fills; one added there but not here would leave SelectFont using
// an outdated font.
bool SameLogFont(const gdi::TLogFont& A, const gdi::TLogFont& B) {
  return A.Height == B.Height && A.Weight == B.Weight && A.Italic == B.Italic && A.Underline == B.Underline &&
         A.StrikeOut == B.StrikeOut && A.FaceName == B.FaceName;
}

// Text is a view into the string given to BreakLines, which must outlive the lines. Width is what
// the font selected at that time measured.
struct TTextLine {
  std::u16string_view Text;
  int32_t Width = 0;
};

// The lines of Text: split at line breaks unless SingleLine, and, with a positive MaxWidth, broken
// at spaces so that each fits when it can; a word wider than MaxWidth keeps a line of its own.
// The spaces a line is broken at belong to no line.
std::vector<TTextLine> BreakLines(std::u16string_view Text, bool SingleLine, int32_t MaxWidth,
                                  const gdi::TDC& DC) {
  const auto widthOf = [&](std::u16string_view Part) {
    gdi::TSize size;
    gdi::GetTextExtentPoint32(DC, Part, size);
    return size.cx;
  };
  std::vector<TTextLine> lines;
  const auto addParagraph = [&](std::u16string_view Paragraph) {
    if (MaxWidth <= 0) {
      lines.push_back({Paragraph, widthOf(Paragraph)});
      return;
    }
    size_t start = 0;
    // With 10-pixel characters and MaxWidth 80, "one two three" measures 130, is cut at the last
    // space to "one two" at 70, and leaves "three" for the next round.
    while (true) {
      size_t end = Paragraph.size();
      int32_t width = widthOf(Paragraph.substr(start));
      // Shorten to the last space that lets the line fit; the first word always stays.
      while (width > MaxWidth) {
        const size_t space = Paragraph.find_last_of(u' ', end - 1);
        if (space == std::u16string_view::npos || space <= start) break;
        size_t wordEnd = space;
        // Steps back over a run of spaces so that none trails the line. Reaching start means only
        // leading spaces come before the word, and the line is then kept as it is.
        while (wordEnd > start && Paragraph[wordEnd - 1] == u' ')
          --wordEnd;
        if (wordEnd == start) break;
        end = wordEnd;
        width = widthOf(Paragraph.substr(start, end - start));
      }
      lines.push_back({Paragraph.substr(start, end - start), width});
      if (end == Paragraph.size()) return;
      start = Paragraph.find_first_not_of(u' ', end);
      if (start == std::u16string_view::npos) return;
    }
  };
  if (SingleLine) {
    addParagraph(Text);
    return lines;
  }
  size_t start = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != u'\r' && Text[i] != u'\n') continue;
    addParagraph(Text.substr(start, i - start));
    // Takes CR LF as one break, so a, CR, LF, b gives two lines instead of three.
    if (Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Runs even when nothing is left, so empty text gives one empty line and text ending in a break
  // gets an empty last line.
  addParagraph(Text.substr(start));
  return lines;
}

}  // namespace

void TCanvas::SelectFont() {
  gdi::TDC& dc = DC();
  const gdi::TLogFont logFont = LogFontOf(fFont);
  // Rebuilds the font object only when a compared field changed, since TextExtent and TextRect
  // both come through here on each call.
  if (!fGdiFont || !SameLogFont(fGdiFont->LogFont(), logFont)) fGdiFont = gdi::CreateFontIndirect(logFont);
  dc.SelectFont(fGdiFont);
  dc.SetTextColor(ColorToRGB(fFont.Color()));
  // The brush decides the background: with bsClear the text leaves the pixels between its strokes
  // alone, otherwise they take the brush colour.
  const bool clear = fBrush.Style() == bsClear;
  dc.SetBkMode(clear ? gdi::TBackgroundMode::Transparent : gdi::TBackgroundMode::Opaque);
  if (!clear) dc.SetBkColor(ColorToRGB(fBrush.Color()));
}

gdi::TSize TCanvas::TextExtent(const String& Text) {
  gdi::TSize size;
  if (!fDC) return size;
  SelectFont();
  gdi::GetTextExtentPoint32(*fDC, Text, size);
  return size;
}

void TCanvas::TextOut(int32_t X, int32_t Y, const String& Text) {
  const gdi::TSize size = TextExtent(Text);
  gdi::DrawText(DC(), Text, {X, Y, X + size.cx, Y + size.cy},
                {gdi::TDrawTextFlag::SingleLine, gdi::TDrawTextFlag::NoClip, gdi::TDrawTextFlag::NoPrefix});
  MoveTo(X + size.cx, Y);
}

void TCanvas::UnderlinePrefix(const String& Text, int32_t Left, int32_t Y) {
  const int32_t index = PrefixIndex(Text);
  if (index < 0) return;
  const std::u16string shown = gdi::WithoutPrefixes(Text);
  // The bar spans the difference of two extents: if E measures 7 and Ex 13, the mark in E&xit puts
  // it from Left + 7 to Left + 13.
  gdi::TSize before, through;
  gdi::GetTextExtentPoint32(DC(), std::u16string_view(shown).substr(0, size_t(index)), before);
  gdi::GetTextExtentPoint32(DC(), std::u16string_view(shown).substr(0, size_t(index) + 1), through);
  gdi::FillRect(DC(), {Left + before.cx, Y, Left + through.cx, Y + 1},
                gdi::TBrush::Solid(ColorToRGB(fFont.Color())));
}

// Counts positions in the text as shown. In A&&B&C the double mark counts as one character, so the
// result is 3, the C of A&BC. A mark at the very end counts as an ordinary character, and -1 means
// that no character is marked.
int32_t PrefixIndex(std::u16string_view Text) {
  int32_t shown = 0;
  for (size_t i = 0; i < Text.size(); ++i, ++shown) {
    if (Text[i] != u'&' || i + 1 == Text.size()) continue;
    if (Text[i + 1] != u'&') return shown;
    ++i;
  }
  return -1;
}

int32_t TCanvas::TextRect(rtl::TRect& R, const String& Text, uint32_t Format) {
  SelectFont();
  gdi::TDC& dc = DC();
  // The lines hold views into this string, so it has to live until the last one is drawn.
  const std::u16string shown = Format & DT_NOPREFIX ? Text : gdi::WithoutPrefixes(Text);
  const bool singleLine = Format & DT_SINGLELINE;
  const std::vector<TTextLine> lines =
      BreakLines(shown, singleLine, Format & DT_WORDBREAK ? R.Right - R.Left : 0, dc);
  gdi::TTextMetric metric;
  gdi::GetTextMetrics(dc, metric);
  const int32_t height = metric.Height * static_cast<int32_t>(lines.size());
  if (Format & DT_CALCRECT) {
    int32_t width = 0;
    for (const TTextLine& line : lines)
      width = std::max(width, line.Width);
    R.Right = R.Left + width;
    R.Bottom = R.Top + height;
    return height;
  }
  int32_t top = R.Top;
  if (singleLine && Format & DT_VCENTER) top = R.Top + (R.Bottom - R.Top - height) / 2;
  if (singleLine && Format & DT_BOTTOM) top = R.Bottom - height;
  // The clip narrowed below must not outlast the call, and the scope exit undoes it even if
  // drawing throws.
  const int32_t saved = dc.SaveDC();
  const rtl::TScopeExit restore([&] { dc.RestoreDC(saved); });
  if (!(Format & DT_NOCLIP)) gdi::IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
  const int32_t room = R.Right - R.Left;
  for (const TTextLine& line : lines) {
    int32_t left = R.Left;
    gdi::TDrawTextFlags flags{gdi::TDrawTextFlag::SingleLine, gdi::TDrawTextFlag::NoPrefix};
    if (Format & DT_END_ELLIPSIS && line.Width > room) {
      flags.Include(gdi::TDrawTextFlag::EndEllipsis);
      gdi::DrawText(dc, line.Text, {left, top, R.Right, top + metric.Height}, flags);
    } else {
      if (Format & DT_CENTER) left += (room - line.Width) / 2;
      if (Format & DT_RIGHT) left = R.Right - line.Width;
      flags.Include(gdi::TDrawTextFlag::NoClip);
      gdi::DrawText(dc, line.Text, {left, top, left + line.Width, top + metric.Height}, flags);
      // PrefixIndex counts through the whole text, so its position fits a line only when there is
      // just one.
      if (!(Format & DT_NOPREFIX) && lines.size() == 1) UnderlinePrefix(Text, left, top + metric.Ascent + 1);
    }
    top += metric.Height;
  }
  return height;
}

}  // namespace vexo::vcl
