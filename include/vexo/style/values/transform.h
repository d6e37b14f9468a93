// The transform list of a computed style, with its origin.
#pragma once

#include <cstdint>
#include <vector>

#include "vexo/core/export.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/style/computed/forward.h"
#include "vexo/style/css/css_token.h"
#include "vexo/style/values/measure.h"

namespace vexo {

struct TCSSTokenSequence;

enum TTransformType : uint8_t {
  ttNone,
  ttTranslate,
  ttTranslateX,
  ttTranslateY,
  ttTranslateZ,
  ttTranslate3d,
  ttRotate,
  ttRotateX,
  ttSkew,
  ttScale,
  ttScaleX,
  ttScaleY,
  ttMatrix
};

struct TTransformItem {
  TTransformType TransformType = ttNone;
  // Lengths in their units, angles in degrees, plain numbers as pixels.
  std::vector<TBoundMeasure> Values;
};
using TTransformItems = std::vector<TTransformItem>;

class VEXO_CORE_API TTransform {
 public:
  // Both origins at the centre, as a style's new transform has them.
  explicit TTransform(TBaseElementStyle* AStyle = nullptr);
  TTransform(const TTransform&) = delete;
  TTransform& operator=(const TTransform&) = delete;

  TTransformItems Items;  // in source order
  TBaseElementStyle* Style = nullptr;
  TBoundMeasure OriginX;
  TBoundMeasure OriginY;

  // The functions from the cursor on, in order, while each names a transform ("none" as an item
  // of its own); the first token that names none ends the list.
  void Decode(TCSSTokenSequence& TS);
  // A transform attribute's tokens as the value parser hands them over, blanks and comments
  // included.
  void Decode(const TCSSTokens& Tokens);
  // OriginX from the current token, OriginY from the next when there is one.
  void DecodeOrigin(TCSSTokenSequence& TS);
  // No items; both origins back at the centre.
  void Reset();
  // Origins and items copied, the items' measures bound to this transform's style.
  void Assign(const TTransform& Source);
  // Same items with the same values (units are not compared) and the same origin flags; two
  // transforms without items are the same.
  bool Same(const TTransform& T) const;
  // Whether an item names a transform function: "none" and an origin alone transform nothing.
  bool HasFunctions() const;

  // The measure each accessor names, in the first item that holds it; null when none does, unless
  // Required, which appends an item holding the neutral value (0 px, scale 1, 0 degrees).
  TMeasure* TranslateX(bool Required = false);
  TMeasure* TranslateY(bool Required = false);
  TMeasure* ScaleX(bool Required = false);
  TMeasure* ScaleY(bool Required = false);
  TMeasure* Rotate(bool Required = false);
  TMeasure* RotateX(bool Required = false);
  // Write the value the matching accessor answers; nothing without such an item.
  void SetTranslateX(float Value);
  void SetTranslateY(float Value);
  void SetScaleX(float Value);
  void SetScaleY(float Value);
  void SetRotation(float Value);
  void SetRotationX(float Value);

 private:
  void ResetOrigins();
};

}  // namespace vexo

VEXO_ENUM_INFO(vexo::TTransformType, u"ttNone", u"ttTranslate", u"ttTranslateX", u"ttTranslateY",
               u"ttTranslateZ", u"ttTranslate3d", u"ttRotate", u"ttRotateX", u"ttSkew", u"ttScale",
               u"ttScaleX", u"ttScaleY", u"ttMatrix")
