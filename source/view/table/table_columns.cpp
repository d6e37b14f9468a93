// The column records, their flags and totals, and where the columns lie.
#include "vexo/view/table/table_columns.h"

#include <algorithm>
#include <initializer_list>

#include "style/node/box_values.h"
#include "vexo/style/values/border.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_element.h"
#include "view/table/collapsed_columns.h"

namespace vexo {

// Turns the widths asked of columns, alone or as spans, into the totals the width distribution
// works with, and into positions once the widths are set. A column keeps what is asked of spans
// starting at it in lists indexed by span length, read through EntryAt and raised through
// RaiseEntry. UpdateFlags sorts the columns into kinds, and the Flag totals and TotalMaxWidth read
// those flags, so it has to run again after a width changes its kind. ColPos and ColWidth add the
// cell spacing to the pixel widths, leaving out collapsed columns.
VEXO_IMPLEMENT_CLASS(TTableColumns, rtl::TObject)

namespace {

// Entries are counted from 1, the span length, so n = 1 is the column alone. A length nobody has
// set reads as zero or false, which callers take as "nothing asked".
template <class T>
T EntryAt(const std::vector<T>& Entries, int32_t n) {
  return n >= 1 && n <= static_cast<int32_t>(Entries.size()) ? Entries[n - 1] : T{};
}

template <class T>
void SetEntry(std::vector<T>& Entries, int32_t n, T Value) {
  if (n < 1) return;
  // The lengths skipped over by the resize are filled with zero or false, so they still read as
  // not set.
  if (static_cast<int32_t>(Entries.size()) < n) Entries.resize(n);
  Entries[n - 1] = Value;
}

// Keeps the largest value given so far: 40, then 25, then 60 leaves 60. A negative value for a new
// length is stored as 0.
void RaiseEntry(std::vector<float>& Entries, int32_t n, float x) {
  SetEntry(Entries, n, std::max(x, EntryAt(Entries, n)));
}

}  // namespace

// ---- TTableColumn.

float TTableColumn::GetPixels() const {
  // MinWidth holds here even when Width itself is smaller, so this can be more than the raw Width
  // that ColRangeWidth adds up.
  return std::max(Width.GetFPixels(), MinWidth);
}

float TTableColumn::GetMaxPixels() const {
  return MaxWidth > 0 ? MaxWidth : GetSpanContentWidth(1);
}

float TTableColumn::GetSpanContentWidth(int32_t n) const {
  const float width = GetSpanWidth(n);
  // A width set for the span replaces its content width, but not below the span's minimum: set 80
  // with a minimum of 100 gives 100. With no set width the content entry is returned as it is.
  return width == 0 ? EntryAt(fSpanContentWidths, n) : std::max(GetMinSpanWidth(n), width);
}

float TTableColumn::GetSpanWidth(int32_t n) const {
  return EntryAt(fSpanWidths, n);
}

float TTableColumn::GetMinSpanWidth(int32_t n) const {
  return EntryAt(fSpanMinWidths, n);
}

bool TTableColumn::GetFixedSpanWidth(int32_t n) const {
  return EntryAt(fFixedSpanWidth, n);
}

void TTableColumn::SetMinSpanWidth(int32_t n, float x) {
  RaiseEntry(fSpanMinWidths, n, x);
}

void TTableColumn::SetFixedSpanWidth(int32_t n, bool Value) {
  SetEntry(fFixedSpanWidth, n, Value);
}

void TTableColumn::SetSpanContentWidth(int32_t n, float x) {
  if (n > 1 && GetFixedSpanWidth(n - 1)) return;
  RaiseEntry(fSpanContentWidths, n, x);
}

void TTableColumn::SetSpanWidth(int32_t n, float x) {
  if (n > 1 && GetFixedSpanWidth(n - 1)) return;
  RaiseEntry(fSpanWidths, n, x);
}

void TTableColumn::SetWidthPixels(float w) {
  Width.SetFPixels(w);
}

// ---- TTableColumns.

TTableColumns::TTableColumns(TTableElement& ATable, int32_t Count) : Cols(Count), Table(&ATable) {}

bool TTableColumns::IsFixedLayout() const {
  return Table->Style() && Table->FixedLayout();
}

void TTableColumns::UpdateFlags() {
  for (TTableColumn& c : Cols) {
    // Auto is tested before the unit, so an auto column counts as auto whatever unit its Width
    // carries.
    if (c.Auto)
      c.fFlag = {cfAuto};
    else if (c.Width.MUnit() == muPercent)
      c.fFlag = {cfPercent};
    else
      c.fFlag = {cfFixed};
    // Empty is added to the kind rather than replacing it: an auto column without content is both
    // cfAuto and cfEmpty.
    if (c.MinWidth == 0 && c.MaxContentWidth == 0) c.fFlag.Include(cfEmpty);
  }
}

// Lists, for each last column, the first columns of the spans ending there, in rising order. A
// span of 3 from column 1 is found under index 3. This lets a sweep from left to right handle a
// span just when its last column has been dealt with.
TTableColumns::TSpanIndex TTableColumns::SpansByEnd(
    std::initializer_list<std::vector<float> TTableColumn::*> Entries) const {
  TSpanIndex index(Cols.size());
  for (int32_t k = 0; k < Count(); ++k) {
    const TTableColumn& c = Cols[k];
    size_t length = 0;
    for (const auto entries : Entries)
      length = std::max(length, (c.*entries).size());
    // Spans reaching past the last column are left out, which also keeps k + n - 1 inside the
    // index.
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(length), Count() - k);
    for (int32_t n = 2; n <= last; ++n) {
      ++fSpanVisits;
      const bool set = std::any_of(Entries.begin(), Entries.end(),
                                   [&](const auto entries) { return EntryAt(c.*entries, n) != 0; });
      if (set) index[k + n - 1].push_back(k);
    }
  }
  return index;
}

float TTableColumns::AutoPixels() const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    if (c.Auto) sum += c.Width.GetFPixels();
  return sum;
}

float TTableColumns::GetFixedSum() const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    if (!c.Auto && c.Width.MUnit() != muPercent) sum += c.Width.GetFPixels();
  return sum;
}

float TTableColumns::PercentPixels() const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    if (!c.Auto && c.Width.MUnit() == muPercent) sum += std::max(c.Width.GetFPixels(), c.MinWidth);
  return sum;
}

float TTableColumns::TotalPixels() const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    sum += c.GetPixels();
  return sum;
}

float TTableColumns::TotalMinWidth() const {
  // The minimums are raised in this copy; the columns themselves stay as they are.
  std::vector<float> m(Cols.size());
  for (int32_t i = 0; i < Count(); ++i)
    m[i] = std::max(Cols[i].GetMinSpanWidth(1), Cols[i].MinWidth);
  for (int32_t i = 0; i < Count(); ++i) {
    const TTableColumn& c = Cols[i];
    const int32_t last = std::min<int32_t>(static_cast<int32_t>(c.fSpanMinWidths.size()), Count() - i);
    for (int32_t n = 2; n <= last; ++n) {
      ++fSpanVisits;
      const float least = c.fSpanMinWidths[n - 1];
      if (least <= 0) continue;
      float r = 0;
      for (int32_t k = i; k < i + n; ++k)
        r += m[k];
      if (least <= r) continue;
      // Without any width in the span there are no proportions to scale, and dividing by r would
      // fail, so the first column takes the whole minimum.
      if (r <= 0) {
        m[i] = least;
        continue;
      }
      // Scales the span's columns in proportion: 20 and 30 under a span of 100 become 40 and 60.
      // The factor is above 1 here, so spans already satisfied stay satisfied.
      for (int32_t k = i; k < i + n; ++k)
        m[k] *= least / r;
    }
  }
  float sum = 0;
  for (const float x : m)
    sum += x;
  return sum;
}

// A span's width raises the part of the total from its first column on: compared with the whole
// total, a span after a wide column would count for nothing.
float TTableColumns::TotalMaxWidth(bool ContentOnly) const {
  const TSpanIndex spans = SpansByEnd({&TTableColumn::fSpanContentWidths, &TTableColumn::fSpanWidths});
  std::vector<float> before(Cols.size());
  float total = 0;
  for (int32_t j = 0; j < Count(); ++j) {
    const TTableColumn& c = Cols[j];
    before[j] = total;
    if (ContentOnly)
      total += c.GetSpanContentWidth(1);
    else if (c.fFlag.Contains(cfFixed))
      total += std::max(c.GetSpanContentWidth(1), c.Width.GetFPixels());
    else
      total += c.GetMaxPixels();
    for (const int32_t k : spans[j]) {
      ++fSpanVisits;
      // For columns of 100, 20 and 30 with a span of 80 over the last two, before[k] is 100 and
      // the total rises from 150 to 180.
      total = std::max(total, before[k] + Cols[k].GetSpanContentWidth(j - k + 1));
    }
  }
  return total;
}

float TTableColumns::TotalMaxWidth() const {
  return TotalMaxWidth(false);
}

float TTableColumns::TotalMaxContentWidth() const {
  return TotalMaxWidth(true);
}

// Gives the pixels one percent has to stand for so that the content of percent columns fits: 60
// pixels in a 20% column need 3 per percent, a table of 300. Columns of 0% are passed over, as
// they would divide by zero.
float TTableColumns::MaxPixelsInPercent() const {
  float most = 0;
  for (const TTableColumn& c : Cols)
    if (c.fFlag.Contains(cfPercent) && c.Width.Value() > 0)
      most = std::max(most, c.MaxContentWidth / c.Width.Value());
  return most;
}

int32_t TTableColumns::FlagCount(TColumnFlags F) const {
  return static_cast<int32_t>(
      std::count_if(Cols.begin(), Cols.end(), [F](const auto& c) { return c.Meets(F); }));
}

float TTableColumns::FlagTotalPixels(TColumnFlags F) const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    if (c.Meets(F)) sum += c.GetPixels();
  return sum;
}

float TTableColumns::FlagTotalMaxWidth(TColumnFlags F) const {
  float sum = 0;
  for (const TTableColumn& c : Cols)
    if (c.Meets(F)) sum += c.GetMaxPixels();
  return sum;
}

// Gives the left edge of a cell. Col may equal the column count, which in a left-to-right table
// gives the position after the last column.
float TTableColumns::ColPos(int32_t Col, int32_t Span) const {
  Col = std::clamp(Col, 0, Count());
  const float spacing = static_cast<float>(Table->HCellSpacing);
  float pos = 0;
  if (Table->Style() && Table->Style()->Direction == cdRTL) {
    // From right to left, the columns after the span lie to its left. With 4 columns, Col 1 and
    // Span 2, after is 3, so column 3 and two spacings come before the cell.
    const int32_t after = std::clamp(Col + std::max(Span, 1), 0, Count());
    pos =
        spacing * static_cast<float>(Count() - (after - 1) - CollapsedColumnsBetween(*Table, after, Count()));
    if (Table->Collapsed) pos += static_cast<float>(Table->Style()->GetBorder(bsRight).W()) / 2;
    return pos + PixelsBetween(after, Count());
  }
  if (!Table->Collapsed)
    pos = spacing * static_cast<float>(Col + 1 - CollapsedColumnsBetween(*Table, 0, Col));
  return pos + PixelsBetween(0, Col);
}

// Unlike ColRangeWidth, this counts the spacings inside the span: three columns of 40 with a
// spacing of 2 give 124. A span below 1 counts as 1, and one too long ends at the last column.
float TTableColumns::ColWidth(int32_t Col, int32_t Span) const {
  if (Col < 0 || Col >= Count()) return 0;
  const int32_t end = std::min(Count(), Col + std::max(Span, 1));
  const int32_t spacings = end - Col - 1 - CollapsedColumnsBetween(*Table, Col + 1, end);
  return static_cast<float>(Table->HCellSpacing) * static_cast<float>(std::max(spacings, 0)) +
         PixelsBetween(Col, end);
}

// End is exclusive. While sums are held they answer instead of the columns.
float TTableColumns::PixelsBetween(int32_t First, int32_t End) const {
  if (!fPixelSums.empty()) return fPixelSums[End] - fPixelSums[First];
  float pixels = 0;
  for (int32_t i = First; i < End; ++i)
    pixels += Cols[i].GetPixels();
  return pixels;
}

// Stores running sums with a leading 0, so any range is one subtraction. A later SetWidthPixels
// does not change them, so they have to be taken after the widths are final.
void TTableColumns::HoldPixelSums() {
  fPixelSums.assign(Cols.size() + 1, 0.0f);
  for (size_t i = 0; i < Cols.size(); ++i)
    fPixelSums[i + 1] = fPixelSums[i] + Cols[i].GetPixels();
}

// Adds raw widths with EndCol included, without the spacings and without raising a column to its
// MinWidth.
float TTableColumns::ColRangeWidth(int32_t StartCol, int32_t EndCol) const {
  float width = 0;
  for (int32_t i = std::max(StartCol, 0); i <= std::min(EndCol, Count() - 1); ++i)
    width += Cols[i].Width.GetFPixels();
  return width;
}

}  // namespace vexo
