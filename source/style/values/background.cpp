#include "vexo/style/values/background.h"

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
  if (Place.T->CType == ctNumber) Position.fValue = static_cast<float>(rtl::SaturatedRound(Position.fValue));
}

}  // namespace

TElementBackground::TElementBackground(TBaseElementStyle* Style)
    : SizeX(Style), SizeY(Style), PositionX(Style), PositionY(Style) {}

void TElementBackground::Parse(TCSSTokenSequence& TS) {
  if (!TS.T || TS.T->Name.starts_with(u'-')) return;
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
        TS.ReadColor(Color);
      } else if (BackgroundKeyword(t, *this)) {
        continue;
      } else if (BackgroundIsWord(t, u"left") || BackgroundIsWord(t, u"right")) {
        horizontal = TS;
      } else if (BackgroundIsWord(t, u"top") || BackgroundIsWord(t, u"bottom") ||
                 BackgroundIsWord(t, u"middle")) {
        vertical = TS;
      } else if (BackgroundIsWord(t, u"center")) {
        (horizontal.T ? vertical : horizontal) = TS;
      } else {
        TS.ReadColor(Color);
      }
    } else if (t.CType == ctNumber || t.CType == ctDimension) {
      (horizontal.T ? vertical : horizontal) = TS;
    } else if (t.CType == ctHash) {
      TS.ReadColor(Color);
    } else if (t.CType == ctURI) {
      Image = HTTPDecode(t.Name);
    } else if (t.CType == ctFunction) {
      if (IsGradientFunction(t.Name)) {
        if (!ReadBackgroundGradient(TS, Gradient)) break;
      } else if (BackgroundIsWord(t, u"blur")) {
        BackgroundReadBlur(TS, Blur);
      } else if (BackgroundIsWord(t.Name.substr(0, 3), u"rgb")) {
        TS.ReadColor(Color);
      } else {
        CSSSkipFunction(TS);
      }
    }
  }
  if (horizontal.T) BackgroundDecodePosition(horizontal, PositionX);
  if (vertical.T) BackgroundDecodePosition(vertical, PositionY);
}

bool TElementBackground::Present() const {
  return ShowsColor() || !Gradient.Colors.empty() || !Image.empty();
}

bool TElementBackground::ShowsColor() const {
  return Color != kBackgroundColorUnset && (Color >> 24) != 0;
}

void TElementBackground::Assign(const TElementBackground& Source) {
  Color = Source.Color;
  Image = Source.Image;
  Gradient = Source.Gradient;
  BgRepeat = Source.BgRepeat;
  Origin = Source.Origin;
  Attachment = Source.Attachment;
  BackgroundSize = Source.BackgroundSize;
  SizeX.Assign(Source.SizeX);
  SizeY.Assign(Source.SizeY);
  PositionX.Assign(Source.PositionX);
  PositionY.Assign(Source.PositionY);
  Blur = Source.Blur;
}

void TElementBackground::Reset() {
  Color = kBackgroundColorReset;
  Image.clear();
  fImage.clear();
  HI = nullptr;
  Gradient = {};
  Blur = 0;
  BgRepeat = brRepeat;
  Origin = boPaddingBox;
  Attachment = baScroll;
  BackgroundSize = bsAuto;
  for (TMeasure* m : {&SizeX, &SizeY, &PositionX, &PositionY}) {
    m->fValue = 0;
    m->fMUnit = muPX;
    m->Flags = {};
  }
}

}  // namespace vexo
