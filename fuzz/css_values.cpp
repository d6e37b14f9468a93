// Drives the CSS value types over arbitrary text: the first declaration's tokens decoded by every
// border property, as a measure, as a background, gradient, transform, reflection and both kinds of
// shadow (with the transform's accessors and setters on what it decoded), the text parsed as an
// attribute length and as transform attribute tokens, then every conversion under zoom, base and
// scale taken from the input. Nothing raises, and no conversion answers Inf or NaN.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz_styled_tree.h"
#include "fuzz_text.h"
#include "vexo/style/computed/element_style.h"
#include "vexo/style/css/css_parser.h"
#include "vexo/style/css/css_token_sequence.h"
#include "vexo/style/draw/base_surface.h"
#include "vexo/style/values/background.h"
#include "vexo/style/values/border.h"
#include "vexo/style/values/box_reflect.h"
#include "vexo/style/values/gradient.h"
#include "vexo/style/values/shadow.h"
#include "vexo/style/values/transform.h"

namespace {

using namespace vexo;

// Uses one fuzz input twice over: as text for the value decoders and as raw bytes for the numbers
// their results are converted with. FuzzValues sets up a root and a child style, parses the text
// as single values, then as a CSS declaration whose tokens go to FuzzPaintValues and the border
// properties. The decoders share the child's style, so its scale, zoom, font size and percent base
// are set before the first check. Measures end in FuzzCheck, which aborts on a number that is not
// finite.
constexpr std::u16string_view kFuzzBorderProperties[] = {u"border-radius",
                                                         u"border-top-left-radius",
                                                         u"border-bottom-left-radius",
                                                         u"border-x-radius",
                                                         u"border-color",
                                                         u"border-top-color",
                                                         u"border-left-color",
                                                         u"border-width",
                                                         u"border-right-width",
                                                         u"border-style",
                                                         u"border-bottom-style",
                                                         u"border-collapse",
                                                         u"border",
                                                         u"border-top",
                                                         u"border-left",
                                                         u"margin"};

class FuzzSurface : public TBaseSurface {
 public:
  // Stores the factor as given, so zero, negative, infinite and NaN scales reach the conversions.
  void SetScale(float Value) override { fScaleFactor = Value; }
  void RegisterCustomFont(const String&, const String&) override {}
  void ClearCache() override {}
};

// Reads four bytes from At as a little-endian float, with bytes past the end counting as zero. 00
// 00 80 3F gives 1.0, and an input that ends before At gives 0. Bit patterns are not filtered, so
// the result may be NaN or infinite.
float FuzzFloat(const uint8_t* Data, size_t Size, size_t At) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4 && At + i < Size; ++i)
    bits |= uint32_t{Data[At + i]} << (8 * i);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void FuzzCheck(const TMeasure& M) {
  if (!std::isfinite(M.GetFPixels())) std::abort();
  // These two results are dropped; the calls are made only to see that they return.
  M.GetPixels();
  M.AsString();
}

void FuzzGradient(const TGradient& G) {
  for (const TGradientStop& stop : G.Colors)
    FuzzCheck(stop.Pos);
}

// Every accessor, created or not, then every setter, on a transform as decoded.
void FuzzTransform(TTransform& T, float Value) {
  using Accessor = TMeasure* (TTransform::*)(bool);
  for (Accessor accessor : {&TTransform::TranslateX, &TTransform::TranslateY, &TTransform::ScaleX,
                            &TTransform::ScaleY, &TTransform::Rotate, &TTransform::RotateX}) {
    // With false an accessor may answer null; the later calls with true are dereferenced untested,
    // so they must answer a measure.
    if (const TMeasure* m = (T.*accessor)(false)) FuzzCheck(*m);
  }
  // The setters work on a copy, so T keeps what was decoded for the caller. Same has to hold right
  // after Assign, before a setter changes the copy.
  TTransform copy(T.Style);
  copy.Assign(T);
  if (!copy.Same(T)) std::abort();
  for (auto setter : {&TTransform::SetTranslateX, &TTransform::SetTranslateY, &TTransform::SetScaleX,
                      &TTransform::SetScaleY, &TTransform::SetRotation, &TTransform::SetRotationX})
    (copy.*setter)(Value);
  for (Accessor accessor : {&TTransform::TranslateX, &TTransform::TranslateY, &TTransform::ScaleX,
                            &TTransform::ScaleY, &TTransform::Rotate, &TTransform::RotateX})
    FuzzCheck(*(copy.*accessor)(true));
  // Value may be NaN or infinite, and even then each measure left in the items must convert to a
  // finite number.
  for (const TTransformItem& item : copy.Items)
    for (const TMeasure& m : item.Values)
      FuzzCheck(m);
}

// The paint values from the declaration's first token on.
void FuzzPaintValues(const TCSSTokens& Tokens, TBaseElementStyle& Style, const float& Base, float Value) {
  TCSSTokenSequence ts;
  ts.Init(Tokens);
  TElementBackground background(&Style);
  // Parent keeps an address, so Base has to refer to a variable that outlives background, not to a
  // temporary.
  background.PositionX.Parent = &Base;
  background.Parse(ts);
  background.Present();
  FuzzCheck(background.PositionX);
  FuzzCheck(background.PositionY);
  FuzzGradient(background.Gradient);
  background.Reset();

  for (ts.Init(Tokens); !ts.Eof; ts.Next()) {
    if (ts.T->CType != ctFunction) continue;
    // The gradient reader gets its own copy of the sequence, so the loop still visits each token
    // whatever the reader consumes.
    TCSSTokenSequence at = ts;
    TGradient gradient;
    ReadLinearGradient(at, gradient, TGradientStopRule::Background);
    FuzzGradient(gradient);
    at = ts;
    ReadLinearGradient(at, gradient, TGradientStopRule::Reflection);
    FuzzGradient(gradient);
  }

  TTransform transform(&Style);
  // A decoder may move ts, so it goes back to the first token before each one.
  ts.Init(Tokens);
  transform.Decode(ts);
  FuzzTransform(transform, Value);
  ts.Init(Tokens);
  transform.DecodeOrigin(ts);
  FuzzCheck(transform.OriginX);
  FuzzCheck(transform.OriginY);

  TBoxReflect reflect(&Style);
  ts.Init(Tokens);
  reflect.Decode(ts);
  FuzzCheck(reflect.Offset);
  FuzzGradient(reflect.Gradient);

  TElementShadow box(&Style);
  ts.Init(Tokens);
  box.Parse(ts);
  TElementShadow text(&Style);
  ts.Init(Tokens);
  text.ParseTextShadow(ts);
  for (const TElementShadow* shadow : {&box, &text}) {
    shadow->NoShadow();
    FuzzCheck(shadow->HOffset);
    FuzzCheck(shadow->VOffset);
    FuzzCheck(shadow->Blur);
  }
  box.Same(text);
  box.Assign(text);
}

void FuzzValues(const String& Text, const uint8_t* Data, size_t Size) {
  TFuzzStyledNode root;
  root.DrawRect = {0, 0, 1280, 720};
  root.CreateStyle();
  auto* child = static_cast<TFuzzStyledNode*>(root.AddChild(&TFuzzStyledNode::StaticClass()));
  child->DrawRect = root.DrawRect;
  child->CreateStyle();
  FuzzSurface surface;
  // Bytes 0 to 19 supply scale, base, zoom, font size and the setters' value, four each. They
  // overlap the flags byte and the text, so changing a character can change a number too. An input
  // of 16 bytes or fewer leaves the last at 0.
  surface.SetScale(FuzzFloat(Data, Size, 0));
  const float base = FuzzFloat(Data, Size, 4);
  TBaseElementStyle& style = *child->BaseStyle();
  style.Zoom = FuzzFloat(Data, Size, 8);
  style.IntFontSize = FuzzFloat(Data, Size, 12);
  style.fSurface = &surface;
  root.BaseStyle()->SetPercentBase(root.BaseStyle()->FontSize, &base);
  root.BaseStyle()->FontSize.Parse(Text);
  style.SetPercentBase(style.FontSize, &base);

  TBoundMeasure parsed(&style);
  parsed.Parent = &base;
  parsed.Parse(Text);
  FuzzCheck(parsed);

  TTransform attribute(&style);
  // The temporary parser lives until the end of this statement, so it outlasts the Decode call
  // that uses its result.
  attribute.Decode(TCSSParser(Text, true).ParseValue());
  FuzzTransform(attribute, base);

  // The text can end the declaration early: "1px;y:2px" makes two, of which only the first value,
  // 1px, is used. The test for an empty list has to come before Values[0].
  TCSSParser parser(u"p{x:" + Text + u"}", true);
  if (!parser.NextSection() || parser.Section->Values.empty()) return;
  // Refers into the parser's current section, so parser must stay alive and not move on while
  // tokens is in use.
  const TCSSTokens& tokens = parser.Section->Values[0].Value;
  TCSSTokenSequence ts;
  for (ts.Init(tokens); !ts.Eof; ts.Next()) {
    TBoundMeasure m(&style);
    m.Parent = &base;
    m.Decode(ts);
    FuzzCheck(m);
    // FontSize belongs to the shared style, so what the last token leaves there stays in place for
    // the paint and border checks below.
    style.FontSize.Decode(ts);
    FuzzCheck(style.FontSize);
  }
  FuzzPaintValues(tokens, style, base, FuzzFloat(Data, Size, 16));
  for (std::u16string_view property : kFuzzBorderProperties) {
    // A new border for each property keeps one decode from affecting the next. The list also holds
    // names that set no border, such as margin, which Decode has to get through.
    THtBorder border(&style);
    ts.Init(tokens);
    border.Decode(property, ts, &style);
    for (const THtBorderStyle& side : border.B) {
      side.W();
      if (!std::isfinite(side.FW())) std::abort();
      FuzzCheck(side.Radius);
      FuzzCheck(side.Radius2);
    }
    border.CSS();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzText input;
  if (!FuzzTextFrom(Data, Size, input)) return 0;
  try {
    FuzzValues(input.Text, Data, Size);
  } catch (...) {
    std::abort();
  }
  return 0;
}
