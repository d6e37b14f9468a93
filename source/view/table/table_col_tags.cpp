// Column widths fixed into "col" elements, so that they survive the next layout and a reload: after
// the user sized a column, and when one column is given a new width.
#include <algorithm>
#include <cmath>

#include "vexo/core/html/html_attributes.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/view/element/element_registry.h"
#include "vexo/view/element/element_style.h"
#include "vexo/view/table/table_cell.h"
#include "vexo/view/table/table_columns.h"
#include "vexo/view/table/table_element.h"
#include "vexo/view/table/table_row.h"

namespace vexo {
namespace {

// A share in percent with at most one decimal, invariant: 33.333 gives "33.3%", 12.96 "13%".
String PercentText(float Share) {
  float whole = std::trunc(Share);
  const int32_t tenth = rtl::SaturatedRound((Share - whole) * 10);
  String text;
  if (tenth == 10) whole += 1;
  text = rtl::IntToStr(rtl::SaturatedRound(whole));
  if (tenth >= 1 && tenth <= 9) text += u"." + rtl::IntToStr(tenth);
  return text + u"%";
}

bool IsColumnDescription(const THtNode& Node) {
  return Node.Tag() == u"col" || Node.Tag() == u"colgroup";
}

}  // namespace

void TTableColumns::PrepareColTags() {
  // The descriptions are forgotten before they are deleted: nothing points at a freed "col".
  Table->ColDesc.clear();
  for (TTableColumn& c : Cols)
    c.ColDesc = nullptr;
  for (int32_t i = Table->GetCount() - 1; i >= 0; --i)
    if (THtNode* child = Table->GetNode(i); IsColumnDescription(*child)) Table->DeleteChild(child);
  Table->ClearColWidth();
  for (TTableColumn& c : Cols) {
    auto* col = static_cast<TElement*>(Table->AddChild(HtGetElementClass(u"col")));
    col->SetTag(u"col");
    c.ColDesc = col;
    Table->ColDesc.push_back(col);
    WriteColDesc(c);
    c.Auto = false;
  }
  UpdateFlags();
  Table->ColDescCount = Count();
}

void TTableColumns::UpdateColDesc() {
  for (TTableColumn& c : Cols) {
    if (!c.ColDesc) continue;
    WriteColDesc(c);
    c.Auto = false;
  }
}

// The width as attribute, style and declaration: whole pixels, or the column's share in percent for
// a column given in percent.
void TTableColumns::WriteColDesc(TTableColumn& Column) {
  TElement& col = *Column.ColDesc;
  TMeasure* styleWidth = col.Style() ? &col.Style()->Width : nullptr;
  if (Column.Auto || Column.DefaultUnit != muPercent) {
    const int32_t pixels = rtl::SaturatedRound(Column.GetPixels());
    const String text = rtl::IntToStr(pixels);
    col.SetAttribute(u"width", text);
    if (styleWidth) styleWidth->SetPixels(pixels);
    col.AddVirtualCSS2(u"width", text + u"px");
    return;
  }
  const float total = TotalPixels();
  const float share = total > 0 ? Column.GetPixels() * 100 / total : 0;
  const String text = PercentText(share);
  col.SetAttribute(u"width", text);
  if (styleWidth) {
    styleWidth->SetValue(share);
    styleWidth->SetMUnit(muPercent);
  }
  col.AddVirtualCSS2(u"width", text);
}

void TTableColumns::SetColumnWidth(int32_t Col, float NewWidth) {
  if (Col < 0 || Col >= Count()) return;
  TTableColumn& c = Cols[Col];
  const float grow = std::max(NewWidth - c.GetPixels(), 0.0f);
  const float innerWidth = Table->InnerWidth;
  const float oldWidth = c.Width.GetFPixels();
  c.SetWidthPixels(std::max(NewWidth, c.MinWidth));
  // A table of a given width keeps it: the next column takes up the difference.
  if (!Table->Style()->Width.GetAuto() && Col < Count() - 1) {
    TTableColumn& next = Cols[Col + 1];
    next.SetWidthPixels(std::max(next.Width.GetFPixels() + (oldWidth - c.Width.GetFPixels()), next.MinWidth));
  }
  UpdateFlags();
  Table->CalcAutoTable(innerWidth + grow);
  UpdateColDesc();
}

void TTableElement::ClearColWidth() {
  for (const TElementList* rows : {Header.get(), Body.get()})
    for (int32_t i = 0; i < rows->Count(); ++i) {
      const TElement& row = *rows->GetElement(i);
      for (int32_t k = 0; k < row.GetCount(); ++k) {
        auto* child = dynamic_cast<TElement*>(row.GetNode(k));
        if (!child) continue;
        if (dynamic_cast<TTableCell*>(child)) {
          child->SetUserWidth(0);
          if (child->Attributes()) child->Attributes()->ClearAttr(u"width");
        }
        child->ClearCSS(u"width", true);
      }
    }
}

}  // namespace vexo
