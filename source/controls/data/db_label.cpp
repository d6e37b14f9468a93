/*
 * A label whose HTML is filled from the current record of a data source. The data link reports a
 * record change to DataChange, which forgets the last caption, fits the bounds again and asks for
 * a repaint. The document made by CreateDoc calls back for its values: GetParam serves
 * placeholders and GetUrl serves "/db/" addresses, both through GetFieldValue.
 */
#include "vexo/controls/data/db_label.h"

#include <cstdint>
#include <cstdlib>

#include "controls/data/inert_markup.h"
#include "vexo/controls/data/templated_doc.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/style/draw/canvas.h"
#include "vexo/style/draw/image.h"
#include "vexo/vcl/canvas.h"
#include "vexo/vcl/data_set.h"
#include "vexo/vcl/font.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/messages.h"
#include "vexo/vcl/picture.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/bitmap_helpers.h"

namespace vexo {
namespace {

constexpr std::u16string_view kFieldUrlPrefix = u"/db/";

bool IsFieldUrl(const String& Url) {
  return Url.starts_with(kFieldUrlPrefix);
}

// A failing picture yields no image, as every image answer of the controls does.
String PictureText(const rtl::TBytes& Bytes) {
  if (Bytes.empty()) return {};
  // The picture is redrawn into a 32-bit bitmap whose alpha is set only after the drawing, so the
  // result is opaque whatever alpha the drawing left.
  try {
    vcl::TPicture picture;
    picture.LoadFromBytes(Bytes);
    vcl::TBitmap bitmap(picture.Width(), picture.Height(), vcl::pf32bit);
    bitmap.Canvas().Draw(0, 0, *picture.Graphic());
    GSetAlpha(bitmap.Bitmap32(), 255);
    return HtImageBytesToString(bitmap.SaveToBytes());
  } catch (const rtl::Exception&) {
    return {};
  }
}

}  // namespace

void THtDataLink::RecordChanged(vcl::TField*) {
  if (OnDataChange) OnDataChange(Control);
}

VEXO_IMPLEMENT_CLASS(THtDBLabel, THtLabel)

THtDBLabel::THtDBLabel(vcl::TComponent* AOwner)
    : THtLabel(AOwner), fDataLink(std::make_unique<THtDataLink>()) {
  fDataLink->Control = this;
  fDataLink->OnDataChange = [this](rtl::TObject* Sender) { DataChange(Sender); };
}

THtDBLabel::~THtDBLabel() {
  // reset clears the pointer before it deletes the link, so a Notification arriving meanwhile
  // meets the null test there.
  fDataLink.reset();
}

void THtDBLabel::SetDataSource(vcl::TDataSource* Value) {
  // A link with a fixed source keeps it while the component is being loaded; at other times the
  // new value is passed on.
  if (!(fDataLink->DataSourceFixed() && ComponentState().Contains(vcl::csLoading)))
    fDataLink->SetDataSource(Value);
  // Asks to be told when the source is freed; Notification then drops it, so the link holds no
  // dangling pointer.
  if (Value) Value->FreeNotification(this);
}

void THtDBLabel::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  THtLabel::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && fDataLink && AComponent == fDataLink->DataSource())
    SetDataSource(nullptr);
}

void THtDBLabel::Loaded() {
  THtLabel::Loaded();
  if (ComponentState().Contains(vcl::csDesigning)) DataChange(this);
}

void THtDBLabel::WndProc(vcl::TMessage& Message) {
  if (Message.Msg == vcl::CM_GETDATALINK) {
    // The cast to the base class comes first because the integer carries a bare address, which the
    // receiver must turn back into exactly that type.
    Message.Result = reinterpret_cast<intptr_t>(static_cast<vcl::TDataLink*>(fDataLink.get()));
    return;
  }
  THtLabel::WndProc(Message);
}

// A repaint request stands for painting at once: the canvas is bound only while the parent paints.
void THtDBLabel::DataChange(rtl::TObject*) {
  LastCaption.clear();
  AdjustBounds();
  Invalidate();
}

void THtDBLabel::CreateDoc() {
  // The new document is stored only once it is fully set up, so an exception on the way leaves
  // fDoc null, not half configured.
  fDoc.reset();
  auto doc = std::make_unique<TTemplatedDoc>(HtDefaultCanvasClass.load());
  THtDocument& D = *doc;
  ApplyDocSettings(D);
  // Field pictures come through GetUrl: the document asks OnGetImage first.
  D.OnGetImage = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return IsFieldUrl(Url) ? rtl::TBytes() : DoGetImage(Sender, Url, Element);
  };
  D.OnGetUrl = [this](THtDocument* Sender, const String& Url, TElement* Element) {
    return GetUrl(Sender, Url, Element);
  };
  D.OnGetParam = [this](TElement* Element, const String& Name) { return GetParam(Element, Name); };
  // Font heights may be negative, so -13 and 13 both give a size of 13.
  D.DefaultFontSize = static_cast<float>(std::abs(Font().Height()));
  fDoc = std::move(doc);
}

void THtDBLabel::SetOnGetUrl(TGetUrlEvent Value) {
  fOnGetURL = std::move(Value);
}

String THtDBLabel::GetParam(TElement*, const String& Name) {
  // The value is parsed as part of the document, so scripts and event attributes are taken out
  // first. An unknown field gives empty text.
  return detail::InertMarkup(GetFieldValue(Name));
}

String THtDBLabel::GetUrl(THtDocument* Sender, const String& Url, TElement* Element) {
  // "/db/Photo" reads the field "Photo"; other addresses go to the host's handler, or give empty
  // text without one.
  if (IsFieldUrl(Url)) return GetFieldValue(Url.substr(kFieldUrlPrefix.size()));
  return fOnGetURL ? fOnGetURL(Sender, Url, Element) : String();
}

// Both memo kinds hold text; the other blobs hold pictures.
String THtDBLabel::GetFieldValue(const String& FieldName) {
  const vcl::TDataSet* dataSet = fDataLink->DataSet();
  // A missing or closed data set counts as a missing field, and the answer is empty.
  const vcl::TField* field = dataSet && dataSet->Active() ? dataSet->FindField(FieldName) : nullptr;
  if (!field) return {};
  const vcl::TFieldType type = field->DataType();
  if (!field->IsBlob() || type == vcl::ftMemo || type == vcl::ftWideMemo) return field->AsString();
  return PictureText(field->AsBytes());
}

}  // namespace vexo
