/*
 * Turns CSS background values into a stack of layers and copies, resizes and resets that stack.
 * The object itself is the bottom layer and alone holds the colour that counts; the layers above
 * it sit in fUpperLayers, first list item first. Parse splits the shorthand at its top-level
 * commas, sizes the stack and then hands one item to each layer, while ApplyList spreads a list
 * over the layers already there. The stack must therefore have its size before lists are applied
 * to it.
 */
#include "vexo/style/values/background.h"

#include <memory>
#include <vector>

#include "style/values/css_function_cursor.h"
#include "vexo/core/base/conversions.h"
#include "vexo/core/base/urls.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/style/css/css_token_sequence.h"

namespace vexo {

VEXO_IMPLEMENT_CLASS(TBaseHtImage, rtl::TObject)

TBaseHtImage::~TBaseHtImage() = default;

namespace {

bool BackgroundIsWord(std::u16string_view Name, std::u16string_view Word) {
  return rtl::SameText(Name, Word);
}

bool BackgroundIsWord(const TCSSToken& T, std::u16string_view Word) {
  return BackgroundIsWord(T.Name, Word);
}

bool BackgroundKeyword(const TCSSToken& T, TElementBackground& B) {
  return IsEnum2(u"br", T.Name, B.BgRepeat) || IsEnum2(u"bo", T.Name, B.Origin) ||
         IsEnum2(u"ba", T.Name, B.Attachment);
}

// "blur(n)": the first number of its arguments; the cursor ends on the closing ")".
void BackgroundReadBlur(TCSSTokenSequence& TS, float& Blur) {
  // The copy stays behind to walk the arguments while TS moves on, and the index TS reached bounds
  // that walk. Without a length among the arguments, Blur keeps its value.
  TCSSTokenSequence args = TS;
  CSSSkipFunction(TS);
  for (args.Next(); args.T && args.Index < TS.Index; args.Next()) {
    if (CSSIsLength(*args.T)) {
      Blur = args.T->AsFloat();
      return;
    }
  }
}

// The position given by the token under Place: whole pixels for a plain number, "middle" as
// "center".
void BackgroundDecodePosition(const TCSSTokenSequence& Place, TMeasure& Position) {
  if (Place.T->CType == ctIdent && BackgroundIsWord(*Place.T, u"middle")) {
    static const TCSSTokens kCenter{TCSSToken{.CType = ctIdent, .Name = u"center"}};
    TCSSTokenSequence center;
    center.Init(kCenter);
    Position.Decode(center);
    return;
  }
  Position.Decode(Place);
  // Only unitless numbers are rounded; a dimension such as 1.5em keeps its fraction.
  if (Place.T->CType == ctNumber) Position.fValue = static_cast<float>(rtl::SaturatedRound(Position.fValue));
}

// The comma-separated items of the value from the cursor on, each a cursor that ends before its
// comma; commas inside functions separate nothing.
std::vector<TCSSTokenSequence> BackgroundListItems(TCSSTokenSequence TS) {
  std::vector<TCSSTokenSequence> items;
  TCSSTokenSequence item = TS;
  for (; TS.T; TS.Next()) {
    if (TS.T->CType == ctFunction) {
      // A function that cannot be skipped ends the scan, so the rest of the value stays in the
      // current item.
      if (!CSSSkipFunction(TS)) break;
    } else if (TS.T->CType == ctComma) {
      item.Count = TS.Index;
      item.Next(0);
      items.push_back(item);
      // Copying TS also brings back the full Count, which was cut at the comma for the item just
      // stored.
      item = TS;
      item.Next();
    }
  }
  // The last item is stored even when no comma was met, so the result is never empty and ApplyList
  // may divide by its size.
  items.push_back(item);
  return items;
}

}  // namespace

TElementBackground::TElementBackground(TBaseElementStyle* Style)
    : SizeX(Style), SizeY(Style), PositionX(Style), PositionY(Style) {}

void TElementBackground::Parse(TCSSTokenSequence& TS) {
  if (!TS.T || TS.T->Name.starts_with(u'-')) return;
  std::vector<TCSSTokenSequence> items = BackgroundListItems(TS);
  // Resizing replaces the vector of upper layers, so it comes before any reference from Layer is
  // taken. For two items, item 0 goes to the upper layer and item 1 to this object; both write a
  // colour into this object's Color.
  SetLayerCount(static_cast<int32_t>(items.size()));
  for (size_t i = 0; i < items.size(); ++i)
    Layer(static_cast<int32_t>(i)).ParseLayer(items[i], Color);
  // The items were copies, so the caller's cursor has not moved yet and is taken to the end here.
  TS.Next(TS.Count - TS.Index);
}

// One item of the shorthand into this layer; a colour into LayerColor.
void TElementBackground::ParseLayer(TCSSTokenSequence& TS, uint32_t& LayerColor) {
  Gradient.Colors.clear();
  TCSSTokenSequence horizontal;
  TCSSTokenSequence vertical;
  for (; TS.T; TS.Next()) {
    const TCSSToken& t = *TS.T;
    if (t.CType == ctIdent) {
      if (BackgroundIsWord(t, u"none")) {
        Image.clear();
        break;
      }
      if (t.MarkedColor()) {
        TS.ReadColor(LayerColor);
      } else if (BackgroundKeyword(t, *this)) {
        continue;
      } else if (BackgroundIsWord(t, u"left") || BackgroundIsWord(t, u"right")) {
        // Positions are only remembered here and decoded after the loop, so "top left" and "left
        // top" give the same result. Numbers and "center" fill the horizontal place first: "10px
        // 20px" is X 10, Y 20.
        horizontal = TS;
      } else if (BackgroundIsWord(t, u"top") || BackgroundIsWord(t, u"bottom") ||
                 BackgroundIsWord(t, u"middle")) {
        vertical = TS;
      } else if (BackgroundIsWord(t, u"center")) {
        (horizontal.T ? vertical : horizontal) = TS;
      } else {
        TS.ReadColor(LayerColor);
      }
    } else if (t.CType == ctNumber || t.CType == ctDimension) {
      (horizontal.T ? vertical : horizontal) = TS;
    } else if (t.CType == ctHash) {
      TS.ReadColor(LayerColor);
    } else if (t.CType == ctURI) {
      Image = HTTPDecode(t.Name);
    } else if (t.CType == ctFunction) {
      if (IsGradientFunction(t.Name)) {
        if (!ReadBackgroundGradient(TS, Gradient)) break;
      } else if (BackgroundIsWord(t, u"blur")) {
        BackgroundReadBlur(TS, Blur);
      } else if (BackgroundIsWord(t.Name.substr(0, 3), u"rgb")) {
        TS.ReadColor(LayerColor);
      } else {
        CSSSkipFunction(TS);
      }
    }
  }
  if (horizontal.T) BackgroundDecodePosition(horizontal, PositionX);
  if (vertical.T) BackgroundDecodePosition(vertical, PositionY);
}

int32_t TElementBackground::LayerCount() const {
  return fUpperLayers ? static_cast<int32_t>(fUpperLayers->size()) + 1 : 1;
}

TElementBackground& TElementBackground::Layer(int32_t Index) {
  // Index must not be negative; the last index and anything beyond it give this object.
  return Index < LayerCount() - 1 ? (*fUpperLayers)[static_cast<size_t>(Index)] : *this;
}

const TElementBackground& TElementBackground::Layer(int32_t Index) const {
  return Index < LayerCount() - 1 ? (*fUpperLayers)[static_cast<size_t>(Index)] : *this;
}

void TElementBackground::SetLayerCount(int32_t Count) {
  const int32_t old = LayerCount();
  if (Count <= 1) {
    fUpperLayers.reset();
    return;
  }
  // Built aside because Layer still reads the old vector. Existing upper layers are copied whole,
  // added ones take only the tiling, cycling through the old stack: from 2 to 4 layers, new layer
  // 1 follows old layer 1 and new layer 2 follows old layer 0. This object is left unchanged.
  auto upper = std::make_unique<std::vector<TElementBackground>>();
  upper->reserve(static_cast<size_t>(Count - 1));
  for (int32_t i = 0; i < Count - 1; ++i) {
    TElementBackground& layer = upper->emplace_back();
    const TElementBackground& model = Layer(i % old);
    if (i < old - 1)
      layer.Assign(model);
    else
      layer.AssignTiling(model);
  }
  fUpperLayers = std::move(upper);
}

void TElementBackground::ApplyList(TCSSTokenSequence& TS,
                                   void (*Decode)(TElementBackground& Layer, TCSSTokenSequence& Item)) {
  std::vector<TCSSTokenSequence> items = BackgroundListItems(TS);
  const int32_t count = LayerCount();
  for (int32_t i = 0; i < count; ++i) {
    // Short lists repeat and surplus items are ignored: two items over three layers are used as 0,
    // 1, 0. Each layer gets its own copy, as Decode may move the cursor of an item that is needed
    // again.
    TCSSTokenSequence item = items[static_cast<size_t>(i) % items.size()];
    if (item.T) Decode(Layer(i), item);
  }
}

bool TElementBackground::Present() const {
  if (ShowsColor()) return true;
  for (int32_t i = 0; i < LayerCount(); ++i)
    if (!Layer(i).Gradient.Colors.empty() || !Layer(i).Image.empty()) return true;
  return false;
}

bool TElementBackground::ShowsColor() const {
  // The top byte is the alpha, so 0x00FF0000 shows nothing; the unset marker is ruled out
  // separately.
  return Color != kBackgroundColorUnset && (Color >> 24) != 0;
}

void TElementBackground::Assign(const TElementBackground& Source) {
  Color = Source.Color;
  Image = Source.Image;
  Gradient = Source.Gradient;
  Blur = Source.Blur;
  AssignTiling(Source);
  if (!Source.fUpperLayers) {
    fUpperLayers.reset();
    return;
  }
  // A deep copy: the two backgrounds share no layers afterwards.
  auto upper = std::make_unique<std::vector<TElementBackground>>(Source.fUpperLayers->size());
  for (size_t i = 0; i < upper->size(); ++i)
    (*upper)[i].Assign((*Source.fUpperLayers)[i]);
  fUpperLayers = std::move(upper);
}

// Kept apart from Assign so that SetLayerCount can repeat the geometry without the picture. A new
// tiling field belongs here and in Reset.
void TElementBackground::AssignTiling(const TElementBackground& Source) {
  BgRepeat = Source.BgRepeat;
  Origin = Source.Origin;
  Attachment = Source.Attachment;
  BackgroundSize = Source.BackgroundSize;
  BgClip = Source.BgClip;
  SizeX.Assign(Source.SizeX);
  SizeY.Assign(Source.SizeY);
  PositionX.Assign(Source.PositionX);
  PositionY.Assign(Source.PositionY);
}

void TElementBackground::Reset() {
  Color = kBackgroundColorReset;
  fUpperLayers.reset();
  Image.clear();
  fImage.clear();
  HI = nullptr;
  Gradient = {};
  Blur = 0;
  BgRepeat = brRepeat;
  Origin = boPaddingBox;
  Attachment = baScroll;
  BackgroundSize = bsAuto;
  BgClip = bcBorderBox;
  // The measures are reset field by field, so the objects constructed with the owning style stay
  // in place.
  for (TMeasure* m : {&SizeX, &SizeY, &PositionX, &PositionY}) {
    m->fValue = 0;
    m->fMUnit = muPX;
    m->Flags = {};
  }
}

}  // namespace vexo
