// The background of a computed style: colour, image, gradient, tiling and placement.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/types.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/values/gradient.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;

enum TBackgroundRepeat : uint8_t { brRepeat, brRepeatX, brRepeatY, brNoRepeat, brInherit };
enum TBackgroundOrigin : uint8_t { boPaddingBox, boBorderBox, boContentBox };
enum TBackgroundAttachment : uint8_t { baScroll, baFixed, baInherit };
enum TBackgroundSize : uint8_t { bsAuto, bsSize, bsCover, bsContain };
// The box a layer paints within.
enum TBackgroundClip : uint8_t { bcBorderBox, bcPaddingBox, bcContentBox };

inline constexpr uint32_t kBackgroundColorUnset = 0x1FFFFFFF;
// The colour of a background reset before a style computation: white, fully transparent.
inline constexpr uint32_t kBackgroundColorReset = 0x00FFFFFF;

// An image the engine attaches to a background; the layout engine supplies the concrete kind.
// Reference counted like the drawing model's images, which derive from it.
class VEXO_CORE_API TBaseHtImage : public rtl::TInterfacedObject {
  VEXO_CLASS(TBaseHtImage)

 public:
  TBaseHtImage() = default;
  ~TBaseHtImage() override;
  TBaseHtImage(const TBaseHtImage&) = delete;
  TBaseHtImage& operator=(const TBaseHtImage&) = delete;

  int32_t Width = 0;
  int32_t Height = 0;
};

class VEXO_CORE_API TElementBackground {
 public:
  TElementBackground() = default;
  // The size and position measures bound to Style; the style binds their percentage bases.
  explicit TElementBackground(TBaseElementStyle* Style);

  uint32_t Color = kBackgroundColorUnset;  // ARGB
  String Image;                            // the URL as written, percent-decoded
  String fImage;                           // the URL last asked for, loaded or failed; kept by the engine
  // The loaded image and the one it replaces (for cross-fading). Shared with the engine's image
  // cache, so an image the cache drops stays alive until the background lets it go.
  rtl::TRefPtr<TBaseHtImage> HI;
  rtl::TRefPtr<TBaseHtImage> OldHI;
  TGradient Gradient;
  TBackgroundRepeat BgRepeat = brRepeat;
  TBackgroundOrigin Origin = boPaddingBox;
  TBackgroundAttachment Attachment = baScroll;
  TBackgroundSize BackgroundSize = bsAuto;
  TBackgroundClip BgClip = bcBorderBox;
  TBoundMeasure SizeX;
  TBoundMeasure SizeY;
  TBoundMeasure PositionX;  // percentages of the element's inner width
  TBoundMeasure PositionY;  // percentages of the element's inner height
  float Blur = 0;           // the argument of a "blur" function
  // The layers painted over this one, the top first; none for a single layer. This object is the
  // bottom layer, the one that holds the colour. Behind a pointer, so one layer costs no more.
  std::unique_ptr<std::vector<TElementBackground>> fUpperLayers;

  // The "background" shorthand from the cursor to the end of the value, one layer per item of its
  // comma list; the colour goes to the bottom layer. Fields the value does not name stay as they
  // were.
  void Parse(TCSSTokenSequence& TS);
  // The layers, the top one at 0 and this one last.
  int32_t LayerCount() const;
  TElementBackground& Layer(int32_t Index);
  const TElementBackground& Layer(int32_t Index) const;
  // Count layers: a new one takes the tiling and placement of the layer whose index is its own
  // modulo the old count, as a shorter list repeats in CSS.
  void SetLayerCount(int32_t Count);
  // Decodes the comma list at the cursor into the layers, the first item into the top one; a list
  // shorter than the layers repeats, a longer one is cut.
  void ApplyList(TCSSTokenSequence& TS, void (*Decode)(TElementBackground& Layer, TCSSTokenSequence& Item));
  // Something to paint: a set, not fully transparent colour, gradient stops or an image.
  bool Present() const;
  // A colour that is set and not fully transparent.
  bool ShowsColor() const;
  // What the value gave: colour, image, gradient, repeat, origin, attachment, size mode, clip box,
  // sizes, positions, blur and the upper layers; the engine's resolved image stays.
  void Assign(const TElementBackground& Source);
  // The state before a style computation: transparent white, one layer, no image, no gradient, no
  // blur, repeating from the padding box, scrolling, painted within the border box, auto size and
  // position (measure bindings kept).
  void Reset();

 private:
  void ParseLayer(TCSSTokenSequence& TS, uint32_t& LayerColor);
  void AssignTiling(const TElementBackground& Source);
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TBackgroundRepeat, u"brRepeat", u"brRepeatX", u"brRepeatY", u"brNoRepeat", u"brInherit")
VEXO_ENUM_INFO(vexo::TBackgroundOrigin, u"boPaddingBox", u"boBorderBox", u"boContentBox")
VEXO_ENUM_INFO(vexo::TBackgroundAttachment, u"baScroll", u"baFixed", u"baInherit")
VEXO_ENUM_INFO(vexo::TBackgroundSize, u"bsAuto", u"bsSize", u"bsCover", u"bsContain")
VEXO_ENUM_INFO(vexo::TBackgroundClip, u"bcBorderBox", u"bcPaddingBox", u"bcContentBox")
