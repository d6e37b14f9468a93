// THtCategoryButtons: category buttons drawn as HTML: each button is its Template filled with the
// words of its state (the classes "selected", "focused", "hot", "down") and its caption, laid out
// with Styles.
#pragma once

#include <cstdint>
#include <memory>

#include "vexo/rtl/classes.h"
#include "vexo/rtl/types.h"
#include "vexo/vcl/category_buttons.h"
#include "vexo/view/export.h"

namespace vexo {

class VEXO_VIEW_API THtCategoryButtons : public vcl::TCategoryButtons {
  VEXO_CLASS(THtCategoryButtons)

 public:
  // The default rules and template; the button height scaled to the screen's pixels per inch.
  explicit THtCategoryButtons(vcl::TComponent* AOwner);
  ~THtCategoryButtons() override;

  const rtl::TStringList& Styles() const { return *fStyles; }
  void SetStyles(const rtl::TStrings& Value);
  // A format of two texts: the state words, then the caption.
  const rtl::TStringList& Template() const { return *fTemplate; }
  // rtl::EConvertError when Value cannot be filled with two texts; the template stays as it was.
  void SetTemplate(const rtl::TStrings& Value);

 protected:
  // The template filled for the button, drawn as a document into Rect.
  void DrawButton(vcl::TButtonItem* Button, vcl::TCanvas& Canvas, const rtl::TRect& Rect,
                  vcl::TButtonDrawState State) override;

 private:
  std::unique_ptr<rtl::TStringList> fStyles;
  std::unique_ptr<rtl::TStringList> fTemplate;
};

// Puts THtCategoryButtons on the palette page "HTML Controls".
VEXO_VIEW_API void RegisterCategoryButtons();

}  // namespace vexo
