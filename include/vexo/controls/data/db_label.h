// THtDBLabel: an HTML label bound to a data source. Its caption is a template: each
// "<!--#name-->" shows the current record's field of that name as markup, and an image source
// "/db/" + name shows a picture field. Every record change builds the caption's document again.
#pragma once

#include <memory>

#include "vexo/controls/standard/label.h"
#include "vexo/vcl/data_link.h"
#include "vexo/vcl/forward.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/export.h"

namespace vexo {

// The link of a data-aware control: every record change, whatever the field, and the opening,
// closing and scrolling that the base link routes to RecordChanged, reach OnDataChange.
class VEXO_VIEW_API THtDataLink : public vcl::TDataLink {
 public:
  rtl::TNotifyEvent OnDataChange;
  // The control that owns the link; not owned.
  vcl::TControl* Control = nullptr;

 protected:
  void RecordChanged(vcl::TField* Field) override;
};

class VEXO_VIEW_API THtDBLabel : public THtLabel {
  VEXO_CLASS(THtDBLabel)

 public:
  explicit THtDBLabel(vcl::TComponent* AOwner);
  // The link goes first, so no record change reaches a label being freed.
  ~THtDBLabel() override;

  vcl::TDataSource* DataSource() const { return fDataLink->DataSource(); }
  // Kept while the link's source is fixed and the label is loading; the source's freeing sets it
  // to null.
  void SetDataSource(vcl::TDataSource* Value);
  THtDataLink& DataLink() const { return *fDataLink; }

  // A TTemplatedDoc: the label's settings, transparency included (the root's see-through background
  // would otherwise be drawn black), the font size in pixels (|Font.Height|), placeholders answered
  // by GetParam and URLs by GetUrl.
  void CreateDoc() override;
  // Stores Value alone: the document keeps GetUrl, which hands other URLs to it.
  void SetOnGetUrl(TGetUrlEvent Value) override;

  // The caption built again from the current record, then shown.
  void DataChange(rtl::TObject* Sender);
  // The field's value as markup, without scripts or event attributes: field values are outside
  // data.
  String GetParam(TElement* Element, const String& Name);
  // "/db/" + name: GetFieldValue(name); any other URL: OnGetURL's answer, "" without it.
  String GetUrl(THtDocument* Sender, const String& Url, TElement* Element);
  // "" unless the data set is open and has the field. Text fields and memos give their text; any
  // other blob is a picture, given as a 32-bit opaque BMP, one byte per code unit ("" when the
  // bytes are empty or no readable picture).
  String GetFieldValue(const String& FieldName);

 protected:
  void Loaded() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  // CM_GETDATALINK answers the link.
  void WndProc(vcl::TMessage& Message) override;

 private:
  std::unique_ptr<THtDataLink> fDataLink;
};

}  // namespace vexo
