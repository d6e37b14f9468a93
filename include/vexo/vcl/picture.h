// TPicture: holds one graphic of any kind, read by its signature; TImage: a graphic control that
// shows its picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vexo/rtl/streams.h"
#include "vexo/rtl/uitypes.h"
#include "vexo/vcl/export.h"
#include "vexo/vcl/graphic.h"
#include "vexo/vcl/graphic_control.h"

namespace vexo::vcl {

class VEXO_VCL_API TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Null while empty.
  TGraphic* Graphic() const { return fGraphic.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> Value);
  // The graphic as a bitmap: a new empty one replaces a graphic of another kind.
  TBitmap& Bitmap();
  int32_t Width() const { return fGraphic ? fGraphic->Width() : 0; }
  int32_t Height() const { return fGraphic ? fGraphic->Height() : 0; }

  // The kind by the data's signature: PNG, JPEG, GIF, BMP or icon. EInvalidGraphic for another
  // signature or data that does not decode; the picture stays as it was.
  void LoadFromBytes(std::span<const uint8_t> Data);
  // The rest of Stream, read from its position.
  void LoadFromStream(rtl::TStream& Stream);

  // After every change of the graphic.
  rtl::TNotifyEvent OnChange;

 private:
  void Changed();

  std::unique_ptr<TGraphic> fGraphic;
};

class VEXO_VCL_API TImage : public TGraphicControl {
  VEXO_CLASS(TImage)

 public:
  // 105 x 105.
  explicit TImage(TComponent* AOwner);

  // A change repaints the image.
  TPicture& Picture() { return fPicture; }
  // Drawn stretched over the whole control.
  bool Stretch() const { return fStretch; }
  void SetStretch(bool Value);
  // Drawn in the middle at its size.
  bool Center() const { return fCenter; }
  void SetCenter(bool Value);

 protected:
  // The picture at the top-left corner, in the middle or stretched.
  void Paint() override;

 private:
  TPicture fPicture;
  bool fStretch = false;
  bool fCenter = false;
};

}  // namespace vexo::vcl
