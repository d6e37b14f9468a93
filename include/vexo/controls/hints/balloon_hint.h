// THtBalloonHint: a balloon hint whose description is an HTML fragment, laid out and drawn by a
// document of its own. Panels show it for an element's "title"; its URLs and images are answered by
// OnGetURL and OnGetImage.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/vcl/hints.h"
#include "vexo/view/document/document_events.h"
#include "vexo/view/document/forward.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtBalloonHint : public vcl::TBalloonHint {
  VEXO_CLASS(THtBalloonHint)

 public:
  explicit THtBalloonHint(vcl::TComponent* AOwner);
  // Hides a showing hint first.
  ~THtBalloonHint() override;

  // The description's document; rebuilt only when the description or Styles change.
  THtDocument* Doc() const { return fDoc.get(); }
  // Style sheet text for the hint's document; a change rebuilds it at the next show.
  rtl::TStringList& Styles() { return fStyles; }
  void SetStyles(const rtl::TStrings& Value) { fStyles.Assign(Value); }

  // Makes the document for the current description, unless it is made already, and scales it to
  // CurrentDPI.
  void CreateDoc();
  // The document laid out without a width limit, then at its own width, plus the image and the stem.
  void SetHintSize(vcl::TCustomHintWindow& HintWindow) override;
  // The balloon's shape on the window's lime colour key, then the image and the document.
  void PaintHint(vcl::TCustomHintWindow& HintWindow) override;

  int32_t CurrentDPI = 96;
  // The stem stays at the top even when the balloon pops above its point.
  bool AlwaysBottom = false;
  TGetUrlEvent OnGetURL;
  TGetImageEvent OnGetImage;

 private:
  // Room the hint's image takes beside the document: its size + 4 each way, or nothing.
  rtl::TPoint ImageAllowance() const;
  // The client less the stem's strip for the balloon style.
  rtl::TRect ContentRect(const vcl::TCustomHintWindow& HintWindow) const;
  // What the document's own styles paint behind it (root or body); 0 when transparent.
  uint32_t DocumentBackground() const;
  void PaintThemed(gfx::TBitmap32& Target, const vcl::TCustomHintWindow& HintWindow,
                   const rtl::TRect& Content);
  void PaintClassic(gfx::TBitmap32& Target, const vcl::TCustomHintWindow& HintWindow,
                    const rtl::TRect& Content);
  // The hint's image centred in a strip of StripWidth at the left of Content.
  void DrawImage(gfx::TBitmap32& Target, const rtl::TRect& Content, int32_t StripWidth) const;
  // The document into Content less the image's allowance and the inset round the text.
  void DrawDocument(gfx::TBitmap32& Target, const rtl::TRect& Content);

  rtl::TStringList fStyles;
  std::unique_ptr<THtDocument> fDoc;
  String fLastDescription;
};

}  // namespace vexo
