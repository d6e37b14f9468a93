// THtColorCombo: a THtComboBox whose drop-down is a colour palette (theme colours, standard
// colours, "Auto" and "Other colors..." through a colour dialog) and whose edit part shows a swatch
// of SelectedColor.
#pragma once

#include <cstdint>

#include "vexo/controls/combo/combo_box.h"
#include "vexo/vcl/dialogs.h"

namespace vexo {

class VEXO_VIEW_API THtColorCombo : public THtComboBox {
  VEXO_CLASS(THtColorCombo)

 public:
  // 60 wide, its list 190, not a tab stop, with the palette and the swatch.
  explicit THtColorCombo(vcl::TComponent* AOwner);
  ~THtColorCombo() override;

  // ARGB; 0 until chosen. A new value recolours the edit part's swatch.
  uint32_t SelectedColor() const { return fSelectedColor; }
  void SetSelectedColor(uint32_t Value);
  // The dialog of "Other colors...": the host answers its Execute.
  vcl::TColorDialog& ColorDialog() { return fColorDialog; }

  void SetParent(vcl::TWinControl* AParent) override;

 protected:
  void Loaded() override;
  // The chosen element's colour first, then OnChange.
  void Change() override;
  // SelectedColor from E by its id: a swatch "c", "auto" or "other" (the dialog); Selected goes.
  virtual void GetSelectedColor(TElement* E);

 private:
  // The one item that shows the palette, selected.
  void EnsureItem();

  uint32_t fSelectedColor = 0;
  vcl::TColorDialog fColorDialog;
};

}  // namespace vexo
