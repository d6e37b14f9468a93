/*
 * Turns SVG bytes into an image that keeps a recorded drawing. The bytes are parsed as a document
 * of their own, laid out, then drawn through a meta canvas, and the image takes over what that
 * canvas recorded. The document is destroyed when the call ends.
 */
#include "vexo/view/resources/svg_drawing.h"

#include <memory>
#include <string_view>

#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/unicode.h"
#include "vexo/style/draw/image.h"
#include "vexo/style/draw/meta_canvas.h"
#include "vexo/view/document/document.h"
#include "vexo/view/surface/surface.h"

namespace vexo {
namespace {

// A side the content leaves at zero is drawn this wide.
constexpr int32_t kZeroSideExtent = 1000;

int32_t DrawnSide(int32_t Side) {
  return Side == 0 ? kZeroSideExtent : Side;
}

}  // namespace

void HtDrawSvgImage(THtImage& Image, const rtl::TBytes& Bytes) {
  const auto document = std::make_unique<THtDocument>(&THtMetaCanvas::StaticClass());
  const std::string_view text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  document->Parse(rtl::UTF8Decode(text));
  document->CalcSize(0, 0);
  const int32_t width = rtl::SaturatedRound(document->ContentWidth);
  const int32_t height = rtl::SaturatedRound(document->ContentHeight);
  // Only the drawing bounds get the substitute side: content of 0 x 40 is recorded in 1000 x 40,
  // while Image.Width below stays 0.
  HtRecordDocument(*document, Image, rtl::TRect{0, 0, DrawnSide(width), DrawnSide(height)});
  Image.Width = width;
  Image.Height = height;
  Image.FLoaded = true;
}

void HtRecordDocument(THtDocument& Document, THtImage& Image, const rtl::TRect& Bounds) {
  Image.FIsMeta = true;
  Document.Draw(&Image, Bounds);
  if (const auto* canvas = dynamic_cast<const THtMetaCanvas*>(Document.Surface->G.get()))
    Image.SetMeta(canvas->Meta());
}

// Needs six bytes or more and judges just the first two, so leading white space gives false.
bool HtLooksLikeSvg(const rtl::TBytes& Bytes) {
  return Bytes.size() > 5 && Bytes[0] == '<' && (Bytes[1] == '?' || Bytes[1] == 's');
}

}  // namespace vexo
